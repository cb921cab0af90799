// A schema job (1, 2 and 3, with and without the row sort) or the index job
// of program 4 run after a change of the grid that was not saved, then
// program 1 filling the grid, each program in a process of its own on its
// own copy of the data root. Whatever the answers (the job's question to
// save, then Esci's), program 1 fills the grid only with words of the base
// archives (schema 2: pieces of them), or refuses with a message of its own.
//
// The parent test starts this executable again for each program's step
// (UnsavedChangeStep.*, skipped unless PX_CHAIN_TREE names the tree).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "archive_builder/program4_state.h"
#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/program4_windows.h"
#include "archive_builder/ui/truncated_words_dialog.h"
#include "filling/ui/main_window.h"
#include "filling/ui/program1_windows.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "program4_jobs.h"
#include "program_steps.h"
#include "suite_tree.h"
#include "test_support.h"

namespace pxtest {
namespace {

using Job = GridJob;
enum class Change { Order, Letter };
// The answers: to the job's question, and then to Esci's.
enum class Answers { JobYes, JobNoEsciYes, JobNoEsciNo };

struct Case {
  Job job;
  Change change;
  Answers answers;
};

const char* kJobs[] = {"Schema1", "Schema3", "Schema3Sorted", "Index", "Schema2", "Schema2Sorted"};
constexpr int kJobCount = 6;

bool IsSchema2(Job j) { return j == Job::Schema2 || j == Job::Schema2Sorted; }

// Schema 2's piazza: a core to fill inside cells left free.
const std::vector<std::string> kPiazza = {"?????", "?+++?", "?+++?", "?+++?", "?????"};
const char* kChanges[] = {"Order", "Letter"};
const char* kAnswers[] = {"JobYes", "JobNoEsciYes", "JobNoEsciNo"};

std::string CaseName(const Case& c) {
  return std::string(kJobs[int(c.job)]) + kChanges[int(c.change)] + kAnswers[int(c.answers)];
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The case a step's process runs, from its environment.
Case StepCase() {
  Case c{};
  const std::string s = Env("PX_CHAIN_CASE");
  for (int j = 0; j < kJobCount; ++j)
    for (int ch = 0; ch < 2; ++ch)
      for (int a = 0; a < 3; ++a)
        if (CaseName({Job(j), Change(ch), Answers(a)}) == s) c = {Job(j), Change(ch), Answers(a)};
  return c;
}

// The boxes a step saw, one text a line, for the parent.
void KeepBoxes(const MessageRecorder& boxes, const std::string& path) {
  std::ofstream out(path);
  for (const auto& b : boxes.boxes) {
    std::string text = b.text;
    for (char& ch : text)
      if (ch == '\n' || ch == '\r') ch = ' ';
    out << b.title << " | " << text << "\n";
  }
}

// ------------------------------------------------------------- the steps

TEST(UnsavedChangeStep, Program4) {
  const std::string tree = Env("PX_CHAIN_TREE");
  if (tree.empty()) GTEST_SKIP() << "run by UnsavedChangeChain";
  const Case c = StepCase();
  MessageRecorder boxes;
  StartAs(tree, "Parolix4");
  px::Program4Windows windows("");
  auto& m = windows.Main();
  m.show();
  m.FormShow();
  px::TFrmSch* editor = px::FrmSch();
  editor->show();
  // The grid's archives, built for the grid as saved.
  if (IsSchema2(c.job)) {
    m.OpenGridPath(tree + "Schemi/PxSche04.pxs");
    WhenDialogShows([](QDialog* d) {
      px::Dlg2P4()->EMaxScheLXL->setCurrentText("05");
      d->accept();
    });
    m.MICreaArcParTroncClick();
    boxes.boxes.clear();  // the end of the truncated words, announced
    RunGridJob(m, Job::Schema2);
    ASSERT_TRUE(GridJobSucceeded());
    // The piazza again, to change.
    m.OpenGridPath(tree + "Schemi/PxSche04.pxs");
  } else {
    RunGridJob(m, c.job == Job::Index || c.job == Job::Schema1 ? Job::Schema1 : Job::Schema3);
    ASSERT_TRUE(GridJobSucceeded());
  }
  ASSERT_TRUE(boxes.boxes.empty()) << boxes.last().text;

  if (c.change == Change::Order) {
    editor->ListBox1DragDrop(editor->ListBox1, 0, 2);
    editor->ListBox1EndDrag();
  } else {
    editor->StringGrid1->Select(IsSchema2(c.job) ? 2 : 0, IsSchema2(c.job) ? 2 : 3);
    QTest::keyClick(editor->StringGrid1, Qt::Key_A);
  }
  ASSERT_TRUE(m.SaveEnabled());
  boxes.answers = {c.answers == Answers::JobYes ? px::mrYes : px::mrNo, px::mrYes};
  RunGridJob(m, c.job);
  boxes.answers = {c.answers == Answers::JobNoEsciNo ? px::mrNo : px::mrYes};
  m.MIEsciClick();
  // A job that left the index stale keeps the program open: not this chain's.
  px::P4().GridIndexStale = false;
  KeepBoxes(boxes, tree + "program4.txt");
}

TEST(UnsavedChangeStep, Program1) {
  const std::string tree = Env("PX_CHAIN_TREE");
  if (tree.empty()) GTEST_SKIP() << "run by UnsavedChangeChain";
  MessageRecorder boxes;
  boxes.answers = {px::mrYes};  // "Salva schema elaborato!"
  StartAs(tree, "Parolix1");
  px::Program1Windows windows("");
  FillGridInProgram1(windows.Main(), tree, 2'000'000);
  KeepBoxes(boxes, tree + "program1.txt");
}

// ------------------------------------------------------------ the parent

class UnsavedChangeChain : public ::testing::TestWithParam<Case> {
 protected:
  void RunStep(const char* step) {
    RunStepProcess(tree.path, std::string("UnsavedChangeStep.") + step,
                   {{"PX_CHAIN_TREE", tree.path}, {"PX_CHAIN_CASE", CaseName(GetParam())}});
  }
  TempDir tree;
};

TEST_P(UnsavedChangeChain, Program1FillsOnlyWithWordsOfTheArchives) {
  const Case c = GetParam();
  std::string why;
  ASSERT_TRUE(LayOutSuiteTree(tree.path, why)) << why;
  // The drawn grid, its rows in their natural order or, for schema 3, in another.
  const bool reordered = c.job == Job::Schema3 || c.job == Job::Schema3Sorted;
  std::string text;
  for (size_t r = 0; r < kDrawnGrid.size(); ++r) {
    for (char ch : kDrawnGrid[r]) text += ch == '#' ? char(127) : '+';
    text += std::string("|") + (reordered ? "213456789"[r] : "123456789"[r]) + "\r\n";
  }
  text += std::string(kDrawnGrid[0].size() + 1, '|') + "0\r\n";
  const std::string grid = tree.path + "Schemi/PxSche00.pxs";
  WriteFile(grid, text);
  // Schema 2 changes its piazza; program 1 fills what the job made of it.
  std::string piazza;
  for (size_t r = 0; r < kPiazza.size(); ++r) piazza += kPiazza[r] + "|" + "12345"[r] + "\r\n";
  piazza += std::string(kPiazza[0].size() + 1, '|') + "0\r\n";
  const std::string changed = IsSchema2(c.job) ? tree.path + "Schemi/PxSche04.pxs" : grid;
  if (IsSchema2(c.job)) {
    WriteFile(changed, piazza);
    text = piazza;
  }

  ASSERT_NO_FATAL_FAILURE(RunStep("Program4"));
  const std::string program4 = ReadFile(tree.path + "program4.txt");
  ASSERT_NE(program4.find("è stato modificato"), std::string::npos) << program4;
  // Not saved at the job's question: nothing was built, and the change is
  // in the file only after Esci's Yes.
  if (c.answers != Answers::JobYes)
    EXPECT_EQ(ReadFile(changed) == text, c.answers == Answers::JobNoEsciNo) << program4;

  ASSERT_NO_FATAL_FAILURE(RunStep("Program1"));
  const std::string program1 = ReadFile(tree.path + "program1.txt");
  const auto rows = GridRows(grid);
  bool filled = !rows.empty();
  for (const auto& row : rows)
    for (char ch : row) filled &= ch == '#' || (ch >= 'A' && ch <= 'Z');
  if (filled) {
    // The piazza's words are the cores of longer words.
    for (const auto& w : GridWords(rows))
      EXPECT_TRUE(IsSchema2(c.job) ? InSomeBaseWord(tree.path + "Dati/N/D1/", w)
                                   : InBaseArchive(tree.path + "Dati/N/D1/", w))
          << w << "\n" << program4 << program1;
  } else {
    // Refused, with a message of program 1's own.
    EXPECT_FALSE(program1.empty()) << program4;
    EXPECT_EQ(program1.find("Salva schema elaborato!"), std::string::npos) << program1;
  }
  // The grid as the archives were built for it fills.
  if (c.answers == Answers::JobNoEsciNo) EXPECT_TRUE(filled) << program4 << program1;
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (int j = 0; j < kJobCount; ++j)
    for (int ch = 0; ch < 2; ++ch)
      for (int a = 0; a < 3; ++a) out.push_back({Job(j), Change(ch), Answers(a)});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Jobs, UnsavedChangeChain, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return CaseName(i.param); });

}  // namespace
}  // namespace pxtest
