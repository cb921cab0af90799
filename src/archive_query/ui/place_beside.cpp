/*
 * Places helper windows once beside an anchor window, using the screen's available area. Each
 * window goes right of the anchor while it fits, else left, else against the screen's right edge.
 * It is then tagged with a property, so later calls leave it where the user moved it.
 */
#include "archive_query/ui/place_beside.h"

#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace px {

void PlaceBesideOnce(const QWidget& anchor, const std::vector<QWidget*>& windows) {
  const char* placed = "placedBesideResults";
  const QRect list = anchor.frameGeometry();
  const QScreen* screen = anchor.screen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  // A window not shown yet has no frame: the anchor's gives its size.
  const QSize frame = list.size() - anchor.size();
  // right and left are the next free x on each side. For example, an anchor whose right edge is at
  // 499 gives right = 500, and a 300-wide window placed there moves right to 800.
  int right = list.right() + 1, left = list.left();
  for (QWidget* w : windows) {
    if (!w) continue;
    const QSize size = w->isVisible() ? w->frameGeometry().size() : w->size() + frame;
    int x;
    if (right + size.width() <= room.right() + 1) {
      x = right;
      right += size.width();
    } else if (left - size.width() >= room.left()) {
      x = left -= size.width();
    } else {
      x = std::max(room.left(), room.right() + 1 - size.width());  // no room: the screen's edge
    }
    // The check comes after the slot is taken, so a window placed earlier still reserves its room
    // and later windows do not move over it.
    if (w->property(placed).toBool()) continue;
    // The top is aligned with the anchor's top and raised if the bottom would leave the screen,
    // but never above the area's top.
    const int y = std::max(room.top(), std::min(list.top(), room.bottom() + 1 - size.height()));
    w->move(x, y);
    w->setProperty(placed, true);
  }
}

}  // namespace px
