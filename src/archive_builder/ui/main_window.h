#pragma once
// TFrm1P4 "Frm1P4 - Parolix 4  -  2018 -": program 4's main window, a small
// bar of menus and tool buttons. Its commands open and save grids, show the
// editor and the views, and run the jobs of the "Esegui" menu one at a time on
// the window thread; it is the program's host for the shared code.
//
// The class is split over: main_window.cpp (creation, enabling, events, the
// host), main_window_files.cpp (grid file commands, print, copy),
// main_window_views.cpp ("Dati Iniz.", "Dati Elab."), main_window_jobs.cpp
// (the job commands and their frame) and main_window_engines.cpp (the one
// place where each job step calls its engine).
#include "grid/ui/grid_main_window.h"
#include <functional>
#include <string>
#include <vector>

#include "archive_builder/grid_job_context.h"
#include "archive_builder/ui/step_dialog.h"
#include "grid/grid_types.h"

class QAction;
class QMenu;
class QPrinter;
class QStatusBar;
class QTimer;
class QToolButton;

namespace px {

class TFrmSch;
struct GridJobWindow;
struct WordSearchContext;
class WindowOrder;

class TFrm1P4 : public GridMainWindow {
 public:
  explicit TFrm1P4(QWidget* parent = nullptr);
  ~TFrm1P4() override;

  // ---- Menus and commands ----
  QAction* MIChiudi;
  QMenu* MIVisualizza;
  QAction* MICreaArcSch1;
  QAction* MICreaArcSch2;
  QAction* MICreaArcSch3;
  QAction* MICreaArcParTronc;
  QAction* MICreaIndArcSch;
  QAction* MICercaParX1Def;
  QAction* MICercaParMigl2;
  QMenu* N1;
  QAction* Guidainlinea;
  QAction* Informazionisu;

  QToolButton* SBStampa;
  QToolButton* SBChiudi;
  QToolButton* SBEsci;
  QToolButton* SBCopy;
  QToolButton* SBDatiElab;
  QToolButton* SBCreaArcSch1;
  QToolButton* SBCreaArcSch2;
  QToolButton* SBCreaArcSch3;
  QToolButton* SBCercaParX1Def;
  QStatusBar* StatusBar1;
  QTimer* Timer1;  // 5000 ms, beeps while enabled

  bool StatoFrm1P4Minimized = false;
  // The word searches' windows and engine (made with the program's windows).
  WordSearchContext* WordSearch = nullptr;

  // ---- Operations other code calls ----
  void ChiudiFormElabPrec();
  void AbilitaDatiElab();
  void SetJobRunningCommands();
  void SetJobIdleCommands();
  void DisableGridCommands();
  void EnableGridCommands(bool showDataView);
  void ApplyGridDialogFolder();
  void FormShow();
  // Links the views' and dialogs' close boxes to "Dati Elab." and "Dati
  // Iniz." (once every window exists).
  void HookViewCloseBoxes();

  // ---- Grid file commands ----
  void MIApriClick() override;
  int MISalvaConNomeClick() override;
  // withDialog: the menu item shows the print dialog, the tool button not.
  void MIStampaClick(bool withDialog) override;
  // Opens one grid file or a grid group (by its name) in the editor.
  void OpenGridPath(const std::string& path) override;

  // ---- Other commands ----
  void MIEseguiClick();
  void MIDatiInizClick() override;
  void MIDatiElabClick() override;
  void MIChiudiClick();
  void MIEsciClick() override;
  void GuidainlineaClick();
  void InformazionisuClick();

