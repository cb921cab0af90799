#pragma once
// Calls its function whenever a widget paints: what a window showed for a
// moment, seen by a test.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <functional>

namespace pxtest {

class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(std::function<void()> f) : f_(std::move(f)) { qApp->installEventFilter(this); }
  ~PaintRecorder() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) f_();
    return false;
  }

 private:
  std::function<void()> f_;
};

}  // namespace pxtest
