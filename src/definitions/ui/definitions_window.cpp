#include "definitions/ui/definitions_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "definitions/definitions_file_copies.h"
#include "definitions/definitions_statistics.h"
#include "definitions/missing_words.h"
#include "definitions/ui/statistics_dialog.h"
#include "grid/db_connection.h"
#include "grid/error_mail.h"
#include "grid/folders.h"
#include "grid/job_errors.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {

// ---- DefinitionWordsModel ----

int DefinitionWordsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(words_.size());
}
int DefinitionWordsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }
QVariant DefinitionWordsModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return QString::fromStdString(words_[size_t(index.row())]);
}
QVariant DefinitionWordsModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  return o == Qt::Horizontal ? QVariant("Parola") : QVariant(section + 1);
}
Qt::ItemFlags DefinitionWordsModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | (rename ? Qt::ItemIsEditable : Qt::NoItemFlags);
}
bool DefinitionWordsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !rename) return false;
  const std::string from = words_[size_t(index.row())];
  const std::string to = value.toString().toUpper().toStdString();
  if (to.empty() || to == from || !rename(from, to)) return false;
  // The row moves once the editor has closed.
  QMetaObject::invokeMethod(
      this, [this, from, to] {
        Remove(from);
        Insert(to);
      },
      Qt::QueuedConnection);
  return true;
}
void DefinitionWordsModel::Reset(std::vector<std::string> words) {
  beginResetModel();
  words_ = std::move(words);
  endResetModel();
}
int DefinitionWordsModel::LowerBound(const std::string& word) const {
  auto it = std::lower_bound(words_.begin(), words_.end(), word);
  if (it == words_.end()) return words_.empty() ? -1 : int(words_.size()) - 1;
  return int(it - words_.begin());
}
int DefinitionWordsModel::Insert(const std::string& word) {
  auto it = std::lower_bound(words_.begin(), words_.end(), word);
  int row = int(it - words_.begin());
  if (it != words_.end() && *it == word) return row;
  beginInsertRows({}, row, row);
  words_.insert(it, word);
  endInsertRows();
  return row;
}
void DefinitionWordsModel::Remove(const std::string& word) {
  auto it = std::lower_bound(words_.begin(), words_.end(), word);
  if (it == words_.end() || *it != word) return;
  int row = int(it - words_.begin());
  beginRemoveRows({}, row, row);
  words_.erase(it);
  endRemoveRows();
}

// ---- layout ----

namespace {

// Words typed into the grid: letters A..Z only, in capitals.
class WordDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QLineEdit(parent);
    e->setMaxLength(35);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z]*"), e));
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      int pos = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(pos);
    });
    return e;
  }
};

QPushButton* Button(const QString& text, const QString& hint, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setToolTip(hint);
  b->setStatusTip(hint);
  return b;
}

QToolButton* NavButton(const QString& glyph, const QString& hint, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(glyph);
  b->setToolTip(hint);
  b->setStatusTip(hint);
  b->setAutoRaise(false);
  b->setMinimumWidth(22);
  return b;
}

}  // namespace

TFrmDBP2::TFrmDBP2(DefinitionsWindowLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window), links_(std::move(links)) {
  setObjectName("FrmDBP2");
  setWindowTitle("FrmDBP2 - Definizioni parole");
  ProgramLink<DefinitionsWindowLink>::Register(this);
  setMinimumSize(456, 300);
  setMaximumSize(850, 999);
  resize(800, 560);
  BuildLayout();
  BuildMenus();
  Wire();
  tempFile_ = GridDefinitionsTempFile();
  ShowState();
}

TFrmDBP2::~TFrmDBP2() {
  ProgramLink<DefinitionsWindowLink>::Drop(this);
  Shutdown();
}

void TFrmDBP2::SetDefinitionSearchEnabled(bool enabled) {
  BCercaParNoDef->setEnabled(enabled);
  BStatist->setEnabled(enabled);
}

