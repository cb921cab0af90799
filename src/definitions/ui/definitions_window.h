#pragma once
// TFrmDBP2, program 2's definitions window: the table's words (DBGrid1), the
// current word's definitions (DBMemo1), a navigator, three word lists, a
// word box, and the commands over the whole table. It owns the definitions
// table for the program's lifetime. The program's main window drives it
// through SetMode and RunGridLookup and answers through the links.
#include <QAbstractTableModel>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/ui/editor/program_window_links.h"
#include "definitions/definitions_database.h"
#include "definitions/grid_definitions.h"

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QToolButton;

namespace px {

// What the window asks of the program around it. Every link may be empty.
struct DefinitionsWindowLinks {
  // TFrmSch.CercaInizParInSch(word, true, 0): find and mark the word in the
  // grid editor.
  std::function<void(const std::string&)> markWordInEditor;
  // The grid editor's current word (its SParola).
  std::function<std::string()> editorWord;
  // The grid editor's cursor to a cell while the lookup walks the grid.
  std::function<void(int row, int col)> moveEditorCursor;
  // "&Aggiorna": the main window's lookup command again.
  std::function<void()> rerunLookup;
  // "&Chiudi": the main window's "Dati Elab." command (it hides this window).
  std::function<void()> datiElab;
  // After the window closed: the word list for the word-list window, and the
  // main window's commands enabled again (TFrm1P2.Abilita, job "Niente").
  std::function<void(const std::vector<std::string>&)> closed;
  // Hint text for the main window's status bar.
  std::function<void(const std::string&)> statusHint;
  // Words per length of the across archive (ArchiveWordCounts).
  std::function<std::array<int64_t, 36>()> archiveWordCounts;
  // Where the grid editor finds a word (for the lists' hints): its
  // definition number and 'O' across or 'V' down; false when not found.
  std::function<bool(const std::string&, int& number, char& direction)> editorWordPlace;
  // A left button pressed on a word of the word list: the editor finds the
  // word and shows it cell by cell (MostraCasParO / MostraCasParV).
  std::function<void(const std::string&)> showWordInEditor;
  // A key released in the word list: the editor's word through its cursor
  // shown cell by cell, in the direction its menu has checked.
  std::function<void()> showEditorWord;
  // Help context of the current mode.
  std::function<void(int)> showHelp;
};

enum class DefinitionsMode {
  GridLookup,      // "Cerca definiz. parole schema"
  WordListInsert,  // "Crea Lista Parole da Inserire\Cancellare", inserting
  WordListDelete,  //   the same, deleting
  Search,          // "Cerca Definizioni in Archivio"
  InsertRecords,   // "Inserisci Definizioni in Archivio"
  DeleteRecords,   // "Cancella Definizioni in Archivio"
};

// The words of the table, in key order, for DBGrid1.
class DefinitionWordsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // Renames a record; the model follows when it returns true.
  std::function<bool(const std::string& from, const std::string& to)> rename;
  // Run once the renamed row has moved to its new place.
  std::function<void(const std::string& to)> renamed;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  void Reset(std::vector<std::string> words);
  // Row of the word, or of the first word above it (-1 when none).
  int LowerBound(const std::string& word) const;
  int Insert(const std::string& word);
  void Remove(const std::string& word);
  const std::string& Word(int row) const { return words_[size_t(row)]; }

 private:
  std::vector<std::string> words_;
};

class TFrmDBP2 : public QWidget, public DefinitionsWindowLink {
  Q_OBJECT
 public:
  explicit TFrmDBP2(DefinitionsWindowLinks links, QWidget* parent = nullptr);
  ~TFrmDBP2() override;

  // Opens the table (TabDefPar, empty for "PxDefPar") and loads the word
  // list and the word box's history. False: the program reports
  // OpeningErrorText and ends.
  bool OpenTable(const std::string& tableName);
  std::string OpeningErrorText() const;
  // The program's end: closes the table, keeps the lists, backs up.
  void Shutdown();

  void SetMode(DefinitionsMode mode, const std::string& editorCaption = {});
  DefinitionsMode Mode() const { return mode_; }
  bool GridLookupMode() const { return mode_ == DefinitionsMode::GridLookup; }

  // LookUpGridDefinitions on the grid in work; writes the definitions file.
  // With "C&ancella lista" unticked only shows the word list as it is.
  // False after the error message when the file cannot be written.
  bool RunGridLookup();
  // A lookup that would write the definitions file with no temporary folder
  // to hold it: true after the box that names the folders tried.
  bool LookupRefused();
  const GridDefinitionList& DefinitionList() const { return gridList_; }
  // Another grid came into work: the definition list of the last lookup is
  // no longer its own.
  void ForgetGridDefinitions();
  std::string GridDefinitionsFile() const { return GridDefinitionsTempFile(); }

