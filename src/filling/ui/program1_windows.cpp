/*
 * Builds program 1's windows and wires them together: the program state is reset, the main window
 * is made (by the given factory when there is one) and registered as host, then each window is
 * created in a fixed order. Callbacks then link the windows to each other and to the main window,
 * the word searches get their context pointing into P1(), and the free grid installs its command
 * and windows. Close-box hooks and shared menu keys come last, once every window exists. The
 * destructor takes things down in the reverse direction and unregisters the host at the end.
 */
#include "filling/ui/program1_windows.h"

#include <QAction>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "archive_query/ui/archive_folder_dialog.h"
#include "archive_query/ui/show_again_dialog.h"
#include "archive_query/ui/start_data_window.h"
#include "archive_query/ui/word_check_frame.h"
#include "archive_query/ui/word_search_context.h"
#include "archive_query/ui/word_search_windows.h"
#include "filling/fixed_grid_engine.h"
#include "filling/program1_state.h"
#include "filling/ui/fixed_grid_options_dialog.h"
#include "filling/ui/free_grid_command.h"
#include "filling/ui/letter_matrix_window.h"
#include "filling/ui/main_window.h"
#include "filling/ui/run_statistics_window.h"
#include "filling/ui/start_data_window.h"
#include "grid/grid_properties.h"
#include "grid/grid_state.h"
#include "grid/duplicate_words.h"
#include "grid/program_host.h"
#include "grid/word_slots.h"
#include "grid/placed_words_table.h"
#include "grid/ui/dialogs/about_box.h"
#include "grid/ui/dialogs/grid_properties_dialog.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/grid_settings_dialog.h"

