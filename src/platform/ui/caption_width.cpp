#include "platform/ui/caption_width.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

namespace px {

int CaptionWidth(const QWidget* w) {
  QFont bold = w->font();
  bold.setBold(true);
  const int bar = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
  return QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + 5 * bar;
}

}  // namespace px
