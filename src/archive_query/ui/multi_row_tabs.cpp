/*
 * Lays the tabs out left to right, starting a new row when the next tab would pass the width, and
 * puts the pages in a stacked widget framed below the rows. Every change to the tabs or to the
 * size goes through Relayout, which recomputes each tab's rectangle and the strip height that
 * paintEvent, mousePressEvent and the stack's geometry all read. The current index is kept both
 * here and in the stack; setCurrentIndex keeps the two in step and emits currentChanged.
 */
#include "archive_query/ui/multi_row_tabs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <algorithm>

namespace px {
namespace {
// Room between the frame of the pages and the page itself.
constexpr int kFrame = 2;
}  // namespace

MultiRowTabWidget::MultiRowTabWidget(QWidget* parent)
    : QWidget(parent), stack_(new QStackedWidget(this)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int MultiRowTabWidget::addTab(QWidget* page, const QString& text) {
  // The new tab starts visible with an empty rect; Relayout gives it its place. Its index in tabs_
  // equals its index in the stack because both grow together here.
  tabs_.push_back(Tab{page, text, true, {}});
  page->setAutoFillBackground(true);  // the page covers the frame's inside
  stack_->addWidget(page);
  // current_ starts at -1, so only the first page added becomes current; later pages leave the
  // selection alone.
  if (current_ < 0) setCurrentIndex(0);
  Relayout();
  emit tabsChanged();
  return count() - 1;
}

QWidget* MultiRowTabWidget::widget(int index) const {
  return index >= 0 && index < count() ? tabs_[size_t(index)].page : nullptr;
}

QString MultiRowTabWidget::tabText(int index) const {
  return index >= 0 && index < count() ? tabs_[size_t(index)].text : QString();
}

void MultiRowTabWidget::setTabText(int index, const QString& text) {
  if (index < 0 || index >= count()) return;
  tabs_[size_t(index)].text = text;
  Relayout();
  emit tabsChanged();
}

bool MultiRowTabWidget::isTabVisible(int index) const {
  return index >= 0 && index < count() && tabs_[size_t(index)].visible;
}

void MultiRowTabWidget::setTabVisible(int index, bool visible) {
  if (index < 0 || index >= count()) return;
  tabs_[size_t(index)].visible = visible;
  // A hidden current tab hands the page to the first visible one.
  if (!visible && index == current_)
    for (int i = 0; i < count(); ++i)
      if (tabs_[size_t(i)].visible) {
        setCurrentIndex(i);
        break;
      }
  // If no tab is left visible, the hidden tab stays current and its page stays shown.
  Relayout();
  emit tabsChanged();
}

void MultiRowTabWidget::setCurrentIndex(int index) {
  // Out-of-range and unchanged indices return early, so currentChanged fires only on a real
  // change.
  if (index < 0 || index >= count() || index == current_) return;
  current_ = index;
  stack_->setCurrentIndex(index);
  update();
  emit currentChanged(index);
}

QRect MultiRowTabWidget::tabRect(int index) const {
  // isTabVisible checks the bounds, so any index outside the list gives an empty rect too.
  return isTabVisible(index) ? tabs_[size_t(index)].rect : QRect();
}

// Sizes a tab as a north tab bar would: the caption's width with mnemonic handling plus the
// style's horizontal tab spacing, the line height plus the vertical spacing, then passed through
// the style's CT_TabBarTab sizing.
QSize MultiRowTabWidget::TabSize(const Tab& tab) const {
  QStyleOptionTab opt;
  opt.initFrom(this);
  opt.shape = QTabBar::RoundedNorth;
  opt.text = tab.text;
  const QFontMetrics fm = fontMetrics();
  const int hspace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this);
  const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this);
  QSize text(fm.size(Qt::TextShowMnemonic, tab.text).width() + hspace, fm.height() + vspace);
  return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, text, this);
}

// Hidden tabs get an empty rect so rects stays index-aligned with tabs_; rects is null when only
// the height is wanted. A tab wider than the row is clipped to it, and a new row starts only when
// x > 0, so each row holds at least one tab. Example: width 200, three tabs 80 wide and 20 high:
// the third would end at 240, so it wraps to y = 20 and the result is 40.
int MultiRowTabWidget::PlaceTabs(int width, std::vector<QRect>* rects) const {
  int x = 0, y = 0, rowHeight = 0;
  for (const Tab& tab : tabs_) {
    if (!tab.visible) {
      if (rects) rects->emplace_back();
      continue;
    }
    QSize s = TabSize(tab);
    s.setWidth(std::min(s.width(), width));
    if (x > 0 && x + s.width() > width) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    if (rects) rects->emplace_back(QPoint(x, y), s);
    x += s.width();
    rowHeight = std::max(rowHeight, s.height());
  }
  return y + rowHeight;
}

void MultiRowTabWidget::Relayout() {
  std::vector<QRect> rects;
  // PlaceTabs adds one rect per tab, so the copy below can index rects by tab.
  stripHeight_ = PlaceTabs(width(), &rects);
  for (size_t i = 0; i < tabs_.size(); ++i) tabs_[i].rect = rects[i];
  // The page sits kFrame inside the frame, under the rows; max(0, ...) keeps the sizes from going
  // negative in a very small widget.
  stack_->setGeometry(kFrame, stripHeight_ + kFrame, std::max(0, width() - 2 * kFrame),
                      std::max(0, height() - stripHeight_ - 2 * kFrame));
  // The row count can change with the width or the captions, so the layout must ask heightForWidth
  // again.
  updateGeometry();
  update();
}

// The rows at this width, plus the page's own hint, plus the frame's room above and below.
int MultiRowTabWidget::heightForWidth(int width) const {
  return PlaceTabs(width, nullptr) + stack_->sizeHint().height() + 2 * kFrame;
}

QSize MultiRowTabWidget::sizeHint() const {
  // Height is taken at the hinted width, so the hint already counts the rows the tabs need at that
  // width.
  const int w = stack_->sizeHint().width() + 2 * kFrame;
  return {w, heightForWidth(w)};
}

// The full hint is also reported as the smallest size.
QSize MultiRowTabWidget::minimumSizeHint() const { return sizeHint(); }

void MultiRowTabWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  // The frame starts where the rows end and fills the rest of the widget.
  frame.rect = QRect(0, stripHeight_, width(), height() - stripHeight_);
  frame.shape = QTabBar::RoundedNorth;
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);
  for (int i = 0; i < count(); ++i) {
    const Tab& tab = tabs_[size_t(i)];
    if (!tab.visible) continue;
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.rect = tab.rect;
    opt.text = tab.text;
    // Every tab is drawn with the same Middle position; only the current one gets the selected
    // state.
    opt.position = QStyleOptionTab::Middle;
    if (i == current_) opt.state |= QStyle::State_Selected;
    style()->drawControl(QStyle::CE_TabBarTab, &opt, &p, this);
  }
}

// The first visible tab under the point becomes current; a press outside every tab goes on to the
// base handling.
void MultiRowTabWidget::mousePressEvent(QMouseEvent* e) {
  for (int i = 0; i < count(); ++i)
    if (tabs_[size_t(i)].visible && tabs_[size_t(i)].rect.contains(e->position().toPoint())) {
      setCurrentIndex(i);
      return;
    }
  QWidget::mousePressEvent(e);
}

void MultiRowTabWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Relayout();
}

}  // namespace px