void TFrmDBP2::BuildLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 0);
  root->setSpacing(4);

  auto* top = new QSplitter(Qt::Horizontal, this);
  DBGrid1 = new QTableView(top);
  words_ = new DefinitionWordsModel(DBGrid1);
  DBGrid1->setModel(words_);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
  DBGrid1->setItemDelegate(new WordDelegate(DBGrid1));
  words_->rename = [this](const std::string& from, const std::string& to) {
    if (state_ != EditState::Browse && !PostRecord()) return false;
    if (!db_.Rename(from, to)) {
      Beep();
      ShowErrorBox(db_.LastError());
      return false;
    }
    QMetaObject::invokeMethod(this, [this, to] { CtrlParInDB(to); }, Qt::QueuedConnection);
    return true;
  };
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 4);
  DBGrid1->verticalHeader()->hide();
  DBGrid1->setToolTip("Parole nel DB con definizioni");
  DBGrid1->setStatusTip(DBGrid1->toolTip());

  auto* right = new QWidget(top);
  auto* rl = new QVBoxLayout(right);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->setSpacing(2);
  PTitolo = new QLabel("Definizione della Parola", right);
  PTitolo->setAlignment(Qt::AlignCenter);
  PTitolo->setFrameShape(QFrame::StyledPanel);
  QFont tf = PTitolo->font();
  tf.setBold(true);
  PTitolo->setFont(tf);
  PTitolo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  DBMemo1 = new QPlainTextEdit(right);
  QFont mf("Times New Roman");
  mf.setStyleHint(QFont::Serif);
  mf.setPointSize(12);
  DBMemo1->setFont(mf);
  // Definitions run longer than the memo is wide: each wraps on screen and
  // stays one line (the selection of a definition takes the whole line).
  DBMemo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  DBMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  rl->addWidget(PTitolo);
  rl->addWidget(DBMemo1, 1);

  PageControl1 = new QTabWidget(top);
  PageControl1->tabBar()->setExpanding(false);
  PageControl1->setStyleSheet("QTabBar::tab { padding: 3px 6px; }");
  TSParInsCan = new QWidget;
  auto* tl = new QVBoxLayout(TSParInsCan);
  tl->setContentsMargins(2, 2, 2, 2);
  LBParInsCan = new QListWidget(TSParInsCan);
  LBParInsCan->setToolTip("Parole con e senza definizioni");
  auto* counts = new QHBoxLayout;
  LCtrR = new QLabel(TSParInsCan);
  LCtrR->setToolTip("Parole della lista");
  LPercParInDB = new QLabel("00%", TSParInsCan);
  LPercParInDB->setToolTip("Parole dello schema con definiz.");
  LPercParInDB->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  counts->addWidget(LCtrR, 1);
  counts->addWidget(LPercParInDB);
  BLoadDaFile = Button("Carica da &file", "Carica le Parole da un File", TSParInsCan);
  BLoadDaFile->setEnabled(false);
  tl->addWidget(LBParInsCan, 1);
  tl->addLayout(counts);
  tl->addWidget(BLoadDaFile);
  LBParNoDef = new QListWidget;
  LBParNoDef->setToolTip("Parole senza definizioni");
  LBParConDef = new QListWidget;
  LBParConDef->setToolTip("Parole con definizioni");
  TSParNoDef = LBParNoDef;
  TSParConDef = LBParConDef;
  PageControl1->addTab(TSParInsCan, "Parole da Ins.\\Canc.");
  PageControl1->addTab(TSParNoDef, "Parole senza defin.");
  PageControl1->addTab(TSParConDef, "Parole con defin.");
  for (QListWidget* l : {LBParInsCan, LBParNoDef, LBParConDef}) {
    l->setStatusTip(l->toolTip());
    l->setSelectionMode(QAbstractItemView::SingleSelection);
  }
  top->addWidget(DBGrid1);
  top->addWidget(right);
  top->addWidget(PageControl1);
  top->setStretchFactor(0, 0);
  top->setStretchFactor(1, 1);
  top->setStretchFactor(2, 0);
  top->setSizes({130, 290, 380});
  top->setChildrenCollapsible(false);

  // Bottom area: navigator and state, the table's commands, the word box.
  auto* bottom = new QWidget(this);
  bottom->setMinimumHeight(100);
  auto* bl = new QVBoxLayout(bottom);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->setSpacing(4);
  DBNavigator1 = new QWidget(bottom);
  auto* nl = new QHBoxLayout(DBNavigator1);
  nl->setContentsMargins(0, 0, 0, 0);
  nl->setSpacing(1);
  NavFirst = NavButton("|◀", "Primo record", DBNavigator1);
  NavPrior = NavButton("◀", "Record precedente", DBNavigator1);
  NavNext = NavButton("▶", "Record successivo", DBNavigator1);
  NavLast = NavButton("▶|", "Ultimo record", DBNavigator1);
  NavInsert = NavButton("+", "Nuovo record", DBNavigator1);
  NavDelete = NavButton("−", "Elimina record", DBNavigator1);
  NavEdit = NavButton("▲", "Modifica record", DBNavigator1);
  NavPost = NavButton("✔", "Accetta record", DBNavigator1);
  NavCancel = NavButton("✘", "Annulla record", DBNavigator1);
  for (auto* b : {NavFirst, NavPrior, NavNext, NavLast, NavInsert, NavDelete, NavEdit, NavPost, NavCancel})
    nl->addWidget(b);
  PStatoDelDB = new QLabel(bottom);
  PStatoDelDB->setFrameShape(QFrame::Panel);
  PStatoDelDB->setFrameShadow(QFrame::Sunken);
  PStatoDelDB->setMinimumWidth(76);
  PStatoDelDB->setToolTip("Stato del DB");
  PStatoDelDB->setAlignment(Qt::AlignCenter);
  auto* navRow = new QHBoxLayout;
  navRow->addWidget(DBNavigator1);
  navRow->addWidget(PStatoDelDB);
  navRow->addStretch(1);
  bl->addLayout(navRow);

  BCercaParNoDef = Button("&Cerca", "(DB parole e definiz.) - (archivio parole) ", bottom);
  BStatist = Button("&Statistica", "Conta le parole e le definiz. memorizz. nel DB", bottom);
  BSalvaDB = Button("&Esporta DB", "Crea una copia dell'archivio delle definizioni.", bottom);
  BRestoreDB = Button("&Importa DB", "Ripristina l'archivio delle definizioni in caso di errore.", bottom);
  auto* dbRow = new QHBoxLayout;
  for (auto* b : {BCercaParNoDef, BStatist, BSalvaDB, BRestoreDB}) dbRow->addWidget(b);
  dbRow->addStretch(1);
  bl->addLayout(dbRow);

  GBParDaIns = new QGroupBox("Parola da Cercare", bottom);
  auto* gl = new QHBoxLayout(GBParDaIns);
  gl->setContentsMargins(6, 2, 6, 4);
  CBParDaIns = new QComboBox(GBParDaIns);
  CBParDaIns->setEditable(true);
  CBParDaIns->setInsertPolicy(QComboBox::NoInsert);
  CBParDaIns->setMinimumWidth(120);
  CBParDaIns->setToolTip("Parola da  Inserire/Cancellare o Cercare");
  CBDefinDB = new QCheckBox("Definizioni", GBParDaIns);
  CBDefinDB->setToolTip("Cerca nelle definizioni delle parole");
  BInsParInLista = Button("I&nserisci", "Inserisce la Parola nella lista", GBParDaIns);
  gl->addWidget(CBParDaIns, 1);
  gl->addWidget(CBDefinDB);
  gl->addWidget(BInsParInLista);
  bl->addWidget(GBParDaIns);

  BAggiorna = Button("&Aggiorna", "Aggiorna la lista delle parole", bottom);
  BAggiorna->setEnabled(false);
  BChiudi = Button("&Chiudi", "Chiude la finestra", bottom);
  HelpBtn = Button("&?", "Aiuto", bottom);
  HelpBtn->setMaximumWidth(40);
  navRow->addWidget(BAggiorna);
  navRow->addWidget(BChiudi);
  navRow->addWidget(HelpBtn);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(true);
  root->addWidget(top, 1);
  root->addWidget(bottom);
  root->addWidget(StatusBar1);
}

