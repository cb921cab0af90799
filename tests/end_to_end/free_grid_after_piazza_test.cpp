// The free grid after a fill of an earlier piazza, through the programs'
// commands, each program in a process of its own on its own data root: the
// README's free-grid steps reach a run on the grid the user drew, whatever
// the earlier run left in Schemi/; when a fixed run on another piazza came
// after schema 2, the free grid's refusal is followed as it advises. No step
// writes a fill over "PxSche00.pxs" or "PxGrSchI.pxs", and every result
// keeps the partial word MARE.
//
// The parent test starts this executable again for each step
// (FreeGridAfterPiazzaStep.*, skipped unless PX_FREE_TREE names the tree).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "archive_builder/program4_state.h"
#include "archive_builder/ui/main_window.h"
#include "archive_builder/ui/program4_windows.h"
#include "archive_builder/ui/schema2_dialog.h"
#include "archive_builder/ui/truncated_words_dialog.h"
#include "filling/fill_group_file.h"
#include "filling/program1_state.h"
#include "filling/ui/fixed_grid_options_dialog.h"
#include "filling/ui/free_grid_options_dialog.h"
#include "filling/ui/free_grid_progress_window.h"
#include "filling/ui/main_window.h"
#include "filling/ui/program1_windows.h"
#include "grid/letter_code.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "program4_jobs.h"
#include "program_steps.h"
#include "suite_tree.h"
#include "test_support.h"

