#pragma once
// TFrm1P1 "Frm1P1 - Parolix 1  -  2018  -": program 1's main window, a small
// bar of menus and tool buttons. From it the user fills a fixed grid, starts
// the free grid and the word searches, opens and saves grids, turns them,
// chooses the archive folders and shows the other windows; it is the
// program's host for the shared code.
//
// The class is split over: main_window.cpp (creation, command groups,
// events, the host), main_window_files.cpp (grid file commands, print, copy,
// turns), main_window_views.cpp ("Dati Iniz.", "MatrLet", "Dati Elab.") and
// fixed_grid_command.cpp (the fixed-grid run and its frame).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/grid_types.h"
#include "archive_query/disk_activity_mark.h"
#include "grid/duplicate_list.h"
#include "grid/ui/grid_main_window.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QStatusBar;
class QTimer;
class QToolButton;

namespace px {

class TCls1;
struct WordSearchContext;
struct FixedGridJob;
struct FixedGridResult;

// The start data window beside the window it goes with, not over it.
void PlaceStartData(const QWidget& counts, QWidget& start);

// Besides its commands, the main window takes what the engines report in
// program 1: the duplicate list and the disk-activity mark of its statistics
// window, its beep timer.
class TFrm1P1 : public GridMainWindow, public DuplicateListSink, public ArchiveReaderSink {
 public:
  explicit TFrm1P1(QWidget* parent = nullptr);
  ~TFrm1P1() override;

  // ---- Menus and commands ----
  QMenu* MIRotazione;
  QAction* MIN90PianoOrario;
  QAction* MIN90PianoAntiorario;
  QAction* MIN90Piano180AsseY;
  QAction* MIN180AsseX;
  QAction* MIN180AsseY;
  QAction* MIN180AsseX180AsseY;
  QAction* MIChiudi;
  QMenu* MIVisualizza;
  QAction* MIMatrLet;
  QAction* MISchemaSucc;
  QAction* MIElabSchemaFisso;
  QAction* MIElaboraSchemaLibero;
  QAction* MICercaParX1Def;
  QAction* MICercaParXNDef;
  QMenu* N1;
  QAction* Guidainlinea;
  QAction* Informazionisu;

  QToolButton* SBStampa;
  QToolButton* SBCopy;
  QToolButton* SBDatiElab;
  QToolButton* SBRun;
  QToolButton* SBRun2;
  QToolButton* SBCercaParX1Def;
  QToolButton* SBCercaParXNDef;
  QToolButton* SBChiudi;
  QToolButton* SBEsci;
  QStatusBar* StatusBar1;
  // The hint of the item under the mouse, on up to two lines: the bar is
  // narrower than the longest hints.
  QLabel* HintLine = nullptr;
  QTimer* Timer1;  // 5000 ms: a beep per tick while a final message waits
  QTimer* Timer2;  // 1000 ms: the grid redrawn during a run ("&Bassa")

  // The fill engine object, one for the program's life.
  std::unique_ptr<TCls1> Engine;
  // The word searches' windows and engine (made with the program's windows).
  WordSearchContext* WordSearch = nullptr;

  // The free grid's command and its data windows: the free grid's own code
  // installs them; until then the command says it is not available.
  std::function<void()> FreeGridCommand;
  std::function<std::vector<QWidget*>()> FreeGridDataWindows;
  // "S&chema Succ." of the free grid's progress window.
  std::function<void()> FreeGridNextGrid;

  // ---- Operations other code calls ----
  void FormShow();
  void DisableRunCommands();
  void EnableRunCommands();
  void DisableGridCommands();
  void EnableGridCommands(bool showDataView);
  void ChiudiFormElabPrec();
  void SyncFileDialogsWithGrid();
  void SetMainCaption(const std::string& caption);
  // The caption of no run going on: the window's own, without a share.
  void ShowCaptionWithoutShare();
  // A group record shown with changes not in its group: the question to
  // save them into it before a run reads the group. False for Annulla or a
  // save that failed; true at once for a single grid or no change.
  bool GroupRecordChangesSettled();
  // Links the views' close boxes to their menu items (once every window exists).
  void HookViewCloseBoxes();

