/*
 * A fake main window and a test fixture for the grid editor. TestHostWindow implements every link
 * interface the editor calls: it answers from public fields that tests can set, and it records
 * each call in counters and vectors that tests read back. GridText builds the rows of a grid text
 * file. EditorTest sets up a fresh installation per test: it resets shared state, creates the
 * folders, points shared code at the executable path, work folder and in-memory placed-word store,
 * and registers the host. Open then writes the grid and settings files and constructs the editor,
 * which reads them.
 */
#pragma once
// A small main window of the tests' own with the controls the grid editor
// reaches, and a fixture that lays out an installation in a temporary folder
// and creates the editor in it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "grid/program_host.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/archive_commands.h"
#include "grid/ui/editor/program_window_links.h"
#include "grid/ui/editor/string_grid.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/placed_words_table.h"
#include "grid/word_slots.h"
#include "platform/program_state.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "key_in_window.h"
#include "test_support.h"

namespace pxtest {

// The running program's main window and the other program windows the
// editor reaches (word search, definitions, solve and truncated-word windows).
class TestHostWindow : public QMainWindow,
                       public px::ProgramHost,
                       public px::NDefinitionDialogLink,
                       public px::WordSearchDialogLink,
                       public px::SearchResultWindowLink,
                       public px::DefinitionsWindowLink,
                       public px::SolveWindowLink,
                       public px::TruncatedWordsDialogLink {
 public:
  // Every widget is parented to the window, so Qt frees it with the window.
  TestHostWindow() {
    SBSave = new QToolButton(this);
    SBSchema = new QToolButton(this);
    SBSchema->setCheckable(true);
    SBApri = new QToolButton(this);
    SBApri->setCheckable(true);
    MISalva = new QAction("&Salva", this);
    MISchema = new QAction("&Schema", this);
    MISchema->setCheckable(true);
    OpenFileDialog = new QFileDialog(this);
    // Save starts disabled, so a freshly opened grid reports itself unmodified until an edit
    // enables it.
    SetSaveEnabled(false);
  }

  // Registers this window in every role above.
  void Register() {
    // Install calls this before Open constructs any editor.
    px::RegisterHost(this);
    px::ProgramLink<px::NDefinitionDialogLink>::Register(this);
    px::ProgramLink<px::WordSearchDialogLink>::Register(this);
    px::ProgramLink<px::SearchResultWindowLink>::Register(this);
    px::ProgramLink<px::DefinitionsWindowLink>::Register(this);
    px::ProgramLink<px::SolveWindowLink>::Register(this);
    px::ProgramLink<px::TruncatedWordsDialogLink>::Register(this);
  }

  // The button and the menu item are always set together, because SaveEnabled reads only the
  // button.
  void SetSaveEnabled(bool enabled) override {
    SBSave->setEnabled(enabled);
    MISalva->setEnabled(enabled);
  }
  bool SaveEnabled() const override { return SBSave->isEnabled(); }
  // The check state decides the direction. Checked hides the editor and unchecks both controls,
  // unchecked shows it and checks both. Without an editor only the checks flip.
  void MISchemaClick() override {
    if (MISchema->isChecked()) {
      if (editor) editor->hide();
      MISchema->setChecked(false);
      SBSchema->setChecked(false);
    } else {
      if (editor) editor->show();
      MISchema->setChecked(true);
      SBSchema->setChecked(true);
    }
  }
  // Unlike MISchemaClick, this unchecks both controls without touching the editor's visibility.
  void ReleaseSchemaCommand() override {
    SBSchema->setChecked(false);
    MISchema->setChecked(false);
  }
  // Returns whatever a test stored, 2 unless changed.
  int MISalvaConNomeClick() override { return saveAsAnswer; }
  void SetOpenDialogFolder(const std::string& folder) override {
    openFolder = folder;
    OpenFileDialog->setDirectory(QString::fromStdString(folder));
  }
  void ReleaseOpenButton() override {
    SBApri->setChecked(false);
    SBApri->setEnabled(true);
  }
  void ClearNDefinitionList() override { ++nDefinitionListCleared; }
  // Each query is appended in call order, and every call gets the same answer, slotMatches.
  bool WordSearchSlotMatches(bool across, int reference, int first) override {
    slotQueries.push_back({across, reference, first});
    return slotMatches;
  }
  void InsParoleSelUInSch() override { ++resultWindowInsertions; }
  void TrovaDefOrizVert() override { ++definitionLookups; }
  bool DefinitionsWindowVisible() const override { return definitionsVisible; }
  // Words are appended in call order, and duplicates are kept.
  void CercaParInListBox(const std::string& word) override { listedWords.push_back(word); }
  void InsDataBaseDaSch() override { ++definitionInserts; }

  QToolButton* SBSave;
  QToolButton* SBSchema;
  QToolButton* SBApri;
  QAction* MISalva;
  QAction* MISchema;
  QFileDialog* OpenFileDialog;
  // Not owning. Open points it at the fixture's editor so MISchemaClick can show or hide it.
  px::TFrmSch* editor = nullptr;
  std::string openFolder;
  int saveAsAnswer = 2;
  int nDefinitionListCleared = 0;
  int resultWindowInsertions = 0;
  bool slotMatches = true;
  int definitionLookups = 0;
  bool definitionsVisible = false;
  std::vector<std::string> listedWords;
  int definitionInserts = 0;
  struct SlotQuery {
    bool across;
    int reference;
    int first;
  };
  std::vector<SlotQuery> slotQueries;
};

// Rows of a grid text file: '#' stands for a black cell; keys 1..n.
inline std::string GridText(const std::vector<std::string>& rows,
                            const std::string& keys = std::string()) {
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string out;
  size_t cols = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string line = rows[i];
    for (char& c : line)
      if (c == '#') c = char(127);
    // The closing line takes its width from the last row, so all rows are expected to be equally
    // long.
    cols = line.size();
    // Without keys, row i gets digits[i + 1]. For {"AB#", "+?+"} this gives "AB\x7F|1" and
    // "+?+|2", each ended by CRLF. With keys, keys[i] is used, so keys needs one character per
    // row.
    out += line + "|" + (keys.empty() ? digits[i + 1] : keys[i]) + "\r\n";
  }
  // The bottom edge has one '|' per column plus "|0": for three columns it is "||||0".
  out += std::string(cols, '|') + "|0\r\n";
  return out;
}

