/*
 * Moves cells between a grid and a side matrix. TakeOutCells empties matching cells and notes what
 * they held, PutBackCells restores the noted cells and clears their notes, and ForgetCell drops
 * all three kinds of note for one cell.
 */
#include "grid/ui/editor/work_copy.h"

namespace px {

int TakeOutCells(TMatr2020& grid, TMatr2020& kept, int rows, int cols, Byte left,
                 const std::function<bool(Byte)>& take) {
  int changed = 0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      Byte& cell = grid[r][c];
      // A cell already holding `left` is skipped, so it cannot overwrite an earlier note with the
      // blank.
      if (cell == left || !take(cell)) continue;
      kept[r][c] = cell;
      cell = left;
      ++changed;
    }
  return changed;
}

int PutBackCells(TMatr2020& grid, TMatr2020& kept, int rows, int cols,
                 const std::function<bool(Byte)>& which) {
  int changed = 0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      Byte& noted = kept[r][c];
      if (noted == 0 || !which(noted)) continue;
      // The cell is counted only if its value differs from the note, but the note is written back
      // and cleared either way.
      if (grid[r][c] != noted) ++changed;
      grid[r][c] = noted;
      noted = 0;
    }
  return changed;
}

void ForgetCell(WorkCopy& w, int r, int c) {
  w.letters[r][c] = 0;
  w.blacks[r][c] = 0;
  w.bangs[r][c] = 0;
}

}  // namespace px
