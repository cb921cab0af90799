#pragma once
// A small installed tree for the archive folder dialog and the start-data
// window: settings files, "PxDirArc.Txt" with the codes AB, CD and EF, a
// letter order in every archive folder used, and a few archives in N/AB.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive_query/archive_open.h"
#include "archive_query/control_files.h"
#include "archive_query/ui/archive_folder_dialog.h"
#include "grid/ui/editor/program_window_links.h"
#include "archive_query/ui/processing_window_link.h"
#include "archive_query/ui/start_data_window.h"
#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/program_host.h"
#include "platform/program_state.h"
#include "platform/process.h"
#include "test_support.h"

namespace pxtest {

// The main window, program 1's processing window and program 2's
// definitions window, as the dialogs see them.
struct RecordingHost : px::ProgramHost, px::ProcessingWindowLink, px::DefinitionsWindowLink {
  std::vector<std::pair<std::string, std::string>> folders;
  std::vector<bool> definitionSearch;
  std::vector<bool> startDataChecked;
  bool processingVisible = false;
  void ShowArchiveFolders(const std::string& x, const std::string& y) override {
    folders.emplace_back(x, y);
  }
  void SetDefinitionSearchEnabled(bool on) override { definitionSearch.push_back(on); }
  void SetStartDataChecked(bool on) override { startDataChecked.push_back(on); }
  bool ProcessingWindowVisible() const override { return processingVisible; }
};

// The editor's side: reading its settings fills the dialog's saved states.
struct RecordingEditor : px::GridEditorLink {
  std::function<void()> onRead;
  int checkEnablings = 0;
  void LeggiFileIni() override {
    if (onRead) onRead();
  }
  void AbilitaDisabilitaCtrlSchema() override { ++checkEnablings; }
};

class ArchiveDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    px::ResetProgramState();
    px::RegisterHost(&host);
    px::ProgramLink<px::ProcessingWindowLink>::Register(&host);
    px::ProgramLink<px::DefinitionsWindowLink>::Register(&host);
    px::RegisterEditor(&editor);
    data = dir.path + "data/";
    std::filesystem::create_directories(dir.path + "EXE");
    WriteFile(dir.path + "EXE/PAROLIX.Ini", "InstallDirDati=" + data + "\r\n");
    WriteFile(dir.path + "EXE/PAROLIX2.Ini", "TabDefPar=PxDefPar\r\n");
    const std::string ds = data + "Dati/C/DS/";
    std::filesystem::create_directories(ds);
    WriteFile(ds + "PxDirArc.Txt", "AB - prima\r\nCD\r\nEF\r\n");
    std::array<px::Byte, 36> positions{};
    for (int L = 1; L <= 35; ++L) positions[L] = px::Byte(L <= 2 ? 1 : std::min(L, 24));
    px::WritePosSortMaxFile(ds + "PxPosSortMax.Txt", positions);
    for (const char* f : {"N/AB/", "N/CD/", "N/EF/", "C/DS/", "N/GB/", "N/GD/", "N/GF/"})
      Order(data + "Dati/" + f, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Order(data + "Dati/N/CD/", "ZYXWVUTSRQPONMLKJIHGFEDCBA");
    Archive(data + "Dati/N/AB/", 3, 5);
    Archive(data + "Dati/N/AB/", 4, 2);
    Archive(data + "Dati/N/CD/", 3, 9);
  }
  void TearDown() override {
    frm.reset();
    dlg.reset();
    px::ResetProgramState();
  }
  static void Order(const std::string& folder, const std::string& order) {
    std::filesystem::create_directories(folder);
    WriteFile(folder + "PxOrdLetIt.Dat", order);
  }
  // A base archive of `words` records of length L at sort position 1.
  static void Archive(const std::string& folder, int L, int words) {
    std::string bytes(L, '@');
    for (int i = 0; i < words; ++i) bytes += std::string(L, char('A' + i % 26));
    bytes += std::string(L, ']');
    char name[16];
    std::snprintf(name, sizeof name, "FParT%02d1.Dat", L);
    WriteFile(folder + name, bytes);
  }
  // Runs as `exe` and creates the dialog, then the start-data window, as
  // the programs do at start.
  void Start(const std::string& exe) {
    px::SetExecutablePathForTests(dir.path + "EXE/" + exe);
    dlg = std::make_unique<px::TDlgDirArch>();
    frm = std::make_unique<px::TFrm3P1>();
  }

 public:
  std::string X() const { return px::FD().AcrossArchiveFolder; }
  std::string Y() const { return px::FD().DownArchiveFolder; }

 protected:
  TempDir dir;
  MessageRecorder boxes;
  RecordingHost host;
  RecordingEditor editor;
  std::string data;
  std::unique_ptr<px::TDlgDirArch> dlg;
  std::unique_ptr<px::TFrm3P1> frm;
};

}  // namespace pxtest
