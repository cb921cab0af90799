/*
 * A job window that lists the steps of a multi-step job, one line each. The constructor publishes
 * the window through a file-level pointer read by Frm14P4(), and the destructor clears it. A job
 * calls StartJob to empty the list and disable "Fine", AddLine for each step, and EndJob (or
 * Finished alone, after a failure) to enable "Fine" and bring the list to the front.
 */
#include "archive_builder/ui/output_list_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <QTabWidget>
#include <QVBoxLayout>

namespace px {
namespace {
// The window built last; null before any is built and after it is destroyed.
TFrm14P4* g_view = nullptr;
}

TFrm14P4* Frm14P4() { return g_view; }

TFrm14P4::TFrm14P4(QWidget* parent) : TDataView("Frm14P4", "Frm14P4-Output", parent) {
  setWindowFlags(Qt::Dialog);
  PageControl1 = new QTabWidget(this);
  PageControl1->setTabPosition(QTabWidget::South);
  LBNomeElab = new QListWidget(PageControl1);
  PageControl1->addTab(LBNomeElab, "Output");
  BChiudi = new QPushButton("&Fine", this);
  BChiudi->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BChiudi);
  auto* l = new QVBoxLayout(this);
  l->addWidget(PageControl1);
  l->addLayout(buttons);
  // "Fine" only hides the window: the lines stay until the next StartJob.
  connect(BChiudi, &QPushButton::clicked, this, &QWidget::hide);
  resize(380, 260);
  g_view = this;
}

TFrm14P4::~TFrm14P4() {
  if (g_view == this) g_view = nullptr;
}

void TFrm14P4::StartJob() {
  LBNomeElab->clear();
  BChiudi->setEnabled(false);
  show();
  raise();
}

void TFrm14P4::AddLine(const std::string& line) {
  const QString text = QString::fromStdString(line);
  LBNomeElab->addItem(text);
  LBNomeElab->scrollToBottom();
  // Wide enough for each line whole (a failed step names it in full),
  // within the screen.
  const int room = width() - LBNomeElab->viewport()->width();
  // room is the frame and scroll bar outside the viewport, plus a 12 px margin. Example: width 380
  // with viewport 350 gives room 30, so a 500 px line needs 542 and the window grows to 542 unless
  // the screen is narrower. The window never shrinks.
  int needed = LBNomeElab->fontMetrics().horizontalAdvance(text) + room + 12;
  if (const QScreen* s = screen()) needed = std::min(needed, s->availableGeometry().width());
  if (needed > width()) resize(needed, height());
}

void TFrm14P4::EndJob() {
  AddLine("Elaborazione terminata con successo.");
  Finished();
}

void TFrm14P4::Finished() {
  BChiudi->setEnabled(true);
  // The default button has the focus: Space presses it too.
  BChiudi->setFocus();
  // The job's windows came up over this one step by step: its result comes
  // to the front.
  if (isVisible()) {
    raise();
    activateWindow();
  }
}

void TFrm14P4::keyPressEvent(QKeyEvent* e) {
  // The keypad modifier is ignored so keypad Enter counts too; with Shift or Ctrl held, the key
  // goes to the base class. While "Fine" is disabled, Return is consumed and does nothing.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (BChiudi->isEnabled()) BChiudi->click();
    return;
  }
  TDataView::keyPressEvent(e);
}

// An index out of range gives an empty string.
std::string TFrm14P4::LineAt(int i) const {
  auto* item = LBNomeElab->item(i);
  return item ? item->text().toStdString() : std::string();
}

int TFrm14P4::LineCount() const { return LBNomeElab->count(); }

}  // namespace px
