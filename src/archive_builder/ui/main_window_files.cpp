// TFrm1P4: the grid file commands, print and copy, and the editor's toggle.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QToolButton>

#include "archive_builder/program4_state.h"
#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/data_view.h"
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
namespace {

bool StartsWithText(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

int TFrm1P4::NewGridLargestSide() const { return 34; }

void TFrm1P4::NewGridLaidOut() {
  TFrmSch* editor = FrmSch();
  editor->CtrlProgettoEAbil();
  EnableGridCommands(false);
  editor->SalvaTabSheet();
}

void TFrm1P4::MIApriClick() {
  ChiudiFormElabPrec();
  if (SaveEnabled() && AskSaveGridChanges(1) == mrCancel) return;
  SBApri->setChecked(true);
  OpenFileDialog.FileName = "PxSche00.pxs";
  const std::string path = ChooseFile(OpenFileDialog, false);
  if (path.empty()) {
    SBApri->setChecked(false);
    return;
  }
  OpenGridPath(path);
}

void TFrm1P4::OpenGridPath(const std::string& path) {
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  auto& f = FD();
  auto& g = GS();
  f.PreviousGridFolder = f.GridFolder;
  GroupToolbar().ChiudiFileGrSch();
  editor->MIScorOrizClick();
  EnableRunCommands(false);
  EnableGridCommands(false);
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  editor->InitialDir = folder;
  f.GridFolder = folder;
  ApplyGridDialogFolder();
  const bool group = MatchFileMask(name, "PxGrSchI*.pxs") || MatchFileMask(name, "PxGrSchO*.pxs");
  const bool single =
      MatchFileMask(name, "*.Txt") || MatchFileMask(name, "*.pxs") || MatchFileMask(name, "*.Esm");
  try {
    if (group) {
      editor->CaricaPxGrSchDaFile(path);
      editor->PasteUndo.Clear();
    } else if (single) {
      editor->NrSchemi = 1;
      editor->NomeSchema = name;
      LoadGridText(folder, name, g.CurrentGrid, g.VORI, g.VOR, g.Bars, {.storeInTab = true, .asOpened = true});
      editor->SetCaption(name);
      editor->SetActiveTabCaption(name);
      editor->NomeSchSave = name;
      editor->TrDatiSchema(0, 1, g.VORI, g.VOR);
      editor->ShowNormal();
      editor->PasteUndo.Clear();
      MISchema->setChecked(true);
      SBSchema->setChecked(true);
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
}

void TFrm1P4::MISalvaClick() {
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  SBSave->setChecked(true);
  if (editor->NrSchemi <= 1) {
    const std::string caption = editor->Caption();
    if (caption == "Senza nome.pxs" || StartsWithText(caption, "PxGrSch")) {
      MISalvaConNomeClick();
    } else {
      SaveGridText(FD().GridFolder, caption, true, GS().VORI);
    }
  } else {
    WriteGridGroupRecord();
    editor->CtrlProgettoEDisab();
  }
  SBSave->setChecked(false);
}

int TFrm1P4::MISalvaConNomeClick() {
  TFrmSch* editor = FrmSch();
  auto& p4 = P4();
  auto& f = FD();
  ChiudiFormElabPrec();
  p4.YesNoCancel = 2;
  if (!editor) return p4.YesNoCancel;
  const std::string caption = editor->Caption();
  SaveFileDialog.InitialDir = FoldStandardGridFolder(f.GridFolder, caption);
  SaveFileDialog.FileName = SaveFileDialog.InitialDir + caption;
  std::string path = ChooseFile(SaveFileDialog, true);
  if (!path.empty()) {
    EnableRunCommands(true);
    GroupToolbar().ChiudiFileGrSch();
    editor->FlgPrimoClic = true;
    editor->MIScorOrizClick();
    editor->NrSchemi = 1;
    if (NameOf(path).find('.') == std::string::npos) path += ".pxs";
    const std::string folder = FolderOf(path);
    const std::string name = NameOf(path);
    editor->NomeSchema = name;
    bool go = true;
    if (FileExists(path)) {
      Beep();
      go = AskQuestion(path + "\n\rFile già esistene.\n\rSostituire il File?",
                       MsgButtons::YesNo) == mrYes;
    }
    // Files the jobs keep are never written by this command.
    if (go && name != "PxSche09.pxs" && name != "PxSche05.pxs") {
      bool ok = true;
      CheckSpecialGridContent(GS().CurrentGrid, ok, name, "04");
      if (ok && SaveGridText(folder, name, true, GS().VORI)) {
        editor->SetCaption(name);
        editor->SetActiveTabCaption(name);
        editor->NomeSchSave = name;
        p4.YesNoCancel = 6;
        f.GridFolder = folder;
        ClearGridWordCountFile();
        f.GridFolder = FoldStandardGridFolder(f.GridFolder, name);
      }
    }
  }
  editor->CtrlSeRigheOrd();
  return p4.YesNoCancel;
}

void TFrm1P4::MIStampaClick(bool withDialog) {
  SBStampa->setChecked(true);
  // The window to print: the grid editor when shown, else the data view in
  // front.
  QWidget* target = nullptr;
  if (TFrmSch* editor = FrmSch(); editor && editor->isVisible()) target = editor;
  if (!target)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != this && w->isVisible() && dynamic_cast<TDataView*>(w)) target = w;
  if (!target) {
    ShowNotice("Niente da stampare!!");
    SBStampa->setChecked(false);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  bool go = true;
  if (setupPrinter) {
    go = setupPrinter(printer, withDialog);
  } else if (withDialog) {
    QPrintDialog dialog(&printer, this);
    go = dialog.exec() == QDialog::Accepted;
  }
  if (go && AskQuestion("Stampa scheda: \"" + target->windowTitle().toStdString() + "\"?",
                        MsgButtons::YesNo) == mrYes) {
    QPainter p;
    if (!p.begin(&printer)) {
      ShowNotice("Stampante non disponibile");
    } else {
      // The window's picture, as large as the page allows.
      const QPixmap picture = target->grab();
      const QRect page = p.viewport();
      const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
      p.drawPixmap(QRect(page.topLeft(), size), picture);
      p.end();
    }
  }
  SBStampa->setChecked(false);
}

}  // namespace px
