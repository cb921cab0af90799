/*
 * Builds every window of program 4 and keeps them alive together. It resets the shared state,
 * makes the main window and registers it as host, then creates the other windows in a fixed order
 * inside a ProgramWindowList. A word-search context is then wired to the main window through
 * lambdas and pointers into P4(). The destructor undoes this in reverse: it detaches the context,
 * then destroys the windows, the main window and the host registration.
 */
#include "archive_builder/ui/program4_windows.h"

#include <QAction>
#include <QToolButton>

#include "archive_builder/program4_state.h"
#include "archive_builder/ui/best_words2_dialog.h"
#include "archive_builder/ui/cell_letters_view.h"
#include "archive_builder/ui/index_dialog.h"
#include "archive_builder/ui/index_view.h"
#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/schema1_step1_dialog.h"
#include "archive_builder/ui/schema1_step2_dialog.h"
#include "archive_builder/ui/schema2_dialog.h"
#include "archive_builder/ui/schema_counters_view.h"
#include "archive_builder/ui/step_dialog.h"
#include "archive_builder/ui/truncated_words_dialog.h"
#include "archive_builder/ui/truncated_words_view.h"
#include "archive_builder/ui/word_counts_view.h"
#include "archive_query/ui/archive_folder_dialog.h"
#include "archive_query/ui/start_data_window.h"
#include "archive_query/ui/show_again_dialog.h"
#include "archive_query/ui/word_check_frame.h"
#include "archive_query/ui/word_search_context.h"
#include "archive_query/ui/word_search_windows.h"
#include "grid/program_host.h"
#include "grid/ui/dialogs/about_box.h"
#include "grid/ui/dialogs/grid_properties_dialog.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/grid_settings_dialog.h"

namespace px {

Program4Windows::Program4Windows(const std::string& startArgument,
                                 std::function<std::unique_ptr<TFrm1P4>()> makeMain) {
  ResetProgram4State();
  // Without a factory, a plain TFrm1P4 is made.
  main_ = makeMain ? makeMain() : std::make_unique<TFrm1P4>();
  // Shared code reaches the main window's commands from here on.
  RegisterHost(main_.get());
  InstallEditorArchiveCommands(nullptr);
  // Order matters here: the archive folder dialog is created before TFrmSch, which loads the start
  // grid from startArgument.
  windows_.Create<TDlgImpSche>();
  windows_.Create<TDlgDirArch>();
  windows_.Create<TDlg1P4>();
  windows_.Create<TDlgApriGrSch>();
  windows_.Create<TFrm3P4>();
  windows_.Create<TDlg5P2>();
  windows_.Create<TFrm3P1>();
  windows_.Create<TDlg2P4>();
  windows_.Create<TFrmSch>(startArgument);
  windows_.Create<TFrm2P4>();
  windows_.Create<TDlg0P4>();
  windows_.Create<TFrm4P4>();
  windows_.Create<TDlg4P4>();
  windows_.Create<TDlg5P4>();
  windows_.Create<TDlg6P4>();
  windows_.Create<TFrm5P4>();
  windows_.Create<TFrm6P4>();
  windows_.Create<TDlg3P4>();
  windows_.Create<TAboutBox>("Parolix 4");
  windows_.Create<TDlgNewSch>();
  windows_.Create<TDlgMostraAncora>();
  windows_.Create<TFrm14P4>();
  // The word searches' windows, reached through the main window.
  wordSearch_ = std::make_unique<WordSearchContext>();
  CreateWordSearchWindows(*wordSearch_);
  TFrm1P4* m = main_.get();
  // These are pointers into P4(), so the searches read the live job number and flag, not copies.
  wordSearch_->Prog = &P4().Prog;
  wordSearch_->FlgSoloFrm12P4Frm8P4 = &P4().FlgSoloFrm12P4Frm8P4;
  auto& links = wordSearch_->Host;
  // The lambdas hold a raw main-window pointer. This is valid because the destructor resets
  // wordSearch_ before main_.
  links.SetDataWindowsCommand = [m](bool on) {
    m->MIDatiElab->setChecked(on);
    m->SBDatiElab->setChecked(on);
  };
  links.EnableDataWindowsCommand = [m](bool on) {
    m->MIDatiElab->setEnabled(on);
    m->SBDatiElab->setEnabled(on);
  };
  links.ChiudiFormElabPrec = [m] { m->ChiudiFormElabPrec(); };
  links.RunJob = [m](const std::function<void()>& search) { m->RunJobStep(search); };
  links.SetOneDefinitionButton = [m](bool on) { m->SBCercaParX1Def->setChecked(on); };
  links.SetBeepTimer = [m](bool on) { m->SetBeepTimer(on); };
  links.ShowHelp = [m](int context) { m->ShowHelpContext(context); };
  m->WordSearch = wordSearch_.get();
  // Done last, because the hooks look up the windows created above.
  main_->HookViewCloseBoxes();
  // Where the user types, the main bar's keys work too.
  main_->ShareMenuKeysWith({FrmSch(), DlgApriGrSch()});
}

Program4Windows::~Program4Windows() {
  // The editor saves its settings when it goes; the main window last.
  if (main_) main_->WordSearch = nullptr;
  wordSearch_.reset();
  // The windows go before the main window, and the host is unregistered only after both are gone.
  windows_.Clear();
  main_.reset();
  RegisterHost(nullptr);
}

}  // namespace px
