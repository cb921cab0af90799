/*
 * Implements the editor's cell grid and its column-number status bar as thin Qt widgets that pass
 * nearly every event to a StringGridOwner. TStringGrid keeps only its cell sizes and the last left
 * press. Painting goes through CellDelegate to the owner's draw handler. Keys reach the owner's
 * key handler before the grid's own navigation, while mouse presses and releases run Qt's handling
 * first and then the owner's, and most input is dropped while the owner reports Busy. Drops are
 * taken only from list widgets other than the owner's row lists. TStatusBar sizes itself from its
 * panels' widths and paints all panel texts at one shared font size.
 */
#include "grid/ui/editor/string_grid.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "platform/keys.h"

namespace px {

namespace {

// Every cell is drawn by the editor's draw handler.
class CellDelegate : public QStyledItemDelegate {
 public:
  // The delegate is parented to the grid, so Qt deletes it with the grid.
  CellDelegate(StringGridOwner* owner, TStringGrid* grid) : QStyledItemDelegate(grid), owner_(owner), grid_(grid) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    // "Selected" means the grid's current cell, compared with currentIndex rather than read from
    // the style option's state.
    const bool selected = index == grid_->currentIndex();
    // Saving and restoring the painter keeps any pen, brush or font the owner sets from carrying
    // over into the next cell.
    p->save();
    // The owner receives the column before the row.
    owner_->StringGrid1DrawCell(grid_, *p, index.column(), index.row(), opt.rect, selected);
    p->restore();
  }

 private:
  StringGridOwner* owner_;
  TStringGrid* grid_;
};

// A word dragged from a list other than the editor's own row lists.
QListWidget* WordListSource(const QDropEvent* e, const StringGridOwner* owner) {
  // source() is null for a drag from outside the application, and qobject_cast then yields null as
  // well, so such drags are refused like any non-list source.
  auto* list = qobject_cast<QListWidget*>(e->source());
  if (!list || owner->IsOwnRowList(list)) return nullptr;
  return list;
}

}  // namespace

TStringGrid::TStringGrid(StringGridOwner* owner, QWidget* parent) : QTableWidget(parent), owner_(owner) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
    // A minimum of 1 keeps the header from raising very small cell sizes to its own default
    // minimum.
    h->setMinimumSectionSize(1);
    h->setSectionResizeMode(QHeaderView::Fixed);
  }
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Cells hold no items and are never edited in place; typed characters go to the owner's
  // key-press handler instead.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(false);
  setAutoScroll(false);
  setWordWrap(false);
  setShowGrid(true);
  setGridStyle(Qt::SolidLine);
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setAcceptDrops(true);
  // The grid accepts dropped words but never starts a drag of its own.
  setDragDropMode(QAbstractItemView::DropOnly);
  setStyleSheet(QStringLiteral("QTableView { gridline-color: #808080; background: white; }"));
  setItemDelegate(new CellDelegate(owner, this));
  // These calls apply the initial 16-pixel sizes to the headers, each plus one pixel for the grid
  // line.
  SetDefaultRowHeight(rowHeight_);
  SetDefaultColWidth(colWidth_);
}

// With no current cell, the result is 0, the same as for the first row, so callers cannot tell the
// two apart.
int TStringGrid::Row() const {
  QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : 0;
}

int TStringGrid::Col() const {
  QModelIndex i = currentIndex();
  return i.isValid() ? i.column() : 0;
}

