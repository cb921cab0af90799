// TFrmDBP2: its controls, laid out as the window shows them, and the
// pop-up menus of the word lists.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "definitions/ui/definitions_window.h"
#include "platform/messages.h"

namespace px {

namespace {

// Words typed into the grid: letters A..Z only, in capitals.
class WordDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The editor holds at most 35 characters and its validator admits only letters of either case;
  // each user edit is then put in capitals, so typing "ab" shows "AB".
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QLineEdit(parent);
    e->setMaxLength(35);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z]*"), e));
    // textEdited is emitted only for user edits, not by setText, so this handler does not call
    // itself again; the cursor is put back because setText moves it to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      int pos = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(pos);
    });
    return e;
  }
};

// The hint goes to both the tooltip and the status tip, so the status bar also shows it while the
// pointer is over the button.
QPushButton* Button(const QString& text, const QString& hint, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setToolTip(hint);
  b->setStatusTip(hint);
  return b;
}

// Navigator buttons show a glyph rather than a word; the 22-pixel minimum width keeps the
// two-glyph labels such as "|◀" from being squeezed.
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

// Builds three panes side by side (word grid, definition memo, tabbed word lists) over a bottom
// area with the navigator and buttons, then a status bar. BuildMenus reads LBParInsCan and the
// other lists, so this must run first.
void TFrmDBP2::BuildLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 0);
  root->setSpacing(4);

  auto* top = new QSplitter(Qt::Horizontal, this);
  DBGrid1 = new QTableView(top);
  // The model is parented to the grid, so Qt deletes it together with the grid.
  words_ = new DefinitionWordsModel(DBGrid1);
  DBGrid1->setModel(words_);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
  DBGrid1->setItemDelegate(new WordDelegate(DBGrid1));
  // Called when a word is edited in the grid: an empty old word is the new row, any other is a
  // rename of a stored record; a false result rejects the edit.
  words_->rename = [this](const std::string& from, const std::string& to) {
    // The navigator's new row: its word makes the record once the editor
    // has closed.
    if (from.empty()) {
      QMetaObject::invokeMethod(this, [this, to] { TakeNewRowWord(to); }, Qt::QueuedConnection);
      return true;
    }
    // A record being edited is posted first; if posting fails, the rename is refused and nothing
    // reaches the database.
    if (state_ != EditState::Browse && !PostRecord()) return false;
    if (!db_.Rename(from, to)) {
      Beep();
      ShowErrorBox(db_.LastError());
      return false;
    }
    // The lookup counts follow the rename: the old word now counts as undefined, and the new word
    // counts as defined only if its stored record has definitions.
    GridWordDefined(from, false);
    GridWordStored(to);
    return true;
  };
  // The grid stays on the renamed record, not on the word now in its old row.
  words_->renamed = [this](const std::string& to) { CtrlParInDB(to); };
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  // Rows are the font height plus 4 pixels, so they follow the user's font size.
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
  // An Ignored horizontal policy lets a long title be cut off instead of widening the middle pane.
  PTitolo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  DBMemo1 = new QPlainTextEdit(right);
  QFont mf("Times New Roman");
  mf.setStyleHint(QFont::Serif);
  mf.setPointSize(12);
  DBMemo1->setFont(mf);
  // One definition a line, wrapped on screen where it runs longer than the
  // memo is wide (a selection still takes the whole line); both scroll bars
  // shown, as a memo with both bars and word wrap shows them.
  DBMemo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  DBMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  rl->addWidget(PTitolo);
  rl->addWidget(DBMemo1, 1);

  PageControl1 = new QTabWidget(top);
  // Tabs keep their text width and get less padding, so the three captions fit in the narrow right
  // pane.
  PageControl1->tabBar()->setExpanding(false);
  PageControl1->setStyleSheet("QTabBar::tab { padding: 3px 6px; }");
  // Only the first tab is a container (list, counters, load button); the other two tabs are the
  // list widgets themselves.
  TSParInsCan = new QWidget;
  auto* tl = new QVBoxLayout(TSParInsCan);
  tl->setContentsMargins(2, 2, 2, 2);
  LBParInsCan = new QListWidget(TSParInsCan);
  LBParInsCan->setToolTip("Parole con e senza definizioni");
  auto* counts = new QHBoxLayout;
  LCtrR = new QLabel(TSParInsCan);
  LCtrR->setToolTip("Parole della lista");
  // "00%" is only the starting text, shown until a share is computed.
  LPercParInDB = new QLabel("00%", TSParInsCan);
  LPercParInDB->setToolTip("Parole dello schema con definiz.");
  LPercParInDB->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  counts->addWidget(LCtrR, 1);
  counts->addWidget(LPercParInDB);
  BLoadDaFile = Button("Carica da &file", "Carica le Parole da un File", TSParInsCan);
  // The load button starts disabled.
  BLoadDaFile->setEnabled(false);
  tl->addWidget(LBParInsCan, 1);
  tl->addLayout(counts);
  tl->addWidget(BLoadDaFile);
  LBParNoDef = new QListWidget;
  LBParNoDef->setToolTip("Parole senza definizioni");
  LBParConDef = new QListWidget;
  LBParConDef->setToolTip("Parole con definizioni");
  // The page pointers and the list pointers name the same widgets, so a check on tab 2 is also a
  // check on LBParConDef.
  TSParNoDef = LBParNoDef;
  TSParConDef = LBParConDef;
  PageControl1->addTab(TSParInsCan, "Parole da Ins.\\Canc.");
  PageControl1->addTab(TSParNoDef, "Parole senza defin.");
  PageControl1->addTab(TSParConDef, "Parole con defin.");
  // This loop copies each tooltip into the status tip, so it must come after the tooltips are set
  // above.
  for (QListWidget* l : {LBParInsCan, LBParNoDef, LBParConDef}) {
    l->setStatusTip(l->toolTip());
    l->setSelectionMode(QAbstractItemView::SingleSelection);
  }
  top->addWidget(DBGrid1);
  top->addWidget(right);
  top->addWidget(PageControl1);
  // Only the middle memo pane grows when the window is resized; the grid and the tabs keep the
  // widths they start with, 130 and 380 pixels.
  top->setStretchFactor(0, 0);
  top->setStretchFactor(1, 1);
  top->setStretchFactor(2, 0);
  top->setSizes({130, 290, 380});
  // No pane can be dragged down to zero width and vanish.
  top->setChildrenCollapsible(false);

  // Bottom area: navigator and state, the table's commands, the word box.
  auto* bottom = new QWidget(this);
  // The 100-pixel minimum keeps the three bottom rows visible when the window is made short.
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
  // The navigator row ends with a stretch; the buttons added to it later sit after that stretch,
  // at the right edge.
  auto* navRow = new QHBoxLayout;
  navRow->addWidget(DBNavigator1);
  navRow->addWidget(PStatoDelDB);
  navRow->addStretch(1);
  bl->addLayout(navRow);

  // The tooltip describes the search as a difference: words in the database of words and
  // definitions minus the words in the archive.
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
  // NoInsert stops Enter from adding the typed text to the drop-down; the history comes from the
  // file read by LoadWindowFiles.
  CBParDaIns->setInsertPolicy(QComboBox::NoInsert);
  // The box takes the word as typed: a history entry that begins with it is
  // not completed in (QWZQW would go into the list as QWZQWA); the history
  // stays in the drop-down.
  CBParDaIns->setCompleter(nullptr);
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
  // These buttons are added after the stretch, so they sit at the right end of the navigator row
  // rather than in the bottom area's own rows.
  navRow->addWidget(BAggiorna);
  navRow->addWidget(BChiudi);
  navRow->addWidget(HelpBtn);

  // The top splitter takes stretch 1, so any extra height goes to the three panes and none goes to
  // the bottom area.
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(true);
  root->addWidget(top, 1);
  root->addWidget(bottom);
  root->addWidget(StatusBar1);
}

