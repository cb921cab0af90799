// TFrm1P1: the grid file commands, print, copy, the turns and the editor's
// toggle.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <cstdio>

#include "archive_query/ui/archive_folder_dialog.h"
#include "grid/ui/editor/program_window_links.h"
#include "filling/program1_state.h"
#include "filling/ui/main_window.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_group_file.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/shared_utils.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/group_toolbar_link.h"
#include "grid/ui/editor/row_order.h"
#include "grid/ui/grid_settings_dialog.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {
namespace {

bool StartsWithText(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The definitions text of the last grid, in the suite's temporary folder.
void DeleteGridDefinitionsText() {
  for (const char* name : {"FDefSche.Txt", "FDefSche.TXT"}) std::remove((SuiteTempFolder() + name).c_str());
}

}  // namespace

void TFrm1P1::MISchemaClick() {
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  const std::string caption = editor->Caption();
  if (MISchema->isChecked()) {
    editor->hide();
    MISchema->setChecked(false);
    SBSchema->setChecked(false);
    if (StartsWithText(caption, "PxGrSchI") || StartsWithText(caption, "PxGrSchO") ||
        StartsWithText(caption, "PxGrSchM"))
      GroupToolbar().Hide();
  } else {
    editor->ShowNormal();
    editor->raise();
    MISchema->setChecked(true);
    SBSchema->setChecked(true);
    editor->AzzeraMSchePrec();
    if (editor->GroupCaption() && !editor->IsMinimized())
      GroupToolbar().Show();
  }
}

void TFrm1P1::MIApriClick() {
  ChiudiFormElabPrec();
  // The grid opened replaces the user's own, in the first tab: a job's
  // grid beside it goes first, and the user's grid is asked about.
  TFrmSch* editor = FrmSch();
  if (editor && !editor->ChiudiTabSheet2()) return;
  SBApri->setChecked(true);
  const int answer = SettleUserGridChanges(1);
  if (answer == mrCancel) {
    SBApri->setChecked(false);
    return;
  }
  OpenChosenGrid(answer);
}

void TFrm1P1::OpenGridPath(const std::string& path) {
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  auto& f = FD();
  auto& p1 = P1();
  const std::string keptFolder = f.GridFolder;
  GroupToolbar().ChiudiFileGrSch();
  p1.FlgApriGrSch = false;
  editor->MIScorOrizClick();
  EnableRunCommands(false);
  EnableGridCommands(false);
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  DeleteGridDefinitionsText();
  editor->InitialDir = folder;
  f.GridFolder = folder;
  SyncFileDialogsWithGrid();
  const bool group = OpensAsGridGroup(path);
  const bool single =
      MatchFileMask(name, "*.Txt") || MatchFileMask(name, "*.pxs") || MatchFileMask(name, "*.Esm");
  auto release = [this] {
    EnableRunCommands(true);
    SBApri->setChecked(false);
    SBApri->setEnabled(true);
  };
  try {
    if (group) {
      p1.FlgApriGrSch = name == "PxGrSchI.pxs";
      editor->CaricaPxGrSchDaFile(path);
      editor->PasteUndo.Clear();
      // While the group holds grids its browser gives the commands back.
      if (GroupState().TotSche == 0) EnableRunCommands(true);
      SBApri->setChecked(false);
      SBApri->setEnabled(true);
    } else if (single) {
      p1.Prog = TProg::Niente;
      editor->NrSchemi = 1;
      editor->NomeSchema = name;
      if (editor->OpenGridFile(folder, name)) {
        editor->ShowNormal();
        editor->PasteUndo.Clear();
        NDefinitionDialog().ClearNDefinitionList();
        MISchema->setChecked(true);
        SBSchema->setChecked(true);
      }
      release();
    }
    if (group || single) {
      editor->VisualizzaSchema();
    } else {
      release();
      f.GridFolder = keptFolder;
      Beep();
    }
  } catch (...) {
    release();
    throw;
  }
}

int TFrm1P1::MISalvaConNomeClick() {
  auto& p1 = P1();
  // A grid saved while a job runs (an attempt of the free grid) leaves the
  // job's windows and its disabled commands as they are.
  const bool job = JobRunning();
  if (!job) ChiudiFormElabPrec();
  p1.YesNoCancel = 2;
  if (!FrmSch()) return p1.YesNoCancel;
  const std::string path = ChooseSaveAsPath();
  if (path.empty()) return p1.YesNoCancel;
  if (!job) EnableRunCommands(true);
  // The group closes once the grid is written (SaveEditorGridAs).
  return p1.YesNoCancel = SaveEditorGridAs(path);
}

void TFrm1P1::WorkGridNameRefused(const std::string& name) {
  // The user is told why nothing was written.
  Beep();
  ShowNotice("\"" + name + "\" è uno schema di lavoro dei programmi:\n\r"
             "non si può salvare con questo nome.\n\rScegliere un altro nome.");
}

void TFrm1P1::NewGridStarted() {
  P1().FlgApriGrSch = false;
  // A new grid counts as unsaved.
  if (TFrmSch* editor = FrmSch()) editor->CtrlProgettoEAbil();
  EnableGridCommands(false);
}

void TFrm1P1::NewGridLaidOut() {
  if (TFrmSch* editor = FrmSch()) editor->SalvaTabSheet();
  NDefinitionDialog().ClearNDefinitionList();
}

void TFrm1P1::MIStampaClick(bool withDialog) {
  // The grid editor's grid is what prints, never another window.
  QPrinter printer(QPrinter::HighResolution);
  if (withDialog) {
    bool go = true;
    if (setupPrinter) {
      go = setupPrinter(printer, true);
    } else {
      QPrintDialog dialog(&printer, this);
      go = dialog.exec() == QDialog::Accepted;
    }
    if (!go) return;
  } else if (setupPrinter && !setupPrinter(printer, false)) {
    return;
  }
  SBStampa->setChecked(true);
  TFrmSch* editor = FrmSch();
  if (!editor || !editor->isVisible()) {
    ShowNotice("Niente da stampare!!");
    SBStampa->setChecked(false);
    return;
  }
  PrintWindowPicture(printer, editor);
  SBStampa->setChecked(false);
}

void TFrm1P1::RotateGrid(char code) {
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  auto& g = GS();
  // A job's grid, shown read-only, is never turned.
  if (editor->RefuseReadOnlyChange()) return;
  editor->CtrlProgettoEAbil();
  editor->Rotaz = code;
  if (code == '4' || code == '6' || code == '7') SwapBytes(g.GridExtent.RigMax, g.GridExtent.ColMax);
  editor->RotazSchema();
  TDlgDirArch* d = DlgDirArch();
  if (!d) return;
  QCheckBox* x = d->CBParInvX;
  QCheckBox* y = d->CBParInvY;
  auto toggle = [](QCheckBox* b) {
    if (b->isEnabled()) b->click();
  };
  switch (code) {
    case '1': toggle(y); break;
    case '2': toggle(x); break;
    case '3': toggle(x); toggle(y); break;
    case '6':
    case '7':
      if (x->isEnabled() && y->isEnabled()) {
        // The pair steps once round (off,off) (on,off) (on,on) (off,on),
        // forwards for the clockwise turn, backwards for the other.
        const int states[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        int at = 0;
        for (int k = 0; k < 4; ++k)
          if (states[k][0] == int(x->isChecked()) && states[k][1] == int(y->isChecked())) at = k;
        const int next = (at + (code == '6' ? 1 : 3)) % 4;
        if (bool(states[next][0]) != x->isChecked()) x->click();
        if (bool(states[next][1]) != y->isChecked()) y->click();
      }
      break;
    default: break;
  }
}

}  // namespace px
