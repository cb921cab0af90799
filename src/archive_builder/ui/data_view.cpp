/*
 * Gives program 4's data views their shared behaviour. A view's minimum width follows its caption
 * from its first showing, and its close box hides it and calls onClosed. CounterBox makes a
 * captioned counter, and TDrawArea paints with the drawing registered for the current Prog value.
 */
#include "archive_builder/ui/data_view.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/caption_width.h"

namespace px {

TDataView::TDataView(const char* objectName, const char* caption, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName(objectName);
  setWindowTitle(caption);
}

void TDataView::showEvent(QShowEvent* e) {
  // The minimum width set at construction is taken once, before FitCaption first raises it, so
  // later fits never grow from a caption-widened value.
  if (designMinimumWidth_ < 0) designMinimumWidth_ = minimumWidth();
  FitCaption();
  QWidget::showEvent(e);
}

void TDataView::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (designMinimumWidth_ >= 0 && ChangesCaptionWidth(e)) FitCaption();
}

void TDataView::FitCaption() {
  // The caption may widen the view up to maximumWidth but never below its own minimum; e.g. own
  // 280, caption 350, maximum 330 gives 330.
  const int need = std::min(std::max(designMinimumWidth_, CaptionWidth(this)), maximumWidth());
  if (need != minimumWidth()) setMinimumWidth(need);
}

void TDataView::closeEvent(QCloseEvent* e) {
  e->ignore();
  hide();
  if (onClosed) onClosed();
}

QGroupBox* CounterBox(QWidget* parent, const char* caption, QLabel*& label) {
  auto* box = new QGroupBox(caption, parent);
  label = new QLabel("---", box);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance("0000000000"));
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(6, 2, 6, 2);
  l->addWidget(label);
  return box;
}

}  // namespace px

#include "archive_builder/program4_state.h"

namespace px {

TDrawArea::TDrawArea(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void TDrawArea::SetDrawing(int prog, ViewDrawing drawing) { drawings_[prog] = std::move(drawing); }

void TDrawArea::paintEvent(QPaintEvent*) {
  // A job without a drawing here paints nothing: a paint handler must never
  // stop on a message box.
  auto it = drawings_.find(ProgValue(P4().Prog));
  if (it == drawings_.end() || !it->second) return;
  QPainter p(this);
  it->second(p, rect());
  ++drawn_;
}

}  // namespace px
