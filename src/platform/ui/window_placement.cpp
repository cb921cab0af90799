#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/ui/caption_width.h"

namespace px {
namespace {

// Where the filter last put a window: a window found elsewhere was moved by
// the user or by its own code, and keeps its place.
constexpr char kPlacedAt[] = "pxPlacedAt";
// A data window's place in the cascade beside the editor (0 the first).
constexpr char kSlot[] = "pxSlot";
// Placed before the window manager had framed it: its place took a guess
// at the frames, and is taken again once they are known.
constexpr char kPlacedUnframed[] = "pxPlacedUnframed";
// Room for a title bar the window manager has not reported yet.
constexpr int kTitleAllowance = 30;
// Each further data window opens this much lower and further right, so that
// the title bars of those below stay in view and none moves into the editor.
constexpr int kCascade = 28;

bool IsMainBar(const QWidget* w) { return qobject_cast<const QMainWindow*>(w) != nullptr; }

QWidget* MainBar() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsMainBar(w) && w->isVisible() && !w->isMinimized()) return w;
  return nullptr;
}

QWidget* Shown(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  return nullptr;
}

QRect Available(const QWidget* w) {
  const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The window's outer size, with its frame when the window manager told it.
QSize OuterSize(const QWidget* w) {
  const QSize inner = w->size();
  const QSize outer = w->frameGeometry().size();
  return outer.height() > inner.height() ? outer : inner + QSize(0, kTitleAllowance);
}

// The bottom of a window on show, with room for a frame not yet reported.
int BottomOf(const QWidget* w) {
  const QRect f = w->frameGeometry();
  return f.bottom() + 1 + (f.height() > w->height() ? 0 : kTitleAllowance);
}

QPoint KeptInside(QPoint p, const QWidget* w) {
  const QRect a = Available(w);
  const QSize s = OuterSize(w);
  p.setX(std::max(a.left(), std::min(p.x(), a.right() + 1 - s.width())));
  p.setY(std::max(a.top(), std::min(p.y(), a.bottom() + 1 - s.height())));
  return p;
}

QPoint CentredOver(const QWidget* w, const QRect& over) {
  const QSize s = OuterSize(w);
  return over.center() - QPoint(s.width() / 2, s.height() / 2);
}

QWidget* OwnerOf(QWidget* w) {
  if (QWidget* p = w->parentWidget()) return p->window();
  QWidget* active = QApplication::activeWindow();
  if (active == w || (active && !active->isVisible())) active = nullptr;
  if (qobject_cast<QMessageBox*>(w) && (!active || !qobject_cast<QDialog*>(active))) {
    if (QWidget* bar = MainBar()) return bar;
  }
  // No window is active (no window manager hands out focus, or the window
  // that asked has just closed): the program's main bar owns the dialog.
  return active ? active : MainBar();
}

bool IsEditor(const QWidget* w) { return w->objectName() == QLatin1String("FrmSch"); }

// A window of a job's data or results, placed beside the editor.
bool IsDataWindow(const QWidget* w) {
  return w->isWindow() && !IsMainBar(w) && !qobject_cast<const QDialog*>(w) && !IsEditor(w) &&
         w->objectName() != QLatin1String("Frm1PPx") && w->windowType() != Qt::Popup &&
         w->windowType() != Qt::ToolTip && w->windowType() != Qt::SplashScreen;
}

// Whether the window is where the filter last put it (a window manager may
// have shifted it by its frame).
bool AtPlacedPosition(const QWidget* w) {
  const QVariant at = w->property(kPlacedAt);
  if (!at.isValid()) return false;
  const QPoint d = w->pos() - at.toPoint();
  return std::abs(d.x()) <= 2 && d.y() >= -(kTitleAllowance + 2) && d.y() <= kTitleAllowance + 2;
}

// The first cascade place that no other data window on show holds.
int FreeSlot(const QWidget* w) {
  std::vector<int> used;
  for (QWidget* o : QApplication::topLevelWidgets())
    if (o != w && o->isVisible() && IsDataWindow(o) && o->property(kSlot).isValid())
      used.push_back(o->property(kSlot).toInt());
  int slot = 0;
  while (std::find(used.begin(), used.end(), slot) != used.end()) ++slot;
  return slot;
}

// The visible dialog a window was opened for (its help), if any.
const QWidget* OwningDialog(const QWidget* w) {
  const QWindow* native = w->windowHandle();
  const QWindow* parent = native ? native->transientParent() : nullptr;
  if (!parent || qobject_cast<const QDialog*>(w)) return nullptr;
  for (const QWidget* o : QApplication::topLevelWidgets())
    if (o != w && o->windowHandle() == parent && o->isVisible() && qobject_cast<const QDialog*>(o))
      return o;
  return nullptr;
}

// A window a help window was opened for with F1 (kOpenedFor), while it
// shows.
constexpr char kOpenedFor[] = "pxOpenedFor";

const QWidget* OpenedFor(const QWidget* w) {
  const QObject* owner = w->property(kOpenedFor).value<QObject*>();
  if (!owner) return nullptr;
  for (const QWidget* o : QApplication::topLevelWidgets())
    if (o == owner && o != w && o->isVisible() && !o->isMinimized()) return o;
  return nullptr;
}

// The narrowest a window beside its owner becomes to keep out of it.
constexpr int kNarrowestBeside = 320;

int Overlap(const QRect& a, const QRect& b) {
  const QRect i = a.intersected(b);
  return i.isEmpty() ? 0 : i.width() * i.height();
}

// The lowest a window under or over its owner becomes to keep out of the
// windows beside it.
constexpr int kLowestBeside = 240;

// Where w hides least of its owner (a dialog, or the window its help was
// asked in), and then of the program's other windows: beside it, right or
// left, narrowed to the room there where that leaves it readable; under or
// over it, whole or lowered to the room there; else in a corner of the
// screen.
QPoint WhereItHidesLeast(QWidget* w, const QWidget* owner) {
  const QRect a = Available(w);
  const QRect o = owner->frameGeometry();
  const int frame = OuterSize(w).width() - w->width();
  const QSize s = OuterSize(w);
  const int frameHeight = s.height() - w->height();
  struct Try {
    QPoint at;
    int width;   // outer
    int height;  // outer
  };
  std::vector<Try> tries;
  const int right = a.right() - o.right(), left = o.left() - a.left();
  if (std::min(s.width(), right) - frame >= kNarrowestBeside)
    tries.push_back({QPoint(o.right() + 1, o.top()), std::min(s.width(), right), s.height()});
  if (std::min(s.width(), left) - frame >= kNarrowestBeside)
    tries.push_back({QPoint(o.left() - std::min(s.width(), left), o.top()), std::min(s.width(), left), s.height()});
  tries.push_back({QPoint(o.left(), o.bottom() + 1), s.width(), s.height()});
  tries.push_back({QPoint(o.left(), o.top() - s.height()), s.width(), s.height()});
  // Under or over it, lowered to the room there: the windows beside the
  // owner (the grid, the statistics) stay in view.
  const int below = std::min(s.height(), a.bottom() - o.bottom()), above = std::min(s.height(), o.top() - a.top());
  if (below - frameHeight >= kLowestBeside) tries.push_back({QPoint(o.left(), o.bottom() + 1), s.width(), below});
  if (above - frameHeight >= kLowestBeside) tries.push_back({QPoint(o.left(), o.top() - above), s.width(), above});
  for (const QPoint p : {QPoint(a.right() + 1 - s.width(), a.bottom() + 1 - s.height()),
                         QPoint(a.left(), a.bottom() + 1 - s.height()), QPoint(a.right() + 1 - s.width(), a.top()),
                         QPoint(a.left(), a.top())})
    tries.push_back({p, s.width(), s.height()});
  const Try* best = nullptr;
  int64_t least = 0;
  for (Try& t : tries) {
    const QSize size(t.width, t.height);
    t.at.setX(std::max(a.left(), std::min(t.at.x(), a.right() + 1 - size.width())));
    t.at.setY(std::max(a.top(), std::min(t.at.y(), a.bottom() + 1 - size.height())));
    const QRect r(t.at, size);
    // The owner counts most; the other windows on show next.
    int64_t hidden = 4 * int64_t(Overlap(r, o));
    for (const QWidget* other : QApplication::topLevelWidgets())
      if (other != w && other != owner && other->isVisible() && !other->isMinimized() &&
          other->windowType() != Qt::ToolTip && other->windowType() != Qt::Popup)
        hidden += Overlap(r, other->frameGeometry());
    if (!best || hidden < least) {
      best = &t;
      least = hidden;
    }
  }
  if (best->width != s.width() || best->height != s.height())
    w->resize(best->width - frame, best->height - frameHeight);
  return best->at;
}

// Dialogs designed to open in the middle of the screen.
bool CentredOnScreen(const QWidget* w) {
  for (const char* name : {"Dlg2P3", "DlgMostraAncora", "Dlg1PPx"})
    if (w->objectName() == QLatin1String(name)) return true;
  return false;
}

// Dialogs about the grid the editor shows: the options of the fixed and of
// the free grid, whose areas and start grid are the editor's, the two step
// dialogs of schema 1, whose grid and companion grids it shows, the other
// step dialogs of programs 4 and 2, program 2's layout options for the
// grid's page, the one-definition search, whose slot is a word of the
// grid, schema 2's dialog, whose piazza the editor shows, program 2's
// "Cerca Parole in Archivio" (the pattern and the word's start cell, both
// taken from the grid), and "Nuovo Schema", which asks about the grid it
// replaces. They open beside the editor so that the grid stays in view.
bool BesideEditor(const QWidget* w) {
  for (const char* name :
       {"Dlg1P1", "Dlg1P3", "Dlg5P4", "Dlg6P4", "Dlg4P4", "Dlg1P2", "Dlg7P4", "Dlg1P4", "Dlg2P2", "Dlg4P2", "DlgNewSch"})
    if (w->objectName() == QLatin1String(name)) return true;
  return false;
}

// Right of the editor, at its top, where there is room; else at the screen's
// right edge, over as little of the grid as the screen allows.
QPoint BesideTheEditor(const QWidget* w, const QWidget* editor) {
  const QRect a = Available(w);
  const QRect e = editor->frameGeometry();
  const int width = OuterSize(w).width();
  const int x = e.right() + 1 + width <= a.right() + 1 ? e.right() + 1 : a.right() + 1 - width;
  return {x, e.top()};
}

// A dialog beside the editor keeps the data windows there in view (the word
// list that a step asks about): it goes right of those it would cover, where
// the screen has room.
QPoint BesideTheEditorAndItsData(const QWidget* w, const QWidget* editor) {
  QPoint p = BesideTheEditor(w, editor);
  const QRect a = Available(w);
  const QSize s = OuterSize(w);
  int right = p.x();
  for (QWidget* o : QApplication::topLevelWidgets())
    if (o != w && o->isVisible() && !o->isMinimized() && IsDataWindow(o) &&
        o->frameGeometry().intersects(QRect(p, s)))
      right = std::max(right, o->frameGeometry().right() + 1);
  if (right + s.width() <= a.right() + 1) p.setX(right);
  return p;
}

QPoint Position(QWidget* w) {
  const QRect a = Available(w);
  if (CentredOnScreen(w)) return CentredOver(w, a);
  if (BesideEditor(w))
    if (const QWidget* editor = Shown("FrmSch"); editor && !editor->isMinimized())
      return BesideTheEditorAndItsData(w, editor);
  if (qobject_cast<QDialog*>(w)) {
    QWidget* owner = OwnerOf(w);
    // A message box asked from a window other than a dialog does not cover
    // the grid it speaks about: beside the editor where there is room, else
    // over the main bar.
    if (qobject_cast<QMessageBox*>(w) && !qobject_cast<QDialog*>(owner)) {
      if (const QWidget* editor = Shown("FrmSch")) {
        const QRect e = editor->frameGeometry();
        if (e.right() + 1 + OuterSize(w).width() <= a.right() + 1)
          return {e.right() + 1, e.center().y() - OuterSize(w).height() / 2};
      }
      if (QWidget* bar = MainBar()) owner = bar;
    }
    return CentredOver(w, owner && owner->isVisible() ? owner->frameGeometry() : a);
  }
  if (IsMainBar(w)) return a.topLeft();
  if (const QWidget* dialog = OwningDialog(w)) return WhereItHidesLeast(w, dialog);
  if (const QWidget* owner = OpenedFor(w)) return WhereItHidesLeast(w, owner);
  if (w->objectName() == QLatin1String("Frm1PPx")) return CentredOver(w, a);
  const QWidget* bar = MainBar();
  const int top = bar ? BottomOf(bar) : a.top();
  if (IsEditor(w)) return {a.left(), top};
  // A data window: right of the editor where it fits, else at the right edge;
  // further ones cascade down and to the right, never back over the editor.
  const int width = OuterSize(w).width();
  const QWidget* editor = Shown("FrmSch");
  const int left = editor ? BesideTheEditor(w, editor).x() : a.right() + 1 - width;
  if (!w->property(kSlot).isValid()) w->setProperty(kSlot, FreeSlot(w));
  const int slot = w->property(kSlot).toInt();
  const int x = std::max(left, std::min(left + slot * kCascade, a.right() + 1 - width));
  return {x, top + slot * kCascade};
}

// The editor grew or came up: the data windows and dialogs the filter put
// beside it that it now covers move beside it again.
void FollowEditor(const QWidget* editor) {
  if (!editor->isVisible() || editor->isMinimized()) return;
  const QRect e = editor->frameGeometry();
  for (QWidget* o : QApplication::topLevelWidgets())
    if (o->isVisible() && (IsDataWindow(o) || BesideEditor(o)) && AtPlacedPosition(o) &&
        o->frameGeometry().intersects(e))
      PlaceWindow(o);
}

// The main bar and the editor placed at start, before the window manager
// framed them, stand where a guess at the frames put them (the editor lower
// than under the bar): once framed, and where they were put, they take their
// place again, so that the editor is not moved by the next show of a job.
void SettleOnceFramed(QWidget* w) {
  if (!w->property(kPlacedUnframed).toBool()) return;
  if (w->frameGeometry().height() <= w->height() || !w->isVisible()) return;
  w->setProperty(kPlacedUnframed, false);
  if (!AtPlacedPosition(w)) return;
  PlaceWindow(w);
  // The editor follows a main bar that moved up to its framed place.
  if (IsMainBar(w))
    if (QWidget* editor = Shown("FrmSch"))
      if (!editor->property(kPlacedUnframed).toBool() && AtPlacedPosition(editor)) PlaceWindow(editor);
}

// A window placed before the window manager framed it had no side borders
// counted: at the screen's edge its frame then stands a pixel or two past
// it. Once framed, where it was put, it is placed again with its frame.
void KeepInsideOnceFramed(QWidget* w) {
  if (!w->isVisible() || w->isMinimized() || w->frameGeometry().height() <= w->height()) return;
  const QRect a = Available(w), f = w->frameGeometry();
  // One larger than the screen cannot fit anywhere: it stays.
  if (!AtPlacedPosition(w) || a.contains(f) || f.width() > a.width() || f.height() > a.height()) return;
  PlaceWindow(w);
}

// A window narrower than its title, beside the window manager's icon and
// buttons, would show the title cut in the middle ("Dlg5P4-Crea Arc...r
// Schema 1 [1/7]"): it opens wide enough for it, where its limits let it.
void FitTitle(QWidget* w) {
  if (qobject_cast<QMessageBox*>(w) || w->windowTitle().isEmpty() ||
      w->windowFlags().testFlag(Qt::FramelessWindowHint))
    return;
  const int width = std::min(CaptionWidth(w), w->maximumWidth());
  if (width > w->width()) w->resize(width, w->height());
}

class Placement : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type type = e->type();
    if (type == QEvent::Expose && o->isWindowType()) {
      // The window manager has mapped the window: its frame is known now.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == o) {
          SettleOnceFramed(w);
          KeepInsideOnceFramed(w);
        }
      return false;
    }
    if (type == QEvent::Move && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
      // The window manager reports the frame after the window shows.
      KeepInsideOnceFramed(static_cast<QWidget*>(o));
      return false;
    }
    if ((type != QEvent::Show && type != QEvent::Resize) || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
        w->windowType() == Qt::SplashScreen)
      return false;
    if (type == QEvent::Resize) {
      if (IsEditor(w)) FollowEditor(w);
      return false;
    }
    // A window its own code or the user placed keeps that place; any other
    // is placed at every show, where things stand then.
    const bool dialog = qobject_cast<QDialog*>(w) != nullptr;
    FitTitle(w);
    w->setProperty(kSlot, QVariant());
    if (!w->testAttribute(Qt::WA_Moved) || AtPlacedPosition(w)) {
      // A message box takes its size in its own show handler, after this
      // filter: its layout's size stands in, and a size that still changes
      // is placed again once the box is up.
      if (qobject_cast<QMessageBox*>(w)) w->adjustSize();
      PlaceWindow(w);
      const QSize used = w->size();
      QTimer::singleShot(0, w, [w, used] {
        if (w->isVisible() && w->size() != used) PlaceWindow(w);
      });
    }
    if (IsEditor(w)) FollowEditor(w);
    if (!dialog) w->raise();
    return false;
  }
};

}  // namespace