void TFrmDBP2::BuildMenus() {
  auto* menu = new QMenu(LBParInsCan);
  auto add = [&](QMenu* m, const QString& text, const QKeySequence& key = {}) {
    QAction* a = m->addAction(text);
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetShortcut);
      LBParInsCan->addAction(a);
    }
    return a;
  };
  MICopia = add(menu, "&Copia", QKeySequence("Ctrl+C"));
  MIIncolla = add(menu, "&Incolla", QKeySequence("Ctrl+V"));
  MIOrdina = add(menu, "&Ordina righe", QKeySequence("Ctrl+O"));
  MICancellaRighe = add(menu, "&Cancella righe");
  MICancellaRighe->setCheckable(true);
  MICancellaRighe->setChecked(true);
  MICancellaLista = add(menu, "C&ancella lista");
  MICancellaLista->setCheckable(true);
  MICancellaLista->setChecked(true);
  MICtrlParInDB = add(menu, "Ctrl parole in &DB");
  MICtrlParInDB->setCheckable(true);
  MITrascEAggiun = add(menu, "&Trasc. e aggiun.");
  MITrascEAggiun->setCheckable(true);
  MIInverti = add(menu, "&Inverti Parola", QKeySequence("Ctrl+I"));
  LBParInsCan->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(LBParInsCan, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->popup(LBParInsCan->mapToGlobal(p)); });
  auto sortMenu = [this](QListWidget* list, QAction*& action) {
    auto* m = new QMenu(list);
    action = m->addAction("&Ordina righe");
    action->setCheckable(true);
    connect(action, &QAction::toggled, list, [list](bool on) {
      list->setSortingEnabled(on);
      if (on) list->sortItems();
    });
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [list, m](const QPoint& p) { m->popup(list->mapToGlobal(p)); });
  };
  sortMenu(LBParNoDef, MIOrdinaNoDef);
  sortMenu(LBParConDef, MIOrdinaConDef);
}

