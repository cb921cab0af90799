/*
 * Implements the grid main window's file and view commands and the plumbing of its menus and tool
 * buttons. ConnectSharedCommands and ToolButton connect actions and buttons to the handlers. The
 * handlers drive the grid editor and the shared GS() and FD() state to create, open, save, save
 * as, show or hide, copy and print grids. Each tool button stays checked while its command runs.
 * ShareMenuKeysWith lends the menu shortcuts to other windows.
 */
#include "grid/ui/grid_main_window.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "grid/folders.h"
#include "grid/inserted_letters.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_group_file.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/shared_utils.h"
#include "grid/ui/archive_folder_link.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/group_toolbar_link.h"
#include "grid/ui/editor/row_order.h"
#include "grid/ui/grid_settings_dialog.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {

// Draws a 22×22 rounded square with the text bold inside it: 13 pixels for a single character, 9
// pixels for longer text.
QIcon GridMainWindow::LetterIcon(const QString& text) {
  QPixmap pm(22, 22);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(31, 58, 104));
  p.setBrush(QColor(235, 240, 250));
  p.drawRoundedRect(QRectF(0.5, 0.5, 21, 21), 3, 3);
  QFont f("DejaVu Sans");
  f.setPixelSize(text.size() > 1 ? 9 : 13);
  f.setBold(true);
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, text);
  return QIcon(pm);
}

QToolButton* GridMainWindow::ToolButton(QAction* item, const char* name, const char* hint,
                                        const QIcon& icon, bool checkable) {
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setAutoRaise(true);
  b->setIcon(icon);
  b->setIconSize(QSize(22, 22));
  b->setToolTip(QString::fromUtf8(hint));
  b->setStatusTip(QString::fromUtf8(hint));
  b->setCheckable(checkable);
  // Without an item, the button is returned unconnected.
  if (item) {
    // The button runs its command whenever the button itself is enabled:
    // an open group disables File > Apri while its button stays the way to
    // another file, and a disabled action ignores trigger().
    connect(b, &QToolButton::clicked, this, [b, item, checkable] {
      if (checkable) b->setChecked(!b->isChecked());
      // Emitting triggered runs the connected handlers anyway, including ConnectCheckable's flip
      // for checkable items.
      if (item->isEnabled()) item->trigger();
      else emit item->triggered(item->isChecked());
    });
  }
  return b;
}

QAction* GridMainWindow::Item(QMenu* menu, const char* name, const char* caption, int helpContext,
                              const char* hint) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  a->setObjectName(name);
  // The help context number is stored as the action's data. A null or empty hint leaves no status
  // tip.
  a->setData(helpContext);
  if (hint && *hint) a->setStatusTip(QString::fromUtf8(hint));
  return a;
}

namespace {

// Recurses into submenus. An entry that opens a submenu is never collected itself, even if it has
// a shortcut.
void KeyedMenuItems(const QList<QAction*>& actions, std::vector<QAction*>& out) {
  for (QAction* a : actions) {
    if (a->menu()) KeyedMenuItems(a->menu()->actions(), out);
    else if (!a->shortcut().isEmpty()) out.push_back(a);
  }
}

// The keys a window answers itself: its actions' and its shortcuts'.
std::vector<QKeySequence> OwnKeys(const QWidget* window) {
  std::vector<QKeySequence> keys;
  auto actionKeys = [&keys](const QWidget* w) {
    for (const QAction* a : w->actions())
      for (const QKeySequence& k : a->shortcuts()) keys.push_back(k);
  };
  actionKeys(window);
  for (const QWidget* w : window->findChildren<QWidget*>()) actionKeys(w);
  for (const QShortcut* s : window->findChildren<QShortcut*>())
    for (const QKeySequence& k : s->keys()) keys.push_back(k);
  return keys;
}

}  // namespace

