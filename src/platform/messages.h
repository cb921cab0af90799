#pragma once
// The one message layer: every box of the suite goes through here, after a
// beep where the programs beep. Tests install a responder that records each
// box and answers it, so no test blocks on a modal window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace px {

enum class MsgKind { Error, Question, Notice, Plain };
enum class MsgButtons { Ok, YesNo, YesNoCancel };

// Answers, with the values the programs compare against.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

struct MessageRecord {
  MsgKind kind;
  std::string title;  // UTF-8
  std::string text;   // UTF-8, lines separated by "\n\r" as the programs write them
  MsgButtons buttons;
};

using MessageResponder = std::function<int(const MessageRecord&)>;

// Installs a responder (an empty one restores the real boxes).
void SetMessageResponder(MessageResponder responder);
// Whether a responder answers the boxes (dialogs of our own then go through it too).
bool MessageResponderInstalled();

// Whether a widgets application runs (tests of engines may run without one).
bool WidgetsAvailable();

// How the boxes are shown and the beep sounded when no responder answers:
// the window library installs the real ones (platform/ui/message_boxes.h).
// Without them a box is written to stderr and answered with its default.
struct MessagePresenter {
  MessageResponder show;
  std::function<void()> beep;
  std::function<void()> restore;
};
void SetMessagePresenter(MessagePresenter presenter);

void Beep();
// Number of beeps since start (tests read it).
long BeepCount();

// Restores and raises the application's windows.
void RestoreApplication();

int ShowMessage(MsgKind kind, const std::string& title, const std::string& text,
                MsgButtons buttons);
// "Errore!!" with OK.
void ShowErrorBox(const std::string& text);
// "Informazione" with the given buttons; returns mrYes, mrNo or mrCancel.
int AskQuestion(const std::string& text, MsgButtons buttons = MsgButtons::YesNo);
// Custom message dialog with one OK button.
void ShowNotice(const std::string& text);
// Plain box without a title of ours (the platform's start errors).
void ShowPlainMessage(const std::string& text);

// printf-style formatting into std::string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A whole number with "." between its thousands ("396.899"), as the counters
// show it.
std::string Thousands(int64_t v);

}  // namespace px
