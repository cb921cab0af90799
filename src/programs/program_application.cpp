#include "programs/program_application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "grid/job_errors.h"
#include "grid/user_messages.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/window_placement.h"

namespace px {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The programs speak Italian: Qt's own buttons and file dialogs too, where
  // its Italian translation is installed (else they stay in English).
  auto* qtTexts = new QTranslator(this);
  if (qtTexts->load(QLocale(QLocale::Italian, QLocale::Italy), "qtbase", "_",
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(qtTexts);
  InstallMessageBoxes();
  InstallWindowPlacement();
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
