/*
 * Builds the parameter dialog of "Cerca Parole Migliori 2", with two folder boxes, two constraint
 * labels and a panel choosing a percentage from 1 to 99 (30 at first). The last dialog built is
 * reachable through Dlg0P4 until it is destroyed.
 */
#include "archive_builder/ui/best_words2_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace px {
namespace {
TDlg0P4* g_dlg = nullptr;
}

TDlg0P4* Dlg0P4() { return g_dlg; }

TDlg0P4::~TDlg0P4() {
  // Only the dialog that is still registered clears the pointer, so a newer dialog stays
  // reachable.
  if (g_dlg == this) g_dlg = nullptr;
}

TDlg0P4::TDlg0P4(QWidget* parent)
    : TOKBottomDlg("Dlg0P4", "Dlg0P4-Cerca Parole Migliori 2", "&OK", 46, parent) {
  AddFolderBox("Perc.FileI", Label1);
  AddFolderBox("Perc.FileO", Label2);
  AddConstraintLabels(Label3, Label4);
  Label3->setText("Vinc.Input..: Nessuno ");
  Label4->setText("Vinc.Output.: Crea Archivi per Schema 1");
  auto* panel = new QFrame(Bevel1);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* pl = new QHBoxLayout(panel);
  pl->addWidget(new QLabel("% Parole Migliori Vert.: ", panel));
  CBPercParMigl = new QComboBox(panel);
  for (int i = 1; i <= 99; ++i) CBPercParMigl->addItem(QString::number(i));
  CBPercParMigl->setCurrentText("30");
  pl->addWidget(CBPercParMigl);
  pl->addStretch();
  Body()->addWidget(panel);
  g_dlg = this;
}

double TDlg0P4::Percentage() const { return CBPercParMigl->currentText().toDouble(); }

}  // namespace px
