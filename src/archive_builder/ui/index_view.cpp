/*
 * Builds the two-page counter view of the index job, with seven labels and two counter group boxes
 * per page, and publishes the last view built through Frm4P4.
 */
#include "archive_builder/ui/index_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace px {
namespace {
TFrm4P4* g_view = nullptr;
}

TFrm4P4* Frm4P4() { return g_view; }

TFrm4P4::TFrm4P4(QWidget* parent) : TDataView("Frm4P4", "Frm4P4", parent) {
  PageControl1 = new QTabWidget(this);
  const char* captions[] = {"", "Frm4P4[1/2]", "Frm4P4[2/2"};
  for (int page = 1; page <= 2; ++page) {
    auto* sheet = new QWidget(PageControl1);
    auto* l = new QVBoxLayout(sheet);
    for (int k = 1; k <= 7; ++k) {
      Labels[page][k] = new QLabel("---", sheet);
      // Object names join k, the page and 2, so label 3 on page 1 becomes "Label312".
      Labels[page][k]->setObjectName(QString("Label%1%2%3").arg(k).arg(page).arg(2));
      l->addWidget(Labels[page][k]);
    }
    for (int g = 1; g <= 2; ++g) {
      // Labels 8 and 9 of the page are handed to CounterBox together with the group box, whose
      // caption starts as "---".
      GroupBoxes[page][g] = CounterBox(sheet, "---", Labels[page][7 + g]);
      GroupBoxes[page][g]->setObjectName(QString("GroupBox%1%2%3").arg(g).arg(page).arg(2));
      l->addWidget(GroupBoxes[page][g]);
    }
    l->addStretch();
    PageControl1->addTab(sheet, captions[page]);
  }
  (new QVBoxLayout(this))->addWidget(PageControl1);
  setMinimumWidth(260);
  g_view = this;
}

TFrm4P4::~TFrm4P4() {
  if (g_view == this) g_view = nullptr;
}

}  // namespace px
