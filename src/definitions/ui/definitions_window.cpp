// TFrmDBP2: the window's table of words (DefinitionWordsModel), its
// creation, its modes, and how it shows, closes and wires its controls.
// Split by concern: _layout (the controls), _database (the table's opening,
// backup, statistics, export and import), _lists (the word lists and their
// files), _editing (the record, the memo, the word box, a grid's
// definitions).
#include "definitions/ui/definitions_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

#include "definitions/definitions_file_copies.h"
#include "grid/folders.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/ui/file_dialogs.h"

namespace px {

// ---- DefinitionWordsModel ----

int DefinitionWordsModel::rowCount(const QModelIndex& parent) const {
  // The model is a flat table with one row per word; a valid parent gets zero rows, so views never
  // treat it as a tree.
  return parent.isValid() ? 0 : int(words_.size());
}
int DefinitionWordsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }
QVariant DefinitionWordsModel::data(const QModelIndex& index, int role) const {
  // Only the display role has a value; other roles and invalid indexes return an empty QVariant,
  // so the view uses its defaults.
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return QString::fromStdString(words_[size_t(index.row())]);
}
QVariant DefinitionWordsModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  // The column header reads "Parola" and rows are numbered from 1, so section 0 shows 1.
  return o == Qt::Horizontal ? QVariant("Parola") : QVariant(section + 1);
}
Qt::ItemFlags DefinitionWordsModel::flags(const QModelIndex& index) const {
  // Rows become editable only once a rename callback is set; without one, setData refuses every
  // edit.
  return QAbstractTableModel::flags(index) | (rename ? Qt::ItemIsEditable : Qt::NoItemFlags);
}
bool DefinitionWordsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !rename) return false;
  // The old word is copied before anything changes, because the queued lambda below captures it by
  // value and words_ may change before it runs.
  const std::string from = words_[size_t(index.row())];
  // Typed text is upper-cased first, so typing "casa" over "CASA" counts as no change and returns
  // false.
  const std::string to = value.toString().toUpper().toStdString();
  // Empty text, an unchanged word or a rename the callback refuses all leave the row as it was.
  if (to.empty() || to == from || !rename(from, to)) return false;
  if (from.empty()) return true;  // the new row: the window moves it
  // The row moves once the editor has closed.
  QMetaObject::invokeMethod(
      this, [this, from, to] {
        // Remove then Insert keeps words_ sorted; if the new word is already listed, Insert only
        // returns its row, so no duplicate appears.
        Remove(from);
        Insert(to);
        if (renamed) renamed(to);
      },
      Qt::QueuedConnection);
  return true;
}
void DefinitionWordsModel::Reset(std::vector<std::string> words) {
  // The reset brackets the swap so attached views drop every index they hold into the old list.
  beginResetModel();
  words_ = std::move(words);
  endResetModel();
}
int DefinitionWordsModel::LowerBound(const std::string& word) const {
  auto it = std::lower_bound(words_.begin(), words_.end(), word);
  // Examples: in {"AB","CD"}, "BB" gives 1, and "ZZ", past every word, also gives the last row 1;
  // an empty list gives -1.
  if (it == words_.end()) return words_.empty() ? -1 : int(words_.size()) - 1;
  return int(it - words_.begin());
}
int DefinitionWordsModel::Insert(const std::string& word) {
  // lower_bound needs words_ sorted; every insert goes at its lower bound, which keeps that order.
  auto it = std::lower_bound(words_.begin(), words_.end(), word);
  int row = int(it - words_.begin());
  // A word already present is not added twice; its existing row is returned.
  if (it != words_.end() && *it == word) return row;
  // The row found before inserting is the index the new word takes.
  beginInsertRows({}, row, row);
  words_.insert(it, word);
  endInsertRows();
  return row;
}
void DefinitionWordsModel::Remove(const std::string& word) {
  auto it = std::lower_bound(words_.begin(), words_.end(), word);
  // A word not in the list is ignored.
  if (it == words_.end() || *it != word) return;
  int row = int(it - words_.begin());
  beginRemoveRows({}, row, row);
  words_.erase(it);
  endRemoveRows();
}

TFrmDBP2::TFrmDBP2(DefinitionsWindowLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window), links_(std::move(links)) {
  setObjectName("FrmDBP2");
  setWindowTitle("FrmDBP2 - Definizioni parole");
  // Registers the window as the program's DefinitionsWindowLink; the destructor drops it before
  // Shutdown.
  ProgramLink<DefinitionsWindowLink>::Register(this);
  setMinimumSize(456, 300);
  setMaximumSize(850, 999);
  resize(800, 560);
  // BuildLayout must create the controls before BuildMenus and Wire connect to them; ShowState
  // then reads the finished controls.
  BuildLayout();
  BuildMenus();
  Wire();
  ShowState();
}

TFrmDBP2::~TFrmDBP2() {
  ProgramLink<DefinitionsWindowLink>::Drop(this);
  // Shutdown runs only once; a second call returns at once on shutDown_.
  Shutdown();
}

