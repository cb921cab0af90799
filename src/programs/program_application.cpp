/*
 * Sets Italian locale, translation, message boxes and window placement before any window exists.
 * Exceptions thrown inside event handling are caught in notify, shown by kind, and the event is
 * reported as not handled.
 */
#include "programs/program_application.h"

#include "grid/job_errors.h"
#include "grid/user_messages.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_italian.h"
#include "platform/ui/window_placement.h"

namespace px {

namespace {
// Runs inside the base-class argument, so the locale is prepared before QApplication is
// constructed; the same argc reference is passed on.
int& ItalianBeforeStart(int& argc) {
  PrepareItalianQtLocale();
  return argc;
}
}  // namespace

// The programs speak Italian: Qt's own buttons, file dialogs, sizes and
// dates too.
ProgramApplication::ProgramApplication(int& argc, char** argv)
    : QApplication(ItalianBeforeStart(argc), argv) {
  InstallItalianQtTranslation(*this);
  InstallMessageBoxes();
  InstallWindowPlacement();
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
  try {
    // The specific handlers precede std::exception; any of them derived from it would otherwise
    // land in the generic box.
    return QApplication::notify(receiver, event);
  } catch (const SilentAbort&) {
  } catch (const JobError& e) {
    ShowJobError(e);
  } catch (const EInOutError& e) {
    ShowFileError(e.path, e.text, 0, 0);
  } catch (const std::exception& e) {
    Beep();
    ShowErrorBox(e.what());
  }
  return false;
}

}  // namespace px
