/*
 * Builds the options dialog shown before a free-grid run and keeps its controls consistent. The
 * result-mode radio buttons switch the starting-grid combo on or off. CtrlTipoSchema decides from
 * the editor caption whether those radio buttons can be used at all. SetRefusal gates OK behind a
 * red explanatory label, and the combo is refilled by InitCBCtrTMR and reports user choices
 * through onCounterChange.
 */
#include "filling/ui/free_grid_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace px {
TDlg1P3::TDlg1P3(QWidget* parent)
    : TOKBottomDlg("Dlg1P3", "Dlg1P3 - Elabora schema libero", "&OK", 42, parent) {
  CancelBtn->setText("&Annulla");
  GroupBox1 = AddFolderBox("PercFile1", Label1);
  GroupBox2 = AddFolderBox("PercFile2", Label2);
  GroupBox3 = AddFolderBox("PercFile3", Label3);
  AddConstraintLabels(Label4, Label5);
  Label4->setText("Label4");
  Label5->setText("Label5");

  GBElabora = new QGroupBox("Elabora", Bevel1);
  RBSchema = new QRadioButton("&1 schema", GBElabora);
  RBGrSche = new QRadioButton("&260 schemi", GBElabora);
  RBSchema->setToolTip("Stabilisce di elaborare un solo schema");
  RBGrSche->setToolTip("Stabilisce il numero massimo di schemi da elaborare");
  // The single-grid mode starts checked, and both modes start disabled until CtrlTipoSchema sees a
  // free-grid caption; checking it here, before the toggled connections exist, runs no click
  // handler, which is why the combo is disabled by hand below.
  RBSchema->setChecked(true);
  RBSchema->setEnabled(false);
  RBGrSche->setEnabled(false);
  auto* el = new QVBoxLayout(GBElabora);
  el->addWidget(RBSchema);
  el->addWidget(RBGrSche);
  Body()->addWidget(GBElabora);
  Body()->addWidget(AddSoundBox(RBSoundOn, RBSoundOff));

  CBFlgLetFis = new QCheckBox("&FlgLetFis", Bevel1);
  CBFlgLetFis->setToolTip("Specifica se lo Schema contiene parole o lettere fisse");
  Body()->addWidget(CBFlgLetFis);

  auto* counter = new QHBoxLayout;
  Label7 = new QLabel("N.ro Schema", Bevel1);
  CBCtrTMR = new QComboBox(Bevel1);
  CBCtrTMR->setEditable(false);
  CBCtrTMR->setEnabled(false);
  CBCtrTMR->setMinimumContentsLength(12);
  for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(CBCtrTMR)})
    w->setToolTip("Stabilisce da quale schema deve partire l'elaborazione");
  counter->addWidget(Label7);
  counter->addWidget(CBCtrTMR, 1);
  Body()->addLayout(counter);

  CBSalvaSchParErr = new QCheckBox("Salva Schemi con Parole Errate", Bevel1);
  CBSalvaSchParErr->setChecked(true);
  CBSalvaSchParErr->setToolTip("Salva in PxGrSchOErr Tutti gli Schemi con Qualche Parola Errata");
  Body()->addWidget(CBSalvaSchParErr);

  LblNonElab = new QLabel(Bevel1);
  LblNonElab->setObjectName("LblNonElab");
  LblNonElab->setStyleSheet("color: #a00000;");
  // Stays hidden until SetRefusal receives a non-empty reason.
  LblNonElab->hide();
  Body()->addWidget(LblNonElab);

  InitCBCtrTMR(0);
  // Checked by the user or by a command alike, as a click would.
  connect(RBSchema, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RBSchemaClick();
  });
  connect(RBGrSche, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RBGrScheClick();
  });
  // activated fires only on a user's choice, so the setCurrentIndex in InitCBCtrTMR never reaches
  // onCounterChange; the index passed is n - 1 for the item "n di total".
  connect(CBCtrTMR, &QComboBox::activated, this, [this](int index) {
    if (onCounterChange) onCounterChange(index);
  });
  setMinimumWidth(300);
}

void TDlg1P3::InitCBCtrTMR(int totSche) {
  CBCtrTMR->clear();
  if (totSche <= 0) CBCtrTMR->addItem("1 di 1");
  // For totSche 3 this yields "1 di 3", "2 di 3", "3 di 3"; when totSche is not positive the loop
  // adds nothing, leaving only the placeholder.
  for (int n = 1; n <= totSche; ++n) CBCtrTMR->addItem(QString("%1 di %2").arg(n).arg(totSche));
  CBCtrTMR->setCurrentIndex(0);
}

void TDlg1P3::CtrlTipoSchema(const std::string& caption) {
  // rfind at position 0 is a case-sensitive prefix test: "PxGrSchI[  12]" qualifies,
  // "MySchema.pxs" does not.
  const bool ours = caption.rfind("PxGrSch", 0) == 0 || caption.rfind("PxSche", 0) == 0;
  RBGrSche->setEnabled(ours);
  RBSchema->setEnabled(ours);
}

void TDlg1P3::SetRefusal(const std::string& text) {
  // An empty text enables OK and hides the label; adjustSize lets the dialog grow or shrink with
  // the label's text.
  OKBtn->setEnabled(text.empty());
  LblNonElab->setText(QString::fromStdString(text));
  LblNonElab->setVisible(!text.empty());
  adjustSize();
}

void TDlg1P3::RBSchemaClick() { CBCtrTMR->setEnabled(false); }
void TDlg1P3::RBGrScheClick() { CBCtrTMR->setEnabled(true); }

}  // namespace px
