/*
 * Shows a puzzle's across and down definition lines in two tabbed lists and keeps them in step
 * with the grid editor returned by FrmSch(). LeggiDefOrizVert loads the solution into Solution,
 * fills both lists and shows the window. Switching tabs sets the editor's direction and reselects
 * the definition under its selected cell. A click or Enter on a line shows that word in the
 * editor, and the popup menu's two checks report typed words that differ from Solution. The window
 * registers with ProgramLink when built, drops itself when destroyed, and runs closed, if set,
 * after closing.
 */
#include "definitions/ui/solve_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "definitions/definitions_text.h"
#include "definitions/grid_definitions.h"
#include "definitions/grid_solver.h"
#include "grid/file_errors.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/saved_definitions.h"
#include "grid/slot_patterns.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

// Shared setup for both lists: a 13-pixel font and a custom context-menu policy, so that the
// constructor can route right-clicks to PopupMenu1.
QListWidget* DefinitionList(QWidget* parent, const char* name) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  QFont f = l->font();
  f.setPixelSize(13);
  l->setFont(f);
  l->setContextMenuPolicy(Qt::CustomContextMenu);
  return l;
}

}  // namespace

TFrm8P2::TFrm8P2(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Frm8P2");
  setWindowTitle("Frm8P2 - Risolvi Schema");
  setProperty("helpContext", 4111);  // F1
  // Paired with Drop in the destructor, so the link never outlives the window.
  ProgramLink<SolveWindowLink>::Register(this);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  TSDefOriz = new QWidget;
  TSDefVert = new QWidget;
  LBDefOriz = DefinitionList(TSDefOriz, "LBDefOriz");
  LBDefVert = DefinitionList(TSDefVert, "LBDefVert");
  // Wires each page to its list; across is captured by value so each list's click handler knows
  // its direction.
  for (auto [page, list] : {std::pair{TSDefOriz, LBDefOriz}, std::pair{TSDefVert, LBDefVert}}) {
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(list);
    // Lets eventFilter take Ctrl+plus/minus and Enter in both lists before the list handles them.
    list->installEventFilter(this);
    // The list's request position is in viewport coordinates, so it is mapped through the
    // viewport.
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& p) { PopupMenu1->popup(list->viewport()->mapToGlobal(p)); });
    const bool across = list == LBDefOriz;
    connect(list, &QListWidget::itemClicked, this, [this, across] { DefinitionClicked(across); });
  }
  PageControl1->addTab(TSDefOriz, "Orizzontali");
  PageControl1->addTab(TSDefVert, "Verticali");
  top->addWidget(PageControl1);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

  PopupMenu1 = new QMenu(this);
  ControlloOrizzontali = PopupMenu1->addAction("Controllo &Orizzontali");
  ControlloOrizzontali->setObjectName("ControlloOrizzontali");
  ControlloOrizzontali->setStatusTip("Controlla le parole orizzontali");
  ControlloOrizzontali->setToolTip("Controlla le parole orizzontali");
  ControlloVerticali = PopupMenu1->addAction("Controllo &Verticali");
  ControlloVerticali->setObjectName("ControlloVerticali");
  ControlloVerticali->setStatusTip("Controlla le parole verticali");
  ControlloVerticali->setToolTip("Controlla le parole verticali");
  PopupMenu1->setToolTipsVisible(true);
  connect(ControlloOrizzontali, &QAction::triggered, this, [this] { ControlloOrizzontaliClick(); });
  connect(ControlloVerticali, &QAction::triggered, this, [this] { ControlloVerticaliClick(); });
  // A right-click on the window outside the lists opens the same menu.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
  resize(420, 360);
}

TFrm8P2::~TFrm8P2() { ProgramLink<SolveWindowLink>::Drop(this); }

bool TFrm8P2::LeggiDefOrizVert(const std::string& gridName) {
  LBDefOriz->clear();
  LBDefVert->clear();
  // Only the first 30 characters name the files; shorter names are used whole.
  const std::string name = gridName.substr(0, 30);
  const std::string solutionName = GridNameOfKind(name, 'S');
  const std::string definitionsName = DefinitionsFileNameOf(name);
  // Lists are already cleared, so a failure here leaves both empty and the window hidden.
  if (solutionName.empty() || definitionsName.empty()) return false;
  try {
    KeepGridInWork keep;
    // Only Solution is kept; keys, order and bars are read and discarded.
    TVetB20 keys{}, order{};
    TMatr2020 bars{};
    GridLoadOptions options;
    options.foldFolder = true;
    options.setSize = false;
    LoadGridText(FD().GridFolder, solutionName, Solution, keys, order, bars, options);
  } catch (const SilentAbort&) {
    return false;
  }
  const SavedDefinitionsChoice found = FindSavedDefinitions(name, FD().GridFolder, GridInWorkKey());
  // Definitions recorded for another grid are none of this puzzle's.
  if (found.path.empty() && found.otherGrid) {
    Beep();
    ShowMessage(MsgKind::Notice, "Attenzione!!", DefinitionsOfAnotherGridText(found.ownPath, solutionName),
                MsgButtons::Ok);
    return false;
  }
  // With no saved definitions found, the grid's own definitions path is read.
  const std::string path = found.path.empty() ? found.ownPath : found.path;
  auto defs = ReadSolveDefinitions(path);
  if (!defs) {
    ShowFileError(path, "File not found", 0, 0);
    return false;
  }
  for (const std::string& l : defs->across) LBDefOriz->addItem(QString::fromStdString(l));
  for (const std::string& l : defs->down) LBDefVert->addItem(QString::fromStdString(l));
  // The explicit call syncs the editor even when the tab was already 0 and currentChanged does not
  // fire.
  PageControl1->setCurrentIndex(0);
  PageControl1Change();
  show();
  raise();
  Beep();
  return true;
}