// ---- lifecycle ----

bool TFrmDBP2::OpenTable(const std::string& tableName) {
  tableName_ = tableName;
  std::string file = db_.DatabaseFile();
  fingerprint_ = file.empty() ? std::string() : DatabaseFingerprint(file);
  if (!db_.Open(tableName)) return false;
  words_->Reset(db_.Words());
  LoadWindowFiles();
  if (words_->rowCount() > 0) ShowRecordAt(0);
  ShowState();
  // A server database has no file to copy.
  BSalvaDB->setEnabled(!file.empty());
  BRestoreDB->setEnabled(!file.empty());
  const bool perGrid = FD().ArchiveKindX == "C/";
  BStatist->setEnabled(!perGrid);
  BCercaParNoDef->setEnabled(!perGrid);
  return true;
}

void TFrmDBP2::ReportOpeningError() {
  Beep();
  ShowErrorBox(OpeningErrorText());
  InviaEMailDiErrore2(db_.LastError(), FD().DatabaseFolder + kDefinitionsDatabaseFile + "-", "-PxTDefPar-",
                      "B004", "");
}

std::string TFrmDBP2::OpeningErrorText() const {
  return db_.LastError() + "\n\r" + FD().DatabaseFolder + kDefinitionsDatabaseFile + "\n\r" + tableName_;
}

void TFrmDBP2::LoadWindowFiles() {
  if (auto lines = ReadTextLines(FD().WorkFolder + "PxLista.Txt")) {
    for (const auto& l : *lines) LBParInsCan->addItem(QString::fromStdString(Cp1252ToUtf8(l)));
  }
  if (auto lines = ReadTextLines(FD().FolderDI + "PxNewPar.Txt")) {
    for (const auto& l : *lines)
      if (!l.empty()) CBParDaIns->addItem(QString::fromStdString(Cp1252ToUtf8(l)));
  }
  CBParDaIns->setCurrentIndex(-1);
  CBParDaIns->clearEditText();
  ShowCount();
}

void TFrmDBP2::SaveWindowFiles() {
  std::vector<std::string> list;
  if (!MICancellaLista->isChecked())
    for (const auto& w : ListWords(LBParInsCan)) list.push_back(Utf8ToCp1252(w));
  std::vector<std::string> history;
  for (int i = 0; i < CBParDaIns->count(); ++i)
    history.push_back(Utf8ToCp1252(CBParDaIns->itemText(i).toStdString()));
  if (!FD().WorkFolder.empty()) WriteTextLines(FD().WorkFolder + "PxLista.Txt", list);
  if (!FD().FolderDI.empty()) WriteTextLines(FD().FolderDI + "PxNewPar.Txt", history);
}

bool TFrmDBP2::BackupWanted() const {
  if (!FlgBackUp) return false;
  std::string file = db_.DatabaseFile();
  return !file.empty() && DatabaseFingerprint(file) != fingerprint_;
}

void TFrmDBP2::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (state_ != EditState::Browse) PostRecord();
  const std::string file = db_.DatabaseFile();
  const bool opened = db_.IsOpen();
  db_.Close();
  if (!opened) return;
  SaveWindowFiles();
  if (BackupWanted()) {
    std::string error;
    if (!BackUpDefinitionsDatabase(file, FD().DatabaseFolder + kDefinitionsBackupFolder, &error))
      ShowErrorBox("File del DB Definiz. non copiati:0\n\r" + error);
  }
}

