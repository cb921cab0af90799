/*
 * Builds and runs a modal Qt dialog for choosing how a fixed grid is processed: the processing
 * kind, the prefix and suffix flags, display frequency, sound, and the partial row and column
 * ranges. The constructor creates the widgets and wires their signals. Prepare fills the range
 * lists from a Preparation and resets the flags; after that, the change handlers keep the prefix
 * and suffix boxes and the two radio buttons consistent with the chosen ranges. LeggiValDlg1P1 and
 * SalvaValDlg1P1 read and write the chosen kind in PAROLIX1.Ini, and the destructor saves before
 * unregistering the dialog from the file-scope pointer behind Dlg1P1().
 */
#include "filling/ui/fixed_grid_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "grid/settings_file.h"
#include "platform/messages.h"
#include "grid/ui/dialogs/help_on_f1.h"

namespace px {
namespace {

// Set by each constructor and cleared by the destructor only when it still points at that
// instance, so with several dialogs alive the newest one is returned.
TDlg1P1* g_dlg1P1 = nullptr;

// The combo box is parented to the dialog, so Qt's parent-child ownership deletes it along with
// the dialog.
QComboBox* List(QWidget* parent, const char* name, int width) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setMinimumWidth(width);
  return c;
}

QLabel* Panel(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumWidth(28);
  return l;
}

// Replaces the items with the decimal numbers from..to inclusive, so Fill(c, 0, 2) gives "0", "1",
// "2", and from greater than to leaves the list empty.
void Fill(QComboBox* c, int from, int to) {
  c->clear();
  for (int n = from; n <= to; ++n) c->addItem(QString::number(n));
}

}  // namespace

// Returns null before any dialog is built and after the registered one is destroyed.
TDlg1P1* Dlg1P1() { return g_dlg1P1; }

