/*
 * Builds the word-slot tables and the definition numbering of the grid in work, all kept in GS().
 * The two Build functions visit every cell, skip black ones, take the word's start and length from
 * AcrossWordAt or DownWordAt, and store one entry per cell, indexed by the processing position of
 * its row. The Number functions then read those tables and give a number to a cell only where the
 * entry's start (First column or TopPos) is the cell itself, so the tables must be built first.
 * Each refusal shows its message and returns false.
 */
#include "grid/word_slots.h"

#include <algorithm>

#include "grid/engine_slot_tables.h"
#include "grid/grid_state.h"
#include "grid/user_messages.h"
#include "platform/messages.h"

namespace px {
namespace {

// Loops never leave the 35 x 35 grid, whatever a damaged extent says.

bool IsBlack(int r, int c) { return GS().CurrentGrid[r][c] == kBlack; }

// A position read from the order vectors, kept inside the tables.
int Pos(const TVetB20& keys, int r) { return std::min<int>(keys[r], kMaxSide); }

}  // namespace

// Shows the editor at the top-left cell, beeps, shows the count against kMaxNumberedCells and
// pauses, without aborting.
void ShowTooManyNumberedCells(int count) {
  ShowGridEditorAt(0, 0);
  Beep();
  ShowErrorBox(Format("Schema grande, Num.Caselle numerate(%3d) > %3d", count,
                      kMaxNumberedCells));
  Pause(0.6);
}

void SetCellsPerTenThousand() {
  auto& g = GS();
  // Both extents are widened to int before multiplying, so the product is not limited by their own
  // type.
  int area = int(g.GridExtent.RigMax) * int(g.GridExtent.ColMax);
  // Example: a 15 x 15 grid gives 10000 / 225 = 44. A zero extent gives 0 rather than a division
  // by zero.
  g.CellsPerTenThousand = area > 0 ? uint16_t(10000 / area) : 0;
}

// Each free cell gets {length, start column, length}. Its third byte becomes the 1-based place of
// referenceColumn when that column lies in the word but is not its last cell. Example: a word at
// columns 3..7 with referenceColumn 5 gives Place 3, while referenceColumn 7 keeps 5.
bool BuildAcrossSlotTables(int referenceColumn, int showErrors, const TVetB20& orderKeys) {
  auto& g = GS();
  int rows = GridRows(), cols = GridCols();
  for (int r = 1; r <= rows; ++r) {
    int d = Pos(orderKeys, r);
    for (int c = 1; c <= cols; ++c) {
      TLunOriz& e = g.AcrossSlotTable[d][c];
      if (IsBlack(r, c)) {
        // A black cell stores its own column as the start and 0 as the length, so the Number
        // functions skip it.
        e = {0, Byte(c), 0};
        continue;
      }
      int s, len;
      AcrossWordAt(r, c, s, len);
      // The first bad word stops the build. Rows already visited keep their new entries and the
      // rest keep their old ones.
      if (len < 1 || len > kMaxWord) {
        // The error is placed at the word's first cell, not at the cell being visited.
        if (showErrors != 0) ShowWordTooLong(r, s);
        return false;
      }
      g.UsedLengthFlags[len] = 1;
      e = {Byte(len), Byte(s), Byte(len)};
      if (s <= referenceColumn && referenceColumn < s + len - 1)
        e.Place = Byte(referenceColumn - s + 1);
    }
  }
  return true;
}

bool BuildDownSlotTables(int showErrors, const TVetB20& orderKeys, const TVetB20& /*orderKeys2*/,
                         const TVetB20& /*order*/) {
  auto& g = GS();
  TVetB20 order{};
  // The row order and the engine lists are built before the loop, because the loop reads
  // DownCellLists.
  ApplyRowOrder(order, orderKeys);
  BuildDownCellLists(orderKeys);
  BuildFirstCellFlags(order);
  // Only DownSlotTable2 is cleared here. DownSlotTable keeps old entries for cells not reached
  // after an early return.
  for (auto& row : g.DownSlotTable2) row.fill(TLunVer{});

  const TS& ext = g.GridExtent;
  int rows = GridRows(), cols = GridCols();
  for (int r = 1; r <= rows; ++r) {
    int d = Pos(orderKeys, r);
    for (int c = 1; c <= cols; ++c) {
      if (IsBlack(r, c)) {
        g.DownSlotTable[d][c] = {0, Byte(r), 0, 0, 0};
        g.DownSlotTable2[d][c] = {0, Byte(r), 0, 0, 0};
        continue;
      }
      int s, len;
      DownWordAt(r, c, s, len);
      if (len < 1 || len > kMaxWord) {
        if (showErrors != 0) ShowWordTooLong(s, c);
        return false;
      }
      int place = r - s + 1;
      const auto& list = EngineTables().DownCellLists[d][c];
      int k = 0;
      while (k < kMaxSide && list[k + 1] != 0) ++k;
      int m = list[1];
      int lead = 0;
      // lead counts the word's top cells that lie above RigParzMin or hold '?'. trail does the
      // same upward from the bottom against RigParzMax. Example: rows 2..6, RigParzMin 3, '?' at
      // row 3, a letter at row 4 and RigParzMax 10 give lead 2, trail 0 and filled 3.
      while (lead < len) {
        int t = s + lead;
        if (t < ext.RigParzMin || g.CurrentGrid[t][c] == '?') ++lead;
        else break;
      }
      int trail = 0;
      // The guard lead + trail < len keeps filled from going below zero when the whole word is
      // skipped.
      while (lead + trail < len) {
        int t = s + len - 1 - trail;
        if (t > ext.RigParzMax || g.CurrentGrid[t][c] == '?') ++trail;
        else break;
      }
      g.UsedLengthFlags[len] = 1;
      Byte filled = Byte(len - lead - trail);
      // The last byte is the processing position of the word's top row. NumberDownSlots compares
      // it with the cell's own position to find where a word starts.
      g.DownSlotTable[d][c] = {Byte(len), Byte(m), Byte(k), filled, Byte(Pos(orderKeys, s))};
      g.DownSlotTable2[d][c] = {Byte(len), Byte(s), Byte(place), filled, 0};
    }
  }
  // These follow-up tables are built only when every cell passed the length check.
  BuildDownSlotTableByRow(orderKeys);
  BuildCompletionTables(orderKeys);
  BuildCompletionPlaces(orderKeys);
  BuildPreviousCellFlags(orderKeys, order);
  BuildPreviousCellRows(orderKeys, order);
  return true;
}

bool NumberDownSlots(int /*one*/, const TVetB20& orderKeys, const TVetB20& /*order*/,
                     int /*unused*/) {
  auto& g = GS();
  for (auto& row : g.DefinitionNumbers) row.fill(0);
  for (auto& row : g.DownDefinitionNumbers) row.fill(0);
  int count = 0;
  int rows = GridRows(), cols = GridCols();
  // The scan goes column by column, so down numbers run down each column before moving right.
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r) {
      int d = Pos(orderKeys, r);
      g.DefinitionNumbers[d][c] = 0;
      const TLunVer& e = g.DownSlotTable[d][c];
      // No pattern check: with report kind 0 it would show nothing.
      if (IsBlack(r, c) || e.Len <= 1 || e.TopPos != d) continue;
      ++count;
      // Counting goes on past 255 so that the refusal reports the true total. Cells past 255 store
      // 0.
      g.DefinitionNumbers[d][c] = count <= 255 ? Byte(count) : 0;
      g.DownDefinitionNumbers[d][c] = g.DefinitionNumbers[d][c];
    }
  // The down total is checked against kMaxAcrossSlots.
  if (count > kMaxAcrossSlots) {
    ShowTooManyDownDefinitions(count);
    return false;
  }
  return true;
}

