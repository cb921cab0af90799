#pragma once
// Where the windows of a program open. The original's windows open where
// they were designed, the main bar at the top of the screen and the grid
// editor and the data windows under it; on Linux a window manager would pile
// them up wherever it finds room. One filter on the application places each
// window when it shows, kept inside the screen's available area:
// - a program's main bar at the top left; the launcher in the middle;
// - the grid editor ("FrmSch") under the main bar, at the left;
// - every other window under the main bar, right of the editor where there
//   is room (else at the right edge), each further one on show a little
//   lower and further right, never back over the editor; when the editor
//   grows over them they move beside it again;
// - a window opened for a modal dialog (its help) beside that dialog, and
//   the help asked in another window where it hides least of that window;
// - the options dialogs of the fixed and of the free grid, whose grid the
//   editor shows, the step dialogs of programs 4 and 2, schema 2's dialog,
//   program 2's layout options, its "Cerca Parole in Archivio" and "Nuovo
//   Schema", beside the editor, following it as the data windows do;
// - any other dialog over its owner (the main bar when no window is active); a
//   message box over the dialog that asked it, else beside the grid editor
//   where there is room (else over the main bar), so that it does not cover
//   the grid it speaks about;
// - a window placed by its own code (splash, centred boxes) or moved by the
//   user keeps its place.
// Every window that shows comes to the front: a job's result is never left
// behind the main bar.
#include <QSize>

class QObject;
class QWidget;

namespace px {

// The filter, owned by the application (deleting it removes it).
QObject* InstallWindowPlacement();
// Places w now as the filter would on its first show (tests).
void PlaceWindow(QWidget* w);
// w (the help) was opened for owner, and shows where it hides least of it;
// nullptr: w is placed as any other window.
void SetOpenedFor(QWidget* w, QWidget* owner);
// The grid editor takes `size` (its inside), scaled down, both sides by one
// factor, where the screen's area under the main bar is smaller (less
// `reserveBelow` pixels under the window, for its group toolbar); one that
// then covers the main bar or reaches past the screen goes back under the
// main bar. True when the size was scaled down.
bool ResizeUnderMainBar(QWidget* w, QSize size, int reserveBelow = 0);

}  // namespace px
