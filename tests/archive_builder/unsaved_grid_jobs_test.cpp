// The schema jobs and the index job after a change of the grid that was not
// saved: the change is saved first (the "Salva" question answered Yes), or
// the job starts nothing (No). "PxSche09.pxs" then records the very grid the
// archives were built from, and the grid file agrees with it.
#include <QDir>
#include <QListWidget>
#include <QTest>

#include "archive_query/archive_file.h"
#include "grid/grid_text_file.h"
#include "grid/settings_file.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "grid/user_messages.h"
#include "program4_fixture.h"
#include "program4_jobs.h"

namespace pxtest {
namespace {

using Job = GridJob;
enum class Change { Order, Letter, Black, Question };

struct Case {
  Job job;
  Change change;
  bool save;  // the answer to the question
};

std::string Name(const ::testing::TestParamInfo<Case>& i) {
  static const char* jobs[] = {"Schema1", "Schema3", "Schema3Sorted", "Index"};
  static const char* changes[] = {"Order", "Letter", "Black", "Question"};
  return std::string(jobs[int(i.param.job)]) + changes[int(i.param.change)] +
         (i.param.save ? "Yes" : "No");
}

class UnsavedGridJob : public Program4, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    Program4::SetUp();
    // Schema 3 needs rows out of their natural order.
    const bool reordered = GetParam().job == Job::Schema3 || GetParam().job == Job::Schema3Sorted;
    LaySmallGridAndArchives(reordered ? "216345" : "123456");
  }
  void TearDown() override {
    px::ForgetCachedArchives();
    Program4::TearDown();
  }
  std::string ds() const { return data + "Dati/C/DS/"; }
  std::string grid00() const { return dir.path + "Schemi/PxSche00.pxs"; }
  std::string grid09() const { return dir.path + "Schemi/PxSche09.pxs"; }
  std::string ini() const { return dir.path + "EXE/PAROLIX1.Ini"; }
  std::map<std::string, std::string> Folder(const std::string& folder) const {
    std::map<std::string, std::string> out;
    for (const QString& n : QDir(QString::fromStdString(folder)).entryList(QDir::Files))
      out[n.toStdString()] = ReadFile(folder + n.toStdString());
    return out;
  }
  // The editor's grid as its file would hold it.
  static std::string EditorGridText() {
    const auto& g = px::GS();
    return px::GridTextBytes(g.CurrentGrid, px::GridRows(), px::GridCols(), nullptr, g.VORI);
  }
  // The change, made in the editor as the user makes it.
  void Change(Change change) {
    px::TFrmSch* editor = px::FrmSch();
    px::TStringGrid* sg = editor->StringGrid1;
    editor->show();
    switch (change) {
      case Change::Order:
        editor->ListBox1DragDrop(editor->ListBox1, 0, 5);
        editor->ListBox1EndDrag();
        return;
      case Change::Letter:
        sg->Select(0, 0);
        QTest::keyClick(sg, Qt::Key_S);
        return;
      case Change::Black:
        sg->Select(2, 5);
        QTest::keyClick(sg, Qt::Key_Space);
        return;
      case Change::Question:
        sg->Select(4, 0);
        QTest::keyClick(sg, Qt::Key_Question, Qt::ShiftModifier);
        return;
    }
  }
  // The job with its dialogs accepted (schema 3 sorting its rows, the sort's
  // own question answered Yes); the index job indexes the grid's folder.
  void Run(Job job) {
    if (job == Job::Index) {
      auto& f = px::FD();
      f.AcrossArchiveFolder = f.DownArchiveFolder = ds();
      f.ArchiveCodeX = f.ArchiveCodeY = "DS";
    }
    RunGridJob(main(), job);
  }
  void StartReal() {
    windows = std::make_unique<px::Program4Windows>("", [] { return std::make_unique<px::TFrm1P4>(); });
    main().show();
    main().FormShow();
  }
  px::TFrm1P4& main() const { return windows->Main(); }
};

TEST_P(UnsavedGridJob, SavesTheChangeFirstOrStartsNothing) {
  const Case c = GetParam();
  StartReal();
  // The grid's archives as a job built them for the saved grid.
  if (c.job == Job::Index) {
    Run(Job::Schema1);
    ASSERT_TRUE(GridJobSucceeded());
    ASSERT_TRUE(boxes.boxes.empty()) << boxes.last().text;
  }
  const std::string savedGrid = ReadFile(grid00());
  const auto before = Folder(ds());
  const std::string before09 = ReadFile(grid09());
  const std::string key = px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato");

  Change(c.change);
  ASSERT_TRUE(main().SaveEnabled());
  const std::string edited = EditorGridText();
  ASSERT_NE(edited, savedGrid);
  boxes.boxes.clear();
  boxes.answers = {c.save ? px::mrYes : px::mrNo, px::mrYes};
  Run(c.job);
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.boxes[0].text.find("è stato modificato"), std::string::npos) << boxes.boxes[0].text;

  if (!c.save) {
    // Nothing started: the grid's files, folder and key as they were, the
    // change still to be saved.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, px::GridNotSavedText("PxSche00.pxs"));
    EXPECT_EQ(ReadFile(grid00()), savedGrid);
    EXPECT_EQ(ReadFile(grid09()), before09);
    EXPECT_TRUE(Folder(ds()) == before) << "the grid's folder changed";
    EXPECT_EQ(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato"), key);
    EXPECT_TRUE(main().SaveEnabled());
    EXPECT_EQ(EditorGridText(), edited);
    return;
  }
  // Saved, then the job: the grid file holds the grid shown.
  EXPECT_EQ(ReadFile(grid00()), EditorGridText());
  EXPECT_FALSE(main().SaveEnabled());
  // The index job lists no steps: it ended well without a box.
  const bool done = c.job == Job::Index ? boxes.boxes.size() == 1 : GridJobSucceeded();
  if (done && c.job != Job::Index) {
    // The archives were built for the grid saved, and say so.
    EXPECT_EQ(ReadFile(grid09()), ReadFile(grid00()));
  } else if (!done) {
    // A job that did not end well leaves program 1 off the archives, or the
    // archives still for the grid they were built for.
    EXPECT_TRUE(px::ReadIniValueAt(ini(), "Indice_archivi_per_schema_creato") == "False" ||
                (ReadFile(grid09()) == before09 && Folder(ds()) == before));
  }
  // The index job: only a change that leaves the archives' slots, "?" cells
  // and row order as they were is indexed.
  if (c.job == Job::Index) EXPECT_EQ(done, c.change == Change::Letter);
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (Job j : {Job::Schema1, Job::Schema3, Job::Schema3Sorted, Job::Index})
    for (Change ch : {Change::Order, Change::Letter, Change::Black, Change::Question})
      for (bool save : {true, false}) out.push_back({j, ch, save});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Jobs, UnsavedGridJob, ::testing::ValuesIn(Cases()), Name);

}  // namespace
}  // namespace pxtest
