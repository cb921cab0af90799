#pragma once
// TFrm8P2 "Frm8P2 - Risolvi Schema": the numbered across and down
// definitions of a puzzle being solved in the grid editor. The definition
// of the word under the editor's cursor is selected, a click on a definition
// shows its word in the grid, and two checks compare the typed words with
// the solution.
#include <QWidget>
#include <functional>
#include <string>

#include "grid/grid_types.h"
#include "grid/ui/editor/program_window_links.h"

class QAction;
class QListWidget;
class QMenu;
class QTabWidget;

namespace px {

class TFrm8P2 : public QWidget, public SolveWindowLink {
 public:
  explicit TFrm8P2(QWidget* parent = nullptr);
  ~TFrm8P2() override;

  QTabWidget* PageControl1 = nullptr;
  QWidget* TSDefOriz = nullptr;
  QWidget* TSDefVert = nullptr;
  QListWidget* LBDefOriz = nullptr;
  QListWidget* LBDefVert = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* ControlloOrizzontali = nullptr;
  QAction* ControlloVerticali = nullptr;

  // The solution of the puzzle, letters in the internal code.
  TMatr2020 Solution{};

  // Fills both lists from the files of the grid named gridName (the
  // editor's caption) in the grid folder and shows the window. False, after
  // the file-error message, when the solution or the definitions cannot be
  // read; the window then stays hidden.
  bool LeggiDefOrizVert(const std::string& gridName);
  // When visible: the definition of the word through the editor's selected
  // cell, in the list of the active tab.
  void TrovaDefOrizVert() override;
  void SelectAcrossDefinition();
  void SelectDownDefinition();
  void PageControl1Change();
  // A definition line chosen: its word shown in the grid.
  void DefinitionClicked(bool across);
  void ControlloOrizzontaliClick();
  void ControlloVerticaliClick();
  // Ctrl with plus or minus: the list's font 2 points larger or smaller.
  void ChangeListFont(QListWidget* list, int points);

  // The main window's commands enabled again when the window closes.
  std::function<void()> closed;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Check(bool across);
  void SelectDefinition(bool across);
};

}  // namespace px
