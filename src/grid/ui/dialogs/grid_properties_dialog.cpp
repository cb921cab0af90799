#include "grid/ui/dialogs/grid_properties_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "grid/editor_link.h"
#include "grid/grid_group_file.h"
#include "grid/grid_properties.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/program_host.h"
#include "grid/settings_file.h"
#include "platform/messages.h"
#include "grid/ui/dialogs/help_on_f1.h"

namespace px {
namespace {

TDlg5P2* g_dlg5p2 = nullptr;

constexpr char kProgram1Ini[] = "PAROLIX1.Ini";
constexpr int kHelpContext = 3111;

}  // namespace

TDlg5P2* Dlg5P2() { return g_dlg5p2; }

TDlg5P2::TDlg5P2(QWidget* parent) : QDialog(parent) {
  setObjectName("Dlg5P2");
  setWindowTitle(QString::fromUtf8("Dlg5P2 Proprietà schema"));

  LNroRig = new QLabel(this);
  LNroCol = new QLabel(this);
  LNroCas = new QLabel(this);
  LNroCasNere = new QLabel(this);
  LNroParSch = new QLabel(this);
  for (QLabel* l : {LNroRig, LNroCol, LNroCas, LNroCasNere, LNroParSch})
    l->setFont(QFont("Monospace"));

  RadioGroup1 = new QGroupBox("Tipo schema", this);
  RBCasNere = new QRadioButton("Con Caselle Nere", RadioGroup1);
  RBFiletti = new QRadioButton("Con Filetti", RadioGroup1);
  RBCasNere->setChecked(true);
  auto* rl = new QVBoxLayout(RadioGroup1);
  rl->addWidget(RBCasNere);
  rl->addWidget(RBFiletti);

  GroupBox3 = new QGroupBox("Parole duplicate dello schema", this);
  CBCtrlParDup = new QCheckBox("&Ctrl Parole Duplicate", GroupBox3);
  CBCtrlParDup->setChecked(true);
  CBLetXParDup = new QComboBox(GroupBox3);
  CBLungMinParDup = new QComboBox(GroupBox3);
  auto* gl = new QGridLayout(GroupBox3);
  gl->addWidget(CBCtrlParDup, 0, 0, 1, 2);
  gl->addWidget(new QLabel("N.ro lett.par.dupl.: ", GroupBox3), 1, 0);
  gl->addWidget(CBLetXParDup, 1, 1);
  gl->addWidget(new QLabel("Lungh.Min.Par.Dupl.:", GroupBox3), 2, 0);
  gl->addWidget(CBLungMinParDup, 2, 1);

  OKBtn = new QPushButton("&OK", this);
  CancelBtn = new QPushButton("Ann&ulla", this);
  HelpBtn = new QPushButton("&?", this);
  OKBtn->setDefault(true);

  auto* counts = new QVBoxLayout;
  for (QLabel* l : {LNroRig, LNroCol, LNroCas, LNroCasNere, LNroParSch}) counts->addWidget(l);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* top = new QVBoxLayout(this);
  top->addLayout(counts);
  top->addWidget(RadioGroup1);
  top->addWidget(GroupBox3);
  top->addLayout(buttons);

  // Creation: "2".."35" and "3".."35", with "3" and "35" chosen.
  for (int n = 2; n <= 35; ++n) CBLungMinParDup->addItem(QString::number(n));
  for (int n = 3; n <= 35; ++n) CBLetXParDup->addItem(QString::number(n));
  CBLungMinParDup->setCurrentIndex(1);
  CBLetXParDup->setCurrentIndex(32);
  GS().MinDuplicateLength = 3;
  GridProps().CtrlParDup = true;

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  PressHelpOnF1(this, HelpBtn);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  // The user's choice of kind changes the grid on show at once; loading a
  // grid sets the kind too, and the buttons then only follow it.
  connect(RBCasNere, &QRadioButton::clicked, this, [this] { ChangeGridKind(false); });
  connect(RBFiletti, &QRadioButton::clicked, this, [this] { ChangeGridKind(true); });
  // A tick set from code runs the handler as a click does.
  connect(CBCtrlParDup, &QCheckBox::toggled, this, [this] { CBCtrlParDupClick(); });
  // Only the user's choice changes the letters compared.
  connect(CBLetXParDup, &QComboBox::activated, this, [this] { CBLetXParDupChange(); });
  // The minimum length is read from the list whenever it is needed.
  connect(CBLungMinParDup, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) GS().MinDuplicateLength = Byte(CBLungMinParDup->itemText(i).toInt());
  });

  g_dlg5p2 = this;
}

TDlg5P2::~TDlg5P2() {
  if (IsProgram1()) SalvaValDlg5P2();
  if (g_dlg5p2 == this) g_dlg5p2 = nullptr;
}

void TDlg5P2::showEvent(QShowEvent* e) {
  FormShow();
  QDialog::showEvent(e);
}

