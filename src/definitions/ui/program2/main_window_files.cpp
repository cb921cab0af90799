// TFrm1P2: the grid file commands, print and copy, and the views.
#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QToolButton>

#include "archive_query/ui/archive_folder_dialog.h"
#include "archive_query/ui/start_data_window.h"
#include "definitions/definitions_text.h"
#include "definitions/grid_definitions.h"
#include "definitions/program2_state.h"
#include "definitions/ui/definitions_window.h"
#include "archive_builder/ui/step_dialog.h"
#include "definitions/ui/base_archive_progress_window.h"
#include "definitions/ui/program2/main_window.h"
#include "definitions/ui/puzzle_page_window.h"
#include "definitions/grid_solver.h"
#include "definitions/ui/pattern_dialogs.h"
#include "definitions/ui/pattern_result_window.h"
#include "definitions/ui/solve_window.h"
#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_group_file.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/shared_utils.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/group_toolbar_link.h"
#include "grid/ui/editor/row_order.h"
#include "grid/ui/grid_settings_dialog.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "grid/ui/editor/ask_save_grid_changes.h"

namespace px {
namespace {

bool StartsWithText(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The jobs whose data window is the archive progress window.
bool IsArchiveStepProg(TProg p) {
  return p == TProg::Px931004_ || p == TProg::Px931211_ || p == TProg::Px931008_ ||
         p == TProg::Px940110_ || p == TProg::Px940306_ || p == TProg::PxU975Q_;
}

}  // namespace

int TFrm1P2::NewGridLargestSide() const { return 34; }

void TFrm1P2::NewGridStarted() {
  // The definitions in work were the previous grid's.
  ForgetDefinitionsInWork();
  LockFollowsGrid();
  if (TFrmSch* editor = FrmSch()) editor->CtrlProgettoEAbil();
  MIVisualSchePiuDef->setEnabled(false);
  SBVisualSchePiuDef->setEnabled(false);
  EnableGridCommands(false);
}

void TFrm1P2::MIApriClick() {
  ChiudiFormElabPrec();
  // The grid opened replaces the user's own, in the first tab: the grid of
  // the archives shown beside it goes first, and the user's grid is asked
  // about.
  TFrmSch* editor = FrmSch();
  if (editor && !editor->ChiudiTabSheet2()) return;
  const int answer = SettleUserGridChanges(1);
  if (answer == mrCancel) {
    SBApri->setChecked(false);
    return;
  }
  SBApri->setChecked(true);
  OpenChosenGrid(answer);
}

void TFrm1P2::OpenGridPath(const std::string& path) {
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  auto& f = FD();
  f.PreviousGridFolder = f.GridFolder;
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  const bool group = OpensAsGridGroup(path);
  const bool single = !group && (MatchFileMask(name, "*.Txt") || MatchFileMask(name, "*.pxs") ||
                                 MatchFileMask(name, "*.Esm"));
  // A file of neither kind changes nothing: an open group stays open, and
  // its record on screen still saves into it.
  const bool groupHeld = !group && !single && editor->NrSchemi == 2 && GroupToolbar().IsVisible();
  if (group || single) GroupToolbar().ChiudiFileGrSch();
  editor->MIScorOrizClick();
  EnableRunCommands(false);
  MIVisualSchePiuDef->setEnabled(false);
  SBVisualSchePiuDef->setEnabled(false);
  EnableGridCommands(false);
  if (group || single) ForgetDefinitionsInWork();
  editor->InitialDir = folder;
  f.GridFolder = folder;
  editor->FilterIndex = OpenFileDialog.FilterIndex;
  ApplyFileDialogState();
  try {
    if (group) {
      editor->CaricaPxGrSchDaFile(path);
    } else if (single) {
      P2().Prog = TProg::Niente;
      editor->NrSchemi = 1;
      editor->NomeSchema = name.substr(0, 30);
      if (editor->OpenGridFile(folder, name)) {
        editor->ShowNormal();
        MISchema->setChecked(true);
        SBSchema->setChecked(true);
      }
      EnableRunCommands(true);
    }
    if (group || single) {
      LockFollowsGrid();
      editor->VisualizzaSchema();
    } else {
      f.GridFolder = f.PreviousGridFolder;
      EnableRunCommands(!groupHeld);
      Beep();
    }
  } catch (...) {
    EnableRunCommands(true);
    SBApri->setChecked(false);
    throw;
  }
  SBApri->setChecked(false);
}

int TFrm1P2::MISalvaConNomeClick() {
  auto& p2 = P2();
  p2.YesNoCancel = 2;
  if (!FrmSch()) return p2.YesNoCancel;
  const std::string path = ChooseSaveAsPath();
  if (path.empty()) return p2.YesNoCancel;
  p2.YesNoCancel = SaveEditorGridAs(path);
  if (p2.YesNoCancel != mrYes) return p2.YesNoCancel;
  // An open group kept File > Apri, Nuovo and the jobs off: the group closed
  // with the save, and they come back, unless a job's window holds them.
  const bool jobWindow = (FrmDBP2 && FrmDBP2->isVisible()) || (Frm8P2 && Frm8P2->isVisible());
  if (jobWindow) {
    SBNuovo->setEnabled(true);
    MINuovo->setEnabled(true);
  } else {
    EnableRunCommands(true);
  }
  // The "Dati Elab." check goes, the job stays.
  p2.ProgSave = p2.Prog;
  p2.Prog = TProg::Niente;
  MIDatiElabClick();
  p2.Prog = p2.ProgSave;
  return p2.YesNoCancel;
}

void TFrm1P2::GridSavedAs() { LockGridToSolve(); }

void TFrm1P2::LockGridToSolve() {
  TFrmSch* editor = FrmSch();
  // A grid to be solved keeps its black cells, however it came into work:
  // opened, saved under its name or the start grid.
  if (!editor || !StartsWithText(editor->Caption(), "PxR")) return;
  LockFollowsGrid();
}

void TFrm1P2::LockFollowsGrid() {
  TFrmSch* editor = FrmSch();
  if (!editor) return;
  // Another grid in work: locked when it is to be solved, else free, as a
  // puzzle's lock is none of the next grid's.
  const bool toSolve = StartsWithText(editor->Caption(), "PxR");
  editor->FlgSchLock = toSolve;
  editor->MIBloccaSch->setChecked(toSolve);
}

void TFrm1P2::ForgetDefinitionsInWork() {
  std::remove(GridDefinitionsTempFile().c_str());
  P2().DefinitionsInWorkGrid.clear();
  if (FrmDBP2) FrmDBP2->ForgetGridDefinitions();
}

std::string TFrm1P2::DefinitionsFileNameOf(const std::string& gridName) {
  return px::DefinitionsFileNameOf(gridName);
}

std::string TFrm1P2::DefinitionsLookedUpFor(const std::string& gridText) {
  // Only a lookup of the grid exactly as saved describes its words.
  return DefinitionsInWorkFor(gridText);
}

void TFrm1P2::MIStampaClick(bool withDialog) {
  SBStampa->setChecked(true);
  if (!Frm3P2 || !Frm3P2->isVisible()) ShowNotice("Nessuno schema e definizioni da stampare!");
  else Frm3P2->Print(withDialog);
  SBStampa->setChecked(false);
}

void TFrm1P2::MIDatiInizClick() {
  if (IsArchiveStepProg(P2().Prog) && P2().Prog != TProg::PxU975Q_) {
    MIDatiIniz->setChecked(false);
    if (TDlg4P4* d = Dlg4P4()) d->exec();
    return;
  }
  if (P2().Prog == TProg::Px921101_ && Dlg2P2) {
    MIDatiIniz->setChecked(false);
    Dlg2P2->exec();
    return;
  }
  if (P2().Prog == TProg::Px940111_ && Frm3P2) {
    MIDatiIniz->setChecked(false);
    Frm3P2->ShowOptions();
    return;
  }
  if (P2().Prog != TProg::PxU97401_) {
    MIDatiIniz->setChecked(false);
    return;
  }
  TFrm3P1* form = Frm3P1();
  if (MIDatiIniz->isChecked()) {
    if (form) form->hide();
    MIDatiIniz->setChecked(false);
  } else if (form) {
    MIDatiIniz->setChecked(true);
    form->show();
    form->raise();
  }
}

void TFrm1P2::MIDatiElabClick() {
  // The data windows of the jobs join here as the jobs are built.
  const bool shown = MIDatiElab->isChecked();
  const TProg prog = P2().Prog;
  // Hiding the definitions window is a way out of it: its rule holds.
  if (shown && (prog == TProg::Px940105_ || prog == TProg::PxU975C_) && FrmDBP2 &&
      FrmDBP2->isVisible() && !FrmDBP2->MayLeave()) {
    MIDatiElab->setChecked(true);
    SBDatiElab->setChecked(true);
    return;
  }
  MIDatiElab->setChecked(!shown);
  SBDatiElab->setChecked(!shown);
  if (prog == TProg::PxU97401_) {
    if (TFrm3P1* form = Frm3P1()) {
      form->setVisible(!shown);
      MIDatiIniz->setChecked(!shown);
    }
  } else if (IsArchiveStepProg(prog) && Frm4P2) {
    Frm4P2->setVisible(!shown);
    if (!shown) Frm4P2->raise();
  } else if (prog == TProg::Px940111_ && Frm3P2) {
    Frm3P2->setVisible(!shown);
    if (!shown) Frm3P2->raise();
  } else if ((prog == TProg::Px940105_ || prog == TProg::PxU975C_) && FrmDBP2) {
    FrmDBP2->setVisible(!shown);
    if (!shown) {
      FrmDBP2->raise();
      FrmDBP2->ShowShare();
    }
  } else if (prog == TProg::Px921101_ && Frm6P2) {
    Frm6P2->setVisible(!shown);
    if (!shown) Frm6P2->raise();
  }
}

}  // namespace px