// Each main-menu item with a shortcut is added to every given window, except where one of its keys
// is already answered in that window. Null windows are skipped. Because added actions count among
// a window's own keys, a second call adds nothing new.
void GridMainWindow::ShareMenuKeysWith(std::initializer_list<QWidget*> windows) {
  std::vector<QAction*> items;
  KeyedMenuItems(menuBar()->actions(), items);
  for (QWidget* window : windows) {
    if (!window) continue;
    const std::vector<QKeySequence> own = OwnKeys(window);
    for (QAction* a : items) {
      const QList<QKeySequence> keys = a->shortcuts();
      const bool taken = std::any_of(keys.begin(), keys.end(), [&own](const QKeySequence& k) {
        return std::find(own.begin(), own.end(), k) != own.end();
      });
      if (!taken) window->addAction(a);
    }
  }
}

std::string GridMainWindow::ChooseFile(FileDialogSettings& d, bool save) {
  // When the chooseFile hook is set, it replaces the file dialog.
  if (chooseFile) return chooseFile(d, save);
  return ExecFileDialog(this, d, save);
}

void GridMainWindow::UnaSolaIstanza() {
  // A hidden window is shown before it is raised and activated.
  if (!isVisible()) WMUser();
  raise();
  activateWindow();
}

void GridMainWindow::WMUser() {
  if (isMinimized() || !isVisible()) showNormal();
  RestoreApplication();
}

void GridMainWindow::MISchemaClick() {
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  // rfind with position 0 tests whether the caption starts with "PxGrSch", which marks a group's
  // grid.
  const bool group = editor->Caption().rfind("PxGrSch", 0) == 0;
  // A checked item means the editor is shown: it is hidden and both the item and the button are
  // unchecked; otherwise the editor is shown and both are checked.
  if (MISchema->isChecked()) {
    editor->hide();
    MISchema->setChecked(false);
    SBSchema->setChecked(false);
    if (group) GroupToolbar().Hide();
  } else {
    editor->ShowNormal();
    editor->raise();
    MISchema->setChecked(true);
    SBSchema->setChecked(true);
    // The group toolbar comes back only for a group's grid whose editor is not minimized.
    if (editor->GroupCaption() && !editor->IsMinimized()) GroupToolbar().Show();
  }
}

void GridMainWindow::MIChiudiSchClick() {
  if (TFrmSch* editor = FrmSch()) editor->ChiudiTabSheet2();
}

void GridMainWindow::MIImpostaschemaClick() {
  if (TDlgImpSche* d = DlgImpSche()) d->Impostaschema();
}

void GridMainWindow::MIDirArchiviClick() {
  SBDirArch->setChecked(true);
  DirArch().DirArchivi();
  SBDirArch->setChecked(false);
}

void GridMainWindow::MICopiaClick() {
  TFrmSch* editor = FrmSch();
  if (editor && editor->IsVisible()) editor->CopiaSchemaSuAppunti();
  else ShowNotice("Schema non visibile!!");
}

void GridMainWindow::MISalvaClick() {
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  SBSave->setChecked(true);
  // The grid of the active tab, to where it came from.
  switch (editor->ShownGridSource()) {
    case TFrmSch::GridSource::GroupRecord:
      // The editor's project checks run only after the group record was written.
      if (SaveShownGroupRecord()) editor->CtrlProgettoEDisab();
      break;
    case TFrmSch::GridSource::JobFile:
      RefuseJobFileSave(editor->ActiveDocument().folder + editor->Caption());
      break;
    case TFrmSch::GridSource::NewGrid:
      // A grid that was never saved goes through "Salva con nome".
      MISalvaConNomeClick();
      break;
    case TFrmSch::GridSource::File:
      if (SaveUserGrid(editor->ActiveDocument().folder, editor->Caption())) GridSaved();
      break;
  }
  SBSave->setChecked(false);
}