namespace pxtest {
namespace {

std::string Tree() {
  const char* v = std::getenv("PX_FREE_TREE");
  return v ? v : "";
}

// The earlier piazza: a core to fill inside cells left free, around a black
// cell (which the free grid drawn later does not have).
const std::vector<std::string> kEarlierPiazza = {"?????", "?+++?", "?+\x7f+?", "?+++?", "?????"};

std::string GridText(const std::vector<std::string>& rows) {
  std::string text;
  for (size_t r = 0; r < rows.size(); ++r) text += rows[r] + "|" + std::string(1, "123456789"[r]) + "\r\n";
  return text + std::string(rows[0].size() + 1, '|') + "0\r\n";
}

// The boxes of a step, one text a line, for the parent.
void KeepBoxes(const MessageRecorder& boxes, const std::string& path) {
  std::ofstream out(path, std::ios::app);
  for (const auto& b : boxes.boxes) {
    std::string text = b.text;
    for (char& ch : text)
      if (ch == '\n' || ch == '\r') ch = ' ';
    out << text << "\n";
  }
}

px::TFrm1P1& StartProgram1(px::Program1Windows& windows) {
  auto& m = windows.Main();
  m.show();
  m.FormShow();
  return m;
}

void OpenIn1(px::TFrm1P1& m, const std::string& path) {
  m.chooseFile = [path](px::FileDialogSettings&, bool) { return path; };
  m.MIApriClick();
}

void SaveAsIn1(px::TFrm1P1& m, const std::string& path) {
  m.chooseFile = [path](px::FileDialogSettings&, bool) { return path; };
  m.MISalvaConNomeClick();
}

// Program 4's schema 2 on "PxSche04.pxs": names only, or in full after the
// truncated words it asks for (with the rows' sort ticked).
void Schema2In4(const std::string& tree, bool namesOnly) {
  StartAs(tree, "Parolix4");
  px::Program4Windows windows("");
  auto& m = windows.Main();
  m.show();
  m.FormShow();
  px::FrmSch()->show();
  m.OpenGridPath(tree + "Schemi/PxSche04.pxs");
  if (namesOnly) {
    px::Frm14P4()->StartJob();
    WhenDialogShows([](QDialog* d) {
      px::Dlg1P4()->CBFlgLetFis->setChecked(false);
      px::Dlg1P4()->CBSoloNomiFile->setChecked(true);
      d->accept();
    });
    m.MICreaArcSch2Click();
  } else {
    WhenDialogShows([](QDialog* d) {
      px::Dlg2P4()->EMaxScheLXL->setCurrentText("05");
      d->accept();
    });
    m.MICreaArcParTroncClick();
    RunGridJob(m, GridJob::Schema2Sorted);
  }
  EXPECT_TRUE(GridJobSucceeded());
  // A job that left the index stale keeps the program open: not this chain's.
  px::P4().GridIndexStale = false;
  m.MIEsciClick();
}

// Program 1's free grid on "PxSche00.pxs", its results collected.
void FreeGridIn1(px::TFrm1P1& m, const std::string& tree) {
  OpenIn1(m, tree + "Schemi/PxSche00.pxs");
  auto* progress = static_cast<px::TFrm3P3*>(m.FreeGridDataWindows().at(0));
  progress->SENumSchRisMax->setValue(2);
  progress->SETotScheGen->setValue(400);
  m.runDialog = [](QDialog& d) {
    if (auto* o = dynamic_cast<px::TDlg1P3*>(&d)) o->RBGrSche->setChecked(true);
    return true;
  };
  m.MIElabSchemaLiberoClick();
}

// A fixed run of program 1 on the grid open, of kind "-1-" or "-3-", bounded.
void FixedRunIn1(px::TFrm1P1& m, int kind) {
  m.MaxPlacementsForTests = 20'000;
  m.runDialog = [kind](QDialog& d) {
    if (d.objectName() == "Dlg1P1") {
      auto& o = static_cast<px::TDlg1P1&>(d);
      (kind == 1 ? o.RBTE1 : o.RBTE3)->click();
    }
    return true;
  };
  m.MIElabSchemaFissoClick();
}

// A step in the tree the parent names, its boxes kept for the parent.
void RunAsStep(const std::function<void(const std::string& tree, MessageRecorder& boxes)>& step) {
  const std::string tree = Tree();
  if (tree.empty()) GTEST_SKIP() << "run by FreeGridAfterPiazza";
  MessageRecorder boxes;
  step(tree, boxes);
  KeepBoxes(boxes, tree + "boxes.txt");
}

// ------------------------------------------------------------- the steps

TEST(FreeGridAfterPiazzaStep, EarlierPiazzaIn4) {
  RunAsStep([](const std::string& tree, MessageRecorder& boxes) {
    boxes.defaultAnswer = px::mrYes;  // the sorted rows saved with the piazza
    Schema2In4(tree, false);
  });
}

// "-1-" on the piazza's own archives, stopped; then the README's free grid:
// File > Nuovo 11 x 11, "Inserisci tutti i '?'", MARE at row 6 from column
// 4, saved as "PxSche04.pxs" and as "PxSche00.pxs".
TEST(FreeGridAfterPiazzaStep, FillThenDrawIn1) {
  RunAsStep([](const std::string& tree, MessageRecorder& boxes) {
    StartAs(tree, "Parolix1");
    px::Program1Windows windows("");
    auto& m = StartProgram1(windows);
    OpenIn1(m, tree + "Schemi/PxSche00.pxs");
    FixedRunIn1(m, 1);
    ASSERT_GT(px::P1().CtrSchElab, 0) << "fillings in PxGrSchI.pxs";

    WhenDialogShows([](QDialog* d) {
      auto* n = static_cast<px::TDlgNewSch*>(d);
      n->CBRigMax->setCurrentText("11");
      n->CBColMax->setCurrentText("11");
      n->OKBtn->click();
    });
    boxes.defaultAnswer = px::mrNo;  // what the run left is not saved
    m.MINuovoClick();
    px::TFrmSch* editor = px::FrmSch();
    ASSERT_EQ(px::GS().GridExtent.RigMax, 11);
    editor->MISostPiuConPIClick();
    for (int k = 0; k < 4; ++k) {
      editor->StringGrid1->Select(5, 3 + k);
      QTest::keyClick(editor->StringGrid1, Qt::Key(Qt::Key_A + ("MARE"[k] - 'A')));
    }
    boxes.defaultAnswer = px::mrYes;  // "Sostituire il File?"
    SaveAsIn1(m, tree + "Schemi/PxSche04.pxs");
    SaveAsIn1(m, tree + "Schemi/PxSche00.pxs");
  });
}

TEST(FreeGridAfterPiazzaStep, NamesOnlyIn4) {
  RunAsStep([](const std::string& tree, MessageRecorder&) { Schema2In4(tree, true); });
}

TEST(FreeGridAfterPiazzaStep, FreeGridIn1) {
  RunAsStep([](const std::string& tree, MessageRecorder&) {
    StartAs(tree, "Parolix1");
    px::Program1Windows windows("");
    FreeGridIn1(StartProgram1(windows), tree);
  });
}

// Another piazza saved as "PxSche04.pxs" and a fixed run after it (refused
// on the archives of the first piazza); the free grid then refuses, and its
// advice is followed in program 1: "PxSche00.pxs" saved as "PxSche04.pxs".
TEST(FreeGridAfterPiazzaStep, AnotherPiazzaThenTheAdviceIn1) {
  RunAsStep([](const std::string& tree, MessageRecorder& boxes) {
    boxes.defaultAnswer = px::mrNo;  // nothing a run made is saved
    StartAs(tree, "Parolix1");
    px::Program1Windows windows("");
    auto& m = StartProgram1(windows);
    OpenIn1(m, tree + "Schemi/Altra.pxs");
    boxes.answers = {px::mrYes};  // "Sostituire il File?"
    SaveAsIn1(m, tree + "Schemi/PxSche04.pxs");
    OpenIn1(m, tree + "Schemi/PxSche00.pxs");
    FixedRunIn1(m, 3);
    FreeGridIn1(m, tree);
    std::string advice;
    for (const auto& b : boxes.boxes)
      if (b.text.find("PxSche0B.pxs non corrisponde") != std::string::npos) advice = b.text;
    std::string all;
    for (const auto& b : boxes.boxes) all += b.text + "\n";
    ASSERT_FALSE(advice.empty()) << all;
    EXPECT_NE(advice.find("salvarlo con nome PxSche04.pxs"), std::string::npos) << advice;
    EXPECT_NE(advice.find("'Crea archivi per schema 2'"), std::string::npos) << advice;
    // As the box says: PxSche00.pxs opened and saved as PxSche04.pxs.
    OpenIn1(m, tree + "Schemi/PxSche00.pxs");
    boxes.answers = {px::mrYes};
    SaveAsIn1(m, tree + "Schemi/PxSche04.pxs");
  });
}

// ------------------------------------------------------------ the parent

class FreeGridAfterPiazza : public ::testing::Test {
 protected:
  void RunStep(const char* step) {
    RunStepProcess(tree.path, std::string("FreeGridAfterPiazzaStep.") + step, {{"PX_FREE_TREE", tree.path}});
  }
  std::string File(const char* name) { return ReadFile(tree.path + "Schemi/" + name); }
  // Every result of the free grid keeps MARE at row 6, columns 4 to 7.
  void ExpectResultsKeepMare() {
    const std::vector<px::TMatr2020> results = px::ReadGroupRecords(tree.path + "Schemi/PxGrSchO.pxs");
    ASSERT_FALSE(results.empty()) << ReadFile(tree.path + "boxes.txt");
    for (const px::TMatr2020& grid : results)
      EXPECT_EQ(px::DecodeWord(std::string(reinterpret_cast<const char*>(&grid[6][4]), 4)), "MARE");
  }
  TempDir tree;
};

TEST_F(FreeGridAfterPiazza, TheReadmesStepsAndTheRefusalsAdviceRunOnTheDrawnGrid) {
  std::string why;
  ASSERT_TRUE(LayOutSuiteTree(tree.path, why)) << why;
  WriteFile(tree.path + "Schemi/PxSche04.pxs", GridText(kEarlierPiazza));
  WriteFile(tree.path + "Schemi/Altra.pxs", GridText(kEarlierPiazza));  // a piazza again
  ASSERT_NO_FATAL_FAILURE(RunStep("EarlierPiazzaIn4"));
  ASSERT_NO_FATAL_FAILURE(RunStep("FillThenDrawIn1"));
  const std::string group = File("PxGrSchI.pxs"), drawn = File("PxSche00.pxs");
  ASSERT_FALSE(group.empty());
  ASSERT_EQ(File("PxSche04.pxs"), drawn);

  // The README's steps: schema 2 with names only, then the free grid.
  ASSERT_NO_FATAL_FAILURE(RunStep("NamesOnlyIn4"));
  EXPECT_EQ(File("PxSche0B.pxs"), File("PxSche04.pxs"));
  std::filesystem::remove(tree.path + "boxes.txt");
  ASSERT_NO_FATAL_FAILURE(RunStep("FreeGridIn1"));
  const std::string boxes = ReadFile(tree.path + "boxes.txt");
  EXPECT_EQ(boxes.find("non corrisponde"), std::string::npos) << boxes;
  ExpectResultsKeepMare();
  EXPECT_TRUE(File("PxGrSchI.pxs") == group);
  EXPECT_TRUE(File("PxSche00.pxs") == drawn);

  // A fixed run after another piazza: the refusal's advice, followed.
  std::filesystem::remove(tree.path + "Schemi/PxGrSchO.pxs");
  ASSERT_NO_FATAL_FAILURE(RunStep("AnotherPiazzaThenTheAdviceIn1"));
  EXPECT_TRUE(File("PxSche00.pxs") == drawn);
  ASSERT_NO_FATAL_FAILURE(RunStep("NamesOnlyIn4"));
  ASSERT_NO_FATAL_FAILURE(RunStep("FreeGridIn1"));
  ExpectResultsKeepMare();
  EXPECT_TRUE(File("PxGrSchI.pxs") == group);
  EXPECT_TRUE(File("PxSche00.pxs") == drawn);
}

}  // namespace
}  // namespace pxtest
