/*
 * Builds the schema 2 parameters dialog: four folder boxes in a two-by-two grid, the constraint
 * labels, fixed limit texts beside the sound choice, and four checkboxes. Three of the checkboxes
 * exclude one another through toggled handlers. Every state change, by the user or by code, runs
 * the matching handler, so a handler's own setChecked calls can re-enter the other handlers.
 * Dlg1P4() returns the newest instance.
 */
#include "archive_builder/ui/schema2_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace px {
namespace {
TDlg1P4* g_dlg = nullptr;
}

TDlg1P4* Dlg1P4() { return g_dlg; }

TDlg1P4::~TDlg1P4() {
  if (g_dlg == this) g_dlg = nullptr;
}

TDlg1P4::TDlg1P4(QWidget* parent)
    : TOKBottomDlg("Dlg1P4", "Dlg1P4-Crea Archivi per Schema 2", "&Avanti", 42, parent) {
  // The four folders two by two, and the limits beside the sound, keep the
  // dialog within its height; a long folder is cut in the middle (its whole
  // path is the label's hint).
  Body()->setSpacing(3);
  Body()->setContentsMargins(6, 4, 6, 4);
  auto* folders = new QGridLayout;
  folders->setSpacing(3);
  folders->addWidget(FolderBox("Perc. FileIOX", Label1, 100), 0, 0);
  folders->addWidget(FolderBox("Perc. FileIOY", Label2, 100), 0, 1);
  folders->addWidget(FolderBox("Perc. FileO", Label3, 100), 1, 0);
  folders->addWidget(FolderBox("Perc. FileIO", Label7, 100), 1, 1);
  Body()->addLayout(folders);
  AddConstraintLabels(Label4, Label5, "Vincoli di elaborazione");
  Label4->setText("Vinc.Input....: Creare la Piazza del Cruciverba");
  Label5->setText("Vinc.Output.: Crea Archivi per Schema 1");

  auto* info = new QGroupBox("Informazioni", Bevel1);
  auto* il = new QVBoxLayout(info);
  Label6 = new QLabel("Max Lung. Parole: 35 ", info);
  Label8 = new QLabel("Max Gruppo FileI: 30 ", info);
  il->addWidget(Label6);
  il->addWidget(Label8);

  CBSoloNomiFile = new QCheckBox("&Cerca solo i nomi dei file", Bevel1);
  CBSoloNomiFileLMax = new QCheckBox("C&erca solo i nomi dei file di lunghezza max", Bevel1);
  CBFlgLetFis = new QCheckBox("&FlgLetFis", Bevel1);
  CBFlgLetFis->setToolTip("Specifica se la piazza contiene parole o lettere fisse");
  CBOrdRigSchLunParDecr = new QCheckBox("Ordina Righe Sch. per &Lung. Parole Decr.", Bevel1);
  for (QCheckBox* b : {CBSoloNomiFile, CBSoloNomiFileLMax, CBFlgLetFis, CBOrdRigSchLunParDecr})
    Body()->addWidget(b);
  auto* infoAndSound = new QHBoxLayout;
  infoAndSound->addWidget(info);
  infoAndSound->addWidget(AddSoundBox(RBSoundOn, RBSoundOff));
  Body()->addLayout(infoAndSound);
  // Runs after every box has been added, so it tightens every group box under Bevel1 at this
  // point; a box added later would keep its default margins.
  for (QGroupBox* box : Bevel1->findChildren<QGroupBox*>())
    if (QLayout* l = box->layout()) {
      l->setContentsMargins(6, 1, 6, 1);
      l->setSpacing(1);
    }
  setMinimumSize(210, 228);
  setMaximumSize(340, 370);

  // The starting state is set before the handlers are connected, so ticking CBFlgLetFis here runs
  // no handler. The two name boxes are therefore disabled by hand, matching what CBFlgLetFisClick
  // would do.
  CBFlgLetFis->setChecked(true);
  CBSoloNomiFile->setEnabled(false);
  CBSoloNomiFileLMax->setEnabled(false);
  CBOrdRigSchLunParDecr->setChecked(true);
  // A state change from code runs the handler as a click does.
  connect(CBSoloNomiFile, &QCheckBox::toggled, this, [this] { CBSoloNomiFileClick(); });
  connect(CBSoloNomiFileLMax, &QCheckBox::toggled, this, [this] { CBSoloNomiFileLMaxClick(); });
  connect(CBFlgLetFis, &QCheckBox::toggled, this, [this] { CBFlgLetFisClick(); });
  g_dlg = this;
}

// Label5 must be written last. Ticking this box unticks CBSoloNomiFileLMax, and if that box was
// ticked its handler runs, setting the index text. Unticking CBFlgLetFis may run its handler as
// well. The final setText then leaves "Elabora schema libero" in place.
void TDlg1P4::CBSoloNomiFileClick() {
  if (CBSoloNomiFile->isChecked()) {
    CBSoloNomiFileLMax->setChecked(false);
    CBFlgLetFis->setChecked(false);
    CBFlgLetFis->setEnabled(false);
    Label5->setText("Vinc.Output.: Elabora schema libero");
  } else {
    // CBFlgLetFis comes back only when neither name box is ticked.
    CBFlgLetFis->setEnabled(!CBSoloNomiFileLMax->isChecked());
    Label5->setText("Vinc.Output.: Crea Indice Archivi per Schema");
  }
}

void TDlg1P4::CBSoloNomiFileLMaxClick() {
  if (CBSoloNomiFileLMax->isChecked()) {
    CBSoloNomiFile->setChecked(false);
    CBFlgLetFis->setChecked(false);
    CBFlgLetFis->setEnabled(false);
    Label5->setText("Vinc.Output.: Elabora schema libero");
  } else {
    CBFlgLetFis->setEnabled(!CBSoloNomiFile->isChecked());
    Label5->setText("Vinc.Output.: Crea Indice Archivi per Schema");
  }
}

// Ticking clears both name boxes, running their handlers for any that were ticked, and then locks
// them. Unticking only unlocks them and leaves them unticked.
void TDlg1P4::CBFlgLetFisClick() {
  const bool on = CBFlgLetFis->isChecked();
  if (on) {
    CBSoloNomiFile->setChecked(false);
    CBSoloNomiFileLMax->setChecked(false);
  }
  CBSoloNomiFile->setEnabled(!on);
  CBSoloNomiFileLMax->setEnabled(!on);
}

}  // namespace px