// ---- modes ----

void TFrmDBP2::SetMode(DefinitionsMode mode, const std::string& editorCaption) {
  mode_ = mode;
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
  HelpBtn->setProperty("helpContext", help);
  setProperty("helpContext", help);  // F1
  PageControl1->setTabVisible(1, lookup);
  PageControl1->setTabVisible(2, lookup);
  PageControl1->setCurrentIndex(0);
  BAggiorna->setEnabled(lookup);
  BCercaParNoDef->setEnabled(!lookup && FD().ArchiveKindX != "C/");
  BInsParInLista->setEnabled(list);
  BLoadDaFile->setEnabled(list || mode == DefinitionsMode::InsertRecords);
  const bool searchable = lookup || mode == DefinitionsMode::Search;
  CBDefinDB->setEnabled(searchable);
  if (!searchable) CBDefinDB->setChecked(false);
  if (mode == DefinitionsMode::WordListInsert || mode == DefinitionsMode::InsertRecords)
    GBParDaIns->setTitle("Parola da Inserire");
  else if (mode == DefinitionsMode::WordListDelete || mode == DefinitionsMode::DeleteRecords)
    GBParDaIns->setTitle("Parola da Cancellare");
  else
    GBParDaIns->setTitle("Parola da Cercare");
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

// ---- commands over the whole table ----

void TFrmDBP2::SetScanRunning(bool running) {
  BStatist->setEnabled(!running);
  BCercaParNoDef->setEnabled(!running);
  if (running) StopRequested = false;
}

void TFrmDBP2::ShowStatistics() {
  if (state_ != EditState::Browse && !PostRecord()) return;
  SetScanRunning(true);
  FlgBackUp = true;
  DefinitionsStatistics s = CountDefinitions(db_, [this] {
    PumpMessages();
    return StopRequested;
  });
  StopRequested = false;
  SetScanRunning(false);
  if (s.readError) {
    FlgBackUp = false;
    ShowErrorBox(db_.LastError());
    return;
  }
  if (!s.completed) return;
  if (isMinimized()) showNormal();
  std::array<int64_t, 36> counts{};
  if (links_.archiveWordCounts) counts = links_.archiveWordCounts();
  Beep();
  lastStatistics_ = StatisticsReport(s, counts);
  TDlg3P2 dlg(lastStatistics_, this);
  if (!MessageResponderInstalled()) dlg.exec();
}

void TFrmDBP2::SearchMissingWords() {
  if (state_ != EditState::Browse && !PostRecord()) return;
  FlgBackUp = true;
  LBParInsCan->clear();
  sharedWorkList_.clear();
  SetScanRunning(true);
  MissingWordsResult res;
  try {
    res = StoredWordsMissingFromArchive(db_, FD().AcrossArchiveFolder, [this] {
      PumpMessages();
      return StopRequested;
    });
  } catch (const EInOutError& e) {
    SetScanRunning(false);
    ShowErrorBox(e.text + "\n\r" + e.path);
    return;
  } catch (const JobError& e) {
    SetScanRunning(false);
    ShowJobError(e);
    return;
  }
  StopRequested = false;
  SetScanRunning(false);
  if (res.readError) FlgBackUp = false;
  for (const auto& w : res.words) AddWordToList(w);
  if (LBParInsCan->count() > 0) LBParInsCan->setCurrentRow(0);
  ShowCount();
  RestoreApplication();
}

void TFrmDBP2::ExportDatabase(const std::string& chosenPath) {
  if (state_ != EditState::Browse && !PostRecord()) return;
  const std::string target = DatabaseFileInFolderOf(chosenPath);
  if (FileExistsAnyCase(target)) {
    Beep();
    if (AskQuestion(chosenPath + "\n\rFile già esistene.\n\rSostituire il File?") != mrYes) return;
  }
  std::string error;
  if (ExportDefinitionsDatabase(db_, chosenPath, &error))
    ShowNotice("Un File del DB Definiz. copiato:1\n\r1. PxDBDefPar.mdb");
  else
    ShowErrorBox("File del DB Definiz. non copiato:0\n\r" + error);
  ShowState();
}

void TFrmDBP2::ImportDatabase(const std::string& chosenPath) {
  if (state_ != EditState::Browse) CancelEdit();
  std::string error;
  bool ok = ImportDefinitionsDatabase(db_, chosenPath, FD().DatabaseFolder + kDefinitionsBackupFolder,
                                      &error);
  if (ok) {
    // The new file is the one a later backup compares against.
    fingerprint_ = DatabaseFingerprint(db_.DatabaseFile());
    ShowNotice("Un File del DB Definiz. restorato:1\n\r1. PxDBDefPar.mdb");
  } else if (error == "File not found") {
    ShowErrorBox("File not found\n\r" + DatabaseFileInFolderOf(chosenPath));
  } else {
    ShowErrorBox("File del DB Definiz. non restorato:0\n\r" + error);
  }
  words_->Reset(db_.Words());
  if (words_->rowCount() > 0) ShowRecordAt(0);
  ShowState();
}

void TFrmDBP2::BChiudiClick() {
  StopRequested = true;
  if (links_.datiElab) links_.datiElab();
  LCtrR->clear();
  close();
}

void TFrmDBP2::closeEvent(QCloseEvent* e) {
  if (PlaceholderFirst()) {
    Beep();
    HoldPlaceholder();
    e->ignore();
    return;
  }
  if (state_ != EditState::Browse && !PostRecord()) {
    e->ignore();
    return;
  }
  StopRequested = true;
  std::vector<std::string> list = ListWords(LBParInsCan);
  for (int i = 0; i < LBParInsCan->count(); ++i)
    LBParInsCan->item(i)->setText(LBParInsCan->item(i)->text().toUpper());
  if (MICancellaLista->isChecked()) LBParInsCan->clear();
  LBParConDef->clear();
  LBParNoDef->clear();
  CBParDaIns->clearEditText();
  ParInArch.clear();
  BLoadDaFile->setEnabled(false);
  GBParDaIns->setEnabled(true);
  PageControl1->setTabVisible(1, true);
  PageControl1->setTabVisible(2, false);
  BCercaParNoDef->setEnabled(FD().ArchiveKindX != "C/");
  BAggiorna->setEnabled(false);
  e->accept();
  if (links_.closed) links_.closed(list);
}

void TFrmDBP2::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  ShowCount();
  LPercParInDB->clear();
}