// An installation in a temporary folder: EXE/ with the program's settings
// file, Schemi/ with the grids, a work folder; the editor created in it.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    px::ResetProgramState();
    // Every test starts as "Parolix1" with "PAROLIX1.Ini". A test may call Install again to take
    // another program identity.
    Install("Parolix1", "PAROLIX1.Ini");
  }

  void Install(const std::string& exe, const std::string& ini) {
    px::ResetGridState();
    px::ResetFolders();
    exePath = dir.path + "EXE/" + exe;
    std::filesystem::create_directories(dir.path + "EXE");
    std::filesystem::create_directories(dir.path + "Schemi");
    std::filesystem::create_directories(dir.path + "DW");
    px::SetExecutablePathForTests(exePath);
    px::ComputeProgramIdentity(exePath);
    px::FD().WorkFolder = dir.path + "DW/";
    iniName = ini;
    // TearDown clears this pointer before the fixture's store is destroyed.
    px::SetPlacedWordStore(&placedWords);
    host.Register();
  }

  void TearDown() override {
    // The editor is destroyed first, while the host and the store it may reach still exist.
    editor.reset();
    px::SetPlacedWordStore(nullptr);
    px::ResetProgramState();
  }

  std::string SchemiFolder() const { return dir.path + "Schemi/"; }

  void WriteGrid(const std::string& name, const std::vector<std::string>& rows,
                 const std::string& keys = std::string()) {
    WriteFile(SchemiFolder() + name, GridText(rows, keys));
  }

  // Written under EXE/ with the current iniName, so it follows the last Install.
  void WriteSettings(const std::string& startGrid) {
    WriteFile(dir.path + "EXE/" + iniName, "InitialDir=" + SchemiFolder() + "\r\nFilterIndex=1\r\nInitialSch=" +
                                                startGrid + "\r\n");
  }

  // Creates the editor on the start grid and shows it.
  void Open(const std::string& startGrid, const std::vector<std::string>& rows, bool show = true) {
    WriteGrid(startGrid, rows);
    WriteSettings(startGrid);
    // The constructor reads the settings and the start grid, so both files must exist before this
    // line.
    editor = std::make_unique<px::TFrmSch>();
    host.editor = editor.get();
    // With show false the window stays hidden. A failed exposure ASSERT ends only this helper, so
    // the test goes on.
    if (show) {
      editor->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
  }

  // SenderSG is the grid the editor is currently working on, and it changes when the active tab
  // changes.
  px::TStringGrid* Grid() const { return editor->SenderSG; }

  // Display letter of cell (r, c), 1-based; '#' for a black cell.
  char Cell(int r, int c) const {
    // Reads the shared grid state, indexed from 1, not the widget, so it shows the edited data
    // even when the window is hidden.
    px::Byte b = px::GS().CurrentGrid[r][c];
    return b == px::kBlack ? '#' : char(b);
  }
  std::string Row(int r) const {
    std::string s;
    for (int c = 1; c <= px::GS().GridExtent.ColMax; ++c) s += Cell(r, c);
    return s;
  }

  // Tests use 1-based cells. The widget uses 0-based rows and columns, so Select subtracts 1 and
  // Selected adds it back.
  void Select(int r, int c) { Grid()->Select(r - 1, c - 1); }
  std::pair<int, int> Selected() const { return {Grid()->Row() + 1, Grid()->Col() + 1}; }

  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Sent straight to the grid widget, so application shortcuts are not involved.
    QTest::keyClick(Grid(), key, mods);
  }
  // A key where the display sends it: to the focused widget of the active
  // editor, through the application's shortcuts.
  void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    ASSERT_TRUE(PressKeyInWindow(editor.get(), key, mods));
  }

  QPoint CellCentre(int r, int c) const {
    // The rectangle is in viewport coordinates, which is why the mouse events target the viewport.
    return Grid()->visualRect(Grid()->model()->index(r - 1, c - 1)).center();
  }
  void Click(int r, int c) {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(r, c));
  }
  void DoubleClick(int r, int c) {
    // A plain click comes before the double click, and a release follows it.
    Click(r, c);
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(r, c));
    QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(r, c));
  }

  // Members are destroyed in reverse order, so the editor goes first, then the store and host, and
  // the temporary folder last.
  TempDir dir;
  std::string exePath;
  std::string iniName;
  TestHostWindow host;
  px::MemoryPlacedWordStore placedWords;
  std::unique_ptr<px::TFrmSch> editor;
};

}  // namespace pxtest
