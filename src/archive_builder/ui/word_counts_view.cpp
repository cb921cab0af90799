/*
 * Builds a view with two tabbed drawing areas, one for across words and one for down words, in
 * 14-point Courier New. Frm6P4() returns the newest instance.
 */
#include "archive_builder/ui/word_counts_view.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace px {
namespace {
TFrm6P4* g_view = nullptr;
}

TFrm6P4* Frm6P4() { return g_view; }

TFrm6P4::TFrm6P4(QWidget* parent) : TDataView("Frm6P4", "Frm6P4", parent) {
  QFont f("Courier New");
  f.setPointSize(14);
  // Because the font is set on the view, it passes down to the tab widget and the drawing areas.
  setFont(f);
  PageControl1 = new QTabWidget(this);
  Image1 = new TDrawArea(PageControl1);
  Image2 = new TDrawArea(PageControl1);
  PageControl1->addTab(Image1, "Orizzontali");
  PageControl1->addTab(Image2, "Verticali");
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(2, 2, 2, 2);
  l->addWidget(PageControl1);
  setMinimumSize(278, 200);
  setMaximumSize(400, 800);
  resize(340, 420);
  g_view = this;
}

TFrm6P4::~TFrm6P4() {
  if (g_view == this) g_view = nullptr;
}

}  // namespace px
