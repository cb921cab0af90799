// A crossword maker's whole path through the suite on the default data, each
// program driven through its own windows in a process of its own: program 4
// draws a 9 x 9 grid with black cells and builds the grid's archives and
// index; program 1 fills it; program 2 looks up the definitions of its
// words; each step's output is checked here by a
// checker of its own (tests/end_to_end/suite_tree.h).
//
// The parent test starts this executable again for each program's step
// (EndToEndStep.*, skipped unless PX_E2E_TREE names the tree).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QAction>
#include <QDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/output_list_window.h"
#include "archive_builder/ui/program4_windows.h"
#include "definitions/ui/definitions_window.h"
#include "definitions/ui/program2/main_window.h"
#include "definitions/ui/puzzle_page_window.h"
#include "definitions/ui/program2/program2_windows.h"
#include "filling/ui/main_window.h"
#include "filling/ui/program1_windows.h"
#include "grid/settings_file.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "program_steps.h"
#include "suite_tree.h"
#include "test_support.h"

namespace pxtest {
namespace {

namespace fs = std::filesystem;

// The tree a step works on, or "" outside a step's process.
std::string StepTree() {
  const char* t = std::getenv("PX_E2E_TREE");
  return t ? t : "";
}

void PrintBoxes(const MessageRecorder& boxes) {
  for (const auto& b : boxes.boxes) std::fprintf(stderr, "box: %s | %s\n", b.title.c_str(), b.text.c_str());
}

bool Shown(const MessageRecorder& boxes, const std::string& text) {
  for (const auto& b : boxes.boxes)
    if (b.text.find(text) != std::string::npos) return true;
  return false;
}

// ------------------------------------------------------------- the steps

TEST(EndToEndStep, Program4) {
  const std::string tree = StepTree();
  if (tree.empty()) GTEST_SKIP() << "run by EndToEnd.CrosswordFromAnEmptyGrid";
  MessageRecorder boxes;
  boxes.defaultAnswer = px::mrYes;
  StartAs(tree, "Parolix4");
  px::Program4Windows windows("");
  auto& m = windows.Main();
  m.chooseFile = [&](px::FileDialogSettings&, bool) { return tree + "Schemi/PxSche00.pxs"; };
  m.show();
  m.FormShow();

  // "Nuovo": a grid of 9 rows and 9 columns with black cells.
  WhenDialogShows([](QDialog* d) {
    auto* n = static_cast<px::TDlgNewSch*>(d);
    n->CBRigMax->setCurrentText("9");
    n->CBColMax->setCurrentText("9");
    n->RBCasNere->setChecked(true);
    n->OKBtn->click();
  });
  m.MINuovoClick();
  // The black cells, typed in the editor: the space bar blackens the cell.
  px::TStringGrid* grid = px::FrmSch()->StringGrid1;
  for (size_t r = 0; r < kDrawnGrid.size(); ++r)
    for (size_t c = 0; c < kDrawnGrid[r].size(); ++c)
      if (kDrawnGrid[r][c] == '#') {
        grid->Select(int(r), int(c));
        QTest::keyClick(grid, Qt::Key_Space);
      }
  ASSERT_EQ(m.MISalvaConNomeClick(), 6);

  // "Crea archivi per schema 1": its two dialogs accepted as they are.
  WhenDialogShows([](QDialog* d) {
    d->accept();
    WhenDialogShows([](QDialog* d2) { d2->accept(); });
  });
  m.MICreaArcSch1Click();
  px::TFrm14P4* out = px::Frm14P4();
  ASSERT_GE(out->LineCount(), 1);
  EXPECT_EQ(out->LineAt(out->LineCount() - 1), "Elaborazione terminata con successo.");
  PrintBoxes(boxes);
}

TEST(EndToEndStep, Program1) {
  const std::string tree = StepTree();
  if (tree.empty()) GTEST_SKIP() << "run by EndToEnd.CrosswordFromAnEmptyGrid";
  MessageRecorder boxes;
  boxes.answers = {px::mrYes};  // "Salva schema elaborato!"
  StartAs(tree, "Parolix1");
  px::Program1Windows windows("");
  // A bound on the search, far above what this grid needs.
  FillGridInProgram1(windows.Main(), tree, 5'000'000);
  PrintBoxes(boxes);
  EXPECT_TRUE(Shown(boxes, "Salva schema elaborato!"));
  EXPECT_FALSE(Shown(boxes, "Nessuna soluzione"));
}

TEST(EndToEndStep, Program2) {
  const std::string tree = StepTree();
  if (tree.empty()) GTEST_SKIP() << "run by EndToEnd.CrosswordFromAnEmptyGrid";
  MessageRecorder boxes;
  StartAs(tree, "Parolix2");
  px::Program2Windows windows("");
  ASSERT_TRUE(windows.Opened());
  auto& m = windows.Main();
  m.chooseFile = [&](px::FileDialogSettings&, bool) { return tree + "Schemi/PxSche00.pxs"; };
  m.show();
  m.FormShow();
  m.MIApriClick();
  // "Cerca definiz. parole schema": the definitions of the grid's words.
  m.MICercaDefParSchemaClick();
  m.FrmDBP2->BChiudiClick();
  // "Visualizza Schema e Definizioni": the ordinary puzzle with the options
  // as they are, then "Stampa" to a PDF file.
  px::TFrm3P2& page = *m.Frm3P2;
  page.askOptions = [](px::TDlg1P2&) { return true; };
  page.askPrinter = [&](QPrinter& p) {
    p.setOutputFileName(QString::fromStdString(tree + "puzzle.pdf"));
    return true;
  };
  m.MIVisualSchePiuDef->trigger();
  PrintBoxes(boxes);
  ASSERT_TRUE(page.isVisible());
  m.MIStampa->trigger();
  PrintBoxes(boxes);
}

// ------------------------------------------------------------ the parent

class EndToEnd : public ::testing::Test {
 protected:
  // Runs one step in a process of its own; its output on failure.
  void RunStep(const char* step) {
    RunStepProcess(tree.path, std::string("EndToEndStep.") + step, {{"PX_E2E_TREE", tree.path}});
  }
  std::string Ds() const { return tree.path + "Dati/C/DS/"; }