TDlg1P1::TDlg1P1(QWidget* parent) : QDialog(parent) {
  g_dlg1P1 = this;
  setObjectName("Dlg1P1");
  setWindowTitle("Dlg1P1 - Elabora Schema fisso");
  setModal(true);
  auto* top = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  top->addLayout(columns);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);

  GBTipoElab = new QGroupBox("Tipo Elabor. ", this);
  GBTipoElab->setObjectName("GBTipoElab");
  auto* kinds = new QHBoxLayout(GBTipoElab);
  RBTE1 = new QRadioButton("-&1-", GBTipoElab);
  RBTE2 = new QRadioButton("-&2-", GBTipoElab);
  RBTE3 = new QRadioButton("-&3-", GBTipoElab);
  RBTE4 = new QRadioButton("-&4-", GBTipoElab);
  const char* kindNames[] = {"RBTE1", "RBTE2", "RBTE3", "RBTE4"};
  int k = 0;
  for (QRadioButton* b : {RBTE1, RBTE2, RBTE3, RBTE4}) {
    b->setObjectName(kindNames[k++]);
    kinds->addWidget(b);
  }
  // Kind 2 stays disabled for the user, but Prepare can still check it in code when a group is
  // opened.
  RBTE2->setEnabled(false);
  RBTE4->setEnabled(false);  // nothing enables the fourth kind
  RBTE3->setChecked(true);
  RBTE1->setToolTip(QString::fromStdString(Format("Elabora %d schemi", 75)));
  RBTE3->setToolTip("Elabora un solo schema");
  left->addWidget(GBTipoElab);

  PrefixSuffix = new QGroupBox("Prefix Suffix Par. ", this);
  PrefixSuffix->setObjectName("PrefixSuffix");
  auto* ps = new QVBoxLayout(PrefixSuffix);
  CBFlgPrefixOr = new QCheckBox("Flg&PrefixOr", PrefixSuffix);
  CBFlgPrefixVer = new QCheckBox("FlgPrefix&Ver", PrefixSuffix);
  CBFlgSuffixVer = new QCheckBox("Flg&SuffixVer", PrefixSuffix);
  CBFlgPrefixOr->setObjectName("CBFlgPrefixOr");
  CBFlgPrefixVer->setObjectName("CBFlgPrefixVer");
  CBFlgSuffixVer->setObjectName("CBFlgSuffixVer");
  for (QCheckBox* c : {CBFlgPrefixOr, CBFlgPrefixVer, CBFlgSuffixVer}) ps->addWidget(c);
  left->addWidget(PrefixSuffix);

  GroupBox2 = new QGroupBox(this);
  GroupBox2->setObjectName("GroupBox2");
  auto* vc = new QVBoxLayout(GroupBox2);
  RBFlgVocCons = new QRadioButton("FlgVoc&Cons", GroupBox2);
  RBFlgLetFis = new QRadioButton("Flg&LetFisse", GroupBox2);
  RBFlgVocCons->setObjectName("RBFlgVocCons");
  RBFlgLetFis->setObjectName("RBFlgLetFis");
  vc->addWidget(RBFlgVocCons);
  vc->addWidget(RBFlgLetFis);
  left->addWidget(GroupBox2);

  CBFlgCtrlTot = new QCheckBox("FlgCt&rlTot", this);
  CBFlgCtrlTot->setObjectName("CBFlgCtrlTot");
  CBFlgCtrlTot->setChecked(true);
  left->addWidget(CBFlgCtrlTot);
  CBCtrlGrSch = new QCheckBox("Ctrl Gruppo Schemi", this);
  CBCtrlGrSch->setObjectName("CBCtrlGrSch");
  CBCtrlGrSch->setEnabled(false);
  left->addWidget(CBCtrlGrSch);

  GroupBox4 = new QGroupBox("Suono", this);
  GroupBox4->setObjectName("GroupBox4");
  auto* snd = new QHBoxLayout(GroupBox4);
  RBSoundOn = new QRadioButton("Si ", GroupBox4);
  RBSoundOff = new QRadioButton("No ", GroupBox4);
  RBSoundOn->setObjectName("RBSoundOn");
  RBSoundOff->setObjectName("RBSoundOff");
  RBSoundOff->setChecked(true);
  snd->addWidget(RBSoundOn);
  snd->addWidget(RBSoundOff);
  left->addWidget(GroupBox4);
  left->addStretch();

  GroupBox1 = new QGroupBox("Frequenza di visualizzaz.", this);
  GroupBox1->setObjectName("GroupBox1");
  auto* fr = new QHBoxLayout(GroupBox1);
  RBAlta = new QRadioButton("Al&ta", GroupBox1);
  RBMedia = new QRadioButton("&Media", GroupBox1);
  RBBassa = new QRadioButton("&Bassa", GroupBox1);
  RBAlta->setObjectName("RBAlta");
  RBMedia->setObjectName("RBMedia");
  RBBassa->setObjectName("RBBassa");
  RBBassa->setChecked(true);
  for (QRadioButton* b : {RBAlta, RBMedia, RBBassa}) fr->addWidget(b);
  right->addWidget(GroupBox1);

  auto* grid = new QGridLayout;
  right->addLayout(grid);
  int row = 0;
  // Puts the label in column 0 and the widget across columns 1 to 3, then advances the shared row
  // counter, so rows appear in call order.
  auto addRow = [&](const char* label, QWidget* w) {
    auto* l = new QLabel(label, this);
    grid->addWidget(l, row, 0);
    grid->addWidget(w, row, 1, 1, 3);
    ++row;
    return l;
  };
  CBScRigParzMin = List(this, "CBScRigParzMin", 48);
  Fill(CBScRigParzMin, 0, 2);
  addRow("ScRigParzMin(0÷2)", CBScRigParzMin)->setObjectName("Label1");
  CBSRMP = List(this, "CBSRMP", 48);
  Fill(CBSRMP, 0, 3);
  addRow("SRMP...........(0÷3)", CBSRMP)->setObjectName("Label2");
  CBSchElabAlMin = List(this, "CBSchElabAlMin", 56);
  CBSchElabAlMin->addItem("1");
  // The items are "1", then "10" through "150" in steps of ten, then "911"; "30" is selected by
  // its text.
  for (int n = 10; n <= 150; n += 10) CBSchElabAlMin->addItem(QString::number(n));
  CBSchElabAlMin->addItem("911");
  CBSchElabAlMin->setCurrentText("30");
  CBSchElabAlMin->setEnabled(false);
  CBSchElabAlMin->setToolTip("Massimo numero di schemi da elaborare al minuto");
  addRow("Schemi elab./min.", CBSchElabAlMin)->setObjectName("Label8");

  // This row is laid out by hand because it uses three separate cells: the rows panel, an unframed
  // "X" and the columns panel.
  auto* l3 = new QLabel("Rig X Col....:", this);
  l3->setObjectName("Label3");
  PRigMax = Panel(this, "PRigMax", "00");
  auto* px = Panel(this, "Panel1", "X");
  px->setFrameShape(QFrame::NoFrame);
  PColMax = Panel(this, "PColMax", "00");
  grid->addWidget(l3, row, 0);
  grid->addWidget(PRigMax, row, 1);
  grid->addWidget(px, row, 2);
  grid->addWidget(PColMax, row, 3);
  ++row;
  CBRigParzMin = List(this, "CBRigParzMin", 48);
  CBRigParzMax = List(this, "CBRigParzMax", 48);
  CBColParzMin = List(this, "CBColParzMin", 48);
  CBColParzMax = List(this, "CBColParzMax", 48);
  addRow("RigParzMin", CBRigParzMin)->setObjectName("Label6");
  addRow("RigParzMax", CBRigParzMax)->setObjectName("Label7");
  addRow("ColParzMin", CBColParzMin)->setObjectName("Label4");
  addRow("ColParzMax", CBColParzMax)->setObjectName("Label5");
  right->addStretch();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = new QPushButton("&OK", this);
  CancelBtn = new QPushButton("&Annulla", this);
  HelpBtn = new QPushButton("&?", this);
  OKBtn->setObjectName("OKBtn");
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn->setObjectName("HelpBtn");
  OKBtn->setDefault(true);
  for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
  top->addLayout(buttons);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  PressHelpOnF1(this, HelpBtn);
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    // showHelp is an optional callback, so the click does nothing while it is unset.
    if (showHelp) showHelp(41);
  });
  connect(RBTE1, &QRadioButton::clicked, this, [this] { RBTE1Click(); });
  connect(RBTE2, &QRadioButton::clicked, this, [this] { RBTE2Click(); });
  connect(RBTE3, &QRadioButton::clicked, this, [this] { RBTE3Click(); });
  // activated fires only on a user choice, not on setCurrentIndex, which is why Prepare calls
  // these handlers itself.
  connect(CBRigParzMin, &QComboBox::activated, this, [this] { CBRigParzMinChange(); });
  connect(CBRigParzMax, &QComboBox::activated, this, [this] { CBRigParzMaxChange(); });
  connect(CBColParzMin, &QComboBox::activated, this, [this] { CBColParzMinChange(); });
  connect(CBColParzMax, &QComboBox::activated, this, [this] { CBColParzMaxChange(); });
  // The rules of the three boxes hold however a box changes: a click, or the
  // area rules and the dialog's preparation unchecking it.
  connect(CBFlgPrefixVer, &QCheckBox::toggled, this, [this] { CBFlgPrefixVerClick(); });
  connect(CBFlgPrefixOr, &QCheckBox::toggled, this, [this] { CBFlgPrefixOrSuffixVerClick(); });
  connect(CBFlgSuffixVer, &QCheckBox::toggled, this, [this] { CBFlgPrefixOrSuffixVerClick(); });
}

