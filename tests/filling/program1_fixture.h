#pragma once
// Program 1 started in a small installed tree of a temporary folder: its
// settings files, a start grid in Schemi/ and a data root whose base
// archives hold a small word list. File dialogs and modal dialogs are
// answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "archive_query/default_archives.h"
#include "archive_query/archive_file.h"
#include "filling/program1_state.h"
#include "filling/ui/fixed_grid_options_dialog.h"
#include "filling/ui/main_window.h"
#include "filling/ui/program1_windows.h"
#include "grid/database_check.h"
#include "grid/db_connection.h"
#include "grid/folders.h"
#include "filling/fill_group_file.h"
#include "grid/grid_state.h"
#include "platform/process.h"
#include "program_hooks.h"
#include "test_support.h"

namespace pxtest {

// Whether a box whose text holds text was shown.
inline bool Shown(const MessageRecorder& r, const std::string& text) {
  for (const auto& b : r.boxes)
    if (b.text.find(text) != std::string::npos) return true;
  return false;
}

class Program1 : public ::testing::Test {
 protected:
  // A 3 x 3 grid whose only fills with the words below are a word square
  // read differently across and down.
  static constexpr const char* kWords[] = {"CAT", "ORE", "WET", "COW", "ARE", "TET",
                                           "CAR", "TEA", "ATE", "OAT", "ROW", "WAR"};

  void SetUp() override {
    px::ResetGridState();
    px::ResetFolders();
    px::ForgetCachedArchives();
    data = dir.path + "data/";
    namespace fs = std::filesystem;
    fs::create_directories(dir.path + "EXE");
    fs::create_directories(dir.path + "Schemi");
    WriteFile(dir.path + "EXE/PAROLIX.Ini", "InstallDirDati=" + data + "\r\n");
    WriteFile(dir.path + "EXE/PAROLIX1.Ini", "InitialDir=" + dir.path + "Schemi/\r\nInitialSch=PxSche00.pxs\r\n");
    WriteFile(dir.path + "EXE/PAROLIX2.Ini", "InitialDir=" + dir.path + "Schemi/\r\n");
    WriteFile(dir.path + "EXE/PAROLIX4.Ini", "InitialDir=" + dir.path + "Schemi/\r\n");
    WriteGrid("PxSche00.pxs", {"+++", "+++", "+++"});
    for (const char* f : {"Dati/C/DS", "Dati/C/DW", "Dati/C/DB", "Dati/N/D1"})
      fs::create_directories(data + f);
    px::BuildDefaultArchives(std::vector<std::string>(std::begin(kWords), std::end(kWords)),
                             {data + "Dati/N/D1/", data + "Dati/C/DS/", "", "D1"});
    px::SetExecutablePathForTests(dir.path + "EXE/Parolix1");
    px::InitDataPaths();
    MakeDefinitionsDatabase(data + "Dati/C/DB/PxDBDefPar.mdb");
    HookProgram(urls);
  }
  void TearDown() override {
    windows.reset();
    UnhookProgram();
    px::ForgetCachedArchives();
  }

  // A grid text file in Schemi/: "#" black, "+" to fill.
  void WriteGrid(const std::string& name, const std::vector<std::string>& rows) {
    std::string text;
    for (size_t r = 0; r < rows.size(); ++r) {
      for (char c : rows[r]) text += c == '#' ? char(127) : c;
      text += "|" + std::string(1, "123456789"[r]) + "\r\n";
    }
    text += std::string(rows[0].size() + 1, '|') + "0\r\n";
    WriteFile(dir.path + "Schemi/" + name, text);
  }

  // Writes a group file of two empty 3x3 grids into Schemi/ and returns its path.
  std::string WriteGroupOfTwoEmptyGrids(const std::string& name = "PxGrSchI.pxs") {
    px::TMatr2020 grid{};
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) grid[r][c] = '+';
    px::TVetB20 vori{};
    for (int r = 1; r <= 3; ++r) vori[r] = px::Byte(r);
    const px::TMatr2020 record = px::GroupRecordFromGrid(grid, 3, 3, vori);
    const std::string path = dir.path + "Schemi/" + name;
    WriteFile(path, px::GroupRecordBytes({record, record}));
    return path;
  }

  // Creates the windows and shows the main window, as the program's entry does.
  void Start() {
    windows = std::make_unique<px::Program1Windows>(startArgument, makeMain);
    main().chooseFile = [this](px::FileDialogSettings&, bool save) {
      chosen.push_back(save ? "save" : "open");
      return nextPath;
    };
    main().runDialog = [this](QDialog& d) {
      dialogs.push_back(d.objectName().toStdString());
      if (onDialog) onDialog(d);
      return acceptDialogs;
    };
    main().MaxPlacementsForTests = 200000;
    main().show();
    main().FormShow();
  }
  px::TFrm1P1& main() const { return windows->Main(); }

  // The options dialog answers "-1-" at the highest rate, and a minute
  // passes between two looks at the clock: no grid is held back by the
  // rate. `more` sets the dialog further.
  void ChooseManyFillings(std::function<void(px::TDlg1P1&)> more = nullptr) {
    main().FillClockForTests = [this] { return fillClock += 1.0 / 1440; };
    onDialog = [more](QDialog& d) {
      auto& o = static_cast<px::TDlg1P1&>(d);
      o.RBTE1->click();
      o.CBSchElabAlMin->setCurrentText("911");
      if (more) more(o);
    };
  }
  double fillClock = 0;

  TempDir dir;
  MessageRecorder boxes;
  std::string data;
  std::vector<std::string> urls;
  std::string nextPath;                // what the file dialog returns
  std::vector<std::string> chosen;     // file dialogs shown
  std::vector<std::string> dialogs;    // modal dialogs shown
  bool acceptDialogs = true;
  std::function<void(QDialog&)> onDialog;
  // The main window (tests give one whose engine entry they watch).
  std::function<std::unique_ptr<px::TFrm1P1>()> makeMain;
  std::string startArgument;  // the program's first argument
  std::unique_ptr<px::Program1Windows> windows;
};

}  // namespace pxtest