bool NumberAcrossSlots(int clear, const TVetB20& orderKeys, int reportKind) {
  auto& g = GS();
  g.AcrossSlotList.fill(AcrossSlot{});
  g.AcrossSlotCount = 0;
  int count = 0;
  int rows = GridRows(), cols = GridCols();
  for (int r = 1; r <= rows; ++r) {
    int d = Pos(orderKeys, r);
    for (int c = 1; c <= cols; ++c) {
      // With clear 0, the entry one column to the left of every visited cell is zeroed, matching
      // the c - 1 column where across numbers are stored.
      if (clear == 0) g.DefinitionNumbers[d][c - 1] = 0;
      const TLunOriz& e = g.AcrossSlotTable[d][c];
      if (IsBlack(r, c) || e.Len <= 1 || e.First != c) continue;
      bool allQ;
      CheckAcrossSlotPattern(r, c, e.Len, reportKind, allQ);
      ++count;
      g.DefinitionNumbers[d][c - 1] = count <= 255 ? Byte(count) : 0;
      // AcrossSlotList is 1-based: slot n holds the row, the first column and the length of the
      // n-th across word.
      if (count <= kMaxAcrossSlots) g.AcrossSlotList[count] = {Byte(r), Byte(c), e.Len};
    }
  }
  // AcrossSlotCount is capped at the list size, even on a refused grid.
  g.AcrossSlotCount = Byte(std::min(count, kMaxAcrossSlots));
  if (count > kMaxAcrossSlots) {
    ShowTooManyAcrossDefinitions(count);
    return false;
  }
  return true;
}