TDlg1P1::~TDlg1P1() {
  // Saving here stores the current kind even when the dialog was cancelled.
  SalvaValDlg1P1();
  if (g_dlg1P1 == this) g_dlg1P1 = nullptr;
}

void TDlg1P1::LeggiValDlg1P1() {
  SettingsFile ini("PAROLIX1.Ini");
  if (!ini.Loaded()) return;
  auto on = [&](const char* key) {
    const std::string v = ini.Value(key);
    // Any nonempty value other than "0" counts as set.
    return !v.empty() && v != "0";
  };
  // If both keys are set, RBTE3 wins because it is checked last and the buttons are
  // auto-exclusive; if neither is set, the constructor default RBTE3 stays.
  if (on("RBTipoElab1")) RBTE1->setChecked(true);
  if (on("RBTipoElab3")) RBTE3->setChecked(true);
  // setChecked emits no clicked signal, so the per-minute list is synced here instead of through
  // RBTE1Click.
  CBSchElabAlMin->setEnabled(RBTE1->isChecked());
}

void TDlg1P1::SalvaValDlg1P1() {
  SettingsFile ini("PAROLIX1.Ini");
  if (!ini.Loaded()) return;
  // Only kinds 1 and 3 are stored; with kind 2 both keys are written as "0", so the next load
  // keeps whatever kind is already checked.
  ini.SetValue("RBTipoElab1", RBTE1->isChecked() ? "1" : "0");
  ini.SetValue("RBTipoElab3", RBTE3->isChecked() ? "1" : "0");
  ini.Save();
}

