// TFrm1P4: the grid file commands, print and copy, and the editor's toggle.
#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QToolButton>

#include "archive_builder/program4_state.h"
#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/window_order.h"
#include "archive_query/ui/archive_folder_dialog.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/group_toolbar_link.h"
#include "grid/ui/editor/row_order.h"
#include "grid/filled_part.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_group_file.h"
#include "grid/ui/grid_settings_dialog.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/shared_utils.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

int TFrm1P4::NewGridLargestSide() const { return 34; }

// Runs after a new grid is laid out: the editor's project check and enabling first, then the grid
// commands without the data view, and only then the editor saves its tab sheet.
void TFrm1P4::NewGridLaidOut() {
  TFrmSch* editor = FrmSch();
  editor->CtrlProgettoEAbil();
  EnableGridCommands(false);
  editor->SalvaTabSheet();
}

// Each early return happens before SBApri is pressed, so nothing needs releasing. The answer that
// settled the user's changes goes on to OpenChosenGrid.
void TFrm1P4::MIApriClick() {
  ChiudiFormElabPrec();
  TFrmSch* editor = FrmSch();
  if (editor && !editor->ChiudiTabSheet2()) return;
  const int answer = SettleUserGridChanges(1);
  if (answer == mrCancel) return;
  SBApri->setChecked(true);
  OpenChosenGrid(answer);
}

void TFrm1P4::OpenGridPath(const std::string& path) {
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  auto& f = FD();
  // Kept so that a path that is neither a group nor a known grid file can put the folder back.
  f.PreviousGridFolder = f.GridFolder;
  GroupToolbar().ChiudiFileGrSch();
  editor->MIScorOrizClick();
  // Run and grid commands stay off while the file loads; the run commands come back on every path,
  // including a throw.
  EnableRunCommands(false);
  EnableGridCommands(false);
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  editor->InitialDir = folder;
  f.GridFolder = folder;
  ApplyGridDialogFolder();
  // The group test comes first, so a path that opens as a group is never read as a single file.
  const bool group = OpensAsGridGroup(path);
  const bool single =
      MatchFileMask(name, "*.Txt") || MatchFileMask(name, "*.pxs") || MatchFileMask(name, "*.Esm");
  try {
    if (group) {
      editor->CaricaPxGrSchDaFile(path);
      editor->PasteUndo.Clear();
    } else if (single) {
      editor->NrSchemi = 1;
      editor->NomeSchema = name;
      if (editor->OpenGridFile(folder, name)) {
        editor->ShowNormal();
        editor->PasteUndo.Clear();
        MISchema->setChecked(true);
        SBSchema->setChecked(true);
      }
      // Re-enabled even when OpenGridFile fails, so a bad file does not leave the run commands
      // off.
      EnableRunCommands(true);
    }
    if (group || single) {
      editor->VisualizzaSchema();
    } else {
      f.GridFolder = f.PreviousGridFolder;
      EnableRunCommands(true);
      Beep();
    }
  } catch (...) {
    EnableRunCommands(true);
    SBApri->setChecked(false);
    throw;
  }
  SBApri->setChecked(false);
  // The editor names the grid only once it is read.
  UpdateCreaArcSch3();
}

int TFrm1P4::MISalvaConNomeClick() {
  TFrmSch* editor = FrmSch();
  auto& p4 = P4();
  ChiudiFormElabPrec();
  // Starts at 2; that value is returned unchanged when there is no editor or the chosen path is
  // empty.
  p4.YesNoCancel = 2;
  if (!editor) return p4.YesNoCancel;
  const std::string path = ChooseSaveAsPath();
  if (!path.empty()) {
    // The group closes once the grid is written (SaveEditorGridAs).
    p4.YesNoCancel = SaveEditorGridAs(path);
    if (p4.YesNoCancel == mrYes) EnableRunCommands(true);
  }
  // Runs even after an empty path, whenever an editor exists.
  editor->CtrlSeRigheOrd();
  return p4.YesNoCancel;
}

void TFrm1P4::MIStampaClick(bool withDialog) {
  SBStampa->setChecked(true);
  // The print dialog first (the tool button skips it), then the window right
  // behind the main window.
  QPrinter printer(QPrinter::HighResolution);
  bool go = true;
  if (setupPrinter) {
    go = setupPrinter(printer, withDialog);
  } else if (withDialog) {
    QPrintDialog dialog(&printer, this);
    go = dialog.exec() == QDialog::Accepted;
  }
  if (go) {
    // Prints the window that windowOrder_ has right behind this one; when there is none, only a
    // notice is shown.
    if (QWidget* target = windowOrder_->Behind(this))
      PrintWindowPicture(printer, target);
    else
      ShowNotice("Niente da stampare!!");
  }
  SBStampa->setChecked(false);
}

}  // namespace px