  // ---- Grid file commands ----
  void MIApriClick() override;
  void OpenGridPath(const std::string& path) override;
  int MISalvaConNomeClick() override;
  void MIStampaClick(bool withDialog) override;
  // Turns: code "1".."7" of the editor's Rotaz.
  void RotateGrid(char code);

  // ---- Views ----
  void MISchemaClick() override;
  void MIDatiInizClick() override;
  void MIMatrLetClick();
  void MIDatiElabClick() override;
  void MISchemaSuccClick();

  // ---- Job commands ----
  void MIElabSchemaFissoClick();
  void MIElabSchemaLiberoClick();
  void MICercaParX1DefClick();
  void MICercaParXNDefClick();
  void MIChiudiClick();
  void MIEsciClick() override;
  void GuidainlineaClick();
  void InformazionisuClick();
  void SaveFreeGridChoice();

  // The job frame: the commands that could start another job or close the
  // window are disabled while job runs, and come back on every way out; a
  // close asked for meanwhile closes the window afterwards.
  void RunJob(const std::function<void()>& job);
  bool JobRunning() const { return jobDepth_ > 0; }

  // ---- Host ----
  // Save follows the grid's changes; while a job runs its commands stay off.
  void SetSaveEnabled(bool enabled) override;
  bool SaveEnabled() const override { return saveWanted_; }
  void ReleaseOpenButton() override;
  void EnableRunCommands(bool enabled) override;
  void SetBeepTimer(bool enabled) override;
  void ClearDuplicateList() override;
  void AddDuplicateListLine(const std::string& line) override;
  void SetDuplicateListText(const std::string& line) override;
  void SetDiskActivityMark(const std::string& mark) override;
  bool MoreButtonUp() const override;
  bool MainWindowMinimized() const override;
  void ShowHelpContext(int context) override;

  static std::string HelpUrl(int context);

  // Tests replace the options dialog's answer and the printer.
  std::function<bool(QPrinter&, bool withDialog)> setupPrinter;
  // Shows a modal dialog; returns true for OK (tests answer without showing).
  std::function<bool(QDialog&)> runDialog;
  // Tests bound the run (words tried) so that no run can grow unbounded.
  uint64_t MaxPlacementsForTests = 0;
  // The free grid's random draws; 0: from the clock.
  uint64_t FreeGridSeedForTests = 0;
  // The clock of the rate rule of many fillings (days); empty: the real one.
  std::function<double()> FillClockForTests;

 protected:
  // The engine entry: the fixed-grid command's one call of the engine.
  virtual FixedGridResult RunFillEngine(const FixedGridJob& job);
  // "&Nuovo": sides 4 to 34; the new grid is unsaved and leaves any group.
  int NewGridLargestSide() const override { return 34; }
  void WorkGridNameRefused(const std::string& name) override;
  void NewGridStarted() override;
  void NewGridLaidOut() override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void CreateMenus();
  void CreateToolButtons();
  void FormCreate();
  void FormDestroy();
  bool RunDialog(QDialog& d);
  // The fixed-grid run behind its options dialog (the engine, then the
  // closing sequence and its messages).
  void RunFixedGrid();
  bool BeginFixedRun();
  FixedGridJob FixedJobFromWindows();
  bool ChecksBeforeSearch(FixedGridJob& job);
  bool GridChangesSettledBeforeRun();
  void SaveFollowsGridFile();
  FixedGridResult SearchFollowedByWindows(FixedGridJob& job);
  void EndFixedRun(const FixedGridResult& result, bool searched);
  void ShowRunEnd(const FixedGridResult& r, bool stopped);
  void ShowProducedGroup(const FixedGridResult& r, bool stopped);
  void ViewClosed();

  // The commands that write a grid or a group, set from the run state.
  void ApplyWriteCommands();

  int jobDepth_ = 0;
  // The running state of DisableRunCommands, until EnableRunCommands.
  bool runGoing_ = false;
  // The grid has changes to save (what Save shows when no job runs).
  bool saveWanted_ = false;
  // A grid is open (EnableGridCommands): it can be saved under a name.
  bool gridOpen_ = true;
  bool closeAfterJob_ = false;
  bool destroyed_ = false;
};

TFrm1P1* Frm1P1();

}  // namespace px
