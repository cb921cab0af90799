/*
 * Starts programs beside the running executable and reports a failed start in Italian, with the
 * path it looked for; StartLauncher starts the launcher, then asks the Qt application to exit.
 */
#include "platform/start_launcher.h"

#include <QCoreApplication>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/process.h"

namespace px {

int StartProgramReporting(const std::string& fileName, const std::vector<std::string>& args) {
  const int r = StartProgramBeside(fileName, args);
  // The program's own language, with the file or folder it looked for.
  const std::string folder = FolderOf(ExecutablePath());
  // Only these three results show a message; any other result, success included, is returned
  // unchanged.
  if (r == kStartFileNotFound) ShowPlainMessage("Impossibile trovare il file specificato:\n\r" + folder + fileName);
  else if (r == kStartPathNotFound) ShowPlainMessage("Impossibile trovare il percorso specificato:\n\r" + folder);
  else if (r == kStartBadFormat) ShowPlainMessage("Il file non è un programma valido:\n\r" + folder + fileName);
  return r;
}

void StartLauncher() {
  StartProgramReporting("Parolix");
  // Exit is asked only of an existing application that is not already closing down.
  if (auto* app = QCoreApplication::instance(); app && !QCoreApplication::closingDown())
    QCoreApplication::exit(0);
}

}  // namespace px