// Does nothing on an empty grid and clamps out-of-range values: row 50 on a 13-row grid selects
// row 12. setCurrentCell leads to currentChanged, which calls the owner's select handler.
void TStringGrid::Select(int row, int col) {
  if (rowCount() == 0 || columnCount() == 0) return;
  row = std::clamp(row, 0, rowCount() - 1);
  col = std::clamp(col, 0, columnCount() - 1);
  setCurrentCell(row, col, QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::SetDefaultRowHeight(int h) {
  rowHeight_ = std::max(1, h);
  // The section is one pixel wider than the cell to make room for the grid line, so a 16-pixel
  // cell takes 17 pixels.
  verticalHeader()->setDefaultSectionSize(rowHeight_ + 1);
}

void TStringGrid::SetDefaultColWidth(int w) {
  colWidth_ = std::max(1, w);
  horizontalHeader()->setDefaultSectionSize(colWidth_ + 1);
}

void TStringGrid::SetGridSize(int rows, int cols) {
  setRowCount(rows);
  setColumnCount(cols);
  // New sections take the default size.
  SetDefaultRowHeight(rowHeight_);
  SetDefaultColWidth(colWidth_);
}

// Only that cell's rectangle is repainted, and the delegate redraws it from the owner's data.
void TStringGrid::UpdateCell(int row, int col) {
  viewport()->update(visualRect(model()->index(row, col)));
}

// row and col are left untouched when the point is outside every cell.
bool TStringGrid::MouseToCell(const QPoint& pos, int& row, int& col) const {
  QModelIndex i = indexAt(pos);
  if (!i.isValid()) return false;
  row = i.row();
  col = i.column();
  return true;
}

// For example, 13 columns of width 16 give 13 × 17 = 221 pixels, plus the frame on both sides.
QSize TStringGrid::IdealSize() const {
  const int f = 2 * frameWidth();
  return {columnCount() * (colWidth_ + 1) + f, rowCount() * (rowHeight_ + 1) + f};
}

QSize TStringGrid::sizeHint() const {
  // The grids of tabs that are not shown ask for only 40×40, so only the shown grid's ideal size
  // affects the layout.
  if (owner_->IsShownGrid(this)) return IdealSize();
  return {40, 40};
}

QSize TStringGrid::minimumSizeHint() const { return {20, 20}; }

// Arrow keys step one cell and stop at the edges. Home and End go to the first or last column, and
// with Ctrl also to the first or last row. Page Up and Page Down go to the first or last row. Any
// other key is ignored.
void TStringGrid::Navigate(int qtKey, Qt::KeyboardModifiers mods) {
  int row = Row(), col = Col();
  const int lastRow = rowCount() - 1, lastCol = columnCount() - 1;
  const bool ctrl = mods & Qt::ControlModifier;
  switch (qtKey) {
    case Qt::Key_Left: col = std::max(0, col - 1); break;
    case Qt::Key_Right: col = std::min(lastCol, col + 1); break;
    case Qt::Key_Up: row = std::max(0, row - 1); break;
    case Qt::Key_Down: row = std::min(lastRow, row + 1); break;
    case Qt::Key_Home:
      col = 0;
      if (ctrl) row = 0;
      break;
    case Qt::Key_End:
      col = lastCol;
      if (ctrl) row = lastRow;
      break;
    case Qt::Key_PageUp: row = 0; break;
    case Qt::Key_PageDown: row = lastRow; break;
    default: return;
  }
  // Select is called only when the cell really changes.
  if (row != Row() || col != Col()) Select(row, col);
}

void TStringGrid::keyPressEvent(QKeyEvent* e) {
  // The event is always accepted, so no key ever reaches the parent widget, even while the owner
  // is busy.
  e->accept();
  if (owner_->Busy()) return;
  int key = VirtualKeyCode(*e);
  // KeyDown takes the key by reference, and navigation follows whatever value the handler leaves.
  owner_->StringGrid1KeyDown(key, KeyShiftState(*e));
  if (int q = QtKeyForVirtualKey(key)) Navigate(q, e->modifiers());
  // Keys that give a character also reach the character handler.
  const QString text = e->text();
  // Code 127 (DEL) is not passed on as a character; any other character reaches KeyPress as the
  // low byte of its code.
  if (!text.isEmpty() && text[0].unicode() != 127) owner_->StringGrid1KeyPress(char(text[0].unicode() & 0xFF));
}

void TStringGrid::mousePressEvent(QMouseEvent* e) {
  if (owner_->Busy()) return;
  // Buttons other than the left one skip Qt's handling, so they do not move the current cell, and
  // go straight to the owner.
  if (e->button() != Qt::LeftButton) {
    owner_->StringGrid1MouseDown(e->button(), e->buttons(), e->modifiers(), e->position().toPoint());
    return;
  }
  // The second press of a double click is part of the double click, not a
  // click of its own (it must not switch the typing direction).
  int row = -1, col = -1;
  MouseToCell(e->position().toPoint(), row, col);
  // A press counts as the second of a double click when it lands on the same cell as the previous
  // press within the system double-click interval.
  const bool second = lastPressTime_ != 0 && row == lastPressRow_ && col == lastPressCol_ &&
                      e->timestamp() - lastPressTime_ <
                          ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  // Clearing the time after a second press makes a third quick press count as a new first click.
  lastPressTime_ = second ? 0 : e->timestamp();
  lastPressRow_ = row;
  lastPressCol_ = col;
  // Qt's handling moves the current cell first, so the owner's select handler has already run when
  // MouseDown sees the press.
  QTableWidget::mousePressEvent(e);
  if (!second)
    owner_->StringGrid1MouseDown(e->button(), e->buttons(), e->modifiers(), e->position().toPoint());
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Forgetting the press makes the next press a new click.
  lastPressTime_ = 0;
  owner_->StringGrid1DblClick();
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* e) {
  if (owner_->Busy()) return;
  // Qt's handling runs before the owner's MouseUp handler.
  QTableWidget::mouseReleaseEvent(e);
  owner_->StringGrid1MouseUp(e->button(), e->position().toPoint());
}

void TStringGrid::mouseMoveEvent(QMouseEvent* e) {
  if (owner_->Busy()) return;
  // Moves made without the left button held are dropped entirely.
  if (e->buttons() & Qt::LeftButton) QTableWidget::mouseMoveEvent(e);
}

void TStringGrid::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  // Only the grid of the shown tab makes the owner relayout the window.
  if (owner_->IsShownGrid(this)) owner_->FormResize();
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableWidget::currentChanged(current, previous);
  // Both the old and the new cell are repainted, because the delegate draws the current cell
  // differently.
  if (previous.isValid()) viewport()->update(visualRect(previous));
  if (current.isValid()) {
    viewport()->update(visualRect(current));
    // The owner is told only when a valid cell becomes current, column first.
    owner_->StringGrid1SelectCell(current.column(), current.row());
  }
}

void TStringGrid::dragEnterEvent(QDragEnterEvent* e) {
  // The drag must be accepted on both entry and move for Qt to allow the drop.
  if (WordListSource(e, owner_)) e->acceptProposedAction();
  else e->ignore();
}

void TStringGrid::dragMoveEvent(QDragMoveEvent* e) {
  if (WordListSource(e, owner_)) e->acceptProposedAction();
  else e->ignore();
}

void TStringGrid::dropEvent(QDropEvent* e) {
  QListWidget* list = WordListSource(e, owner_);
  if (!list) {
    e->ignore();
    return;
  }
  // The drop is accepted even while the owner is busy; the word is simply not placed then.
  e->acceptProposedAction();
  QListWidgetItem* item = list->currentItem();
  // The word placed is the text of the source list's current item.
  if (item && !owner_->Busy()) owner_->StringGrid1DragDrop(item->text().toStdString());
}

bool TStringGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* he = static_cast<QHelpEvent*>(e);
    // The hint comes from the owner and does not depend on where the mouse is; an empty hint hides
    // any tooltip that is showing.
    const std::string hint = owner_->GridHint();
    if (hint.empty()) QToolTip::hideText();
    else QToolTip::showText(he->globalPos(), QString::fromStdString(hint), this);
    // Returning true consumes the tooltip event, so Qt shows no tooltip of its own.
    return true;
  }
  return QTableWidget::viewportEvent(e);
}

