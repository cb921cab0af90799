#include "platform/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <cstdarg>
#include <cstdio>

namespace px {
namespace {
MessageResponder& Responder() {
  static MessageResponder r;
  return r;
}
long g_beeps = 0;

QString ForDisplay(const std::string& text) {
  QString s = QString::fromUtf8(text);
  s.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  s.remove(QChar('\r'));
  return s;
}
}  // namespace

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }

bool MessageResponderInstalled() { return bool(Responder()); }

bool WidgetsAvailable() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void Beep() {
  ++g_beeps;
  if (WidgetsAvailable()) QApplication::beep();
}

long BeepCount() { return g_beeps; }

void RestoreApplication() {
  if (!WidgetsAvailable()) return;
  // A minimised program has no active window: restore every shown top-level
  // window that is minimised, then bring the active one forward.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isMinimized()) w->showNormal();
  if (QWidget* w = QApplication::activeWindow()) w->raise();
}

int ShowMessage(MsgKind kind, const std::string& title, const std::string& text,
                MsgButtons buttons) {
  MessageRecord rec{kind, title, text, buttons};
  if (Responder()) return Responder()(rec);
  if (!WidgetsAvailable()) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return buttons == MsgButtons::Ok ? mrOk : mrCancel;
  }
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QString::fromUtf8(title));
  box.setText(ForDisplay(text));
  switch (kind) {
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgKind::Question: box.setIcon(QMessageBox::Question); break;
    case MsgKind::Notice: box.setIcon(QMessageBox::Information); break;
    case MsgKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
  }
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Ok: return mrOk;
    default: return buttons == MsgButtons::Ok ? mrOk : mrCancel;
  }
}

void ShowErrorBox(const std::string& text) { ShowMessage(MsgKind::Error, "Errore!!", text, MsgButtons::Ok); }

int AskQuestion(const std::string& text, MsgButtons buttons) {
  return ShowMessage(MsgKind::Question, "Informazione", text, buttons);
}

void ShowNotice(const std::string& text) {
  ShowMessage(MsgKind::Notice, "Informazione", text, MsgButtons::Ok);
}

void ShowPlainMessage(const std::string& text) {
  ShowMessage(MsgKind::Plain, "Parolix", text, MsgButtons::Ok);
}

std::string Format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  std::string out(n > 0 ? size_t(n) : 0, '\0');
  if (n > 0) std::vsnprintf(out.data(), size_t(n) + 1, fmt, ap2);
  va_end(ap2);
  return out;
}

}  // namespace px
