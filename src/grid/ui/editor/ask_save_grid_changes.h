#pragma once
// The question the grid editor asks before its grid is replaced: save the
// changes of the grid (mode 0: the group record, 1: the grid file).

#include <string>

namespace px {

// Mode 0 and 1 ask about the user's own grid, which the first tab holds:
// the editor brings that tab forward first. kAskActiveTab asks about the
// grid of the active tab (the tab being closed) and saves it as a file.
constexpr int kAskActiveTab = 2;

// Returns mrYes, mrNo or mrCancel.
int AskSaveGridChanges(int mode);

// The question about the user's own grid (the first tab), asked only when
// it has unsaved changes: 0 when nothing was asked, else the answer.
int SettleUserGridChanges(int mode);
// False when the question above was answered "Annulla".
inline bool UserGridChangesSettled(int mode) { return SettleUserGridChanges(mode) != 2; }
// A command that asked (answer) and was then cancelled: after "No" the
// changed grid is still on screen, and marked so again.
void KeepDiscardedChanges(int answer);

// Save of the group record on show. A group's records have no place for
// bars: a grid with bars is refused, saying why, and nothing is written.
// False when refused.
bool SaveShownGroupRecord();

// Save refused for a job's file shown read-only (its path), saying what to
// do instead.
void RefuseJobFileSave(const std::string& path);

// Whether the file at path holds the grid in work as it would be saved:
// its cells, bars and row order.
bool ShownGridHeldByFile(const std::string& path);

// A save the user asked for: SaveGridText into folder + name, then the
// files that go with a grid follow it (KeepDefinitionsOfSavedGrid, with the
// running program's lookup of that grid). False after the error message.
bool SaveUserGrid(const std::string& folder, const std::string& name);

}  // namespace px