void GridMainWindow::ConnectSharedCommands() {
  connect(MIDirArchivi, &QAction::triggered, this, [this] { MIDirArchiviClick(); });
  connect(MINuovo, &QAction::triggered, this, [this] { MINuovoClick(); });
  connect(MIApri, &QAction::triggered, this, [this] { MIApriClick(); });
  connect(MIChiudiSch, &QAction::triggered, this, [this] { MIChiudiSchClick(); });
  connect(MISalva, &QAction::triggered, this, [this] { MISalvaClick(); });
  connect(MISalvaConNome, &QAction::triggered, this, [this] { MISalvaConNomeClick(); });
  // The print command is always called with true from the menu.
  connect(MIStampa, &QAction::triggered, this, [this] { MIStampaClick(true); });
  connect(MIImpostaschema, &QAction::triggered, this, [this] { MIImpostaschemaClick(); });
  connect(MIEsci, &QAction::triggered, this, [this] { MIEsciClick(); });
  connect(MICopia, &QAction::triggered, this, [this] { MICopiaClick(); });
  ConnectCheckable(MISchema, [this] { MISchemaClick(); });
  ConnectCheckable(MIDatiIniz, [this] { MIDatiInizClick(); });
  ConnectCheckable(MIDatiElab, [this] { MIDatiElabClick(); });
}

void GridMainWindow::ConnectCheckable(QAction* item, std::function<void()> handler) {
  // For a checkable action, Qt toggles the check before triggered, so this flip restores the
  // pre-click state and leaves the handler to set the final one, as MISchemaClick does.
  connect(item, &QAction::triggered, this, [item, handler = std::move(handler)] {
    item->setChecked(!item->isChecked());
    handler();
  });
}

void GridMainWindow::PrintWindowPicture(QPrinter& printer, QWidget* target) {
  // Nothing is printed unless the user answers Yes.
  if (AskQuestion("Stampa scheda: \"" + target->windowTitle().toStdString() + "\"?",
                  MsgButtons::YesNo) != mrYes)
    return;
  QPainter p;
  if (!p.begin(&printer)) {
    ShowNotice("Stampante non disponibile");
    return;
  }
  const QPixmap picture = target->grab();
  const QRect page = p.viewport();
  // The window's image is scaled to fit the page, keeping its aspect ratio, and drawn from the
  // page's top-left corner.
  const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  p.drawPixmap(QRect(page.topLeft(), size), picture);
  p.end();
}

void GridMainWindow::OpenChosenGrid(int answer) {
  // The dialog always opens on this file name.
  OpenFileDialog.FileName = "PxSche00.pxs";
  const std::string path = ChooseFile(OpenFileDialog, false);
  if (path.empty()) {
    // A cancelled dialog hands the earlier save answer to KeepDiscardedChanges and releases the
    // Open button.
    KeepDiscardedChanges(answer);
    SBApri->setChecked(false);
    return;
  }
  OpenGridPath(path);
}

namespace {
std::string SingleGridNameFor(const std::string& caption) {
  // Captions that do not start with "PxGrSch" are returned unchanged.
  if (caption.rfind("PxGrSch", 0) != 0) return caption;
  // A grid of a group ("PxGrSchI[74]") or a free grid's result
  // ("PxGrSchM[   1]"): its number under a name that no command takes for a
  // group's, so the saved grid opens again as the single grid it is.
  std::string number;
  const size_t open = caption.find('[');
  for (size_t i = open == std::string::npos ? caption.size() : open + 1; i < caption.size(); ++i) {
    if (caption[i] == ']') break;
    if (caption[i] != ' ') number += caption[i];
  }
  // For example, "PxGrSchI[74]" gives "Schema74.pxs", "PxGrSchM[   1]" gives "Schema1.pxs", and a
  // caption with no '[' gives "Schema.pxs".
  return "Schema" + number + ".pxs";
}
}  // namespace

std::string GridMainWindow::ChooseSaveAsPath() {
  // FrmSch() must not be null here.
  const std::string caption = FrmSch()->Caption();
  SaveFileDialog.InitialDir = FoldStandardGridFolder(FD().GridFolder, caption);
  SaveFileDialog.FileName = SaveFileDialog.InitialDir + SingleGridNameFor(caption);
  return ChooseFile(SaveFileDialog, true);
}

