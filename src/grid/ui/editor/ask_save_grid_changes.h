#pragma once
// The question the grid editor asks before its grid is replaced: save the
// changes of the grid (mode 0: the group record, 1: the grid file).

#include <string>

namespace px {

// Returns mrYes, mrNo or mrCancel.
int AskSaveGridChanges(int mode);

// Whether the file at path holds the grid in work as it would be saved:
// its cells, bars and row order.
bool ShownGridHeldByFile(const std::string& path);

// A save the user asked for: SaveGridText into folder + name, then the
// files that go with a grid follow it (KeepDefinitionsOfSavedGrid, with the
// running program's lookup of that grid). False after the error message.
bool SaveUserGrid(const std::string& folder, const std::string& name);

}  // namespace px