  // Record display and the grid editor's calls.
  void CtrlParInDB(const std::string& word);
  void CtrlParInDB3(const std::string& prefix);
  void CercaParInListBox(const std::string& word) override;
  void InsDataBaseDaSch() override;
  bool DefinitionsWindowVisible() const override { return isVisible(); }
  void SetDefinitionSearchEnabled(bool enabled) override;
  // Shows the typed word's record; false when it has none (*failed: the
  // table could not be read, already reported).
  bool GotoTypedWord(bool* failed = nullptr);
  void InsertTypedWord();
  void DeleteTypedWord();
  void FindTextInDefinitions();
  void AddWordToList(const std::string& word);
  void LoadWordListFile(const std::string& path);
  // Where "Carica da &file" starts: "Dati/C/DI/" of the data root, made
  // when missing.
  std::string WordListFileFolder() const;
  void EditListedWordDefinition(QListWidget* sender);
  // The memo's selection as the definition of the word chosen in
  // "Parole con defin.".
  void ChooseSelectedDefinition();
  // The share of the grid's words with a record in LPercParInDB (the main
  // window's "Dati Elab." shows the window again with it).
  void ShowShare();
  bool PostRecord();
  void CancelEdit();
  void ShowStatistics();
  // The lines the last statistics showed.
  const std::vector<std::string>& LastStatistics() const { return lastStatistics_; }
  // The start-up failure: the error box, the error mail (code "B004"). The
  // program then ends.
  void ReportOpeningError();
  void SearchMissingWords();
  void ExportDatabase(const std::string& chosenPath);
  void ImportDatabase(const std::string& chosenPath);
  void BChiudiClick();
  // Every way out of the window and of the program keeps the rule of
  // "&Chiudi": while a new record's placeholder shows, the window stays (a
  // beep, the memo ready for the definition); what was typed is written
  // first. False when the way out is refused.
  bool MayLeave();

  DefinitionsDatabase& Db() { return db_; }
  std::string CurrentWord() const;
  std::string StateText() const;
  std::vector<std::string> ListWords(const QListWidget* list) const;
  // Whether the backup runs at program end.
  bool BackupWanted() const;

  // Controls, named as the window names them.
  QTableView* DBGrid1 = nullptr;
  QPlainTextEdit* DBMemo1 = nullptr;
  QWidget* DBNavigator1 = nullptr;
  QToolButton* NavFirst = nullptr;
  QToolButton* NavPrior = nullptr;
  QToolButton* NavNext = nullptr;
  QToolButton* NavLast = nullptr;
  QToolButton* NavInsert = nullptr;
  QToolButton* NavDelete = nullptr;
  QToolButton* NavEdit = nullptr;
  QToolButton* NavPost = nullptr;
  QToolButton* NavCancel = nullptr;
  QLabel* PStatoDelDB = nullptr;
  QLabel* PTitolo = nullptr;
  QPushButton* BCercaParNoDef = nullptr;
  QPushButton* BStatist = nullptr;
  QPushButton* BSalvaDB = nullptr;
  QPushButton* BRestoreDB = nullptr;
  QGroupBox* GBParDaIns = nullptr;
  QComboBox* CBParDaIns = nullptr;
  QCheckBox* CBDefinDB = nullptr;
  QPushButton* BInsParInLista = nullptr;
  QPushButton* BAggiorna = nullptr;
  QPushButton* BChiudi = nullptr;
  QPushButton* HelpBtn = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TSParInsCan = nullptr;
  QWidget* TSParNoDef = nullptr;
  QWidget* TSParConDef = nullptr;
  QListWidget* LBParInsCan = nullptr;
  QListWidget* LBParNoDef = nullptr;
  QListWidget* LBParConDef = nullptr;
  QLabel* LCtrR = nullptr;
  QLabel* LPercParInDB = nullptr;
  QPushButton* BLoadDaFile = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  // Pop-up menu of the word list.
  QAction* MICopia = nullptr;
  QAction* MIIncolla = nullptr;
  QAction* MIOrdina = nullptr;
  QAction* MICancellaRighe = nullptr;
  QAction* MICancellaLista = nullptr;
  QAction* MICtrlParInDB = nullptr;
  QAction* MITrascEAggiun = nullptr;
  QAction* MIInverti = nullptr;
  QAction* MIOrdinaNoDef = nullptr;
  QAction* MIOrdinaConDef = nullptr;

