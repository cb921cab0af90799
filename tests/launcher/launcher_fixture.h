#pragma once
// A small installed tree in a temporary folder (EXE/ with the suite's
// settings, Sound/ with the two sounds, a data root) and the launcher's
// windows over it. URLs handed to the desktop are recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "grid/folders.h"
#include "launcher/launcher_sound_files.h"
#include "launcher/ui/launcher_window.h"
#include "platform/process.h"
#include "test_support.h"

namespace pxtest {

class LauncherTree : public ::testing::Test {
 protected:
  void SetUp() override {
    px::ResetFolders();
    std::filesystem::create_directories(dir.path + "EXE");
    std::filesystem::create_directories(dir.path + "Sound");
    std::filesystem::create_directories(dir.path + "Dati/C/DS");
    WriteFile(dir.path + "Sound/FLAT_1.wav", px::ClickWave());
    WriteFile(dir.path + "Sound/SIDE_press.wav", px::HoverWave());
    WriteIni(0);
    px::SetExecutablePathForTests(dir.path + "EXE/Parolix");
    px::SetUrlOpenerForTests([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    launcher.reset();
    px::SetUrlOpenerForTests(nullptr);
    px::SetProgramStarterForTests(nullptr);
  }
  void WriteIni(int port, const std::string& password = {}, const std::string& extra = {}) {
    WriteFile(dir.path + "EXE/PAROLIX.Ini",
              "InstallDirDati=" + dir.path + "\r\nEMailPx=supporto@parolix.example\r\n"
              "SMTPPx=127.0.0.1\r\nSitoWebPx=http://www.parolix.example/\r\n"
              "PortaSMTPPx=" + std::to_string(port) + "\r\nPasswordEMailPx=" + password +
                  "\r\nProductCode={PX-2018}\r\n" + extra);
  }
  px::TFrm1PPx& Start(const std::string& firstArg = {}) {
    launcher = std::make_unique<px::TFrm1PPx>();
    launcher->onQuit = [this] { ended = true; };
    launcher->show();
    launcher->activateWindow();
    launcher->FormShow(firstArg);
    QApplication::processEvents();
    return *launcher;
  }
  std::string Log() const { return ReadFile(dir.path + "PxLogFile.txt"); }
  // The texts of the boxes shown, but for the sound report.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes.boxes)
      if (b.text.rfind("ErrorCode: ", 0) != 0) out.push_back(b.text);
    return out;
  }

  TempDir dir;
  MessageRecorder boxes;
  std::vector<std::string> urls;
  std::unique_ptr<px::TFrm1PPx> launcher;
  bool ended = false;  // the launcher asked to end
};

}  // namespace pxtest
