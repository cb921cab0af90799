/*
 * Builds TDlg7P4, which gathers the settings of the search for one definition: direction, check
 * level, saving of words, and for each direction the reference line, the start of the slot, the
 * span of positions to check and two word-count limits. The first page holds the shared choices;
 * the across and down pages are shown one at a time by the direction radios. Prefill fills the
 * lists from the current grid around a cell, Settings reads back only the chosen direction's page
 * into a BestWordSettings, and NamesSlot compares the choices with a given slot. The dialog is
 * registered as the WordSearchDialogLink while it exists.
 */
#include "archive_query/ui/one_definition_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "archive_query/ui/word_search_context.h"
#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/program_host.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "grid/ui/dialogs/help_on_f1.h"

namespace px {
namespace {

QLineEdit* LimitEdit(const char* name, const char* text, QWidget* parent) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(name);
  e->setMaxLength(5);
  // Only digits pass; anything else is refused.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), e));
  return e;
}

QComboBox* List(const char* name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  return c;
}

// A range with from > to leaves the list empty.
void FillNumbers(QComboBox* c, int from, int to) {
  c->clear();
  for (int k = from; k <= to; ++k) c->addItem(QString::number(k));
}

// An empty or non-numeric text gives 0.
int Value(const QComboBox* c) { return c->currentText().toInt(); }

// A value not in the list leaves the selection as it was.
void SelectValue(QComboBox* c, int v) {
  const int k = c->findText(QString::number(v));
  if (k >= 0) c->setCurrentIndex(k);
}

// The span lists of a slot of length n: "1".."n", the whole word selected; a
// cell with no slot gives "0" alone.
void FillSpan(QComboBox* from, QComboBox* to, int n) {
  // Example: n = 4 lists "1".."4" with from on "1" and to on "4"; n = 0 lists "0" in both. A
  // negative n leaves both lists empty.
  FillNumbers(from, n > 0 ? 1 : 0, n);
  FillNumbers(to, n > 0 ? 1 : 0, n);
  from->setCurrentIndex(0);
  to->setCurrentIndex(to->count() - 1);
}

QGroupBox* FolderBox(const char* name, QLabel*& label, const char* labelName, QWidget* parent) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(name);
  label = new QLabel(box);
  label->setObjectName(labelName);
  label->setMinimumWidth(260);
  // Mouse tracking lets plain moves reach the filter that puts the label's text into its tooltip.
  label->setMouseTracking(true);
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(4, 0, 4, 2);
  l->addWidget(label);
  return box;
}

}  // namespace

