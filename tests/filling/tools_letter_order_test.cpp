// The command-line tools that read the archives' letter order check
// "PxOrdLetIt.Dat" as the programs do: a file that is no order of the 26
// letters is refused by its path, in Italian, with the bad-input status.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace pxtest {
namespace {

struct ToolRun {
  int status;
  std::string output;
};

ToolRun RunTool(const std::string& tool, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QString(PX_BUILD_DIR) + "/tools/" + QString::fromStdString(tool), args);
  if (!p.waitForStarted(5000) || !p.waitForFinished(120000)) return {-1, "did not run"};
  return {p.exitCode(), p.readAll().toStdString()};
}

TEST(ToolsLetterOrder, ABadOrderFileIsRefusedByBothTools) {
  TempDir dir;
  // A data root whose base archives are the test data's, but for the order file.
  const std::string d1 = dir.path + "Dati/N/D1/";
  std::filesystem::create_directories(d1);
  for (const auto& e : std::filesystem::directory_iterator(TestDataRoot() + "Dati/N/D1/"))
    if (e.path().filename() != "PxOrdLetIt.Dat") std::filesystem::create_symlink(e.path(), d1 + e.path().filename().string());
  std::filesystem::create_directories(dir.path + "Schemi");
  std::filesystem::copy_file(std::string(PX_SAMPLES_DIR) + "/PxSche9x9.Esm", dir.path + "Schemi/PxSche00.pxs");
  const QString grid = QString::fromStdString(dir.path + "Schemi/PxSche00.pxs");
  const QString root = QString::fromStdString(dir.path);
  const std::string order = d1 + "PxOrdLetIt.Dat";

  const struct {
    const char* what;
    std::string bytes;  // none: the file is missing
    bool present;
    std::string message;
  } cases[] = {
      {"random bytes", std::string("\x93\x07Zq\xff\x00\x41\x41rtyuiopasdfghjklzxcvbnm\x10", 30), true,
       "File non valido: " + order},
      {"a letter twice", "ABCDEFGHIJKLMNOPQRSTUVWXYY", true, "File non valido: " + order},
      {"short", "ABCDE", true, "File non valido: " + order},
      {"empty", "", true, "File vuoto: " + order},
      {"missing", "", false, "File non trovato: " + order},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(order);
    if (c.present) WriteFile(order, c.bytes);
    for (const auto& [tool, args] : {std::pair{std::string("pxfill"), QStringList{grid, root, "--time-limit", "20"}},
                                     std::pair{std::string("pxfill"), QStringList{grid, root, "--free", "--attempts", "1"}},
                                     std::pair{std::string("pxgridjob"), QStringList{grid, root}}}) {
      SCOPED_TRACE(tool + " " + args.join(' ').toStdString());
      const ToolRun r = RunTool(tool, args);
      EXPECT_EQ(r.status, 2) << r.output;
      EXPECT_NE(r.output.find(tool + ": "), std::string::npos) << r.output;
      EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
      EXPECT_EQ(r.output.find("Read beyond"), std::string::npos) << r.output;
    }
  }
  // The letters A..Z in another order are an order: both tools go on.
  WriteFile(order, "ZYXWVUTSRQPONMLKJIHGFEDCBA");
  for (const auto& [tool, args] : {std::pair{std::string("pxfill"), QStringList{grid, root, "--time-limit", "20"}},
                                   std::pair{std::string("pxgridjob"), QStringList{grid, root}}}) {
    const ToolRun r = RunTool(tool, args);
    EXPECT_NE(r.status, 2) << tool << "\n" << r.output;
    EXPECT_EQ(r.output.find("PxOrdLetIt"), std::string::npos) << tool << "\n" << r.output;
  }
}

}  // namespace
}  // namespace pxtest
