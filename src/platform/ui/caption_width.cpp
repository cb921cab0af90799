#include "platform/ui/caption_width.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStyle>
#include <QWidget>

namespace px {

int CaptionWidth(const QWidget* w) {
  // The window manager writes the title in its own font, not in one a
  // window sets for its contents: the application's font stands in for it.
  QFont bold = QGuiApplication::font();
  bold.setBold(true);
  const int bar = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
  return QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + 5 * bar;
}

bool ChangesCaptionWidth(const QEvent* e) {
  const QEvent::Type t = e->type();
  return t == QEvent::WindowTitleChange || t == QEvent::FontChange || t == QEvent::StyleChange;
}

}  // namespace px
