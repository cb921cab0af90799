#pragma once
// A page control whose tabs go onto several rows when one row cannot hold
// them, so that every caption shows whole in a narrow window (Qt's own tab
// bar scrolls or cuts the captions instead). The calls are those of
// QTabWidget that the windows use.
#include <QString>
#include <QWidget>
#include <vector>

class QStackedWidget;

namespace px {

class MultiRowTabWidget : public QWidget {
  Q_OBJECT

 public:
  explicit MultiRowTabWidget(QWidget* parent = nullptr);

  int addTab(QWidget* page, const QString& text);
  int count() const { return int(tabs_.size()); }
  QWidget* widget(int index) const;
  QString tabText(int index) const;
  void setTabText(int index, const QString& text);
  bool isTabVisible(int index) const;
  void setTabVisible(int index, bool visible);
  int currentIndex() const { return current_; }
  void setCurrentIndex(int index);
  // Where a tab stands in this widget (empty while it is hidden).
  QRect tabRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 signals:
  void currentChanged(int index);
  // A caption or a tab's visibility changed: the rows may need another height.
  void tabsChanged();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  struct Tab {
    QWidget* page = nullptr;
    QString text;
    bool visible = true;
    QRect rect;
  };
  QSize TabSize(const Tab& tab) const;
  // Places the visible tabs in rows `width` wide; returns the rows' height.
  int PlaceTabs(int width, std::vector<QRect>* rects) const;
  void Relayout();

  std::vector<Tab> tabs_;
  QStackedWidget* stack_;
  int current_ = -1;
  int stripHeight_ = 0;
};

}  // namespace px
