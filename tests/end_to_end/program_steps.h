#pragma once
// What the end-to-end tests share: each program's step is a test of this
// executable, run by the parent test in a process of its own on the parent's
// installed tree, and starting as the program itself starts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <QRadioButton>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "filling/ui/fixed_grid_options_dialog.h"
#include "filling/ui/main_window.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "platform/process.h"

namespace pxtest {

// Starts a program's step as the program itself would start: its executable
// path in EXE/, its folders, its state.
inline void StartAs(const std::string& tree, const char* exe) {
  px::ResetGridState();
  px::ResetFolders();
  px::SetExecutablePathForTests(tree + "EXE/" + exe);
  px::InitDataPaths();
}

// Runs the test named test (a step) in a process of its own, vars added to
// its environment and its temporary files in the tree's tmp/; fails, with the
// process's output, unless the step ran and passed.
inline void RunStepProcess(const std::string& tree, const std::string& test,
                           const std::vector<std::pair<std::string, std::string>>& vars) {
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : vars) env.insert(QString::fromStdString(name), QString::fromStdString(value));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TMPDIR", QString::fromStdString(tree + "tmp"));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  std::filesystem::create_directories(tree + "tmp");
  p.start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=" + test)});
  ASSERT_TRUE(p.waitForStarted(10000));
  const bool ended = p.waitForFinished(240000);
  if (!ended) p.kill();
  const std::string output = p.readAll().toStdString();
  ASSERT_TRUE(ended) << test << " did not end\n" << output;
  ASSERT_EQ(p.exitCode(), 0) << output;
  ASSERT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// Program 1 fills the tree's Schemi/PxSche00.pxs as a maker does: "Apri",
// then the fixed grid's run with "-3-" chosen in its options dialog, one
// grid. maxPlacements bounds the search.
inline void FillGridInProgram1(px::TFrm1P1& m, const std::string& tree, uint64_t maxPlacements) {
  m.chooseFile = [tree](px::FileDialogSettings&, bool) { return tree + "Schemi/PxSche00.pxs"; };
  m.runDialog = [](QDialog& d) {
    if (d.objectName() == "Dlg1P1") static_cast<px::TDlg1P1&>(d).RBTE3->click();
    return true;
  };
  m.MaxPlacementsForTests = maxPlacements;
  m.show();
  m.FormShow();
  m.MIApriClick();
  m.MIElabSchemaFissoClick();
}

}  // namespace pxtest
