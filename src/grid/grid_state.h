#pragma once
// The grid in work and its companion tables: one instance per program
// (platform/program_state.h), reached through GS().
#include <array>

#include "grid/grid_types.h"

namespace px {

constexpr int kMaxAcrossSlots = 99;
constexpr int kMaxNumberedCells = 190;

struct AcrossSlot {
  Byte Rig = 0;
  Byte Col = 0;
  Byte Len = 0;
};

struct GridState {
  TMatr2020 CurrentGrid{};
  TS GridExtent{};
  TS FullGridExtent{};
  TVetB20 VOR{};   // entry k: the grid row processed k-th
  TVetB20 VORI{};  // entry r: processing position of grid row r
  TMatr2020 SecondGrid{};

  // Definition number per cell [row][column].
  std::array<std::array<Byte, 37>, 37> DefinitionNumbers{};
  // The down numbering's own copy [position][column]: in a grid with bars an
  // across word can start right after a down word's top cell, and the across
  // numbering, which writes into the slot before its word, would overwrite it.
  std::array<std::array<Byte, 37>, 37> DownDefinitionNumbers{};
  std::array<TNodo, kMaxNumberedCells + 1> NumberedCells{};  // 1-based
  int NumberedCellCount = 0;
  std::array<AcrossSlot, kMaxAcrossSlots + 1> AcrossSlotList{};  // 1-based
  Byte AcrossSlotCount = 0;
  uint16_t BlackCellCount = 0;
  Byte GridWordCount = 0;

  TMLunVer DownSlotTable{};
  TMLunVer DownSlotTable2{};
  TMLunOriz AcrossSlotTable{};
  std::array<Byte, 37> UsedLengthFlags{};  // 1..35

  Byte EngineState = 0;  // 64 running, 0 stop, 13 next grid, 1 search interrupted

  // Column processing order (the editor's row-order commands keep it beside
  // VORI; quarter turns exchange the two).
  TVetB20 ColumnOrder{};
  uint16_t CellsPerTenThousand = 0;

  // Duplicate-word settings of the grid properties dialog: letters compared
  // (TFrmSch.LetXParDup, 3..35) and the minimum length shown by
  // TDlg5P2.CBLungMinParDup (2..35).
  Byte LetXParDup = 35;
  Byte MinDuplicateLength = 3;

  // Bars matrix of the grid editor (MScheFilet) and the editor's work bars.
  TMatr2020 Bars{};
  TMatr2020 WorkBars{};
  // The grid kind of the grid properties dialog: RBFiletti ticked ("Con
  // Filetti") when true, RBCasNere ("Con Caselle Nere") when false.
  bool BarsGrid = false;

  // Letter code: LetterOrder[k] is the displayed letter whose internal code
  // is 'A'+k; LetterCode[L-'A'] the internal code of displayed letter L.
  // A new state holds the built-in order A..Z.
  std::array<char, 26> LetterOrder = IdentityLetters();
  std::array<char, 26> LetterCode = IdentityLetters();

 private:
  static constexpr std::array<char, 26> IdentityLetters() {
    std::array<char, 26> a{};
    for (int k = 0; k < 26; ++k) a[k] = char('A' + k);
    return a;
  }
};

GridState& GS();

// Rows and columns of the grid in work, within the matrix's frame.
inline int GridRows() { return GS().GridExtent.RigMax < kMaxSide ? GS().GridExtent.RigMax : kMaxSide; }
inline int GridCols() { return GS().GridExtent.ColMax < kMaxSide ? GS().GridExtent.ColMax : kMaxSide; }
// Whether a grid has bars: the display, the numbering and every writer ask
// this one question, so that screen and file never differ.
inline bool HasBars(const GridState& g) { return g.BarsGrid; }
// The bars a writer puts into the file: none for a grid without bars.
inline const TMatr2020* BarsOf(const GridState& g) { return HasBars(g) ? &g.Bars : nullptr; }
// The grid's cells that carry a bar (0 for a grid without bars).
int BarCellCount(const GridState& g);
// Zeroes every field and puts back the built-in letter order.
void ResetGridState();

// Sets EngineState to 0 and raises the silent abort.
[[noreturn]] void SilentAbortNow();

}  // namespace px
