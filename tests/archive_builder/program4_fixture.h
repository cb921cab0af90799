#pragma once
// Program 4 started in a small installed tree of a temporary folder: its
// settings files, the shipped grids in Schemi/, a data root with the
// archive code list. The main window's engines are replaced by recorders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "archive_builder/program4_state.h"
#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/program4_windows.h"
#include "archive_query/archive_file.h"
#include "archive_query/control_files.h"
#include "archive_query/default_archives.h"
#include "grid/db_connection.h"
#include "grid/folders.h"
#include "grid/database_check.h"
#include "grid/grid_state.h"
#include "platform/process.h"
#include "program_hooks.h"
#include "test_support.h"

namespace pxtest {

// The main window with every engine entry recorded: the step's name and
// its arguments, in call order.
class RecordingMain : public px::TFrm1P4 {
 public:
  std::vector<std::string> calls;
  // Run inside an engine entry (to look at the window while a job runs).
  std::function<void(const std::string&)> during;

 protected:
  void Record(const std::string& call) {
    calls.push_back(call);
    if (during) during(call);
  }
  static std::string B(bool b) { return b ? "1" : "0"; }
  // Schema 1: the options the two parts of the job get from the dialogs.
  void RunSchema1FirstStep(const px::GridJobOptions& o) override {
    Record("schema 1 step 1 " + B(o.VowelConsonant) + B(o.StepByStep1));
  }
  void RunSchema1RemainingSteps(const px::GridJobOptions& o) override {
    Record("schema 1 steps 2-7 " + B(o.StepByStep2) + B(o.StepByStepOther) + B(o.FixedLetters));
  }
  void BuildSchema2Archives(bool a, bool b, bool c) override {
    Record("schema 2 " + B(a) + B(b) + B(c));
  }
  void BuildGridArchivesMethod3() override { Record("schema 3 down"); }
  void BuildGridArchivesMethod3Across() override { Record("schema 3 across"); }
  void BuildTruncatedWordArchives() override { Record("truncated"); }
  void BuildArchiveIndexStep1() override { Record("index 1"); }
  void BuildArchiveIndexStep2(bool s) override { Record("index 2 " + B(s)); }
  void RunIndexRebuild() override { Record("index rebuild"); }
  void SearchBestWords2(double p) override { Record("best words 2 " + std::to_string(int(p))); }
};

class Program4 : public ::testing::Test {
 protected:
  void SetUp() override {
    px::ResetGridState();
    px::ResetFolders();
    data = dir.path + "data/";
    namespace fs = std::filesystem;
    fs::create_directories(dir.path + "EXE");
    fs::create_directories(dir.path + "Schemi");
    WriteFile(dir.path + "EXE/PAROLIX.Ini", "InstallDirDati=" + data + "\r\n");
    WriteFile(dir.path + "EXE/PAROLIX1.Ini", "CBParSchX=0\r\nCBParSchY=0\r\n");
    WriteFile(dir.path + "EXE/PAROLIX4.Ini",
              "InitialDir=" + dir.path + "Schemi/\r\nInitialSch=PxSche00.pxs\r\n");
    for (const auto& e : fs::directory_iterator(ShippedGrids()))
      fs::copy_file(e.path(), dir.path + "Schemi/" + e.path().filename().string());
    const std::string ds = data + "Dati/C/DS/";
    for (const char* f : {"Dati/C/DS", "Dati/C/DW", "Dati/C/DB", "Dati/N/D1"})
      fs::create_directories(data + f);
    WriteFile(ds + "PxDirArc.Txt", "D1 - italiano\r\nDS - schema\r\n");
    std::array<px::Byte, 36> positions{};
    for (int L = 1; L <= 35; ++L) positions[L] = px::Byte(L <= 2 ? 1 : std::min(L, 24));
    px::WritePosSortMaxFile(ds + "PxPosSortMax.Txt", positions);
    // Base words in N/D1, their truncated words in N/G1.
    for (const char* f : {"Dati/N/D1/", "Dati/N/G1/"}) {
      fs::create_directories(data + f);
      WriteFile(data + f + "PxOrdLetIt.Dat", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
    WriteFile(ds + "PxOrdLetIt.Dat", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    px::SetExecutablePathForTests(dir.path + "EXE/Parolix4");
    px::InitDataPaths();
    MakeDefinitionsDatabase(data + "Dati/C/DB/PxDBDefPar.mdb");
    // The start-up database check must never end the test program.
    HookProgram(urls);
  }
  void TearDown() override {
    windows.reset();
    UnhookProgram();
  }
  // The data the set-up lays out, from the source tree.
  static std::string Shipped(const std::string& folder) { return SourceFolder("data/" + folder); }
  static std::string ShippedGrids() { return Shipped("Schemi"); }

  // Where program 4's real jobs run: a 6 x 6 grid with black cells, saved
  // with its cells free as Schemi/PxSche00.pxs (rowKeys: its rows' order
  // keys, a digit a row), and base archives in N/D1 that fill it: the
  // solution's words and seeded random ones, 1,500 words of 3 to 6 letters.
  void LaySmallGridAndArchives(const std::string& rowKeys) {
    const std::vector<std::string> solution = {"CASA#O", "ORTOLN", "SE#ERA", "#ASTE#", "TRONCO", "ROS#AR"};
    std::string grid;
    for (size_t r = 0; r < solution.size(); ++r) {
      for (char ch : solution[r]) grid += ch == '#' ? char(px::kBlack) : '+';
      grid += std::string("|") + rowKeys[r] + "\r\n";
    }
    grid += std::string(solution[0].size() + 1, '|') + "0\r\n";
    WriteFile(dir.path + "Schemi/PxSche00.pxs", grid);
    std::set<std::string> words = {"CASA", "ORTOLN", "ERA", "ASTE", "TRONCO", "COS", "ORESTR",
                                   "ATOSO", "OLECA", "SOS", "ROS", "NAR"};
    std::mt19937 rng(3);
    const char letters[] = "AEIOLNRSTC";
    while (words.size() < 1500) {
      std::string w(size_t(3 + rng() % 4), ' ');
      for (char& c : w) c = letters[rng() % 10];
      words.insert(w);
    }
    px::BuildDefaultArchives({words.begin(), words.end()},
                             {data + "Dati/N/D1/", data + "Dati/C/DS/", "", "D1"});
    px::ForgetCachedArchives();
  }

  // Creates the windows and shows the main window, as the program's entry does.
  void Start() {
    windows = std::make_unique<px::Program4Windows>(
        "", [] { return std::unique_ptr<px::TFrm1P4>(new RecordingMain); });
    main().show();
    main().FormShow();
  }
  RecordingMain& main() const { return static_cast<RecordingMain&>(windows->Main()); }

  // The next modal dialog, when it shows, is handed to act (which accepts
  // or rejects it).
  static void WhenDialogShows(std::function<void(QDialog*)> act) { pxtest::WhenDialogShows(act); }
  // Answers the next modal dialogs in turn, one act each.
  static void AnswerDialogs(std::vector<std::function<void(QDialog*)>> acts) {
    if (acts.empty()) return;
    auto first = acts.front();
    acts.erase(acts.begin());
    WhenDialogShows([first, acts](QDialog* d) {
      first(d);
      // The next act waits for another dialog than this one.
      QTimer::singleShot(0, qApp, [acts] { AnswerDialogs(acts); });
    });
  }
  // With PX_SCREENSHOT_DIR set, a window as the user sees it.
  static void Screenshot(QWidget* w, const char* name) {
    const char* dirName = std::getenv("PX_SCREENSHOT_DIR");
    if (!dirName || !w) return;
    w->show();
    QApplication::processEvents();
    w->grab().save(QString(dirName) + "/" + name + ".png");
  }
  static void Accept() {
    WhenDialogShows([](QDialog* d) { d->accept(); });
  }
  static void Reject() {
    WhenDialogShows([](QDialog* d) { d->reject(); });
  }

  TempDir dir;
  MessageRecorder boxes;
  std::string data;
  std::vector<std::string> urls;
  std::unique_ptr<px::Program4Windows> windows;
};

}  // namespace pxtest