namespace px {

Program1Windows::Program1Windows(const std::string& startArgument,
                                 std::function<std::unique_ptr<TFrm1P1>()> makeMain) {
  // Reset first, so that nothing created below reads state left over from an earlier instance.
  ResetProgram1State();
  // "/1" asks for the step-by-step fill; any other argument names a grid.
  P1().StepByStep = startArgument == "/1";
  // A factory lets a subclass of TFrm1P1 be used, for example one with its own RunFillEngine.
  main_ = makeMain ? makeMain() : std::make_unique<TFrm1P1>();
  TFrm1P1* m = main_.get();
  // Shared code reaches the main window's commands from here on.
  RegisterHost(m);
  // The editor's word checks mark disk activity on the main window.
  InstallEditorArchiveCommands(m);
  windows_.Create<TDlgDirArch>();
  auto* dlg1 = windows_.Create<TDlg1P1>();
  auto* stats = windows_.Create<TFrm5P1>();
  windows_.Create<TDlgImpSche>();
  windows_.Create<TDlgApriGrSch>();
  windows_.Create<TDlg5P2>();
  windows_.Create<TFrm3P1>();
  // With "/1" the editor gets an empty argument, so the switch is never opened as a grid.
  auto* editor = windows_.Create<TFrmSch>(P1().StepByStep ? std::string() : startArgument);
  // The editor's duplicate-word reports go to the main window's duplicate list.
  editor->DuplicateList = m;
  windows_.Create<TAboutBox>("Parolix 1");
  windows_.Create<TDlgNewSch>();
  windows_.Create<TFrm4P1>();
  auto* start = windows_.Create<TFrm6P1>();
  windows_.Create<TDlgMostraAncora>();

  // "Heap Max (MB)" never goes below what the engine's memos hold, during
  // a run and after one that kept them.
  start->allocatedBytes = [m] { return m->Engine ? m->Engine->MemoBytes() : int64_t(0); };
  dlg1->showHelp = [m](int context) { m->ShowHelpContext(context); };
  dlg1->setGridCountEnabled = [start](bool on) { start->SECtrTMWMax->setEnabled(on); };
  stats->setMainCaption = [m](const std::string& caption) { m->SetMainCaption(caption); };
  // The grid count is mirrored between the statistics and start data spin boxes; the inequality
  // checks end the echo, since each setValue fires the other window's callback.
  stats->gridCountChanged = [start](int v) {
    if (start->SECtrTMWMax->value() != v) start->SECtrTMWMax->setValue(v);
  };
  // The tooltip of RBTE1 follows the count too, e.g. 25 gives "Elabora 25 schemi".
  start->gridCountChanged = [stats, dlg1](int v) {
    dlg1->RBTE1->setToolTip(QString("Elabora %1 schemi").arg(v));
    if (stats->SECtrTMWMax->value() != v) stats->SECtrTMWMax->setValue(v);
  };
  // The check renumbers the definitions for itself, then restores the saved numbers, so the grid's
  // numbering is unchanged afterwards; the word database is emptied at the end.
  stats->checkDuplicates = [m] {
    auto& g = GS();
    TFrmSch* editor = FrmSch();
    const auto numbers = g.DefinitionNumbers;
    NumberGridDefinitions(g.VORI);
    int first = 0, second = 0;
    bool duplicate = false;
    ShowDuplicateReports(CheckDuplicateWords(editor ? editor->NomeSchema : std::string(),
                                             g.CurrentGrid, first, second, duplicate, 0, 0, 0,
                                             g.VORI, m),
                         m);
    g.DefinitionNumbers = numbers;
    DelAllParDataBase();
  };

  // The word searches' windows, reached through the main window.
  wordSearch_ = std::make_unique<WordSearchContext>();
  CreateWordSearchWindows(*wordSearch_);
  auto& p1 = P1();
  // The context holds pointers into P1(), so it reads and writes the live values rather than a
  // copy.
  wordSearch_->Prog = &p1.Prog;
  wordSearch_->FlgSoloFrm12P4Frm8P4 = &p1.FlgSoloFrm12P4Frm8P4;
  auto& links = wordSearch_->Host;
  links.SetDataWindowsCommand = [m](bool on) {
    m->MIDatiElab->setChecked(on);
    m->SBDatiElab->setChecked(on);
  };
  links.EnableDataWindowsCommand = [m](bool on) {
    m->MIDatiElab->setEnabled(on);
    m->SBDatiElab->setEnabled(on);
  };
  links.ChiudiFormElabPrec = [m] { m->ChiudiFormElabPrec(); };
  // The search runs inside the main window's job frame, with the data windows command turned on
  // before the search so its windows can be opened while it runs.
  links.RunJob = [m](const std::function<void()>& search) {
    m->RunJob([&] {
      m->SBDatiElab->setEnabled(true);
      m->MIDatiElab->setEnabled(true);
      search();
    });
  };
  links.SetRunCommandsEnabled = [m](bool on) {
    if (on) m->EnableRunCommands();
    else m->DisableRunCommands();
  };
  links.SetOneDefinitionButton = [m](bool on) { m->SBCercaParX1Def->setChecked(on); };
  links.SetNDefinitionsButton = [m](bool on) { m->SBCercaParXNDef->setChecked(on); };
  links.SetBeepTimer = [m](bool on) { m->SetBeepTimer(on); };
  links.ArchiveActivity = m;
  links.ShowHelp = [m](int context) { m->ShowHelpContext(context); };
  m->WordSearch = wordSearch_.get();
  // The free grid's windows are adopted, so their life ends with this object.
  for (auto& w : InstallFreeGrid(*m)) Adopt(std::move(w));
  // Hooked only here, after the free grid's windows, when every window these hooks reach exists.
  m->HookViewCloseBoxes();
  // Where the user types, the main bar's keys work too.
  m->ShareMenuKeysWith({FrmSch(), DlgApriGrSch()});
}

Program1Windows::~Program1Windows() {
  // The editor saves its settings when it goes; the main window last.
  if (main_) main_->WordSearch = nullptr;
  wordSearch_.reset();
  windows_.Clear();
  main_.reset();
  // Unregistered last, after the main window it pointed to is destroyed.
  RegisterHost(nullptr);
}

}  // namespace px