  // ---- Job commands ----
  void MICreaArcSch1Click();
  void MICreaArcSch2Click();
  void MICreaArcSch3Click();
  bool SortRowsForSchema3(TFrmSch& editor);
  // A job builds its archives from the grid file gridName: the grid shown
  // under that name with changes its file does not hold is saved first (the
  // question of "Salva"), or the job must not start (false).
  bool GridSavedForJob(const std::string& gridName);
  // Schema 2 keeping the grid's letters ("FlgLetFis"): the grid's words,
  // "?" cells and all, must be base words. Checked on the grid shown before
  // the job saves or writes anything (the truncated-word job it may run
  // first too); false after the check's boxes and the job's advice.
  bool FixedWordsAreBaseWords();
  void MICreaArcParTroncClick();
  void MICreaIndArcSchClick();
  void MICercaParMigl2Click();
  void MICercaParX1DefClick();
  void RebuildGridArchiveIndex();
  // The step dialog's texts for step 2 of the index job.
  static StepDialogTexts IndexStep2Texts();
  // namesOnly: the run only listed the file names; nothing to index.
  void RunSchema3AfterSchema2(bool namesOnly = false);
  // The truncated-word dialog's caption and folders, and the job's line in
  // the activity log: for its command and for schema 2, which runs the job
  // itself when the base words changed.
  void PrepareTruncatedWordsJob();

  // The job frame: the commands that could start another job or close the
  // window are disabled while engine runs, and come back on every way out.
  // Returns false when the job ended in an abort (the abort is not passed
  // on: the frame is the outermost handler of its command).
  bool RunJobStep(const std::function<void()>& engine);
  bool JobRunning() const { return jobDepth_ > 0; }

  // ---- Host ----
  void SetBeepTimer(bool enabled) override;
  bool MainWindowMinimized() const override;
  void ShowHelpContext(int context) override;
  void SetWordSearchEnabled(bool enabled) override;
  void EnableCreaArcSch3() override;
  // "Crea archivi per schema 3" (menu item and button) enabled exactly for
  // "PxSche00.pxs" with its rows in another order than the natural one.
  void UpdateCreaArcSch3();
  // The search for one definition only in the natural row order, schema 3
  // only out of it: menu items and buttons alike (the "Esegui" menu's rule).
  bool WordSearchAllowed() const;
  bool Schema3Allowed() const;
  void ApplyRowOrderCommands();

  // The help page of a help context (a file URL with the context's anchor).
  static std::string HelpUrl(int context);

  // Tests replace the printer: the setup may set a PDF file.
  std::function<bool(QPrinter&, bool withDialog)> setupPrinter;

 protected:
  // Engine entries (main_window_engines.cpp): each job step calls its
  // engine through one of these.
  // "Crea archivi per schema 1": step 1, then steps 2 to 7 with the index
  // and the keys for program 1, each part run by the engine's own sequence.
  virtual void RunSchema1FirstStep(const GridJobOptions& options);
  virtual void RunSchema1RemainingSteps(const GridJobOptions& options);
  virtual void BuildSchema2Archives(bool onlyNames, bool onlyNamesMaxLength, bool fixedLetters);
  virtual void BuildGridArchivesMethod3();
  virtual void BuildGridArchivesMethod3Across();
  virtual void BuildTruncatedWordArchives();
  virtual void BuildArchiveIndexStep1();
  virtual void BuildArchiveIndexStep2(bool stepByStep);
  // Both index steps without their dialogs, after a schema job.
  virtual void RunIndexRebuild();
  virtual void SearchBestWords2(double percentage);

  // The engine of a job step that does not exist yet: says so plainly and
  // stops the job.
  void JobNotAvailable(const std::string& jobName);
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  int NewGridLargestSide() const override;
  void NewGridLaidOut() override;

 private:
  void CreateMenus();
  void CreateToolButtons();
  void FormCreate();
  void FormDestroy();
  // A job command's start: the previous job's views closed when the job
  // differs; Prog set; the job's button pressed.
  void BeginJobCommand(int prog, QToolButton* button);
  void ReleaseJobButton(QToolButton* button);
  QWidget* StartDataForm(int prog, bool& modal);
  // What the window does for the steps of a job: each step's views and
  // beeps, and its lines in the output list.
  GridJobWindow JobWindow();
  std::vector<QWidget*> DataViewsOf(int prog);
  void ViewClosed(bool trio);

  // The order the windows were brought forward in, for "Stampa".
  WindowOrder* windowOrder_ = nullptr;
  int jobDepth_ = 0;
  bool closeAfterJob_ = false;
  // Schema 2 has passed its checks and begun writing its grids and archives.
  bool schema2Writing_ = false;
  bool destroyed_ = false;
};

TFrm1P4* Frm1P4();

}  // namespace px
