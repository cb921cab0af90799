#include "platform/start_launcher.h"

#include <QCoreApplication>

#include "platform/messages.h"
#include "platform/process.h"

namespace px {

int StartProgramReporting(const std::string& fileName, const std::vector<std::string>& args) {
  const int r = StartProgramBeside(fileName, args);
  if (r == kStartFileNotFound) ShowPlainMessage("The specified file was not found.");
  else if (r == kStartPathNotFound) ShowPlainMessage("The specified path was not found.");
  else if (r == kStartBadFormat)
    ShowPlainMessage("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
  return r;
}

void StartLauncher() {
  StartProgramReporting("Parolix");
  if (auto* app = QCoreApplication::instance(); app && !QCoreApplication::closingDown())
    QCoreApplication::exit(0);
}

}  // namespace px
