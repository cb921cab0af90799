/*
 * Brings the grid editor up at a cell and formats the tag naming that cell.
 */
#include "grid/editor_at_cell.h"

#include "grid/editor_link.h"
#include "grid/folders.h"
#include "platform/messages.h"

namespace px {

void ShowGridEditorAt(int row, int col) {
  RestoreApplication();
  auto& ed = Editor();
  if (!ed.IsVisible() && IsSuiteProgram()) ed.ShowByMainWindow();
  if (ed.IsMinimized()) ed.ShowNormal();
  // A zero row or a zero column alone also skips the selection.
  if (row != 0 && col != 0) ed.SelectCell(row, col);
}

std::string CellTag(int row, int col) { return Format("[R= %2d C= %2d]", row, col); }

}  // namespace px