void TFrmDBP2::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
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
  connect(BSalvaDB, &QPushButton::clicked, this, [this] {
    QString start = QString::fromStdString(FD().DatabaseFolder + kDefinitionsBackupFolder) + "PxDBDefPar.mdb";
    QString f = QFileDialog::getSaveFileName(this, "Esporta DB", start, "File del DB(PxDBDefPar.*)",
                                             nullptr, QFileDialog::DontConfirmOverwrite);
    if (!f.isEmpty()) ExportDatabase(f.toStdString());
  });
  connect(BRestoreDB, &QPushButton::clicked, this, [this] {
    QString start = QString::fromStdString(FD().DatabaseFolder + kDefinitionsBackupFolder) + "PxDBDefPar.mdb";
    QString f = QFileDialog::getOpenFileName(this, "Importa DB", start, "File del DB(PxDBDefPar.*)");
    if (!f.isEmpty()) ImportDatabase(f.toStdString());
  });
  connect(BLoadDaFile, &QPushButton::clicked, this, [this] {
    if (loadRunning_) {
      BLoadDaFile->setText("Carica da &file");
      return;
    }
    QString f = QFileDialog::getOpenFileName(
        this, "Carica da file", QString::fromStdString(WordListFileFolder()),
        "File di testo (*.Txt *.txt);;FPar*.Txt (FPar*.Txt);;Tutti i file (*)");
    if (!f.isEmpty()) LoadWordListFile(f.toStdString());
  });
  // Hints of the control under the mouse go to both status bars.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->statusTip().isEmpty() || !w->toolTip().isEmpty()) w->installEventFilter(this);
  DBMemo1->installEventFilter(this);
  DBMemo1->viewport()->installEventFilter(this);
  DBGrid1->installEventFilter(this);
  LBParInsCan->installEventFilter(this);
  LBParNoDef->installEventFilter(this);
  LBParConDef->installEventFilter(this);
  CBParDaIns->installEventFilter(this);
  WireEditing();
  WireLists();
}

void TFrmDBP2::Hint(QWidget* w, const QString& text) {
  w->setToolTip(text);
  w->setStatusTip(text);
}

}  // namespace px
