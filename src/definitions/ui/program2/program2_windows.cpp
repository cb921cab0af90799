/*
 * Builds and tears down the whole window set of the second program. The constructor resets the
 * shared state, creates the main window and registers it as host, then creates every dialog and
 * window in a fixed order inside windows_. Lambdas that capture the main window keep its menu
 * items and toolbar buttons checked or enabled in step with those windows. The main window holds
 * plain pointers to windows that windows_ owns. The destructor clears those pointers, shuts down
 * the definitions table only if it opened, and then destroys the windows before the main window.
 */
#include "definitions/ui/program2/program2_windows.h"

#include <QAction>
#include <QStatusBar>
#include <QToolButton>
#include <cstdlib>

#include "archive_query/ui/archive_folder_dialog.h"
#include "archive_query/ui/show_again_dialog.h"
#include "archive_query/ui/start_data_window.h"
#include "archive_query/ui/word_check_frame.h"
#include "grid/ui/archive_folder_link.h"
#include "archive_query/archive_open.h"
#include "definitions/program2_state.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/step_dialog.h"
#include "definitions/ui/base_archive_progress_window.h"
#include "definitions/ui/definitions_window.h"
#include "definitions/ui/layout_options_dialog.h"
#include "definitions/ui/puzzle_page_window.h"
#include "definitions/ui/word_list_window.h"
#include "definitions/ui/pattern_dialogs.h"
#include "definitions/ui/pattern_result_window.h"
#include "definitions/ui/solve_window.h"
#include "definitions/ui/program2/main_window.h"
#include "grid/program_host.h"
#include "grid/ui/dialogs/about_box.h"
#include "grid/ui/dialogs/grid_properties_dialog.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/grid_settings_dialog.h"

