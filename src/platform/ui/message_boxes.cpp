#include "platform/ui/message_boxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>

#include "platform/messages.h"
#include "platform/ui/caption_width.h"

namespace px {
namespace {

QString ForDisplay(const std::string& text) {
  QString s = QString::fromUtf8(text);
  s.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  s.remove(QChar('\r'));
  return s;
}

// The width the box needs beside its icon for its widest line that names a
// path (a line would break at one of its "/"), and for its widest word, no
// more than the box may take without breaking words anywhere (Qt's own
// limit). Other text still wraps at its blanks.
int WidestPathLineRoom(const QMessageBox& box) {
  const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return 0;
  const QFontMetrics fm(label->font());
  int widest = 0;
  for (const QString& line : label->text().split('\n')) {
    if (line.contains('/')) widest = std::max(widest, fm.horizontalAdvance(line));
    for (const QString& word : line.split(' ', Qt::SkipEmptyParts))
      widest = std::max(widest, fm.horizontalAdvance(word));
  }
  const int icon = box.iconPixmap().isNull() ? 0 : box.iconPixmap().width() / box.iconPixmap().devicePixelRatio();
  const QSize screen = box.screen() ? box.screen()->availableGeometry().size() : QSize(1024, 768);
  const int limit = screen.width() <= 1024 ? screen.width() : std::min(screen.width() - 480, 1000);
  return std::min(widest + icon + 48, limit);
}

int ShowBox(const MessageRecord& rec) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QString::fromUtf8(rec.title));
  box.setText(ForDisplay(rec.text));
  switch (rec.kind) {
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgKind::Question: box.setIcon(QMessageBox::Question); break;
    case MsgKind::Notice: box.setIcon(QMessageBox::Information); break;
    case MsgKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
  }
  switch (rec.buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  // A short text leaves the box narrower than its title: the box keeps room
  // for the whole title; and for a line that names a path, so that the path
  // is not broken at one of its "/", as far as the screen lets the box grow.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(std::max(CaptionWidth(&box), WidestPathLineRoom(box)), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  switch (box.exec()) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Ok: return mrOk;
    default: return rec.buttons == MsgButtons::Ok ? mrOk : mrCancel;
  }
}

void RestoreWindows() {
  // A minimised program has no active window: restore every shown top-level
  // window that is minimised, then bring the active one forward.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isMinimized()) w->showNormal();
  if (QWidget* w = QApplication::activeWindow()) w->raise();
}

}  // namespace

void InstallMessageBoxes() {
  SetMessagePresenter({&ShowBox, [] { QApplication::beep(); }, &RestoreWindows});
}

}  // namespace px
