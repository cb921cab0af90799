#include "grid/activity_log.h"

#include <QDateTime>
#include <cerrno>
#include <cstdio>

#include "grid/file_errors.h"
#include "grid/folders.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/process.h"

namespace px {

void AppendActivityLog(const std::string& text) {
  std::string path = ResolveVirtualStorePath(FD().ProgramFolder + kActivityLogFile);
  std::string line =
      QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy - hh.mm.ss")).toStdString() +
      " - " + Utf8ToCp1252(text) + "\r\n";
  // Appended one line at a time: a long log is never read back whole.
  FILE* f = std::fopen(FindFileAnyCase(path).c_str(), "a+b");
  if (!f) {
    ShowFileError(path, IoErrorText(errno), 0, 0);
    return;
  }
  // A last line left without its line end gets one, so that lines never join.
  if (std::fseek(f, -1, SEEK_END) == 0 && std::fgetc(f) != '\n') line = "\r\n" + line;
  std::fseek(f, 0, SEEK_END);  // a read and a write need a seek between them
  bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  if (std::fclose(f) != 0) ok = false;
  if (!ok) ShowFileError(path, IoErrorText(errno), 0, 0);
}

}  // namespace px
