/*
 * Builds the counter view: a list of input file names, a label for the output file, and six
 * numbered group boxes that hold labels 1 and 3 to 14 in a three-row, two-column grid. SetLabels
 * fills all the labels from one text array, and Frm3P4() returns the newest instance.
 */
#include "archive_builder/ui/schema_counters_view.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace px {
namespace {
TFrm3P4* g_view = nullptr;
}

TFrm3P4* Frm3P4() { return g_view; }

TFrm3P4::TFrm3P4(QWidget* parent) : TDataView("Frm3P4", "Frm3P4", parent) {
  auto* top = new QVBoxLayout(this);
  auto* in = new QGroupBox("Nome File In", this);
  LBNomeFileI = new QListWidget(in);
  LBNomeFileI->setMinimumHeight(70);
  (new QVBoxLayout(in))->addWidget(LBNomeFileI);
  top->addWidget(in);
  auto* out = new QGroupBox("Nome File Out", this);
  Label[2] = new QLabel("---", out);
  (new QVBoxLayout(out))->addWidget(Label[2]);
  top->addWidget(out);
  // Six boxes of counters: labels 1, 3..14 two or three to a box.
  static const int layout[6][3] = {{1, 3, 0}, {4, 5, 0}, {6, 7, 0},
                                   {8, 9, 0}, {10, 11, 0}, {12, 13, 14}};
  auto* grid = new QGridLayout;
  for (int b = 0; b < 6; ++b) {
    GroupBox[b + 1] = new QGroupBox(QString("Contatori %1").arg(b + 1), this);
    auto* l = new QVBoxLayout(GroupBox[b + 1]);
    l->setContentsMargins(6, 2, 6, 2);
    for (int k : layout[b]) {
      if (!k) continue;
      Label[k] = new QLabel("---", GroupBox[b + 1]);
      Label[k]->setObjectName(QString("Label%1").arg(k));
      l->addWidget(Label[k]);
    }
    // Box b goes to row b/2, column b%2. For example, box 5 (b = 4) sits at row 2, column 0.
    grid->addWidget(GroupBox[b + 1], b / 2, b % 2);
  }
  top->addLayout(grid);
  setMinimumSize(217, 314);
  g_view = this;
}

void TFrm3P4::SetLabels(const std::array<std::string, 15>& texts) {
  // texts[0] is never read, since Label[0] is never created.
  for (size_t k = 1; k <= 14; ++k)
    if (Label[k]) Label[k]->setText(QString::fromStdString(texts[k]));
}

TFrm3P4::~TFrm3P4() {
  if (g_view == this) g_view = nullptr;
}

}  // namespace px