void TDlg5P2::FormShow() {
  // The kind may have changed since the last showing (a grid was loaded).
  (GS().BarsGrid ? RBFiletti : RBCasNere)->setChecked(true);
  const auto& g = GS();
  const int r = g.GridExtent.RigMax;
  const int c = g.GridExtent.ColMax;
  // A grid with bars counts the cells that carry one.
  const int b = HasBars(g) ? BarCellCount(g) : g.BlackCellCount;
  const int w = g.GridWordCount;
  const int cells = r * c;
  // Round half to even, as the percentages always were.
  const int p = cells > 0 ? int(std::nearbyint(double(b) / cells * 100.0)) : 0;
  const std::string blacks = HasBars(g) ? Format("N.ro filetti: %3d(%2d%%)", b, p)
                                                    : Format("N.ro caselle nere: %3d(%2d%%)", b, p);
  LNroCasNere->setText(QString::fromStdString(blacks));
  LNroParSch->setText(QString::fromStdString(Format("N.ro parole schema: %3d", w)));
  LNroCas->setText(QString::fromStdString(Format("N.ro caselle: %3d", cells)));
  LNroRig->setText(QString::fromStdString(Format("N.ro righe: %2d", r)));
  LNroCol->setText(QString::fromStdString(Format("N.ro colonne: %2d", c)));
}

void TDlg5P2::ChangeGridKind(bool bars) {
  auto& g = GS();
  if (bars == HasBars(g)) return;
  TFrmSch* editor = FrmSch();
  const std::string name = Editor().Caption();
  if (editor && editor->RefuseReadOnlyChange()) {
    // A job's grid, shown read-only, keeps its kind.
    (HasBars(g) ? RBFiletti : RBCasNere)->setChecked(true);
    return;
  }
  if (bars && editor && editor->ShownGridSource() == TFrmSch::GridSource::GroupRecord) {
    // A group's records have no place for bars.
    RBCasNere->setChecked(true);
    Beep();
    ShowNotice("Lo schema \"" + name + "\" è un record del gruppo\n\r" + GroupState().browsedPath +
               ",\n\rche non può tenere filetti: resta \"Con Caselle Nere\".\n\r" +
               "Per uno schema con filetti salvarlo prima da solo con \"Salva con nome...\".");
    return;
  }
  const int barCells = BarCellCount(g);
  if (!bars && barCells > 0 &&
      AskQuestion("Lo schema \"" + name + "\" ha " + std::to_string(barCells) +
                      " caselle con filetti:\n\rcon \"Con Caselle Nere\" i filetti non si vedono più\n\r" +
                      "e non vengono salvati.\n\rCambiare il tipo di schema?",
                  MsgButtons::YesNo) != mrYes) {
    RBFiletti->setChecked(true);
    return;
  }
  g.BarsGrid = bars;
  // Bars given up are gone from the grid, not kept under the kind: going
  // back to "Con Filetti" shows none.
  if (!bars && barCells > 0)
    for (int r = 1; r <= std::min<int>(g.GridExtent.RigMax, kMaxSide); ++r)
      for (int c = 1; c <= std::min<int>(g.GridExtent.ColMax, kMaxSide); ++c) g.Bars[r][c] = '0';
  // The screen shows the kind at once: the bars drawn or not, the grid
  // numbered as the new kind has it; the file changes only if bars come or go.
  auto& ed = Editor();
  ed.TrDatiSchema(0, 1, g.VORI, g.VOR);
  ed.AzzeraMSchePrec();
  ed.VisualizzaSchema();
  ed.Redraw();
  if (barCells > 0) ed.CtrlProgettoEAbil();
  FormShow();
}

void TDlg5P2::CBCtrlParDupClick() {
  const bool on = CBCtrlParDup->isChecked();
  CBLetXParDup->setEnabled(on);
  CBLungMinParDup->setEnabled(on);
  GridProps().CtrlParDup = on;
}

void TDlg5P2::CBLetXParDupChange() {
  if (CBLetXParDup->currentIndex() >= 0)
    GS().LetXParDup = Byte(CBLetXParDup->currentText().toInt());
}

void TDlg5P2::HelpBtnClick() { Host().ShowHelpContext(kHelpContext); }

void TDlg5P2::LeggiValDlg5P2() {
  // Values outside the lists' ranges keep the choice in force.
  const SettingsFile ini(kProgram1Ini);
  int n;
  if (ParseSettingsNumber(ini.Value("CBLungMinParDup"), n) && n >= 2 && n <= 35)
    CBLungMinParDup->setCurrentIndex(n - 2);
  if (ParseSettingsNumber(ini.Value("CBLetXParDup"), n) && n >= 3 && n <= 35) {
    CBLetXParDup->setCurrentIndex(n - 3);
    // The restored choice is the one in force, not only the one shown.
    GS().LetXParDup = Byte(n);
  }
  if (ParseSettingsNumber(ini.Value("CBCtrlParDup"), n) && (n == 0 || n == 1))
    CBCtrlParDup->setChecked(n == 1);
}

void TDlg5P2::SalvaValDlg5P2() {
  SettingsFile ini(kProgram1Ini);
  if (!ini.Loaded()) return;
  ini.SetValue("CBLungMinParDup", CBLungMinParDup->currentText().toStdString());
  ini.SetValue("CBLetXParDup", CBLetXParDup->currentText().toStdString());
  ini.SetValue("CBCtrlParDup", CBCtrlParDup->isChecked() ? "1" : "0");
  ini.Save();
}

}  // namespace px
