/*
 * Builds the new-grid dialog: two size lists in framed panels, the choice between black cells and
 * bars, and buttons for OK, Annulla and help. A click on either kind copies it at once into the
 * stored grid kind and into the grid properties dialog. Showing the dialog records the kind in
 * force. Closing it any way but OK copies that kind back and redraws the editor. The single live
 * instance is reached through DlgNewSch().
 */
#include "grid/ui/dialogs/new_grid_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "grid/database_check.h"
#include "grid/editor_link.h"
#include "grid/program_host.h"
#include "grid/ui/dialogs/grid_properties_dialog.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/ui/dialogs/help_on_f1.h"

namespace px {
namespace {

// Set by the constructor. The destructor clears it only if it still points to the dialog being
// destroyed, so a newer instance stays registered.
TDlgNewSch* g_dlgNewSch = nullptr;
constexpr int kHelpContext = 12;

QFrame* LabelledPanel(QWidget* parent, const char* caption, QComboBox* list) {
  auto* panel = new QFrame(parent);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* l = new QHBoxLayout(panel);
  l->addWidget(new QLabel(caption, panel));
  l->addWidget(list);
  return panel;
}

// The kind shown by the grid properties dialog follows the one chosen here.
void CopyKindToGridProperties(bool bars) {
  GS().BarsGrid = bars;
  // The properties dialog's radio buttons are updated only when that dialog exists; otherwise only
  // the stored kind changes.
  if (TDlg5P2* d = Dlg5P2()) (bars ? d->RBFiletti : d->RBCasNere)->setChecked(true);
}

}  // namespace

TDlgNewSch* DlgNewSch() { return g_dlgNewSch; }

TDlgNewSch::TDlgNewSch(QWidget* parent) : QDialog(parent) {
  setObjectName("DlgNewSch");
  setWindowTitle("Nuovo Schema");

  CBRigMax = new QComboBox(this);
  CBColMax = new QComboBox(this);
  // Room for at least two characters, enough for a two-digit count such as 15.
  for (QComboBox* cb : {CBRigMax, CBColMax}) {
    cb->setEditable(false);
    cb->setMinimumContentsLength(2);
  }
  Panel1 = LabelledPanel(this, " N.ro Righe...:", CBRigMax);
  Panel2 = LabelledPanel(this, " N.ro Colonne:", CBColMax);

  GBTipoSch = new QGroupBox("Tipo Schema", this);
  RBCasNere = new QRadioButton("Con Caselle Nere", GBTipoSch);
  RBFiletti = new QRadioButton("Con Filetti", GBTipoSch);
  // A start value only: FormCreate, called at the end of the constructor, sets the button from the
  // stored kind straight away.
  RBCasNere->setChecked(true);
  auto* gl = new QVBoxLayout(GBTipoSch);
  gl->addWidget(RBCasNere);
  gl->addWidget(RBFiletti);

  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);
  auto* inner = new QVBoxLayout(Bevel1);
  inner->addWidget(Panel1);
  inner->addWidget(Panel2);
  inner->addWidget(GBTipoSch);

  OKBtn = new QPushButton("&OK", this);
  CancelBtn = new QPushButton("Ann&ulla", this);
  HelpBtn = new QPushButton("&?", this);
  OKBtn->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Bevel1);
  top->addLayout(buttons);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  PressHelpOnF1(this, HelpBtn);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(RBCasNere, &QRadioButton::clicked, this, [this] { RBCasNereClick(); });
  connect(RBFiletti, &QRadioButton::clicked, this, [this] { RBFilettiClick(); });

  g_dlgNewSch = this;
  FormCreate();
}

TDlgNewSch::~TDlgNewSch() {
  if (g_dlgNewSch == this) g_dlgNewSch = nullptr;
}

void TDlgNewSch::FormCreate() {
  (GS().BarsGrid ? RBFiletti : RBCasNere)->setChecked(true);
  ReadContactSettings();
  CheckDatabaseAtStart();
}

void TDlgNewSch::showEvent(QShowEvent* e) {
  // Show the kind in force: loading a grid may have changed it.
  keptKind_ = GS().BarsGrid;
  (keptKind_ ? RBFiletti : RBCasNere)->setChecked(true);
  QDialog::showEvent(e);
}

void TDlgNewSch::done(int result) {
  // The kind copied on a click belongs to the new grid: "Annulla" gives the
  // grid in work its own back, so that it keeps (and saves) its bars.
  if (result != QDialog::Accepted && GS().BarsGrid != keptKind_) {
    CopyKindToGridProperties(keptKind_);
    Editor().Redraw();
  }
  QDialog::done(result);
}

// Both handlers pass RBFiletti's state. The buttons are exclusive, so clicking "Con Caselle Nere"
// leaves it unchecked and copies false, while "Con Filetti" copies true.
void TDlgNewSch::RBCasNereClick() { CopyKindToGridProperties(RBFiletti->isChecked()); }
void TDlgNewSch::RBFilettiClick() { CopyKindToGridProperties(RBFiletti->isChecked()); }

void TDlgNewSch::HelpBtnClick() { Host().ShowHelpContext(kHelpContext); }

}  // namespace px
