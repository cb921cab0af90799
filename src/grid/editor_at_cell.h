#pragma once
// Where every report about a cell begins: the grid editor brought up at the
// cell, and the cell named in the message. Job errors and the user messages
// both start here.
#include <string>

namespace px {

// The grid editor shown, restored and at grid cell (row, col); (0, 0)
// selects no cell.
void ShowGridEditorAt(int row, int col);

// "[R= %2d C= %2d]"
std::string CellTag(int row, int col);

}  // namespace px
