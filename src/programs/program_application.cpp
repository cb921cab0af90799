#include "programs/program_application.h"

#include "grid/job_errors.h"
#include "grid/user_messages.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"
#include "platform/ui/message_boxes.h"

namespace px {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {
  InstallMessageBoxes();
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
  try {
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