  // Fields of the window.
  bool FlgBackUp = false;
  bool FlgParInDB = false;
  int64_t CtrParInDB = 0;
  int64_t CtrParNoInDB = 0;
  // The grid's word count of the last lookup (-1: none): while the window
  // serves the lookup, the count reads "found/words" as the lookup left it.
  int64_t LookupGridWords = -1;
  double PercParInDB = 0;
  std::string ParInArch;
  bool StopRequested = false;  // Azione = caHide
  int CtrR = 0;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  enum class EditState { Browse, Edit, Insert };
  void BuildLayout();
  void BuildMenus();
  void Wire();
  void WireEditing();
  void WireLists();
  bool MemoEvent(QEvent* e);
  // A click on a row of DBGrid1: its record, the hints, the editor's mark.
  void GridRowClicked(int row);
  // Mouse events of DBGrid1's rows the window takes from the view (true).
  bool GridMouseEvent(QEvent* e);
  bool ListEvent(QListWidget* list, QEvent* e);
  // Words dragged from a list onto the word list, the word box, DBGrid1
  // (from the word list only) or DBMemo1.
  bool DropEvent(QObject* target, QEvent* e);
  void ShowRecordAt(int row);
  void LoadMemo(const std::string& defPar);
  void SetEditState(EditState s);
  void ShowState();
  // False when no record was made (an error, or a placeholder still held).
  bool NewRecord(const std::string& word);
  // The memo with the focus, in the active window.
  void FocusMemo(bool cursorAtEnd);
  bool PlaceholderFirst() const;
  // The memo keeps the focus and its record while the placeholder is first.
  bool PlaceholderHeld() const;
  // A read of the table failed: the backup is off, the log and the user
  // are told.
  void ReportReadError(const std::string& word);
  // Whether the table holds word; nothing when the read failed, which is
  // then reported.
  std::optional<bool> Holds(const std::string& word);
  // DBGrid1's words from the table.
  void ResetWords();
  // Removes the records that hold only a new record's placeholder.
  void DropPlaceholderRecords();
  // The record of word was deleted: the table shows the one after it.
  void RecordRemoved(const std::string& word);
  void HoldPlaceholder();
  // The navigator's insert with an empty word box: an empty row in the grid,
  // "Nuovo Record", for the word to be typed; the word typed there makes the
  // record (TakeNewRowWord), leaving the row without one cancels it.
  void BeginNewRow();
  // backToRecord: the row given up, the record shown before it comes back.
  void CancelNewRow(bool backToRecord);
  void TakeNewRowWord(const std::string& word);
  // The word typed in the new row's open editor, taken as Enter takes it;
  // false when no word is typed there.
  bool TakeTypedNewRowWord();
  // The memo was clicked or typed into before the new row's word: a beep
  // and the status bar says what comes first.
  void NewRowWordFirst();
  // A close refused while a new record's placeholder is first: a beep, the
  // window in front, the placeholder selected in the focused memo.
  void RefuseClose();
  void MemoExit();
  void WordBoxEnter();
  void WordBoxEdited(const QString& text);
  // A typed key the word box refuses (anything but letters while
  // "Definizioni" is unticked).
  bool WordBoxKeyRefused(const QKeyEvent* k) const;
  // A refused key: what was typed stays, and the user is told which.
  void WordBoxKeyRefusedTold(const QString& key);
  void RemoveListedWord(QListWidget* list);
  void ListSelectionChanged(QListWidget* list);
  void ShowCount();
  void SetShare();
  // The record of word was written, made or removed while the lookup's
  // lists show: the count, the share and the lists follow whether the word
  // now has a definition.
  void GridWordDefined(const std::string& word, bool defined);
  // GridWordDefined for a record as the table now holds it.
  void GridWordStored(const std::string& word);
  void WriteDefinitionsFile();
  void RemoveFrom(QListWidget* list, const QString& text);
  // False when the table could not be read (reported).
  bool CtrlParDB(const std::string& word, bool& found);
  // A checked word into the word list (reversed for a reversed archive,
  // checked against the table when asked) and the shared work list; false
  // when the check could not read the table.
  bool TakeListWord(std::string w);
  void Hint(QWidget* w, const QString& text);
  void ChangeMemoFont(int delta);
  void LoadWindowFiles();
  void SaveWindowFiles();
  void SetScanRunning(bool running);
  // Runs read; an archive that cannot be read is reported (false).
  bool ArchivesRead(const std::function<void()>& read);

  DefinitionsWindowLinks links_;
  DefinitionsDatabase db_;
  DefinitionWordsModel* words_ = nullptr;
  DefinitionsMode mode_ = DefinitionsMode::Search;
  EditState state_ = EditState::Browse;
  bool loadingMemo_ = false;
  bool loadRunning_ = false;
  bool shutDown_ = false;
  bool newRow_ = false;  // the grid holds the navigator's empty new row
  // The last press on DBGrid1 gave the new row up: its drag and clicks are
  // not the view's.
  bool pressTaken_ = false;
  // Enter was pressed in the word box (its release then acts).
  bool wordBoxEnterPressed_ = false;
  std::string fingerprint_;  // of the database file when opened
  std::string tableName_;
  GridDefinitionList gridList_;
  // The words the last lookup counted (display letters) and whether each
  // has a definition.
  std::vector<LookedUpWord> lookupWords_;
  std::vector<std::string> sharedWorkList_;
  std::vector<std::string> lastStatistics_;
  // The record the memo's edits belong to (the grid may already stand on
  // another row when they are written).
  std::string editingWord_;
  // The record the memo shows.
  std::string shownWord_;
  // The record shown when the navigator's new row was opened.
  std::string wordBeforeNewRow_;
};

}  // namespace px