// Qt will not uncheck the checked button of an auto-exclusive group directly, so exclusivity is
// turned off briefly to leave the group with nothing checked.
void TDlg1P1::Uncheck(QRadioButton* b) {
  b->setAutoExclusive(false);
  b->setChecked(false);
  b->setAutoExclusive(true);
}

void TDlg1P1::Prepare(const Preparation& p) {
  RigMax = p.RigMax;
  ColMax = p.ColMax;
  // Each min and max list of a pair gets the same range, so RigParzMin 2 and RigParzMax 9 give
  // items "2" through "9" in both lists.
  Fill(CBRigParzMax, p.RigParzMin, p.RigParzMax);
  Fill(CBRigParzMin, p.RigParzMin, p.RigParzMax);
  Fill(CBColParzMax, p.ColParzMin, p.ColParzMax);
  Fill(CBColParzMin, p.ColParzMin, p.ColParzMax);
  // Two-digit zero padding, so 7 shows as "07".
  PRigMax->setText(QString::asprintf("%02d", p.RigMax));
  PColMax->setText(QString::asprintf("%02d", p.ColMax));
  // Min lists go to their first item and max lists to their last. The change handlers are then run
  // by hand because setCurrentIndex does not emit activated. For example, with first item "2" and
  // RigMax 9, the value 2 is kept and the vertical prefix is offered.
  CBColParzMin->setCurrentIndex(0);
  CBColParzMinChange();
  CBColParzMax->setCurrentIndex(CBColParzMax->count() - 1);
  CBRigParzMin->setCurrentIndex(0);
  CBRigParzMinChange();
  CBRigParzMax->setCurrentIndex(CBRigParzMax->count() - 1);
  CBRigParzMaxChange();
  CBSRMP->setCurrentIndex(1);
  CBScRigParzMin->setCurrentIndex(0);
  // Clearing a box that was checked emits toggled, which reruns the prefix and suffix handlers.
  for (QCheckBox* c : {CBFlgSuffixVer, CBFlgPrefixOr, CBFlgPrefixVer, CBCtrlGrSch})
    c->setChecked(false);
  Uncheck(RBFlgVocCons);
  Uncheck(RBFlgLetFis);
  // Kind 2 falls back to kind 3 unless a group is opened; in that case it is rechecked and
  // RBTE2Click enables the group check.
  if (RBTE2->isChecked()) RBTE3->setChecked(true);
  if (p.GroupOpened) {
    RBTE2->setChecked(true);
    RBTE2Click();
  }
  // With DownCodeOwn the min-row list is frozen at its first value.
  CBRigParzMin->setEnabled(!p.DownCodeOwn);
  // With AnyCodeOwn, all five prefix, suffix and letter controls are disabled, overriding whatever
  // the range handlers above enabled.
  for (QWidget* w : std::initializer_list<QWidget*>{CBFlgSuffixVer, CBFlgPrefixOr, CBFlgPrefixVer,
                                                    RBFlgVocCons, RBFlgLetFis})
    if (p.AnyCodeOwn) w->setEnabled(false);
  if (!p.AnyCodeOwn) {
    // The area rules above decide the prefix and suffix boxes; the two
    // radio buttons are free while no box is checked.
    RBFlgVocCons->setEnabled(true);
    RBFlgLetFis->setEnabled(true);
  }
  CBSchElabAlMin->setEnabled(RBTE1->isChecked());
}

