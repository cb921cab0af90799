#pragma once
// TFrm1P2 "Frm1P2 - Parolix 2": program 2's main window, a small bar of
// menus and tool buttons. Its commands open and save grids, show the editor
// and the views, and start the jobs of the "Esegui" menu; it is the
// program's host for the shared code.
//
// Split over main_window.cpp (creation, enabling, events, the host) and
// main_window_files.cpp (grid file commands, print, copy, views).
#include "grid/ui/grid_main_window.h"
#include <functional>
#include <string>

#include "definitions/base_archive_chain.h"
#include "grid/grid_types.h"

class QAction;
class QEventLoop;
class QMenu;
class QStatusBar;
class QToolButton;

namespace px {

class TFrmDBP2;
class TFrm3P2;
class TFrm6P2;
class TFrm8P2;
class TDlg2P2;
class TDlg4P2;
class TFrm4P2;
class TFrm9P2;
enum class DefinitionsMode;

class TFrm1P2 : public GridMainWindow {
 public:
  explicit TFrm1P2(QWidget* parent = nullptr);
  ~TFrm1P2() override;

  // ---- Menus and commands ----
  QMenu* MIVisualizza;
  QAction* MICercaDefParSchema;
  QAction* MIVisualSchePiuDef;
  QAction* MICercaParoleInArchivio;
  QAction* MIInserisciParInArchDaLista;
  QAction* MICancellaParInArchDaLista;
  QAction* MICercaParEDefinInArch;
  QAction* MIInserisciParEDefinInArch;
  QAction* MICancellaParEDefinInArch;
  QAction* MIAggiornaIndiceArchivio;
  QAction* MIRisolviSchema;
  QMenu* N1;
  QAction* Guidainlinea;
  QAction* InformazioniSu;

  QToolButton* SBStampa;
  QToolButton* SBCopy;
  QToolButton* SBDatiElab;
  QToolButton* SBCercaDefParSch;
  QToolButton* SBVisualSchePiuDef;
  QToolButton* SBCercaParInArc;
  QToolButton* SBInsParInArc;
  QToolButton* SBCancParInArc;
  QToolButton* SBEsci;
  QStatusBar* StatusBar1;

  bool SBVisualSchePiuDefEraAbilit = false;
  bool StatoFrm1P2Minimized = false;

  // ---- Operations other code calls ----
  void FormShow();
  void Abilita();
  void DisableCommands();
  void DisableGridCommands();
  void EnableGridCommands(bool showDataView);
  void ChiudiFormElabPrec();
  void ApplyFileDialogState();
  // The lookup's file while it was made for the grid saved as gridText.
  std::string DefinitionsLookedUpFor(const std::string& gridText) override;
  // "&Blocca schema" on for a grid to be solved ("PxR...").
  void LockGridToSolve();
  // "&Blocca schema" on for a grid to be solved, off for any other.
  void LockFollowsGrid();

  // ---- Grid file commands ----
  void MIApriClick() override;
  void OpenGridPath(const std::string& path) override;
  int MISalvaConNomeClick() override;
  void MIStampaClick(bool withDialog) override;
  void MIEsciClick() override;

  // ---- Views ----
  void MIDatiInizClick() override;
  void MIDatiElabClick() override;
  void GuidainlineaClick();
  void InformazioniSuClick();

  // ---- Job commands ----
  void MICercaDefParSchemaClick();
  // "Cerca", "Inserisci" and "Cancella Definizioni in Archivio".
  void DefinitionsArchiveCommand(DefinitionsMode mode);
  void MIRisolviSchemaClick();
  // "Visualizza Schema e Definizioni": the page of the grid in work.
  void VisualizzaSchemaEDefinClick();
  // The printer's page into the layout dialog; the print commands on.
  void CercaDimPagStampa();
  void MICercaParoleInArchivioClick();
  // The pattern search's dialogs and result window, and the solve window.
  TDlg2P2* Dlg2P2 = nullptr;
  TDlg4P2* Dlg4P2 = nullptr;
  TFrm6P2* Frm6P2 = nullptr;
  TFrm8P2* Frm8P2 = nullptr;
  // The definitions window, made hidden at start; the program's windows set it.
  TFrmDBP2* FrmDBP2 = nullptr;
  // The puzzle page window, likewise.
  TFrm3P2* Frm3P2 = nullptr;

  // ---- Archive chains ----
  void MIInserisciParInArchDaListaClick();
  void MICancellaParInArchDaListaClick();
  void MIAggiornaIndiceArchivioClick();
  // At start: what a killed job left is put back, a word list left
  // unfinished offered for completion, and a stale index said.
  void CheckArchiveIndexAtStart();
  // Finishes the word list left unfinished, its index update included.
  bool CompleteUnfinishedWordList();
  // The definitions window has closed with this word list.
  void DefinitionsWindowClosed(const std::vector<std::string>& list);
  // The progress window of the archive steps.
  TFrm4P2* Frm4P2 = nullptr;
  // The word list of a word-list chain, shown while its first step asks.
  TFrm9P2* Frm9P2 = nullptr;
  // Tests answer the step dialogs and edit the word list here; true for
  // "&Avanti".
  std::function<bool(const ChainStepTexts&)> answerStep;
  std::function<bool(TFrmDBP2&)> editWordList;

  // ---- Host ----
  bool MainWindowMinimized() const override;
  void ShowHelpContext(int context) override;

  // The help page of a help context (a file URL with the context's anchor).
  static std::string HelpUrl(int context);
  // The saved definitions file of a grid: the third character of its name
  // replaced by "D" and the extension by ".txt"; empty for a name too short.
  static std::string DefinitionsFileNameOf(const std::string& gridName);


 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  int NewGridLargestSide() const override;
  void NewGridStarted() override;
  void GridSavedAs() override;

 private:
  void CreateMenus();
  void CreateToolButtons();
  void FormCreate();
  // A job's start: the previous job's windows close when it was another.
  void BeginJob(TProg prog);
  void WordListCommand(WordListChange change);
  // Before a new list: the one left unfinished is completed or, at the
  // user's word, forgotten. False when the completion failed.
  bool SettleUnfinishedWordList();
  bool EditWordList(DefinitionsMode mode);
  ArchiveUpkeepJob ChainJob();
  ArchiveChainHost ChainHost();
  // The temporary definitions file and the definitions window's list go
  // with the grid they were made for.
  void ForgetDefinitionsInWork();
  bool destroyed_ = false;
  std::vector<std::string> closedWordList_;
  QEventLoop* wordListLoop_ = nullptr;
};

TFrm1P2* Frm1P2();

}  // namespace px
