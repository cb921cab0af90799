#pragma once
// The question the grid editor asks before its grid is replaced: save the
// changes of the grid (mode 0: the group record, 1: the grid file).

namespace px {

// Returns mrYes, mrNo or mrCancel.
int AskSaveGridChanges(int mode);

}  // namespace px