void TFrmDBP2::SetDefinitionSearchEnabled(bool enabled) {
  BCercaParNoDef->setEnabled(enabled);
  BStatist->setEnabled(enabled);
}

// ---- modes ----

void TFrmDBP2::SetMode(DefinitionsMode mode, const std::string& editorCaption) {
  mode_ = mode;
  // Leaving lookup mode forgets the grid's word count, so the count no longer reads "found/words".
  if (mode != DefinitionsMode::GridLookup) LookupGridWords = -1;
  const bool lookup = mode == DefinitionsMode::GridLookup;
  const bool list = mode == DefinitionsMode::WordListInsert || mode == DefinitionsMode::WordListDelete;
  QString caption;
  int help = 0;
  switch (mode) {
    case DefinitionsMode::GridLookup:
      caption = "FrmDBP2-Cerca definiz. parole schema: " + QString::fromStdString(editorCaption);
      help = 41;
      break;
    case DefinitionsMode::WordListInsert:
    case DefinitionsMode::WordListDelete:
      caption = "FrmDBP2-Crea Lista Parole da Inserire\\Cancellare";
      help = 43;
      break;
    case DefinitionsMode::Search:
      caption = "FrmDBP2-Cerca Definizioni in Archivio";
      help = 47;
      break;
    case DefinitionsMode::InsertRecords:
      caption = "FrmDBP2-Inserisci Definizioni in Archivio";
      help = 48;
      break;
    case DefinitionsMode::DeleteRecords:
      caption = "FrmDBP2-Cancella Definizioni in Archivio";
      help = 49;
      break;
  }
  setWindowTitle(caption);
  // The help context is stored on both the button and the window; the HelpBtn handler reads it
  // back and passes it to showHelp.
  HelpBtn->setProperty("helpContext", help);
  setProperty("helpContext", help);  // F1
  // Tabs 1 and 2 show only in lookup mode, and page 0 always comes to the front.
  PageControl1->setTabVisible(1, lookup);
  PageControl1->setTabVisible(2, lookup);
  PageControl1->setCurrentIndex(0);
  BAggiorna->setEnabled(lookup);
  // The missing-words search stays off for archive kind "C/", the same rule OpenTable applies.
  BCercaParNoDef->setEnabled(!lookup && FD().ArchiveKindX != "C/");
  BInsParInLista->setEnabled(list);
  BLoadDaFile->setEnabled(list || mode == DefinitionsMode::InsertRecords);
  const bool searchable = lookup || mode == DefinitionsMode::Search;
  CBDefinDB->setEnabled(searchable);
  // The box is unticked when disabled, so a hidden tick does not carry into modes that cannot
  // search.
  if (!searchable) CBDefinDB->setChecked(false);
  if (mode == DefinitionsMode::WordListInsert || mode == DefinitionsMode::InsertRecords)
    GBParDaIns->setTitle("Parola da Inserire");
  else if (mode == DefinitionsMode::WordListDelete || mode == DefinitionsMode::DeleteRecords)
    GBParDaIns->setTitle("Parola da Cancellare");
  else
    GBParDaIns->setTitle("Parola da Cercare");
  // In the two word-list modes the close button reads "A&vanti", and its tooltip says whether
  // words are inserted or deleted.
  if (list) {
    BChiudi->setText("A&vanti");
    BChiudi->setToolTip(mode == DefinitionsMode::WordListInsert ? "Inserisce Parole in Archivio"
                                                                : "Cancella Parole in Archivio");
  } else {
    BChiudi->setText("&Chiudi");
    BChiudi->setToolTip("Chiude la finestra");
  }
  BChiudi->setStatusTip(BChiudi->toolTip());
}

bool TFrmDBP2::MayLeave() {
  // The placeholder is checked first: the window is brought forward and the close refused;
  // otherwise PostRecord decides, and false keeps the window open.
  if (PlaceholderFirst()) {
    RefuseClose();
    return false;
  }
  return PostRecord();
}

void TFrmDBP2::BChiudiClick() {
  // Refused before the main window hides anything: the window stays in
  // front with the memo ready for the definition.
  if (!MayLeave()) return;
  // StopRequested is what the scan's stop callback returns, so a running statistics scan ends.
  StopRequested = true;
  if (links_.datiElab) links_.datiElab();
  LCtrR->clear();
  close();
}

