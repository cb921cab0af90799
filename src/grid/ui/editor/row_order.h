#pragma once
// The order in which the filling engines process the grid's rows: VORI
// (entry r the processing position of grid row r) and its inverse VOR, both
// in GS(). The editor shows VORI in its row list; the user drags one number
// onto another or sorts the list. The window's side is in row_order.cpp too
// (members of TFrmSch).
#include "grid/grid_types.h"

class QListWidget;

namespace px {

class TFrmSch;

// Over rows 1..RigMax of the grid in work: ascending when no entry is
// greater than the next, descending when none is smaller.
void IsRowOrderSorted(const TVetB20& order, bool& ascending, bool& descending);
// Some entry r of rows 1..RigMax differs from r.
bool IsRowOrderChanged(const TVetB20& order);

// Cells holding "!" or "?" in the across slot of CurrentGrid through (row, col).
int FCtrPuntIntPuntEsc(int row, int col);
// Letter cells from col to the last cell of the across slot through (row, col).
int FCtrLetFis(int row, int col);

// The order of the sort by longest word, for the grid in work with its rows
// in natural order: the rows firstRow..lastRow ranked by the longest free
// across word they hold (length less its "!" and "?" cells), then by the
// fixed letters from that word's first free cell to its end, then top to
// bottom. Entry r of the result is the new position of row r; rows outside
// the range keep r.
TVetB20 LongestWordRowOrder(int firstRow, int lastRow);

// Program 1's new grid: the natural order, shown in the editor's first row
// list, and the enabling of the commands that need it.
void ResetRowOrder();
// Columns are always processed left to right.
void ResetColumnOrder();

// The row lists' pop-up menu with the three sorts, and the dragging of their
// numbers.
void WireRowLists(TFrmSch& editor);

}  // namespace px
