#include "platform/ui/message_boxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QWidget>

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
  // for the whole title.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(CaptionWidth(&box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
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
