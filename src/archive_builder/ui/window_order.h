#pragma once
// The program's windows in the order the user last brought them forward
// (shown or activated), the front one first: the screen's window order as
// the program sees it. "Stampa" prints the window right behind the main
// window.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace px {

class WindowOrder : public QObject {
 public:
  explicit WindowOrder(QObject* parent = nullptr);

  // The first visible window behind `window`, which is in front (its command
  // was just clicked); null when there is none.
  QWidget* Behind(const QWidget* window) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> order_;
};

}  // namespace px
