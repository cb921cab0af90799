#pragma once
// The grid's own down archives hold a word's letters in the processing order
// of its rows. Under a row order that is not ascending, a reader that works
// top to bottom puts each record's letters back first (ReorderDownRecord).
#include <string>
#include <vector>

namespace px {

// The rows are processed 1, 2, .., RigMax.
bool RowsInAscendingOrder();

// Grid rows of the down word of `length` cells from grid row `top`, in the
// order their rows are processed: the order of its letters in the grid's
// own down archive.
std::vector<int> DownRowsInProcessingOrder(int top, int length);

// Puts the letters of a record of the grid's own down archive (processing
// order) into top-to-bottom order, for the down word from grid row `top`.
std::string ReorderDownRecord(const char* record, int length, int top);

}  // namespace px
