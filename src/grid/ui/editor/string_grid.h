#pragma once
// The controls of the grid editor that Qt has no ready equivalent for: the
// string grid whose cells the editor draws itself, and the status bar whose
// panels stand under the grid's columns.
#include <QTableWidget>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/keys.h"

class QListWidget;
class QPainter;

namespace px {

class TFrmSch;
class TStringGrid;

// What the string grid asks of the window that owns it (the grid editor):
// its draw, key and mouse handlers, and whether it is busy.
class StringGridOwner {
 public:
  virtual ~StringGridOwner() = default;
  virtual void StringGrid1DrawCell(TStringGrid* grid, QPainter& p, int col, int row,
                                   const QRect& rect, bool selected) = 0;
  virtual void StringGrid1KeyDown(int& key, const KeyShift& shift) = 0;
  virtual void StringGrid1KeyPress(char key) = 0;
  virtual void StringGrid1DblClick() = 0;
  virtual void StringGrid1MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                                    Qt::KeyboardModifiers mods, const QPoint& pos) = 0;
  virtual void StringGrid1MouseUp(Qt::MouseButton button, const QPoint& pos) = 0;
  virtual void StringGrid1SelectCell(int col, int row) = 0;
  virtual void StringGrid1DragDrop(const std::string& word) = 0;
  virtual void FormResize() = 0;
  virtual bool Busy() const = 0;
  // The grid whose tab is shown (SenderSG).
  virtual bool IsShownGrid(const TStringGrid* grid) const = 0;
  // The editor's own row lists, whose words are not dropped on the grid.
  virtual bool IsOwnRowList(const QListWidget* list) const = 0;
  // The hint of the cell under the mouse.
  virtual std::string GridHint() const = 0;
};

// One tab's grid: one cell per grid cell, no headers, no scroll bars. The
// cells hold no items: what is drawn always comes from the current grid,
// through the editor's draw handler. Keys and mouse go to the editor's
// handlers first.
class TStringGrid : public QTableWidget {
  Q_OBJECT
 public:
  TStringGrid(StringGridOwner* owner, QWidget* parent);

  // Selected cell, 0-based (Row, Col of the string grid).
  int Row() const;
  int Col() const;
  // Moves the selection; the editor's selection handler runs.
  void Select(int row, int col);

  // Cell size without the grid line (DefaultRowHeight, DefaultColWidth).
  int DefaultRowHeight() const { return rowHeight_; }
  int DefaultColWidth() const { return colWidth_; }
  void SetDefaultRowHeight(int h);
  void SetDefaultColWidth(int w);
  void SetGridSize(int rows, int cols);

  // Repaints one cell (the only cost of showing a changed cell).
  void UpdateCell(int row, int col);
  // Cell under a point of the viewport, or false.
  bool MouseToCell(const QPoint& pos, int& row, int& col) const;
  // Size that shows every cell at the default size.
  QSize IdealSize() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  friend class TFrmSch;
  void Navigate(int qtKey, Qt::KeyboardModifiers mods);

  StringGridOwner* owner_;
  int rowHeight_ = 16;
  int colWidth_ = 16;
  ulong lastPressTime_ = 0;
  int lastPressRow_ = -1;
  int lastPressCol_ = -1;
};

// Status bar of panels laid side by side (the column numbers).
class TStatusBar : public QWidget {
  Q_OBJECT
 public:
  struct Panel {
    int Width = 0;
    std::string Text;
  };
  explicit TStatusBar(QWidget* parent);
  std::vector<Panel> Panels;
  // Takes the panels' new widths as its size and repaints.
  void PanelsChanged();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace px
