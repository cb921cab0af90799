/*
 * Sends every message box to one of three places: an installed responder, a presenter installed by
 * the window library, or stderr with a default answer, checked in that order. The responder and
 * presenter sit in function-local statics reached through accessors, and the beep count is a plain
 * global. The titled helpers all funnel into ShowMessage, and Thousands and Format build the
 * strings the boxes show.
 */
#include "platform/messages.h"

#include <QCoreApplication>
#include <cstdarg>
#include <cstdio>

namespace px {
namespace {
// A function-local static is constructed on first call, so a responder can be installed before or
// after other globals are initialised.
MessageResponder& Responder() {
  static MessageResponder r;
  return r;
}
long g_beeps = 0;

MessagePresenter& Presenter() {
  static MessagePresenter p;
  return p;
}
}  // namespace

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }

bool MessageResponderInstalled() { return bool(Responder()); }

bool WidgetsAvailable() {
  const QCoreApplication* app = QCoreApplication::instance();
  // A run with only a QCoreApplication, as in engine tests, reports false here, so boxes go to
  // stderr and no beep sounds.
  return app && app->inherits("QApplication");
}

void SetMessagePresenter(MessagePresenter presenter) { Presenter() = std::move(presenter); }

void Beep() {
  // The count rises even when nothing sounds, so tests without widgets still see every beep.
  ++g_beeps;
  if (WidgetsAvailable() && Presenter().beep) Presenter().beep();
}

long BeepCount() { return g_beeps; }

void RestoreApplication() {
  if (WidgetsAvailable() && Presenter().restore) Presenter().restore();
}

int ShowMessage(MsgKind kind, const std::string& title, const std::string& text,
                MsgButtons buttons) {
  MessageRecord rec{kind, title, text, buttons};
  // An installed responder takes precedence even when widgets and a presenter exist.
  if (Responder()) return Responder()(rec);
  if (!WidgetsAvailable() || !Presenter().show) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    // The default answer is mrOk for an OK-only box and mrCancel for YesNo and YesNoCancel.
    return buttons == MsgButtons::Ok ? mrOk : mrCancel;
  }
  return Presenter().show(rec);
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

std::string Thousands(int64_t v) {
  // Negating INT64_MIN directly would overflow, so the magnitude is built in unsigned form:
  // -1234567 gives 1234566 + 1 = 1234567.
  const std::string digits = std::to_string(v < 0 ? -(v + 1) + uint64_t(1) : uint64_t(v));
  std::string out = v < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A dot goes before each digit whose count of remaining digits is a multiple of three: for
    // "1234567", positions 1 and 4 give "1.234.567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

std::string Format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  // The measuring call consumes ap, so the second pass needs its own copy.
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  std::string out(n > 0 ? size_t(n) : 0, '\0');
  // The size n + 1 lets vsnprintf write all n characters plus its terminator into the string's
  // buffer. A format error (n < 0) leaves the result empty.
  if (n > 0) std::vsnprintf(out.data(), size_t(n) + 1, fmt, ap2);
  va_end(ap2);
  return out;
}

}  // namespace px