int GridMainWindow::SaveEditorGridAs(std::string path) {
  constexpr int kSaved = 6, kNotSaved = 2;
  TFrmSch* editor = FrmSch();
  auto& f = FD();
  // The extension is added only when the name has no dot: "a" becomes "a.pxs", and "a.txt" is kept
  // as it is.
  if (NameOf(path).find('.') == std::string::npos) path += ".pxs";
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  // Files the jobs keep, and a group's file, are never written by this
  // command: refused before the question on an existing file.
  if (name == "PxSche09.pxs" || name == "PxSche05.pxs") {
    WorkGridNameRefused(name);
    return kNotSaved;
  }
  // An existing file that opens as a group is refused outright, without the replace question.
  if (FileExistsAnyCase(path) && OpensAsGridGroup(path, ".*")) {
    Beep();
    ShowNotice("\"" + name + "\" è il nome di un gruppo di schemi:\n\r" +
               "\"Salva con nome...\" salva uno schema da solo e non lo scrive.\n\r" +
               "Scegliere un altro nome.");
    return kNotSaved;
  }
  if (FileExists(path)) {
    Beep();
    if (AskQuestion(path + "\n\rFile già esistene.\n\rSostituire il File?", MsgButtons::YesNo) !=
        mrYes)
      return kNotSaved;
  }
  // A job's grid shown beside the user's is saved as a copy that opens in
  // the first tab, in place of the user's grid: that one is asked about
  // first, and "Annulla" stops here with nothing written.
  const bool jobView = editor->ActiveTab() == 1;
  if (jobView) {
    // Mode 0 is used when the first tab's grid came from a group record, and 1 otherwise.
    const int mode = editor->Document(0).source == TFrmSch::GridSource::GroupRecord ? 0 : 1;
    if (!UserGridChangesSettled(mode)) return kNotSaved;
    // If the question left another tab active, the job's tab is made current again, so that the
    // save takes the job's grid.
    if (editor->ActiveTab() != 1) editor->PageControl1->setCurrentIndex(1);
  }
  bool ok = true;
  CheckSpecialGridContent(GS().CurrentGrid, ok, name, "04");
  // A content check that fails, or a failed write, returns before any editor state is changed.
  if (!ok || !SaveUserGrid(folder, name)) return kNotSaved;
  editor->FlgPrimoClic = true;
  editor->MIScorOrizClick();
  GroupToolbar().ChiudiFileGrSch();
  editor->NrSchemi = 1;
  editor->NomeSchema = name;
  f.GridFolder = folder;
  if (jobView) {
    // The job's tab is closed and the saved file is opened into the first tab; NomeSchema is set
    // again before opening.
    editor->ChiudiTabSheet2();
    editor->NomeSchema = name;
    editor->OpenGridFile(folder, name);
  }
  editor->SetCaption(name);
  editor->SetActiveTabCaption(name);
  editor->NomeSchSave = name;
  editor->CtrlSeBloccSchema(name);
  editor->CtrlProgettoEDisab();
  GridSavedAs();
  ClearGridWordCountFile();
  // GridFolder is set to the saved file's folder first, then folded through
  // FoldStandardGridFolder.
  f.GridFolder = FoldStandardGridFolder(f.GridFolder, name);
  return kSaved;
}

