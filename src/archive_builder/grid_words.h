#pragma once
// The words of a job's grid: where each across and down word lies, its
// definition number (the numbering of the grid archive names, the same as the
// editor's NumberAcrossSlots and NumberDownSlots) and its index in its row or
// column (the count tables' word number). Bars end words as black cells do.
#include <vector>

#include "archive_builder/grid_job_context.h"

namespace px {

struct AcrossWordSlot {
  int Row = 0;     // grid row
  int Col = 0;     // first column
  int Len = 0;
  int Number = 0;  // across definition number; 0 for a one-letter run
  int Index = 0;   // k-th across run of the row from the left (1-based)
};

struct DownWordSlot {
  int Col = 0;
  int Top = 0;     // grid row of the top cell
  int Len = 0;
  int Number = 0;  // down definition number; 0 for a one-letter run
  int Index = 0;   // k-th down run of the column in processing order (1-based)
  std::vector<int> Rows;           // grid rows of the cells, top to bottom
  std::vector<int> RowsProcessed;  // the same in processing order
};

struct GridWords {
  std::vector<AcrossWordSlot> Across;  // row by row, left to right
  std::vector<DownWordSlot> Down;      // column by column, in processing order of the top rows
  // Per grid cell the word through it (index into Across / Down), -1 for a black cell.
  int AcrossAt[36][36];
  int DownAt[36][36];
  bool RowsAscending = true;  // VOR is 1, 2, .., RigMax
  int Rows = 0, Cols = 0;
};

// Throws GridJobError when more than 99 words of a direction need a number.
GridWords FindGridWords(const GridJobGrid& grid);

inline bool IsBlackCell(const GridJobGrid& g, int r, int c) { return g.Cells[r][c] == kBlack; }

}  // namespace px