void PlaceWindow(QWidget* w) {
  QPoint p = KeptInside(Position(w), w);
  // Before the window manager has framed the window, its place is that of
  // its inside: leave room for the title bar, so that it covers nothing above.
  const bool unframed = w->frameGeometry().height() <= w->height();
  if (unframed) p.ry() += kTitleAllowance;
  if (IsMainBar(w) || IsEditor(w)) w->setProperty(kPlacedUnframed, unframed);
  // A move to where the widget already thinks it is changes nothing, and the
  // window manager would place the window itself: the native window is told
  // its place in any case.
  const bool unchanged = w->pos() == p;
  w->move(p);
  if (unchanged)
    if (QWindow* native = w->windowHandle()) native->setFramePosition(p);
  w->setProperty(kPlacedAt, p);
}

void SetOpenedFor(QWidget* w, QWidget* owner) {
  w->setProperty(kOpenedFor, QVariant::fromValue(static_cast<QObject*>(owner)));
}

bool ResizeUnderMainBar(QWidget* w, QSize size, int reserveBelow) {
  const QRect a = Available(w);
  const QWidget* bar = MainBar();
  const int top = bar && bar != w ? BottomOf(bar) : a.top();
  // The frame, or room for one the window manager has not reported yet.
  const QSize frame = OuterSize(w) - w->size();
  const int roomWidth = a.width() - frame.width();
  const int roomHeight = a.bottom() + 1 - top - frame.height() - reserveBelow;
  QSize fitted = size;
  if (roomWidth > 0 && roomHeight > 0 && (size.width() > roomWidth || size.height() > roomHeight)) {
    const double f = std::min(double(roomWidth) / size.width(), double(roomHeight) / size.height());
    fitted = QSize(int(size.width() * f), int(size.height() * f)).expandedTo(w->minimumSize());
  }
  w->resize(fitted);
  if (w->isVisible() && !w->isMinimized()) {
    QRect outer(w->frameGeometry().topLeft(), OuterSize(w) + QSize(0, reserveBelow));
    // Across, the inside counts: a window placed before the window manager
    // framed it has its frame's side border a pixel beyond the screen's edge,
    // which is no reason to move it from where the user sees it.
    outer.setLeft(w->geometry().left());
    outer.setRight(w->geometry().right());
    if ((bar && bar != w && outer.intersects(bar->frameGeometry())) || !a.contains(outer)) PlaceWindow(w);
  }
  return fitted != size;
}

QObject* InstallWindowPlacement() {
  auto* app = QCoreApplication::instance();
  if (!app) return nullptr;
  auto* filter = new Placement(app);
  app->installEventFilter(filter);
  return filter;
}

}  // namespace px
