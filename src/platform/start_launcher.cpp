#include "platform/start_launcher.h"

#include <QCoreApplication>

#include "platform/messages.h"
#include "platform/process.h"

namespace px {

void StartLauncher() {
  int r = StartProgramBeside("Parolix");
  if (r == kStartFileNotFound) ShowPlainMessage("The specified file was not found.");
  else if (r == kStartPathNotFound) ShowPlainMessage("The specified path was not found.");
  else if (r == kStartBadFormat)
    ShowPlainMessage("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
  if (auto* app = QCoreApplication::instance(); app && !QCoreApplication::closingDown())
    QCoreApplication::exit(0);
}

}  // namespace px
