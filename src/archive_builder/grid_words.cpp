/*
 * Finds every across and down run of non-black cells in a job's grid and gives each run of two or
 * more cells a definition number. Runs end at black cells and, in a bar grid, at bars. Across runs
 * are taken row by row from left to right and numbered in that order. Down runs are numbered per
 * column from top to bottom, then reordered by the processing position (VORI) of their top rows
 * before they get their in-column Index. AcrossAt and DownAt map each non-black cell to the index
 * of its run in Across or Down.
 */
#include "archive_builder/grid_words.h"

#include <algorithm>

#include "platform/messages.h"

namespace px {
namespace {

// Bar code '1' or '3' means a bar on the cell's left side, and '2' or '3' a bar on its top side,
// so '3' counts for both; Bars is read only in a bar grid.
bool LeftBar(const GridJobGrid& g, int r, int c) {
  return g.BarsGrid && (g.Bars[r][c] == '1' || g.Bars[r][c] == '3');
}
bool TopBar(const GridJobGrid& g, int r, int c) {
  return g.BarsGrid && (g.Bars[r][c] == '2' || g.Bars[r][c] == '3');
}

}  // namespace

GridWords FindGridWords(const GridJobGrid& g) {
  GridWords w;
  // Both sides are capped at kMaxSide, and the loops below index the fixed AcrossAt/DownAt tables
  // from 1 up to that bound.
  w.Rows = std::min<int>(g.Extent.RigMax, kMaxSide);
  w.Cols = std::min<int>(g.Extent.ColMax, kMaxSide);
  for (auto& row : w.AcrossAt) std::fill(std::begin(row), std::end(row), -1);
  for (auto& row : w.DownAt) std::fill(std::begin(row), std::end(row), -1);
  // RowsAscending stays true only when VOR maps every row k to itself, so rows are processed from
  // top to bottom.
  for (int k = 1; k <= w.Rows; ++k)
    if (g.VOR[k] != k) w.RowsAscending = false;
  auto position = [&](int row) { return int(g.VORI[row]); };

  int number = 0;
  for (int r = 1; r <= w.Rows; ++r) {
    int index = 0;
    for (int c = 1; c <= w.Cols;) {
      if (IsBlackCell(g, r, c)) {
        ++c;
        continue;
      }
      AcrossWordSlot s;
      s.Row = r;
      s.Col = c;
      int e = c + 1;
      while (e <= w.Cols && !IsBlackCell(g, r, e) && !LeftBar(g, r, e)) ++e;
      s.Len = e - c;
      s.Index = ++index;
      // A one-cell run still gets a slot and an Index but keeps Number 0: in a row "A#BC", with
      // '#' black, A is Index 1 with Number 0 and BC is Index 2 with the next number.
      if (s.Len > 1) s.Number = ++number;
      // This is set before push_back, so size() is the index the new slot is about to take.
      for (int k = c; k < e; ++k) w.AcrossAt[r][k] = int(w.Across.size());
      w.Across.push_back(s);
      c = e;
    }
  }
  if (number > 99)
    throw GridJobError("Errore!!", Format("Troppe definizioni orizzontali: %d > 99", number));

  // Down words: numbered column by column from the top, as the editor does;
  // taken within a column in the processing order of their top rows.
  number = 0;
  for (int c = 1; c <= w.Cols; ++c) {
    // Runs are collected per column so they can be reordered by processing order before they get
    // their Index and enter Down.
    std::vector<DownWordSlot> column;
    for (int r = 1; r <= w.Rows;) {
      if (IsBlackCell(g, r, c)) {
        ++r;
        continue;
      }
      DownWordSlot s;
      s.Col = c;
      s.Top = r;
      int e = r + 1;
      while (e <= w.Rows && !IsBlackCell(g, e, c) && !TopBar(g, e, c)) ++e;
      s.Len = e - r;
      if (s.Len > 1) s.Number = ++number;
      for (int k = r; k < e; ++k) s.Rows.push_back(k);
      s.RowsProcessed = s.Rows;
      // stable_sort keeps rows that share a processing position in top-to-bottom order.
      std::stable_sort(s.RowsProcessed.begin(), s.RowsProcessed.end(),
                       [&](int a, int b) { return position(a) < position(b); });
      column.push_back(std::move(s));
      r = e;
    }
    // Numbers were already given top to bottom above, so this reordering changes only Index and
    // the order in Down, never Number.
    std::stable_sort(column.begin(), column.end(), [&](const DownWordSlot& a, const DownWordSlot& b) {
      return position(a.Top) < position(b.Top);
    });
    int index = 0;
    for (auto& s : column) {
      s.Index = ++index;
      for (int r : s.Rows) w.DownAt[r][c] = int(w.Down.size());
      w.Down.push_back(std::move(s));
    }
  }
  if (number > 99)
    throw GridJobError("Errore!!", Format("Troppe definizioni verticali: %d > 99", number));
  return w;
}

}  // namespace px
