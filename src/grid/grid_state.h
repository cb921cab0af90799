#pragma once
// The grid in work and its companion tables: one instance per program,
// reached through GS(). Tests call ResetGridState().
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
  std::array<TNodo, kMaxNumberedCells + 1> NumberedCells{};  // 1-based
  int NumberedCellCount = 0;
  std::array<AcrossSlot, kMaxAcrossSlots + 1> AcrossSlotList{};  // 1-based
  Byte AcrossSlotCount = 0;
  uint16_t BlackCellCount = 0;
  Byte GridWordCount = 0;

  TMLunVer DownSlotTable{};
  TMLunVer DownSlotTable2{};
  TMLunOriz AcrossSlotTable{};
  // Per cell of a down word, the processing positions of the word's cells
  // processed no later than it: [pos][col][k].
  std::array<std::array<std::array<Byte, 36>, 36>, 36> DownCellLists{};
  std::array<std::array<std::array<Byte, 36>, 36>, 36> DownCellLists2{};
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

  // Tables of the fixed-grid engine, built with the down slot tables. All are
  // [processing position][column] unless stated; DownCellLists entries are
  // 1-based (k = 1..count), unused entries 0.
  TMLunVer DownSlotTableByRow{};  // [grid row][column]
  std::array<std::array<Byte, 36>, 36> FirstCellOfDownWord{};
  std::array<std::array<Byte, 36>, 36> DownWordCompleted{};
  std::array<std::array<Byte, 36>, 36> DownWordCompletionPosition{};
  std::array<std::array<Byte, 36>, 36> DownWordCompletionPlace{};
  std::array<std::array<Byte, 36>, 36> PreviousCellHoldsQuestion{};
  std::array<std::array<Byte, 36>, 36> PreviousCellRow{};
  TMatr2020 LetterBeforeBlockMatrix{};
  // Links between the across words of AcrossSlotList (numbers 1..99).
  static constexpr int kMaxCrossingList = 20;
  std::array<std::array<Byte, kMaxAcrossSlots + 1>, kMaxAcrossSlots + 1> WordCrossingCounts{};
  std::array<std::array<Byte, kMaxCrossingList + 1>, kMaxAcrossSlots + 1> CrossingLists{};  // 1-based
  std::array<Byte, kMaxAcrossSlots + 1> CrossingListCounts{};

  // Bars matrix of the grid editor (MScheFilet) and the editor's work bars.
  TMatr2020 Bars{};
  TMatr2020 WorkBars{};
  // The grid kind of the grid properties dialog: RBFiletti ticked ("Con
  // Filetti") when true, RBCasNere ("Con Caselle Nere") when false.
  bool BarsGrid = false;

  // Letter code: LetterOrder[k] is the displayed letter whose internal code
  // is 'A'+k; LetterCode[L-'A'] the internal code of displayed letter L.
  std::array<char, 26> LetterOrder{};
  std::array<char, 26> LetterCode{};
};

GridState& GS();

// Rows and columns of the grid in work, within the matrix's frame.
inline int GridRows() { return GS().GridExtent.RigMax < kMaxSide ? GS().GridExtent.RigMax : kMaxSide; }
inline int GridCols() { return GS().GridExtent.ColMax < kMaxSide ? GS().GridExtent.ColMax : kMaxSide; }
// Zeroes every field and installs the built-in letter order.
void ResetGridState();

}  // namespace px
