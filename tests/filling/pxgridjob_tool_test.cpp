// pxgridjob, program 4's schema 1 as a command-line instrument: it builds
// the grid's own archives and writes no grid file beside the grid it is given.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace pxtest {
namespace {

namespace fs = std::filesystem;

TEST(PxgridjobTool, WritesNoGridFileBesideTheGridItIsGiven) {
  TempDir dir;
  // A data root whose base archives are the test data's.
  const std::string d1 = dir.path + "Dati/N/D1/";
  fs::create_directories(d1);
  for (const auto& e : fs::directory_iterator(TestDataRoot() + "Dati/N/D1/"))
    fs::create_symlink(e.path(), d1 + e.path().filename().string());
  // The user's start grid and another grid beside it, the one named.
  const std::string g = dir.path + "g/";
  fs::create_directories(g);
  fs::copy_file(std::string(PX_SAMPLES_DIR) + "/PxSche00.pxs", g + "PxSche00.pxs");
  fs::copy_file(std::string(PX_SAMPLES_DIR) + "/PxSche9x9.Esm", g + "mine.pxs");
  const std::string start = ReadFile(g + "PxSche00.pxs"), mine = ReadFile(g + "mine.pxs");

  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QString(PX_BUILD_DIR) + "/tools/pxgridjob",
          {QString::fromStdString(g + "mine.pxs"), QString::fromStdString(dir.path)});
  ASSERT_TRUE(p.waitForStarted(5000) && p.waitForFinished(120000));
  const std::string out = p.readAll().toStdString();
  EXPECT_EQ(p.exitCode(), 0) << out;

  EXPECT_EQ(ReadFile(g + "PxSche00.pxs"), start);
  EXPECT_EQ(ReadFile(g + "mine.pxs"), mine);
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(g)) ++files;
  EXPECT_EQ(files, 2) << "no PxSche09.pxs or other copy beside the grid";
  // The job did its work: the grid's own archives are there.
  EXPECT_TRUE(fs::exists(dir.path + "Dati/C/DS/FParV010.Dat")) << out;
}

}  // namespace
}  // namespace pxtest
