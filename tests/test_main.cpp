// Test entry: a headless QApplication, message boxes answered by the
// responder, no pauses unless a test asks for them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_italian.h"
#include "test_support.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    std::string dir = "/tmp/px-runtime-" + std::to_string(getuid());
    mkdir(dir.c_str(), 0700);
    chmod(dir.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
  // The suite's work folder lives under the temporary folder: each test
  // process gets its own, so tests running side by side and a user's work in
  // progress do not overwrite each other's files.
  std::string tmp = "/tmp/px-tests-XXXXXX";
  const bool ownTmp = mkdtemp(tmp.data()) != nullptr;
  if (ownTmp) setenv("TMPDIR", tmp.c_str(), 1);
  // Qt's own texts in Italian, as the programs have them.
  px::PrepareItalianQtLocale();
  QApplication app(argc, argv);
  px::InstallMessageBoxes();
  ::testing::InitGoogleTest(&argc, argv);
  pxtest::InstallDefaults();
  const int result = RUN_ALL_TESTS();
  if (ownTmp) {
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
  }
  return result;
}