// Kind 1 enables the per-minute list and asks the host, through the optional callback, to enable
// the grid count.
void TDlg1P1::RBTE1Click() {
  CBCtrlGrSch->setChecked(false);
  CBCtrlGrSch->setEnabled(false);
  CBSchElabAlMin->setEnabled(true);
  if (setGridCountEnabled) setGridCountEnabled(true);
}

// Kind 2 only offers the group check; the per-minute list and grid count keep their previous
// state.
void TDlg1P1::RBTE2Click() { CBCtrlGrSch->setEnabled(true); }

void TDlg1P1::RBTE3Click() {
  CBCtrlGrSch->setChecked(false);
  CBCtrlGrSch->setEnabled(false);
  CBSchElabAlMin->setEnabled(false);
  if (setGridCountEnabled) setGridCountEnabled(false);
}

// Empty or non-numeric text parses as 0.
int TDlg1P1::Number(QComboBox* list) const { return list->currentText().trimmed().toInt(); }

namespace {

// A value outside 1..max is replaced by fallback; returns the value kept.
int KeepInRange(QComboBox* list, int max, int fallback) {
  // Non-numeric text parses as 0 and so falls back; for example, with max 9 and fallback 1, "12"
  // is replaced and 1 is returned.
  const int v = list->currentText().trimmed().toInt();
  if (v >= 1 && v <= max) return v;
  const int i = list->findText(QString::number(fallback));
  if (i >= 0) list->setCurrentIndex(i);
  else list->setCurrentText(QString::number(fallback));
  return fallback;
}

// Withdrawing an option also clears it, which fires toggled and reruns the dependent handlers.
void SetOption(QCheckBox* box, bool offered) {
  if (!offered) box->setChecked(false);
  box->setEnabled(offered);
}

}  // namespace

// The vertical prefix is offered only when rows start after row 1; for example, min 3 with RigMax
// 9 enables it, while min 1 clears and disables it.
void TDlg1P1::CBRigParzMinChange() {
  SetOption(CBFlgPrefixVer, KeepInRange(CBRigParzMin, RigMax, 1) != 1);
}

// The vertical suffix is offered only when rows stop before RigMax; for example, max 8 of 9
// enables it.
void TDlg1P1::CBRigParzMaxChange() {
  SetOption(CBFlgSuffixVer, KeepInRange(CBRigParzMax, RigMax, RigMax) != RigMax);
}

void TDlg1P1::CBColParzMinChange() {
  SetOption(CBFlgPrefixOr, KeepInRange(CBColParzMin, ColMax, 1) != 1);
}

// Columns have no suffix option, so this only clamps the value into 1..ColMax.
void TDlg1P1::CBColParzMaxChange() { KeepInRange(CBColParzMax, ColMax, ColMax); }

// Checking the vertical prefix forces SRMP to its first item and locks it, and also clears and
// disables both radio buttons. Unchecking it unlocks SRMP and recomputes the radio buttons from
// all three boxes.
void TDlg1P1::CBFlgPrefixVerClick() {
  if (CBFlgPrefixVer->isChecked()) {
    CBSRMP->setCurrentIndex(0);
    CBSRMP->setEnabled(false);
    for (QRadioButton* b : {RBFlgVocCons, RBFlgLetFis}) {
      b->setEnabled(false);
      Uncheck(b);
    }
  } else {
    CBSRMP->setEnabled(true);
    CBFlgPrefixOrSuffixVerClick();
  }
}

// The two radio buttons are usable only while none of the three boxes is checked; otherwise they
// are cleared and disabled.
void TDlg1P1::CBFlgPrefixOrSuffixVerClick() {
  const bool any =
      CBFlgPrefixOr->isChecked() || CBFlgPrefixVer->isChecked() || CBFlgSuffixVer->isChecked();
  for (QRadioButton* b : {RBFlgVocCons, RBFlgLetFis}) {
    if (any) Uncheck(b);
    b->setEnabled(!any);
  }
}

// Returns 0 only when no kind button is checked.
int TDlg1P1::TipoElab() const {
  if (RBTE1->isChecked()) return 1;
  if (RBTE2->isChecked()) return 2;
  if (RBTE3->isChecked()) return 3;
  return 0;
}

}  // namespace px