  TempDir tree;
};

TEST_F(EndToEnd, CrosswordFromAnEmptyGrid) {
  std::string why;
  ASSERT_TRUE(LayOutSuiteTree(tree.path, why)) << why;
  const std::string grid = tree.path + "Schemi/PxSche00.pxs";

  // Program 4: the drawn grid saved, the grid's archives and index in DS,
  // program 1 told to use them.
  ASSERT_NO_FATAL_FAILURE(RunStep("Program4"));
  EXPECT_EQ(GridRows(grid), std::vector<std::string>(kDrawnGrid.begin(), kDrawnGrid.end()));
  for (const char* f : {"PxTabInO.Idx", "PxTabInV.Idx", "PxTabIPM.Dat", "PxTabLeO.DAT", "PxTabLeV.DAT"})
    EXPECT_GT(fs::exists(Ds() + f) ? fs::file_size(Ds() + f) : 0, 0u) << f;
  // Across and down archives of the grid's words.
  int across = 0, down = 0;
  for (const auto& e : fs::directory_iterator(Ds())) {
    const std::string name = e.path().filename().string();
    across += name.rfind("FParO", 0) == 0 || name.rfind("FPaO", 0) == 0;
    down += name.rfind("FParV", 0) == 0 || name.rfind("FPaV", 0) == 0;
  }
  EXPECT_GT(across, 0);
  EXPECT_GT(down, 0);
  EXPECT_EQ(px::ReadIniValueAt(tree.path + "EXE/PAROLIX1.Ini", "Indice_archivi_per_schema_creato"), "True");

  // Program 1: the grid filled, black cells in place, every word of it a
  // word of the base archives, none twice.
  ASSERT_NO_FATAL_FAILURE(RunStep("Program1"));
  const auto rows = GridRows(grid);
  ASSERT_EQ(rows.size(), kDrawnGrid.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), kDrawnGrid[r].size());
    for (size_t c = 0; c < rows[r].size(); ++c) {
      if (kDrawnGrid[r][c] == '#') EXPECT_EQ(rows[r][c], '#') << r << "," << c;
      else EXPECT_TRUE(rows[r][c] >= 'A' && rows[r][c] <= 'Z') << r << "," << c;
    }
  }
  const auto words = GridWords(rows);
  EXPECT_EQ(words.size(), GridWords(kDrawnGrid).size());
  std::set<std::string> seen;
  for (const auto& w : words) {
    EXPECT_TRUE(InBaseArchive(tree.path + "Dati/N/D1/", w)) << w;
    EXPECT_TRUE(seen.insert(w).second) << "twice: " << w;
  }

  // Program 2: the definitions file of the grid, a numbered line for each
  // across and each down word.
  ASSERT_NO_FATAL_FAILURE(RunStep("Program2"));
  const auto sections = DefinitionSections(tree.path + "Dati/C/DD/FDefSche.Txt");
  size_t acrossWords = 0;
  for (const auto& row : kDrawnGrid) acrossWords += GridWords({row}).size();
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].size(), acrossWords);
  EXPECT_EQ(sections[1].size(), words.size() - acrossWords);

  // The printed puzzle: the grid's name, both lists with every definition's
  // number, and no solution (a word shows only where it has no definition).
  std::string text = PdfText(tree.path + "puzzle.pdf");
  for (const char* s : {"PxSche00.pxs", "ORIZZONTALI:", "VERTICALI:"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  for (const auto& section : sections)
    for (const auto& line : section) {
      const std::string number = std::to_string(std::stoi(line.substr(0, 2))) + ".";
      EXPECT_NE(text.find(number), std::string::npos) << number << "\n" << text;
    }
  std::string flat;
  for (char c : text)
    if (!isspace((unsigned char)c)) flat += c;
    else if (flat.empty() || flat.back() != ' ') flat += ' ';
  for (const char* header : {"ORIZZONTALI:", "VERTICALI:"}) flat.erase(flat.find(header), strlen(header));
  for (size_t at; (at = flat.find("Manca definiz di ")) != std::string::npos;) {
    size_t end = at + 17;
    while (end < flat.size() && isupper((unsigned char)flat[end])) ++end;
    flat.erase(at, end - at);
  }
  for (const auto& w : words)
    if (w.size() >= 3) EXPECT_EQ(flat.find(w), std::string::npos) << "solution on the page: " << w << "\n" << text;
}

}  // namespace
}  // namespace pxtest
