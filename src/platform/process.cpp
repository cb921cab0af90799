/*
 * Finds the running executable, starts a program that lies beside it, and opens URLs, each with a
 * test hook that replaces the real action. StartProgramBeside takes the folder of ExecutablePath,
 * finds the file under any case through FindFileAnyCase, checks it, and then calls either the test
 * starter or QProcess::startDetached.
 */
#include "platform/process.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/files.h"

namespace px {
namespace {
std::string g_exeOverride;
ProgramStarter g_starter;
}  // namespace

std::string ExecutablePath() {
  if (!g_exeOverride.empty()) return g_exeOverride;
  if (QCoreApplication::instance())
    return QCoreApplication::applicationFilePath().toStdString();
  // Without a Qt application, the /proc/self/exe link is resolved instead.
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
}

void SetExecutablePathForTests(const std::string& path) { g_exeOverride = path; }

void SetProgramStarterForTests(ProgramStarter starter) { g_starter = std::move(starter); }

int StartProgramBeside(const std::string& fileName, const std::vector<std::string>& args) {
  QFileInfo exe(QString::fromStdString(ExecutablePath()));
  QString dir = exe.absolutePath();
  // The order of the checks decides the result: a missing folder gives 3, a missing file gives 2,
  // and a failed start or non-executable file gives 11.
  if (!QFileInfo(dir).isDir()) return kStartPathNotFound;
  std::string full = FindFileAnyCase(dir.toStdString() + "/" + fileName);
  QFileInfo target(QString::fromStdString(full));
  if (!target.exists() || !target.isFile()) return kStartFileNotFound;
  // The test starter replaces both the executable check and the real start, and it does not
  // receive the arguments.
  if (g_starter) return g_starter(full) ? kStartOk : kStartBadFormat;
  if (!target.isExecutable()) return kStartBadFormat;
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  // The program starts detached, with the executable's folder as its working directory.
  return QProcess::startDetached(target.absoluteFilePath(), list, dir) ? kStartOk : kStartBadFormat;
}

namespace {
std::function<bool(const std::string&)>& UrlOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}
}  // namespace

void SetUrlOpenerForTests(std::function<bool(const std::string& url)> opener) {
  UrlOpener() = std::move(opener);
}

bool OpenUrl(const std::string& url) {
  // A test opener, when set, is used instead of the desktop's handler.
  if (UrlOpener()) return UrlOpener()(url);
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace px
