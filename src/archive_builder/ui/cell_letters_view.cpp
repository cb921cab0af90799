/*
 * Builds the cell-letters view as a data view filled by one drawing area, its width held between
 * 280 and 330, and keeps the last one built reachable through Frm5P4.
 */
#include "archive_builder/ui/cell_letters_view.h"

#include <QVBoxLayout>

namespace px {
namespace {
TFrm5P4* g_view = nullptr;
}

TFrm5P4* Frm5P4() { return g_view; }

TFrm5P4::TFrm5P4(QWidget* parent) : TDataView("Frm5P4", "Frm5P4", parent) {
  QFont f("Small Fonts");
  f.setPointSize(10);
  setFont(f);
  Canvas = new TDrawArea(this);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(Canvas);
  setMinimumWidth(280);
  setMaximumWidth(330);
  resize(330, 330);
  g_view = this;
}

TFrm5P4::~TFrm5P4() {
  if (g_view == this) g_view = nullptr;
}

}  // namespace px
