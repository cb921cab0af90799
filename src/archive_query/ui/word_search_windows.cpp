#include "archive_query/ui/word_search_windows.h"

#include <QScreen>
#include <QVariant>
#include <algorithm>

#include "archive_query/ui/n_definition_windows.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/search_stats_windows.h"
#include "archive_query/ui/word_search_context.h"

namespace px {
namespace {

template <class W>
OwnedWindow<W> Make(WordSearchContext& ctx) {
  return OwnedWindow<W>(new W(ctx), [](W* w) { delete w; });
}

}  // namespace

void CreateWordSearchWindows(WordSearchContext& ctx) {
  ctx.Frm12P4 = Make<TFrm12P4>(ctx);
  ctx.Frm9P4 = Make<TFrm9P4>(ctx);
  ctx.Frm11P4 = Make<TFrm11P4>(ctx);
  ctx.Frm13P4 = Make<TFrm13P4>(ctx);
  ctx.Dlg7P4 = Make<TDlg7P4>(ctx);
  ctx.Dlg10P4 = Make<TDlg10P4>(ctx);
  ctx.DataWindows = {ctx.Frm9P4.get(), ctx.Frm11P4.get(), ctx.Frm12P4.get(), ctx.Frm13P4.get()};
}

void PlaceDetailWindows(WordSearchContext& ctx) {
  // Once: afterwards they stay where the user put them.
  const char* placed = "placedBesideResults";
  const QRect list = ctx.Frm12P4->frameGeometry();
  const QScreen* screen = ctx.Frm12P4->screen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  // A window not shown yet has no frame: the list's gives its size.
  const QSize frame = list.size() - ctx.Frm12P4->size();
  // Right of the result list while the screen has room, then left of it.
  int right = list.right() + 1, left = list.left();
  for (QWidget* w : {static_cast<QWidget*>(ctx.Frm9P4.get()), static_cast<QWidget*>(ctx.Frm11P4.get())}) {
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
    if (w->property(placed).toBool()) continue;
    const int y = std::max(room.top(), std::min(list.top(), room.bottom() + 1 - size.height()));
    w->move(x, y);
    w->setProperty(placed, true);
  }
}

void ShowWordSearchDataWindows(WordSearchContext& ctx, bool show) {
  if (!ctx.Frm12P4) return;
  const bool nDefinitions = *ctx.Prog == TProg::PxU0392_;
  const bool details = !nDefinitions && !*ctx.FlgSoloFrm12P4Frm8P4;
  ctx.Frm12P4->setVisible(show);
  if (show && details) PlaceDetailWindows(ctx);
  ctx.Frm9P4->setVisible(show && details);
  ctx.Frm11P4->setVisible(show && details);
  ctx.Frm13P4->setVisible(show && nDefinitions);
  if (show) ctx.Frm12P4->raise();
}

}  // namespace px