void TFrm8P2::TrovaDefOrizVert() {
  // A hidden window ignores cursor moves in the editor.
  if (!isVisible()) return;
  SelectDefinition(PageControl1->currentIndex() == 0);
}

void TFrm8P2::SelectAcrossDefinition() { SelectDefinition(true); }
void TFrm8P2::SelectDownDefinition() { SelectDefinition(false); }

void TFrm8P2::SelectDefinition(bool across) {
  TFrmSch* editor = FrmSch();
  // Without an editor there is no selected cell to match.
  if (!editor) return;
  int row, col;
  editor->SelectedCell(row, col);
  QListWidget* list = across ? LBDefOriz : LBDefVert;
  std::vector<std::string> lines;
  for (int k = 0; k < list->count(); ++k) lines.push_back(list->item(k)->text().toStdString());
  const int found = FindDefinitionLine(lines, WordNumberAt(row, col, across));
  // No line for this word number: the old highlight is cleared so it cannot mislead.
  if (found < 0) {
    list->setCurrentRow(-1);
    list->clearSelection();
    return;
  }
  list->setCurrentRow(found);
  list->scrollToItem(list->item(found));
}

void TFrm8P2::PageControl1Change() {
  const bool across = PageControl1->currentIndex() == 0;
  TFrmSch* editor = FrmSch();
  if (editor) {
    // Tab 0 is across, so the editor's direction follows the tab.
    if (across) editor->MIScorOrizClick();
    else editor->MIScorVertClick();
  }
  SelectDefinition(across);
  // Focus goes back to the editor so typing continues there.
  if (editor && editor->isVisible()) editor->activateWindow();
}

void TFrm8P2::DefinitionClicked(bool across) {
  QListWidget* list = across ? LBDefOriz : LBDefVert;
  QListWidgetItem* item = list->currentItem();
  TFrmSch* editor = FrmSch();
  if (!item || !editor) return;
  ShowGridEditorAt(0, 0);
  // A line without a positive number skips the grid scan below.
  const int n = DefinitionLineNumber(item->text().toStdString());
  const auto numbers = GridDefinitionNumbers();
  for (int r = 1; n > 0 && r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      if (numbers[r][c] != n) continue;
      int start, length;
      if (across) AcrossWordAt(r, c, start, length);
      else DownWordAt(r, c, start, length);
      // Only a cell that starts a word of two or more letters in this direction counts: its start
      // must equal the column for across, or the row for down.
      if (length < 2 || start != (across ? c : r)) continue;
      if (across) editor->MostraCasParO(r, c, 0.11);
      else editor->MostraCasParV(r, c, 0.11);
    }
  if (editor->isVisible()) editor->activateWindow();
}

// For each wrong word, the cell is selected, the grid is shown there and a message gives row,
// column and typed text, followed by a short pause.
void TFrm8P2::Check(bool across) {
  TFrmSch* editor = FrmSch();
  for (const WrongWord& w : CheckTypedWords(Solution, across)) {
    if (editor) editor->SelectCell(w.row, w.col);
    ShowGridEditorAt(w.row, w.col);
    Beep();
    ShowErrorBox(Format("[R= %2d C= %2d]  Parola: %s\n\rLa parola non è esatta", w.row, w.col,
                        w.typed.c_str()));
    Pause(0.6);
  }
}

void TFrm8P2::ControlloOrizzontaliClick() { Check(true); }
void TFrm8P2::ControlloVerticaliClick() { Check(false); }

void TFrm8P2::ChangeListFont(QListWidget* list, int points) {
  QFont f = list->font();
  // A font set in pixels, as DefinitionList does, reports no point size, so the rendered size is
  // used. Example: 10 points minus 2 gives 8, and 5 minus 2 stops at the floor of 4.
  const qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : QFontInfo(f).pointSizeF();
  f.setPointSizeF(std::max<qreal>(4, size + points));
  list->setFont(f);
}

bool TFrm8P2::eventFilter(QObject* watched, QEvent* e) {
  auto* list = qobject_cast<QListWidget*>(watched);
  if (list && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // The keypad modifier is masked so that keypad plus and minus also count; Key_Equal accepts
    // Ctrl with the unshifted plus key.
    if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      if (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Equal) {
        ChangeListFont(list, 2);
        return true;
      }
      if (k->key() == Qt::Key_Minus) {
        ChangeListFont(list, -2);
        return true;
      }
    }
    // Enter acts as a click on the current line, whatever the modifiers.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      DefinitionClicked(list == LBDefOriz);
      return true;
    }
  }
  // Every other event goes on to the list.
  return false;
}

void TFrm8P2::closeEvent(QCloseEvent* e) {
  // Base handling comes first; closed runs only when set.
  QWidget::closeEvent(e);
  if (closed) closed();
}

}  // namespace px