void TFrmDBP2::closeEvent(QCloseEvent* e) {
  if (PlaceholderFirst()) {
    RefuseClose();
    e->ignore();
    return;
  }
  // In Browse state there is nothing to post; a failed post keeps the window open.
  if (state_ != EditState::Browse && !PostRecord()) {
    e->ignore();
    return;
  }
  StopRequested = true;
  // The list is read before its items are upper-cased and before "Cancella lista" may clear it, so
  // closed still receives the words.
  std::vector<std::string> list = ListWords(LBParInsCan);
  for (int i = 0; i < LBParInsCan->count(); ++i)
    LBParInsCan->item(i)->setText(LBParInsCan->item(i)->text().toUpper());
  if (MICancellaLista->isChecked()) LBParInsCan->clear();
  LBParConDef->clear();
  LBParNoDef->clear();
  LookupGridWords = -1;
  CBParDaIns->clearEditText();
  ParInArch.clear();
  BLoadDaFile->setEnabled(false);
  GBParDaIns->setEnabled(true);
  // The default tab set comes back, whatever mode was active: tab 1 shown, tab 2 hidden.
  PageControl1->setTabVisible(1, true);
  PageControl1->setTabVisible(2, false);
  BCercaParNoDef->setEnabled(FD().ArchiveKindX != "C/");
  BAggiorna->setEnabled(false);
  // The close is accepted before the closed callback runs, so the main window re-enables its
  // commands with this window already closing.
  e->accept();
  if (links_.closed) links_.closed(list);
}

void TFrmDBP2::RefuseClose() {
  Beep();
  // The window is restored and activated before HoldPlaceholder, so the selection lands in a
  // visible, focused memo.
  if (isMinimized()) showNormal();
  if (isVisible() && !isActiveWindow()) {
    raise();
    activateWindow();
  }
  HoldPlaceholder();
}

void TFrmDBP2::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Each show refreshes the count and clears the share label, which ShowShare fills in later.
  ShowCount();
  LPercParInDB->clear();
}

void TFrmDBP2::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Losing activation while the placeholder is first gives a beep, and HoldPlaceholder keeps the
  // memo on it.
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && PlaceholderFirst()) {
    Beep();
    HoldPlaceholder();
  }
}

void TFrmDBP2::Wire() {
  connect(BStatist, &QPushButton::clicked, this, &TFrmDBP2::ShowStatistics);
  connect(BCercaParNoDef, &QPushButton::clicked, this, &TFrmDBP2::SearchMissingWords);
  connect(BChiudi, &QPushButton::clicked, this, &TFrmDBP2::BChiudiClick);
  connect(BAggiorna, &QPushButton::clicked, this, [this] {
    if (links_.rerunLookup) links_.rerunLookup();
  });
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (links_.showHelp) links_.showHelp(HelpBtn->property("helpContext").toInt());
  });
  // Both dialogs start in "DB BackUp", made when missing: a dialog that
  // fell back on the database folder would propose the file in use.
  auto backupStart = [] {
    // The backup folder is created when missing, so both file dialogs can start there.
    const std::string folder = FD().DatabaseFolder + kDefinitionsBackupFolder;
    MakeDirs(folder);
    return QString::fromStdString(folder) + "PxDBDefPar.mdb";
  };
  connect(BSalvaDB, &QPushButton::clicked, this, [this, backupStart] {
    QString f = ChooseFile(this, "Esporta DB", backupStart(), "File del DB(PxDBDefPar.*)", true);
    if (!f.isEmpty()) ExportDatabase(f.toStdString());
  });
  connect(BRestoreDB, &QPushButton::clicked, this, [this, backupStart] {
    // Only whole copies, named as the suite names them, are listed: a file
    // a killed copy left half written is none.
    const std::string table = db_.TableName();
    // The table name is captured by value for the filter, which accepts only copies
    // IsImportableDatabaseCopy approves.
    QString f = ChooseFile(this, "Importa DB", backupStart(), "File del DB (PxDBDefPar.mdb)", false,
                           [table](const QString& path) {
                             return IsImportableDatabaseCopy(path.toStdString(), table);
                           });
    if (!f.isEmpty()) ImportDatabase(f.toStdString());
  });
  connect(BLoadDaFile, &QPushButton::clicked, this, [this] {
    // While a load runs, the button only restores its caption; no file dialog opens.
    if (loadRunning_) {
      BLoadDaFile->setText("Carica da &file");
      return;
    }
    QString f = ChooseFile(this, "Carica da file", QString::fromStdString(WordListFileFolder()),
                           "File di testo (*.Txt *.txt);;FPar*.Txt (FPar*.Txt);;Tutti i file (*)", false);
    if (!f.isEmpty()) LoadWordListFile(f.toStdString());
  });
  // Hints of the control under the mouse go to both status bars.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->statusTip().isEmpty() || !w->toolTip().isEmpty()) w->installEventFilter(this);
  DBMemo1->installEventFilter(this);
  // Mouse events of a QPlainTextEdit arrive at its viewport, so the viewport is filtered as well
  // as the memo.
  DBMemo1->viewport()->installEventFilter(this);
  DBGrid1->installEventFilter(this);
  LBParInsCan->installEventFilter(this);
  LBParNoDef->installEventFilter(this);
  LBParConDef->installEventFilter(this);
  CBParDaIns->installEventFilter(this);
  // The editing and list connections come last, after the filters are in place.
  WireEditing();
  WireLists();
}

void TFrmDBP2::Hint(QWidget* w, const QString& text) {
  // Tooltip and status tip get the same text, so the hover box and the status bars agree.
  w->setToolTip(text);
  w->setStatusTip(text);
}

}  // namespace px
