/*
 * Gives each test a fresh install tree and the program's windows over it. SetUp resets the shared
 * grid state and folders, writes both settings files, copies every shipped grid, creates the data
 * folders and their control files, and points the executable path into the tree. Start builds the
 * windows and shows the main one, so main() is only usable after Start. TearDown destroys the
 * windows, then unhooks the program and restores TMPDIR.
 */
#pragma once
// Program 2 started over a small installed tree in a temporary folder: the
// settings, the shipped grids, the data folders and an empty definitions
// table; message boxes answered by the recorder.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "archive_query/ui/archive_folder_dialog.h"
#include "definitions/definitions_database.h"
#include "definitions/grid_definitions.h"
#include "definitions/ui/definitions_window.h"
#include "definitions/program2_state.h"
#include "definitions/ui/program2/main_window.h"
#include "definitions/ui/program2/program2_windows.h"
#include "archive_query/control_files.h"
#include "grid/db_connection.h"
#include "grid/database_check.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/ui/dialogs/about_box.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "program_hooks.h"
#include "test_support.h"

namespace pxtest {

namespace fs = std::filesystem;

class Program2 : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared first so that grid state and folders from an earlier test do not carry over.
    px::ResetGridState();
    px::ResetFolders();
    // The definitions in work live in the per-user temporary folder.
    oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(dir.path + "tmp"));
    fs::create_directories(dir.path + "tmp");
    data = dir.path + "data/";
    fs::create_directories(dir.path + "EXE");
    fs::create_directories(dir.path + "Schemi");
    WriteFile(dir.path + "EXE/PAROLIX.Ini", "InstallDirDati=" + data + "\r\n");
    WriteFile(dir.path + "EXE/PAROLIX2.Ini",
              "InitialDir=" + dir.path + "Schemi/\r\nInitialSch=PxSche00.pxs\r\n");
    for (const auto& e : fs::directory_iterator(Shipped("Schemi")))
      fs::copy_file(e.path(), dir.path + "Schemi/" + e.path().filename().string());
    for (const char* f : {"Dati/C/DS", "Dati/C/DW", "Dati/C/DI", "Dati/C/DB", "Dati/C/DD", "Dati/N/D1"})
      fs::create_directories(data + f);
    const std::string ds = data + "Dati/C/DS/";
    WriteFile(ds + "PxDirArc.Txt", "D1 - italiano\r\nDS - schema\r\n");
    std::array<px::Byte, 36> positions{};
    // Index 0 stays 0; lengths 1 and 2 give 1, lengths 3 to 24 give themselves, and longer ones
    // are capped at 24, so length 30 gives 24.
    for (int L = 1; L <= 35; ++L) positions[L] = px::Byte(L <= 2 ? 1 : std::min(L, 24));
    px::WritePosSortMaxFile(ds + "PxPosSortMax.Txt", positions);
    for (const std::string& f : {ds, data + "Dati/N/D1/"})
      WriteFile(f + "PxOrdLetIt.Dat", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The executable sits in EXE/, beside both settings files written above, and is set before
    // InitDataPaths runs.
    px::SetExecutablePathForTests(dir.path + "EXE/Parolix2");
    px::InitDataPaths();
    {
      px::DefinitionsDatabase db;  // an empty definitions table
      // A failure here returns from SetUp before HookProgram, so the program is never hooked.
      ASSERT_TRUE(db.Open("", true)) << db.LastError();
      db.Close();
    }
    // The help tests read the opened help addresses from urls.
    HookProgram(urls);
  }
  void TearDown() override {
    // The windows are destroyed while the hooks are still in place.
    windows.reset();
    UnhookProgram();
    qputenv("TMPDIR", oldTmp);
  }
  static std::string Shipped(const std::string& folder) { return SourceFolder("data/" + folder); }
  void Start() {
    windows = std::make_unique<px::Program2Windows>("");
    main().show();
    main().FormShow();
  }
  px::TFrm1P2& main() const { return windows->Main(); }
  static bool Enabled(const px::TFrm1P2& m, const char* name) {
    // Actions are looked up by object name before tool buttons; a name matching neither records a
    // failure and reads as off.
    if (auto* a = m.findChild<QAction*>(name)) return a->isEnabled();
    if (auto* b = m.findChild<QToolButton*>(name)) return b->isEnabled();
    ADD_FAILURE() << "no control " << name;
    return false;
  }

  TempDir dir;
  MessageRecorder boxes;
  QByteArray oldTmp;
  std::string data;
  std::vector<std::string> urls;
  std::unique_ptr<px::Program2Windows> windows;
};

}  // namespace pxtest
