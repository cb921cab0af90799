/*
 * Keeps a most-recent-first list of the program's top-level windows and dialogs by watching every
 * application event for shows and activations. Behind() walks that list to find the next visible
 * window.
 */
#include "archive_builder/ui/window_order.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace px {

WindowOrder::WindowOrder(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool WindowOrder::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if ((type == QEvent::Show || type == QEvent::WindowActivate) && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    // Windows and dialogs only: menus, tips and message boxes are not forms.
    const Qt::WindowType kind = w->windowType();
    if (w->isWindow() && (kind == Qt::Window || kind == Qt::Dialog) && !qobject_cast<QMessageBox*>(w)) {
      // Dead pointers and the window itself are removed first, so each window is listed once, at
      // the front.
      std::erase_if(order_, [w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
      order_.insert(order_.begin(), w);
    }
  }
  // Always returns false, so events are only watched and never consumed.
  return false;
}

QWidget* WindowOrder::Behind(const QWidget* window) const {
  for (const QPointer<QWidget>& p : order_)
    if (p && p != window && p->isVisible()) return p;
  return nullptr;
}

}  // namespace px
