/*
 * Builds the schema 1 step [2/7] dialog with three folder boxes, fixed constraint texts, two
 * checkboxes and the sound choice. Dlg6P4() returns the newest instance.
 */
#include "archive_builder/ui/schema1_step2_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace px {
namespace {
TDlg6P4* g_dlg = nullptr;
}

TDlg6P4* Dlg6P4() { return g_dlg; }

TDlg6P4::~TDlg6P4() {
  if (g_dlg == this) g_dlg = nullptr;
}

TDlg6P4::TDlg6P4(QWidget* parent)
    : TOKBottomDlg("Dlg6P4", "Dlg6P4-Crea Archivi per Schema 1 [2/7]", "&Avanti", 41, parent) {
  AddFolderBox("Perc.FileI", Label1);
  AddFolderBox("Perc.FileIO", Label2);
  AddFolderBox("Perc.FileO", Label5);
  AddConstraintLabels(Label3, Label4);
  Label3->setText("Vinc.Input...: Crea Archivi per Schema 1 [1/7]");
  Label4->setText("Vinc.Output.: Parolix 1");
  CBPassoPasso = new QCheckBox("&Passo Passo", Bevel1);
  CBLetFis = new QCheckBox("&FlgLetFis", Bevel1);
  Body()->addWidget(CBPassoPasso);
  Body()->addWidget(CBLetFis);
  Body()->addWidget(AddSoundBox(RBSoundOn, RBSoundOff));
  // Registered only after every widget exists, so a caller reaching the dialog through Dlg6P4()
  // finds all members set.
  g_dlg = this;
}

}  // namespace px
