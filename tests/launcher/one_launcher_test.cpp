// One launcher at a time, across two real processes of the built program.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "test_support.h"

namespace pxtest {
namespace {

TEST(OneLauncher, ALaterStartBringsTheFirstForwardAndEnds) {
  TempDir dir;
  // The built launcher in a small installed tree of its own.
  std::filesystem::create_directories(dir.path + "EXE");
  std::filesystem::create_directories(dir.path + "run");
  std::filesystem::permissions(dir.path + "run", std::filesystem::perms::owner_all);
  std::filesystem::copy_file(std::string(PX_BUILD_DIR) + "/src/programs/Parolix", dir.path + "EXE/Parolix");
  WriteFile(dir.path + "EXE/PAROLIX.Ini", "InstallDirDati=" + dir.path + "\r\nEMailPx=\r\nSMTPPx=\r\nSitoWebPx=\r\n");
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.path + "run"));
  const QString exe = QString::fromStdString(dir.path + "EXE/Parolix");
  auto start = [&](QProcess& p) {
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, {});
    return p.waitForStarted(5000);
  };
  auto stop = [](QProcess& p) {
    p.terminate();
    if (!p.waitForFinished(3000)) {
      p.kill();
      p.waitForFinished(3000);
    }
  };

  QProcess first;
  ASSERT_TRUE(start(first));
  // The first holds the lock once its window exists.
  const std::string lock = dir.path + "run/Frm1PPx.lock";
  for (int i = 0; i < 250 && !std::filesystem::exists(lock); ++i) first.waitForFinished(20);
  ASSERT_TRUE(std::filesystem::exists(lock)) << first.readAll().toStdString();
  first.waitForFinished(300);

  QProcess second;
  ASSERT_TRUE(start(second));
  EXPECT_TRUE(second.waitForFinished(5000)) << "a second launcher kept running";
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  // Once the first has ended, a start runs again.
  stop(first);
  QProcess third;
  ASSERT_TRUE(start(third));
  EXPECT_FALSE(third.waitForFinished(1500));
  stop(third);
}

}  // namespace
}  // namespace pxtest
