/*
 * Tests how StartProgramBeside starts a program from the same folder as the running executable.
 * The fixture points the executable path into a temporary folder and installs a starter that only
 * records each full path, so nothing really runs; TearDown clears both hooks. The cases cover a
 * name matched under another case, a missing file or folder, and a non-executable file refused by
 * the real starter.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/process.h"
#include "test_support.h"

using namespace px;
using pxtest::TempDir;
using pxtest::WriteFile;

namespace {

struct StartBeside : ::testing::Test {
  void SetUp() override {
    std::filesystem::create_directories(tmp.path + "Px/EXE");
    SetExecutablePathForTests(tmp.path + "Px/EXE/Parolix1");
    // The starter returns true for every path, so any program that is found reports kStartOk.
    SetProgramStarterForTests([this](const std::string& p) {
      started.push_back(p);
      return true;
    });
  }
  void TearDown() override {
    SetExecutablePathForTests("");
    SetProgramStarterForTests(nullptr);
  }
  TempDir tmp;
  std::vector<std::string> started;
};

TEST_F(StartBeside, AProgramBesideTheRunningOneIsStartedByItsFullPath) {
  WriteFile(tmp.path + "Px/EXE/Parolix4", "");
  WriteFile(tmp.path + "Px/EXE/parolix2", "");
  EXPECT_EQ(StartProgramBeside("Parolix4"), kStartOk);
  EXPECT_EQ(StartProgramBeside("Parolix2"), kStartOk);  // found under another case
  EXPECT_EQ(started, (std::vector<std::string>{tmp.path + "Px/EXE/Parolix4", tmp.path + "Px/EXE/parolix2"}));
}

TEST_F(StartBeside, AMissingProgramOrFolderIsReportedAndNothingStarts) {
  EXPECT_EQ(StartProgramBeside("Parolix"), kStartFileNotFound);
  // A folder that does not exist turns the result from file-not-found into path-not-found.
  SetExecutablePathForTests(tmp.path + "Manca/EXE/Parolix1");
  EXPECT_EQ(StartProgramBeside("Parolix"), kStartPathNotFound);
  EXPECT_TRUE(started.empty());
}

TEST_F(StartBeside, WithoutATestStarterANonExecutableFileIsRefused) {
  SetProgramStarterForTests(nullptr);
  WriteFile(tmp.path + "Px/EXE/Parolix", "not a program");
  EXPECT_EQ(StartProgramBeside("Parolix"), kStartBadFormat);
}

}  // namespace