namespace px {

namespace {

// The editor's word through its cursor, cell by cell, across or down.
void ShowEditorWordAtCursor(TFrmSch& e, bool across) {
  // The cell to show from is the editor's current selection.
  int row, col;
  e.SelectedCell(row, col);
  if (across) e.MostraCasParO(row, col, 0.01);
  else e.MostraCasParV(row, col, 0.01);
}

}  // namespace

// ResetProgram2State runs first so that each window is created against fresh state.
Program2Windows::Program2Windows(const std::string& startArgument) {
  ResetProgram2State();
  main_ = std::make_unique<TFrm1P2>();
  // Shared code reaches the main window's commands from here on.
  RegisterHost(main_.get());
  InstallEditorArchiveCommands(nullptr);
  windows_.Create<TDlgDirArch>();
  windows_.Create<TDlgImpSche>();
  windows_.Create<TDlgApriGrSch>();
  windows_.Create<TDlgMostraAncora>();
  CreateLayoutWindows();
  CreateSearchAndSolveWindows();
  CreateArchiveWindows();
  windows_.Create<TDlg5P2>();
  windows_.Create<TFrmSch>(startArgument);
  windows_.Create<TAboutBox>("Parolix 2");
  windows_.Create<TDlgNewSch>();
  windows_.Create<TFrm3P1>();
  CreateDefinitionsWindow();
  // Where the user types, the main bar's keys work too.
  main_->ShareMenuKeysWith({FrmSch(), DlgApriGrSch()});
}

void Program2Windows::CreateLayoutWindows() {
  TFrm1P2* m = main_.get();
  // The options dialog is created before the page window, which takes it at construction.
  auto* options = windows_.Create<TDlg1P2>();
  options->onHidden = [m] { m->MIDatiIniz->setChecked(false); };
  auto* page = windows_.Create<TFrm3P2>(options);
  m->Frm3P2 = page;
  // This is resolved at each call, since the definitions window is created later. It returns null
  // while that window is missing.
  page->database = [m]() -> DefinitionsDatabase* { return m->FrmDBP2 ? &m->FrmDBP2->Db() : nullptr; };
  // Hiding the page unchecks the view and "Dati Elab." and disables printing. A refusal only
  // disables printing.
  page->onHidden = [m] {
    m->SBVisualSchePiuDef->setChecked(false);
    m->SBDatiElab->setChecked(false);
    m->MIDatiElab->setChecked(false);
    m->SBStampa->setEnabled(false);
    m->MIStampa->setEnabled(false);
  };
  page->onRefused = [m] {
    m->SBStampa->setEnabled(false);
    m->MIStampa->setEnabled(false);
  };
}

void Program2Windows::CreateSearchAndSolveWindows() {
  TFrm1P2* m = main_.get();
  m->Dlg2P2 = windows_.Create<TDlg2P2>();
  m->Dlg2P2->closed = [m] { m->MIDatiIniz->setChecked(false); };
  m->Dlg4P2 = windows_.Create<TDlg4P2>();
  // The dialog's direction choice switches the editor to typing across or down.
  m->Dlg4P2->directionChanged = [](bool across) {
    if (TFrmSch* e = FrmSch()) {
      if (across) e->MIScorOrizClick();
      else e->MIScorVertClick();
    }
  };
  m->Frm6P2 = windows_.Create<TFrm6P2>();
  m->Frm6P2->closed = [m] {
    m->SBDatiElab->setChecked(false);
    m->MIDatiElab->setChecked(false);
  };
  m->Frm8P2 = windows_.Create<TFrm8P2>();
  // Closing the solve window re-enables the commands that MIRisolviSchemaClick switched off.
  m->Frm8P2->closed = [m] { m->Abilita(); };
}

void Program2Windows::CreateArchiveWindows() {
  TFrm1P2* m = main_.get();
  // These two windows are kept only in windows_, with no pointer on the main window.
  windows_.Create<TDlg4P4>();
  auto* progress = windows_.Create<TFrm4P2>();
  m->Frm4P2 = progress;
  progress->onClose = [m] {
    m->SBDatiElab->setChecked(false);
    m->MIDatiElab->setChecked(false);
  };
  windows_.Create<TFrm14P4>();
  m->Frm9P2 = windows_.Create<TFrm9P2>();
}

void Program2Windows::CreateDefinitionsWindow() {
  TFrm1P2* m = main_.get();
  DefinitionsWindowLinks links;
  links.markWordInEditor = [](const std::string& word) {
    if (TFrmSch* e = FrmSch()) e->CercaInizParInSch(word, true, 0);
  };
  links.editorWord = [] {
    TFrmSch* e = FrmSch();
    return e ? e->SParola : std::string();
  };
  links.moveEditorCursor = [](int row, int col) {
    if (TFrmSch* e = FrmSch()) e->SelectCell(row, col);
  };
  links.rerunLookup = [m] { m->MICercaDefParSchemaClick(); };
  // The check is set first because MIDatiElabClick reads it as "shown" and flips it. For jobs
  // Px940105_ or PxU975C_ this hides the definitions window, unless MayLeave refuses, in which
  // case the check stays on.
  links.datiElab = [m] {
    m->MIDatiElab->setChecked(true);
    m->MIDatiElabClick();
  };
  links.closed = [m](const std::vector<std::string>& list) { m->DefinitionsWindowClosed(list); };
  links.statusHint = [m](const std::string& hint) {
    m->StatusBar1->showMessage(QString::fromStdString(hint));
  };
  links.showHelp = [m](int context) { m->ShowHelpContext(context); };
  links.archiveWordCounts = [] { return AQ().ArchiveWordCounts; };
  // Returns false when there is no editor or the word is not found. Otherwise the direction is 'O'
  // for across and 'V' for down. The number is read by atoi after skipping PosParSch's first
  // character, and it gives 0 if no digits follow.
  links.editorWordPlace = [](const std::string& word, int& number, char& direction) {
    TFrmSch* e = FrmSch();
    if (!e) return false;
    e->CercaInizParInSch(word, true, 0);
    if (!e->FlgParInSch) return false;
    // The editor types along the word it found.
    if (e->FlgParOriz) e->MIScorOrizClick();
    else e->MIScorVertClick();
    direction = e->FlgParOriz ? 'O' : 'V';
    number = std::atoi(e->PosParSch.c_str() + 1);
    return true;
  };
  links.showWordInEditor = [](const std::string& word) {
    TFrmSch* e = FrmSch();
    if (!e) return;
    e->CercaInizParInSch(word, true, 0);
    if (e->FlgParInSch) ShowEditorWordAtCursor(*e, e->FlgParOriz);
  };
  links.showEditorWord = [] {
    if (TFrmSch* e = FrmSch()) ShowEditorWordAtCursor(*e, e->TypingAcross());
  };
  auto* w = windows_.Create<TFrmDBP2>(std::move(links));
  w->hide();
  m->FrmDBP2 = w;
  // The window stays created even when its table fails to open. opened_ becomes false so that the
  // destructor skips Shutdown.
  if (!w->OpenTable(DirArch().DefinitionsTableName)) {
    w->ReportOpeningError();
    opened_ = false;
  }
}

// The main window's pointers are cleared before windows_.Clear, so it never points at a destroyed
// window. The windows go before the main window because their callbacks capture it, and the host
// registration is removed last.
Program2Windows::~Program2Windows() {
  if (main_) {
    main_->Frm3P2 = nullptr;
    main_->Frm4P2 = nullptr;
    main_->Frm9P2 = nullptr;
  }
  if (main_ && main_->FrmDBP2) {
    if (opened_) main_->FrmDBP2->Shutdown();
    main_->FrmDBP2 = nullptr;
  }
  // The editor saves its settings when it goes; the main window last.
  windows_.Clear();
  main_.reset();
  RegisterHost(nullptr);
}

}  // namespace px