// Gives LBParInsCan a context menu of list commands and options, and gives each of the other two
// lists a menu with one sort toggle.
void TFrmDBP2::BuildMenus() {
  auto* menu = new QMenu(LBParInsCan);
  // Only actions that have a key are also added to the list widget, because an action's shortcut
  // works only while the action belongs to a visible widget.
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
  // "Cancella righe" and "Cancella lista" start checked. The first removes a word from the list
  // once its definition is opened; the second clears the list before a file load and keeps it from
  // being saved.
  MICancellaRighe = add(menu, "&Cancella righe");
  MICancellaRighe->setCheckable(true);
  MICancellaRighe->setChecked(true);
  MICancellaLista = add(menu, "C&ancella lista");
  MICancellaLista->setCheckable(true);
  MICancellaLista->setChecked(true);
  // When this option is unchecked, TakeListWord adds words without looking them up in the
  // database.
  MICtrlParInDB = add(menu, "Ctrl parole in &DB");
  MICtrlParInDB->setCheckable(true);
  // When this option is checked, a word dropped on the combo box is appended to the text already
  // there instead of replacing it.
  MITrascEAggiun = add(menu, "&Trasc. e aggiun.");
  MITrascEAggiun->setCheckable(true);
  MIInverti = add(menu, "&Inverti Parola", QKeySequence("Ctrl+I"));
  // The menu pops up at the click point, mapped from list coordinates to screen coordinates.
  LBParInsCan->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(LBParInsCan, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->popup(LBParInsCan->mapToGlobal(p)); });
  // action is a reference, so the call sets the member pointer passed in. Switching the option on
  // turns sorting on and sorts the list at once; switching it off stops sorting but keeps the
  // current order.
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

}  // namespace px
