/*
 * Builds the first-row dialog of the grid index job, with two folder boxes, two constraint labels
 * and a panel holding a row list, and keeps the last dialog built reachable through Dlg3P4.
 */
#include "archive_builder/ui/index_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace px {
namespace {
TDlg3P4* g_dlg = nullptr;
}

TDlg3P4* Dlg3P4() { return g_dlg; }

TDlg3P4::~TDlg3P4() {
  if (g_dlg == this) g_dlg = nullptr;
}

TDlg3P4::TDlg3P4(QWidget* parent)
    : TOKBottomDlg("Dlg3P4", "Dlg3P4-Crea Indice Archivi per Schema [1/2]", "&OK", 44, parent) {
  AddFolderBox("Perc.FileI", Label1);
  AddFolderBox("Perc.FileO", Label2);
  AddConstraintLabels(Label3, Label4);
  Label3->setText("Vinc.Input..: Crea Archivi per Schema 1,2,3");
  Label4->setText("Vinc.Output.: Px931214");
  auto* panel = new QFrame(Bevel1);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* pl = new QHBoxLayout(panel);
  LRigParzMin = new QLabel(panel);
  CBRigParzMin = new QComboBox(panel);
  CBRigParzMin->setMinimumContentsLength(2);
  pl->addWidget(LRigParzMin);
  pl->addWidget(CBRigParzMin);
  pl->addStretch();
  Body()->addWidget(panel);
  Prepare(1);
  // Registered only once it is fully built; the destructor clears the pointer only while it still
  // names this dialog.
  g_dlg = this;
}

void TDlg3P4::Prepare(int rows) {
  CBRigParzMin->clear();
  for (int r = 1; r <= rows; ++r) CBRigParzMin->addItem(QString::number(r));
  CBRigParzMin->setCurrentIndex(0);
  // With rows 3 the list holds "1", "2", "3", "1" is chosen, and the caption reads
  // "RigParzMin(1÷3).:".
  LRigParzMin->setText(QString("RigParzMin(1÷%1).:").arg(rows));
}

int TDlg3P4::ChosenRow() const { return CBRigParzMin->currentText().toInt(); }

}  // namespace px
