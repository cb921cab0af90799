#include "programs/program_application.h"

#include "grid/user_messages.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const SilentAbort&) {
  } catch (const EInOutError& e) {
    ShowFileError(e.path, e.text, 0, 0);
  } catch (const std::exception& e) {
    Beep();
    ShowErrorBox(e.what());
  }
  return false;
}

}  // namespace px