namespace {
// The smallest pixel size the status bar tries for its panel texts.
constexpr int kMinPanelTextPixels = 6;
}  // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TStatusBar::PanelsChanged() {
  // The panels' widths are the bar's size hint: the window fitted to a
  // smaller grid must not keep the width of the last one.
  updateGeometry();
  update();
}

QSize TStatusBar::sizeHint() const {
  int w = 0;
  // The width is the sum of the panel widths; the height is the font height plus 6.
  for (const auto& p : Panels) w += p.Width;
  return {w, fontMetrics().height() + 6};
}

QSize TStatusBar::minimumSizeHint() const { return {10, fontMetrics().height() + 6}; }

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(palette().color(QPalette::WindowText));
  // The numbers take the largest size (down to a readable one) at which the
  // widest fits its panel; a number that still does not fit is left out
  // rather than run into its neighbours.
  QFont f = font();
  // QFontInfo gives the actual pixel size even when the font was set in points.
  int px = QFontInfo(f).pixelSize();
  for (; px > kMinPanelTextPixels; --px) {
    f.setPixelSize(px);
    const QFontMetrics fm(f, this);
    bool fits = true;
    // The last panel is left out of the fit test because it stretches to fill the rest of the bar.
    for (size_t i = 0; i + 1 < Panels.size() && fits; ++i)
      if (!Panels[i].Text.empty())
        fits = fm.horizontalAdvance(QString::fromStdString(Panels[i].Text)) + 2 <= Panels[i].Width;
    if (fits) break;
  }
  // If even 6 pixels did not fit, the loop ended at 6, and that size is used.
  f.setPixelSize(std::max(px, kMinPanelTextPixels));
  p.setFont(f);
  const QFontMetrics fm(f, this);
  int x = 0;
  const int h = height();
  for (size_t i = 0; i < Panels.size(); ++i) {
    const Panel& panel = Panels[i];
    const bool last = i + 1 == Panels.size();
    // The last panel ignores its own Width and takes whatever width is left, or 0 if none is.
    const int w = last ? std::max(0, width() - x) : panel.Width;
    const QString text = QString::fromStdString(panel.Text);
    if (!text.isEmpty() && fm.horizontalAdvance(text) + 2 <= w)
      p.drawText(QRect(x, 0, w, h), Qt::AlignCenter, text);
    x += w;
    if (!last) {
      p.setPen(palette().color(QPalette::Mid));
      // A separator sits one pixel inside the right edge of each panel except the last, inset from
      // the top and bottom.
      p.drawLine(x - 1, 2, x - 1, h - 3);
      p.setPen(palette().color(QPalette::WindowText));
    }
  }
}

}  // namespace px