void GridMainWindow::MINuovoClick() {
  TFrmSch* editor = FrmSch();
  TDlgNewSch* dialog = DlgNewSch();
  if (!editor || !dialog) return;
  SBNuovo->setChecked(true);
  for (QComboBox* list : {dialog->CBRigMax, dialog->CBColMax}) {
    list->clear();
    // Both size lists run from 4 up to NewGridLargestSide, with 13 preselected.
    for (int n = 4; n <= NewGridLargestSide(); ++n) list->addItem(QString::number(n));
    list->setCurrentText("13");
  }
  // The new grid takes the place of the user's own grid, in the first tab;
  // a job's grid beside it goes.
  if (!editor->ChiudiTabSheet2()) {
    SBNuovo->setChecked(false);
    return;
  }
  editor->SelectCell(0, 0);
  const int answer = SettleUserGridChanges(1);
  // Cancel at the save question stops the command, while cancelling the size dialog keeps the
  // discarded changes through KeepDiscardedChanges.
  if (answer == mrCancel) {
    SBNuovo->setChecked(false);
    return;
  }
  if (dialog->exec() != QDialog::Accepted) {
    KeepDiscardedChanges(answer);
  } else {
    auto& g = GS();
    editor->ShowNormal();
    editor->SetCaption("Senza nome.pxs");
    editor->SetActiveTabCaption("Senza nome.pxs");
    editor->NomeSchSave = "Senza nome.pxs";
    editor->NomeSchema = "Senza nome.pxs";
    editor->NrSchemi = 1;
    GroupToolbar().ChiudiFileGrSch();
    editor->MIScorOrizClick();
    SBSchema->setChecked(true);
    MISchema->setChecked(true);
    NewGridStarted();
    // A program that counts a new grid as unsaved has marked it so.
    const int rows = dialog->CBRigMax->currentText().toInt();
    const int cols = dialog->CBColMax->currentText().toInt();
    g.GridExtent.RigMax = Byte(rows);
    g.GridExtent.ColMax = Byte(cols);
    // Every cell becomes '+', the border rows and columns included, before the borders are drawn.
    for (auto& row : g.CurrentGrid) row.fill('+');
    ClearInsertedLetters();
    for (auto& row : g.Bars) row.fill('0');
    // Row rows+1 and column cols+1 become '|' with bar '3' across indices 0..36. For 13 rows, row
    // 14 is the bottom border.
    for (int c = 0; c <= 36; ++c) {
      g.CurrentGrid[rows + 1][c] = '|';
      g.Bars[rows + 1][c] = '3';
    }
    for (int r = 0; r <= 36; ++r) {
      g.CurrentGrid[r][cols + 1] = '|';
      g.Bars[r][cols + 1] = '3';
    }
    editor->AzzeraMSchePrec();
    editor->AzzeraMenuLocale();
    ResetRowOrder();
    ResetColumnOrder();
    editor->TrDatiSchema(0, 1, g.VORI, g.VOR);
    // Row 0 and column 0 become black only after TrDatiSchema has run.
    for (int k = 0; k <= 36; ++k) {
      g.CurrentGrid[0][k] = kBlack;
      g.CurrentGrid[k][0] = kBlack;
    }
    NewGridLaidOut();
    editor->ShowNormal();
    editor->VisualizzaSchema();
  }
  SBNuovo->setChecked(false);
}

// ---------------------------------------------------------------- host

void GridMainWindow::SetSaveEnabled(bool enabled) {
  // The button and the menu item are enabled together; SaveEnabled reads only the button.
  SBSave->setEnabled(enabled);
  MISalva->setEnabled(enabled);
}

bool GridMainWindow::SaveEnabled() const { return SBSave->isEnabled(); }

void GridMainWindow::ReleaseSchemaCommand() {
  SBSchema->setChecked(false);
  MISchema->setChecked(false);
}

void GridMainWindow::SetOpenDialogFolder(const std::string& folder) {
  OpenFileDialog.InitialDir = folder;
}

void GridMainWindow::ReleaseOpenButton() {
  SBApri->setChecked(false);
  SBApri->setEnabled(true);
}

void GridMainWindow::EnableRunCommands(bool enabled) {
  for (QAction* a : {MIApri, MINuovo}) a->setEnabled(enabled);
  // The Esegui submenu is disabled through its menu action, which greys the whole submenu.
  MIEsegui->menuAction()->setEnabled(enabled);
  for (QToolButton* b : {SBApri, SBNuovo}) b->setEnabled(enabled);
}

void GridMainWindow::SetStartDataChecked(bool checked) { MIDatiIniz->setChecked(checked); }

}  // namespace px
