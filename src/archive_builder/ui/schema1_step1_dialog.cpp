/*
 * Builds the first schema 1 step dialog with two folder boxes, constraint labels holding fixed
 * input and output texts, two checkboxes and the sound choice inside Bevel1. Dlg5P4() returns the
 * newest instance.
 */
#include "archive_builder/ui/schema1_step1_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace px {
namespace {
TDlg5P4* g_dlg = nullptr;
}

TDlg5P4* Dlg5P4() { return g_dlg; }

TDlg5P4::~TDlg5P4() {
  // Clears only its own registration, so destroying an older instance never wipes a newer one.
  if (g_dlg == this) g_dlg = nullptr;
}

TDlg5P4::TDlg5P4(QWidget* parent)
    : TOKBottomDlg("Dlg5P4", "Dlg5P4-Crea Archivi per Schema 1 [1/7]", "&Avanti", 41, parent) {
  AddFolderBox("Perc.FileI", Label1);
  AddFolderBox("Perc.FileIO", Label2);
  AddConstraintLabels(Label3, Label4);
  Label3->setText("Vinc.Input...: Nessuno ");
  Label4->setText("Vinc.Output.: Crea Archivi per Schema 1 [2/7]");
  CBPassoPasso = new QCheckBox("&Passo Passo", Bevel1);
  CBFlgVocCons = new QCheckBox("&FlgVocCons", Bevel1);
  CBFlgVocCons->setToolTip("Stabilisce se lo schema contiene tutte vocali o consonanti");
  Body()->addWidget(CBPassoPasso);
  Body()->addWidget(CBFlgVocCons);
  Body()->addWidget(AddSoundBox(RBSoundOn, RBSoundOff));
  g_dlg = this;
}

}  // namespace px