bool NumberGridDefinitions(const TVetB20& orderKeys) {
  auto& g = GS();
  for (auto& row : g.DefinitionNumbers) row.fill(0);
  g.NumberedCells.fill(TNodo{});
  g.NumberedCellCount = 0;
  g.BlackCellCount = 0;
  g.GridWordCount = 0;
  int words = 0;  // counted wide: a refused grid may hold more than a Byte
  int b = 1;
  int rows = GridRows(), cols = GridCols();
  for (int r = 1; r <= rows; ++r) {
    int d = Pos(orderKeys, r);
    for (int c = 1; c <= cols; ++c) {
      // This table is indexed by grid row, not by processing position, unlike the slot tables read
      // just below.
      g.DefinitionNumbers[r][c] = 0;
      if (IsBlack(r, c)) {
        ++g.BlackCellCount;
        continue;
      }
      const TLunVer& down = g.DownSlotTable[d][c];
      const TLunOriz& across = g.AcrossSlotTable[d][c];
      bool downStarts = down.Len > 1 && down.TopPos == d;
      bool acrossStarts = across.Len > 1 && across.First == c;
      if (!downStarts && !acrossStarts) continue;
      // A cell that starts both an across and a down word adds one extra word here.
      if (downStarts && acrossStarts) ++words;
      if (b <= kMaxNumberedCells) {
        g.NumberedCells[b] = {Byte(r), Byte(c)};
        g.DefinitionNumbers[r][c] = Byte(b);
      }
      ++b;
    }
  }
  // Each numbered cell adds one word. Example: three numbered cells, one of which starts both
  // ways, give 1 + 3 = 4 words.
  words += b - 1;
  g.GridWordCount = Byte(std::min(words, 255));
  g.NumberedCellCount = std::min(b - 1, kMaxNumberedCells);
  if (b - 1 > kMaxNumberedCells) {
    // The full count is reported even though only kMaxNumberedCells cells were stored.
    ShowTooManyNumberedCells(b - 1);
    return false;
  }
  return true;
}

// Example: keys [1] = 2 and [2] = 1 give order[2] = 1 and order[1] = 2. Keys outside
// 1..kMatrixSide-1 are skipped, so their rows leave no entry and unused slots stay 0.
void ApplyRowOrder(TVetB20& order, const TVetB20& orderKeys) {
  order.fill(0);
  int rows = GridRows();
  for (int r = 1; r <= rows; ++r) {
    int k = orderKeys[r];
    if (k >= 1 && k < kMatrixSide) order[k] = Byte(r);
  }
}

}  // namespace px