TDlg7P4::TDlg7P4(WordSearchContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
  setObjectName("Dlg7P4");
  setWindowTitle("Dlg7P4-Cerca parole per &1 definizione");
  // Registered before any widget exists; the destructor drops it.
  ProgramLink<WordSearchDialogLink>::Register(this);
  PageControl1 = new QTabWidget(this);

  TabSheet1 = new QWidget;
  auto* l1 = new QVBoxLayout(TabSheet1);
  GroupBox1 = FolderBox("GroupBox1", Label1, "Label1", TabSheet1);
  GroupBox2 = FolderBox("GroupBox2", Label2, "Label2", TabSheet1);
  GroupBox3 = FolderBox("GroupBox3", Label3, "Label3", TabSheet1);
  for (QGroupBox* g : {GroupBox1, GroupBox2, GroupBox3}) l1->addWidget(g);
  for (QLabel* l : {Label1, Label2, Label3}) l->installEventFilter(this);
  auto* row = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  RBParOr = new QRadioButton("Parole Ori&zz.", TabSheet1);
  RBParVr = new QRadioButton("Parole &Vert.", TabSheet1);
  RBParOr->setChecked(true);
  // A group of their own: the level's radios below share their parent, and
  // without it a click on the checked direction would clear it.
  auto* direction = new QButtonGroup(this);
  direction->addButton(RBParOr);
  direction->addButton(RBParVr);
  CBPassoPasso = new QCheckBox("&Passo Passo", TabSheet1);
  CBSavePar = new QCheckBox("&Salva parole su file", TabSheet1);
  for (QWidget* w : {static_cast<QWidget*>(RBParOr), static_cast<QWidget*>(RBParVr),
                     static_cast<QWidget*>(CBPassoPasso), static_cast<QWidget*>(CBSavePar)})
    left->addWidget(w);
  GBControllo = new QGroupBox("Controllo parole", TabSheet1);
  auto* lc = new QVBoxLayout(GBControllo);
  RBAlto = new QRadioButton("&Alto", GBControllo);
  RBMedio = new QRadioButton("&Medio", GBControllo);
  RBBasso = new QRadioButton("&Basso", GBControllo);
  RBAlto->setChecked(true);
  for (QRadioButton* b : {RBAlto, RBMedio, RBBasso}) lc->addWidget(b);
  row->addLayout(left);
  row->addWidget(GBControllo);
  l1->addLayout(row);

  // The across page is added second and the down page third, so they are indexes 1 and 2 for the
  // direction radios and for the help contexts.
  TabSheet3 = new QWidget;
  auto* f3 = new QFormLayout(TabSheet3);
  CBRigRif = List("CBRigRif", TabSheet3);
  CBColIPO = List("CBColIPO", TabSheet3);
  CBPosInCtrOr = List("CBPosInCtrOr", TabSheet3);
  CBPosFiCtrOr = List("CBPosFiCtrOr", TabSheet3);
  EMinParVr = LimitEdit("EMinParVr", "1", TabSheet3);
  ENParMaxOr = LimitEdit("ENParMaxOr", "99999", TabSheet3);
  f3->addRow("Riga di Riferimento ", CBRigRif);
  f3->addRow("Col di Inizio Parola Oriz", CBColIPO);
  f3->addRow("Pos Iniz. Ctr in Parola Oriz", CBPosInCtrOr);
  f3->addRow("Pos Fine Ctr in Parola Oriz", CBPosFiCtrOr);
  f3->addRow("N.ro Min di Parole Vert per Col", EMinParVr);
  f3->addRow("N.ro Parole Migliori Orizzontali", ENParMaxOr);

  TabSheet2 = new QWidget;
  auto* f2 = new QFormLayout(TabSheet2);
  CBColRif = List("CBColRif", TabSheet2);
  CBRigIPV = List("CBRigIPV", TabSheet2);
  CBPosInCtrVr = List("CBPosInCtrVr", TabSheet2);
  CBPosFiCtrVr = List("CBPosFiCtrVr", TabSheet2);
  EMinParOr = LimitEdit("EMinParOr", "1", TabSheet2);
  ENParMaxVr = LimitEdit("ENParMaxVr", "99999", TabSheet2);
  f2->addRow("Colonna di Riferimento", CBColRif);
  f2->addRow("Riga di Inizio Parola Vert", CBRigIPV);
  f2->addRow("Pos Iniz. Ctr in Parola Vert", CBPosInCtrVr);
  f2->addRow("Pos Fine Ctr in Parola Vert", CBPosFiCtrVr);
  f2->addRow("N.ro Min di Parole Oriz per Col", EMinParOr);
  f2->addRow("N.ro Parole Migliori Verticali", ENParMaxVr);

  PageControl1->addTab(TabSheet1, "Orizzo&ntali o Verticali");
  PageControl1->addTab(TabSheet3, "O&rizzontali");
  PageControl1->addTab(TabSheet2, "&Verticali");

  OKBtn = new QPushButton("&OK", this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Ann&ulla", this);
  HelpBtn = new QPushButton("&?", this);
  // The filter fills empty limits as soon as OK takes the focus.
  OKBtn->installEventFilter(this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
  auto* top = new QVBoxLayout(this);
  top->addWidget(PageControl1);
  top->addLayout(buttons);

  // The limits are filled before accept, so Settings after OK never reads an empty limit on the
  // page in use.
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    OKBtnEnter();
    accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  PressHelpOnF1(this, HelpBtn);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(RBParOr, &QRadioButton::clicked, this, [this] { RBParOrClick(); });
  connect(RBParVr, &QRadioButton::clicked, this, [this] { RBParVrClick(); });
  // activated fires only on the user's choice; both lists of a page lead to the same handler.
  for (QComboBox* c : {CBRigRif, CBColIPO})
    connect(c, &QComboBox::activated, this, [this] { CBRigRifChange(); });
  for (QComboBox* c : {CBRigIPV, CBColRif})
    connect(c, &QComboBox::activated, this, [this] { CBColRifChange(); });
}

TDlg7P4::~TDlg7P4() { ProgramLink<WordSearchDialogLink>::Drop(this); }

// prefilling_ makes the change handlers return at once while the lists are rebuilt.
void TDlg7P4::Prefill(int row, int col) {
  prefilling_ = true;
  const auto& g = GS();
  TS e = g.GridExtent;
  // A grid without a letter or "+" has no filled part: every row and column.
  if (e.RigParzMin < 1 || e.RigParzMax < e.RigParzMin || e.ColParzMin < 1 || e.ColParzMax < e.ColParzMin) {
    e.RigParzMin = e.ColParzMin = 1;
    e.RigParzMax = e.RigMax;
    e.ColParzMax = e.ColMax;
  }
  // Rows are listed by processing position, as the slot tables take them.
  for (QComboBox* c : {CBRigIPV, CBRigRif}) {
    c->clear();
    // Each entry is the row at processing position k, so SelectValue finds a row by its number
    // wherever it stands in the list.
    for (int k = e.RigParzMin; k <= e.RigParzMax; ++k) c->addItem(QString::number(g.VOR[size_t(k)]));
  }
  FillNumbers(CBColRif, e.ColParzMin, e.ColParzMax);
  FillNumbers(CBColIPO, e.ColParzMin, e.ColParzMax);
  // Example: a cell in an across slot of length 6 that starts in column 2 gets CBColIPO on "2" and
  // a span of 1..6; with no across slot the cell's own column is chosen and the span is "0".
  const BestWordSlot across = SlotThrough('O', row, col);
  FillSpan(CBPosInCtrOr, CBPosFiCtrOr, across.Length);
  SelectValue(CBRigRif, row);
  SelectValue(CBColIPO, across.Length > 0 ? across.Col : col);
  const BestWordSlot down = SlotThrough('V', row, col);
  FillSpan(CBPosInCtrVr, CBPosFiCtrVr, down.Length);
  SelectValue(CBColRif, col);
  SelectValue(CBRigIPV, down.Length > 0 ? down.Row : row);
  prefilling_ = false;
}

// Basso whenever neither Alto nor Medio is checked.
WordCheckLevel TDlg7P4::Level() const {
  if (RBAlto->isChecked()) return WordCheckLevel::Alto;
  if (RBMedio->isChecked()) return WordCheckLevel::Medio;
  return WordCheckLevel::Basso;
}

// Only the chosen direction's fields are filled; the others keep the defaults of BestWordSettings.
// SavePar is the character '1' or '0', and an empty limit reads as 0.
BestWordSettings TDlg7P4::Settings() const {
  BestWordSettings s;
  s.DirPar = RBParVr->isChecked() ? 'V' : 'O';
  s.SavePar = CBSavePar->isChecked() ? '1' : '0';
  s.Level = Level();
  if (s.DirPar == 'O') {
    s.RigRif = Value(CBRigRif);
    s.ColIPO = Value(CBColIPO);
    s.PosInCtr = Value(CBPosInCtrOr);
    s.PosFiCtr = Value(CBPosFiCtrOr);
    s.MinPar = EMinParVr->text().toInt();
    s.NParMax = ENParMaxOr->text().toInt();
  } else {
    s.ColRif = Value(CBColRif);
    s.RigIPV = Value(CBRigIPV);
    s.PosInCtr = Value(CBPosInCtrVr);
    s.PosFiCtr = Value(CBPosFiCtrVr);
    s.MinPar = EMinParOr->text().toInt();
    s.NParMax = ENParMaxVr->text().toInt();
  }
  return s;
}

void TDlg7P4::ShowSlotStart(const BestWordSlot& slot) {
  // A slot of length 0 changes nothing; otherwise an across slot shows its start column, a down
  // slot its start row.
  if (slot.Length == 0) return;
  SelectValue(slot.Direction == 'O' ? CBColIPO : CBRigIPV, slot.Direction == 'O' ? slot.Col : slot.Row);
}

bool TDlg7P4::NamesSlot(bool across, int reference, int first) const {
  const auto& vor = GS().VOR;
  auto row = [&vor](int position) { return position >= 0 && position <= 36 ? int(vor[size_t(position)]) : 0; };
  if (across)
    return RBParOr->isChecked() && Value(CBRigRif) == row(reference) && Value(CBColIPO) == first;
  return RBParVr->isChecked() && Value(CBColRif) == reference && Value(CBRigIPV) == row(first);
}

// Makes typing in the editor go across, swaps the down page for the across page and highlights the
// across slot at the last clicked cell.
void TDlg7P4::RBParOrClick() {
  Editor().SetTypingAcross(true);
  PageControl1->setTabVisible(2, false);
  PageControl1->setTabVisible(1, true);
  int r, c;
  Editor().LastClickedCell(r, c);
  Editor().MostraCasParO(r, c, 0.01);
}

// The down mirror of RBParOrClick.
void TDlg7P4::RBParVrClick() {
  Editor().SetTypingAcross(false);
  PageControl1->setTabVisible(1, false);
  PageControl1->setTabVisible(2, true);
  int r, c;
  Editor().LastClickedCell(r, c);
  Editor().MostraCasParV(r, c, 0.01);
}

// The start cell comes from the row and column lists; the span lists are rebuilt from the across
// slot through it and the cell is selected in the editor.
void TDlg7P4::CBRigRifChange() {
  if (prefilling_) return;
  const int r = Value(CBRigRif), c = Value(CBColIPO);
  FillSpan(CBPosInCtrOr, CBPosFiCtrOr, SlotThrough('O', r, c).Length);
  Editor().SelectCell(r, c);
}

// The down mirror of CBRigRifChange.
void TDlg7P4::CBColRifChange() {
  if (prefilling_) return;
  const int r = Value(CBRigIPV), c = Value(CBColRif);
  FillSpan(CBPosInCtrVr, CBPosFiCtrVr, SlotThrough('V', r, c).Length);
  Editor().SelectCell(r, c);
}

void TDlg7P4::OKBtnEnter() {
  // Empty limits take their defaults on the page in use.
  const bool down = RBParVr->isChecked();
  // A down search uses the down page's pair EMinParOr and ENParMaxVr, an across search EMinParVr
  // and ENParMaxOr. Only empty texts are replaced, so typed values stay.
  QLineEdit* min = down ? EMinParOr : EMinParVr;
  QLineEdit* max = down ? ENParMaxVr : ENParMaxOr;
  if (min->text().isEmpty()) min->setText("1");
  if (max->text().isEmpty()) max->setText("99999");
}

void TDlg7P4::HelpBtnClick() {
  const int page = PageControl1->currentIndex();
  // Across page 461, down page 462, the first page 46.
  const int context = page == 1 ? 461 : page == 2 ? 462 : 46;
  if (ctx_.Host.ShowHelp) ctx_.Host.ShowHelp(context);
  else Host().ShowHelpContext(context);
}

bool TDlg7P4::eventFilter(QObject* watched, QEvent* e) {
  // Any watched label shows its whole text as its tooltip on entering or moving.
  if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
    if (auto* l = qobject_cast<QLabel*>(watched)) l->setToolTip(l->text());
  if (watched == OKBtn && e->type() == QEvent::FocusIn) OKBtnEnter();
  return QDialog::eventFilter(watched, e);
}

void TDlg7P4::done(int r) {
  // Only in program 1 is the host's start-data flag cleared on closing.
  if (IsProgram1()) Host().SetStartDataChecked(false);
  QDialog::done(r);
}

}  // namespace px
