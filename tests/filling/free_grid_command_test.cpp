// "Elabora Schema libero" through program 1's windows: the options reach the
// run, results and error grids go to their group files, a mode without a
// grid of the free-grid files leaves the group of an earlier run alone, a
// proposal accepted ends the run, a stop from the program ends it at once.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "filling/ui/free_grid_options_dialog.h"
#include "filling/ui/free_grid_progress_window.h"
#include "filling/ui/free_grid_proposal_dialog.h"
#include "filling/ui/free_grid_run.h"
#include "free_grid_fixture.h"
#include "grid/editor_link.h"
#include "grid/folders.h"
#include "grid/grid_group_file.h"
#include "filling/fill_group_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/job_archives.h"

using namespace px;
using namespace pxtest;

namespace {

struct FreeGridCommandTest : FreeGridFixture {
  TDlg1P3 options;
  TDlg2P3 proposal;
  TFrm3P3 progress;
  bool flgBreak = false;
  std::string gridFolder;

  void SetUp() override {
    FreeGridFixture::SetUp();
    Words({"ROSA", "ROSE", "ROSSO", "PROSA", "SERA", "ORSO", "RESA", "ARTE", "OSSO", "ASTA", "ESTATE"});
    gridFolder = root.path + "Schemi/";
    std::filesystem::create_directories(gridFolder);
    auto& f = FD();
    f.AcrossArchiveFolder = f.DownArchiveFolder = folder;
    f.PerGridFolder = perGrid;
    f.WorkFolder = work;
    f.GridFolder = gridFolder;
    UseGrid({"???????", "??ROSA?", "???????", "???????"});
    Editor().SetCaption("PxSche00.pxs");
    options.CtrlTipoSchema("PxSche00.pxs");
  }

  FreeGridCommandResult Run() { return ElaborateFreeGridFromWindows(Links(), false); }
  // The grid in work, with the archive lists of its partial words.
  FreeGridInput UseGrid(const std::vector<std::string>& rows) {
    const auto in = FreeGridFromRows(rows);
    GS().CurrentGrid = in.Grid;
    GS().GridExtent = in.Extent;
    WritePartialWordArchiveLists(in.Grid, in.Extent, perGrid);
    return in;
  }
  // "PxSche07.pxs" in the grid folder, rows as FreeGridFromRows reads them.
  void WriteFixedLetters(const std::vector<std::string>& rows) {
    std::string text;
    for (size_t r = 0; r < rows.size(); ++r) text += rows[r] + "|" + std::to_string(r + 1) + "\r\n";
    WriteFile(gridFolder + "PxSche07.pxs", text + std::string(rows[0].size() + 1, '|') + "0\r\n");
  }
  FreeGridCommandLinks Links() {
    FreeGridCommandLinks l;
    l.Options = &options;
    l.Proposal = &proposal;
    l.Progress = &progress;
    l.FlgBreak = &flgBreak;
    l.Seed = 5;
    return l;
  }
  long Records(const char* name) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(gridFolder + name, ec);
    return ec ? -1 : long(size / kGridRecordSize);
  }
};

TEST_F(FreeGridCommandTest, CollectedResultsGoToTheOutputGroup) {
  MessageRecorder boxes;
  options.RBGrSche->setChecked(true);
  options.CBSalvaSchParErr->setChecked(false);
  options.OKBtn->setEnabled(false);
  progress.SENumSchRisMax->setValue(2);
  progress.SETotScheGen->setValue(300);
  const auto r = Run();
  EXPECT_TRUE(r.Ran);
  EXPECT_EQ(r.Results, 2);
  EXPECT_EQ(Records(kOutputGroupFile), 2);
  EXPECT_EQ(Records(kErrorGroupFile), 0);
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.last().text, "Elaborazione terminata.");
  EXPECT_TRUE(options.OKBtn->isEnabled());  // usable again for the next run
  EXPECT_TRUE(progress.SBApriSchErr->isEnabled());
}

TEST_F(FreeGridCommandTest, AGroupRecordThatHoldsNoGridIsPassedOverAndTheOthersRun) {
  MessageRecorder boxes;
  TVetB20 vori{};
  for (int r = 1; r <= GS().GridExtent.RigMax; ++r) vori[r] = Byte(r);
  const TMatr2020 good = GroupRecordFromGrid(GS().CurrentGrid, GS().GridExtent.RigMax, GS().GridExtent.ColMax, vori);
  TMatr2020 bad = good;
  bad[2][2] = 0;
  WriteFile(gridFolder + kInputGroupFile, GroupRecordBytes({good, bad, good}));
  Editor().SetCaption("PxGrSchI.pxs");
  options.CtrlTipoSchema("PxGrSchI.pxs");
  options.RBGrSche->setChecked(true);
  progress.SENumSchRisMax->setValue(50);
  progress.SETotScheGen->setValue(20);
  Run();
  bool refused = false;
  for (const auto& b : boxes.boxes)
    refused |= b.text == "File non valido: \n\r" + gridFolder + kInputGroupFile + "\n\rRecord 2";
  EXPECT_TRUE(refused);
  EXPECT_EQ(progress.LCtrTMR->text().toStdString(), "3 \\ 3") << "the third record ran too";
}

// A collecting run that collects nothing opens its output group all the
// same, and the group's opener reports the empty file. Here a fixed letter
// stands where every attempt places a black cell, so none completes.
TEST_F(FreeGridCommandTest, CollectingNothingReportsTheEmptyOutputGroup) {
  UseGrid({"???????", "?#ROSA?", "???????", "???????"});
  WriteFixedLetters({"+++++++", "+Z+++++", "+++++++", "+++++++"});
  MessageRecorder boxes;
  options.RBGrSche->setChecked(true);
  options.CBSalvaSchParErr->setChecked(false);
  progress.SETotScheGen->setValue(3);
  FreeGridCommandLinks l = Links();
  l.OpenOutputGroup = [this] {
    int count = 0;
    OpenGridGroup(gridFolder + kOutputGroupFile, count);
  };
  const auto r = ElaborateFreeGridFromWindows(l, true);
  EXPECT_EQ(r.Attempts, 4);
  EXPECT_EQ(r.Results, 0);
  EXPECT_EQ(Records(kOutputGroupFile), 0);
  std::vector<std::string> texts;
  for (const auto& b : boxes.boxes) texts.push_back(b.text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "File vuoto: \n\r" + gridFolder + kOutputGroupFile);
  EXPECT_EQ(texts[1], "Elaborazione terminata.");
}

TEST_F(FreeGridCommandTest, AnotherGridLeavesTheGroupsOfAnEarlierRun) {
  MessageRecorder boxes;
  WriteFile(gridFolder + kOutputGroupFile, std::string(kGridRecordSize * 3, 'x'));
  Editor().SetCaption("Cruciverba.pxs");
  options.RBGrSche->setChecked(true);
  const auto r = Run();
  EXPECT_EQ(r.Attempts, 0);
  EXPECT_EQ(Records(kOutputGroupFile), 3);
}

// A run that stops on its own checks, before any attempt, makes nothing:
// the groups an earlier run collected stay byte for byte, and its end says
// that nothing was made.
TEST_F(FreeGridCommandTest, ARunStoppedBeforeItsAttemptsKeepsTheGroupsOfAnEarlierRun) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    bool fixedLetters;
    std::string box;  // its first box
  } cases[] = {
      {"no list of the across partial words",
       [this] { std::filesystem::remove(perGrid + ArchiveListFileName('O')); }, false,
       "File non trovato: \n\r" + perGrid + ArchiveListFileName('O')},
      {"a fixed letter on an open cell", [this] { WriteFixedLetters({"E??????", "??ROSA?", "???????", "???????"}); },
       true, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const FreeGridInput drawn = UseGrid({"???????", "??ROSA?", "???????", "???????"});
    const std::string black(7, char(kBlack));
    WriteFile(gridFolder + "PxSche05.pxs", black + "|1\r\n" + std::string(2, char(kBlack)) + "ROSA" + char(kBlack) +
                                               "|2\r\n" + black + "|3\r\n" + black + "|4\r\n||||||||0\r\n");
    k.spoil();
    const std::string earlier(kGridRecordSize * 11, 'x'), earlierErr(kGridRecordSize * 11, 'y');
    WriteFile(gridFolder + kOutputGroupFile, earlier);
    WriteFile(gridFolder + kErrorGroupFile, earlierErr);
    MessageRecorder boxes;
    options.RBGrSche->setChecked(true);
    FreeGridCommandLinks l = Links();
    bool opened = false;
    l.OpenOutputGroup = [&opened] { opened = true; };
    const auto r = ElaborateFreeGridFromWindows(l, k.fixedLetters);
    EXPECT_EQ(r.Attempts, 0);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(ReadFile(gridFolder + kOutputGroupFile) == earlier);
    EXPECT_TRUE(ReadFile(gridFolder + kErrorGroupFile) == earlierErr);
    ASSERT_GE(boxes.boxes.size(), 3u);
    if (!k.box.empty()) EXPECT_EQ(boxes.boxes[0].text, k.box);
    EXPECT_EQ(boxes.boxes[boxes.boxes.size() - 2].text, "Nessuno schema elaborato");
    EXPECT_EQ(boxes.last().text, "Elaborazione terminata.");
    EXPECT_TRUE(GS().CurrentGrid == drawn.Grid) << "the grid as drawn, without the black cells of PxSche05.pxs";
  }
}

TEST_F(FreeGridCommandTest, AnAcceptedProposalEndsTheRunAndAsksToSave) {
  MessageRecorder boxes;
  boxes.answers = {mrNo};
  options.RBSchema->setChecked(true);
  progress.SETotScheGen->setValue(300);
  QTimer yes;
  QObject::connect(&yes, &QTimer::timeout, [&] {
    if (proposal.isVisible()) proposal.done(TDlg2P3::kYes);
  });
  yes.start(5);
  const auto r = Run();
  EXPECT_TRUE(r.Accepted);
  EXPECT_EQ(r.Results, 1);
  std::vector<std::string> texts;
  for (const auto& b : boxes.boxes) texts.push_back(b.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Salva schema elaborato!", "Elaborazione terminata."}));
  EXPECT_EQ(boxes.boxes[0].kind, MsgKind::Notice);  // an information box
  EXPECT_EQ(boxes.boxes[0].title, "Informazione");
  // The editor's grid is the accepted one.
  EXPECT_EQ(RowText(GS().CurrentGrid, GS().GridExtent, 2).substr(2, 4), "ROSA");
}

// A slot without letters in each direction: both boxes, across first.
TEST_F(FreeGridCommandTest, EmptySlotsOfBothDirectionsAreBothReported) {
  UseGrid({"++?????", "??ROSA?", "???????", "???????"});
  MessageRecorder boxes;
  options.RBSchema->setChecked(true);
  const auto r = Run();
  EXPECT_EQ(r.Attempts, 0);
  std::vector<std::string> texts;
  for (const auto& b : boxes.boxes) texts.push_back(b.text);
  ASSERT_EQ(texts.size(), 4u);
  const std::string head = "[Rig:1 , Col:1]\n\rNello schema non è stata trovata la\n\r";
  EXPECT_EQ(texts[0], head + "parola parziale di lunghezza 2.\n\rControllare lo schema corrente.\n\r");
  EXPECT_EQ(texts[1], head + "parola parziale di lunghezza 1.\n\rControllare lo schema corrente.\n\r");
  EXPECT_EQ(texts[2], "Nessuno schema elaborato");
  EXPECT_EQ(texts[3], "Elaborazione terminata.");
}

// "PxSche07.pxs" opens only its "+" cells: its letters may sit on cells
// that are black in the grid in work, and the attempts start from them.
TEST_F(FreeGridCommandTest, FixedLettersMaySitWhereTheGridIsBlack) {
  const auto in = UseGrid({"???????", "??ROSA?", "???????", "#??????"});
  WriteFixedLetters({"+++++++", "+++++++", "+++++++", "E++++++"});
  MessageRecorder boxes;
  options.RBGrSche->setChecked(true);
  options.CBSalvaSchParErr->setChecked(false);
  progress.SETotScheGen->setValue(3);
  const FreeGridCommandLinks l = Links();
  const auto r = ElaborateFreeGridFromWindows(l, true);
  for (const auto& b : boxes.boxes) EXPECT_EQ(b.text.find("PxSche07"), std::string::npos) << b.text;
  EXPECT_GT(r.Attempts, 0);
  EXPECT_EQ(GS().CurrentGrid[4][1], 'E');

  // A letter where the grid in work is open is refused with the file's name.
  WriteFixedLetters({"E++++++", "+++++++", "+++++++", "E++++++"});
  GS().CurrentGrid = in.Grid;
  boxes.boxes.clear();
  EXPECT_EQ(ElaborateFreeGridFromWindows(l, true).Attempts, 0);
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.boxes[0].text.find("PxSche07.pxs"), std::string::npos) << boxes.boxes[0].text;
}

// A grid black but for the partial word ROSA, with a fixed E: every
// solution offered keeps the partial word and the fixed letter, whatever
// black cells close around them.
TEST_F(FreeGridCommandTest, EverySolutionKeepsThePartialWordAndTheFixedLetters) {
  UseGrid({"#########", "#########", "##ROSA###", "#########", "#########"});
  WriteFixedLetters({"????E????", "?????????", "??++++???", "?????????", "?????????"});
  MessageRecorder boxes;
  options.RBSchema->setChecked(true);
  progress.SETotScheGen->setValue(30);
  std::vector<std::string> offered;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (!proposal.isVisible()) return;
    offered.push_back(proposal.Label1->text().toStdString());
    const TMatr2020& g = GS().CurrentGrid;
    EXPECT_EQ(RowText(g, GS().GridExtent, 3).substr(2, 4), "ROSA") << offered.size();
    EXPECT_EQ(g[1][5], 'E') << offered.size();
    proposal.done(TDlg2P3::kNo);
  });
  answer.start(5);
  const auto r = ElaborateFreeGridFromWindows(Links(), true);
  EXPECT_EQ(r.Attempts, 31);
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered[0], "Questa è una possibile soluzione.\nAccetti questa soluzione?");
  for (const auto& b : boxes.boxes) EXPECT_EQ(b.text.find("PxSche07"), std::string::npos) << b.text;
}

TEST_F(FreeGridCommandTest, AStopFromTheProgramEndsTheRun) {
  MessageRecorder boxes;
  options.RBGrSche->setChecked(true);
  progress.SENumSchRisMax->setValue(9999);
  progress.SETotScheGen->setValue(9999);
  QTimer::singleShot(200, [] { GS().EngineState = 0; });
  const auto t0 = std::chrono::steady_clock::now();
  const auto r = Run();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 5.0);
  EXPECT_TRUE(r.Interrupted);
  EXPECT_EQ(boxes.last().text, "Elaborazione Interrotta dall'Utente.");
}

// An archive the search cannot use ends the run: its box comes once the
// search has returned, before the end of the run is announced, and the
// run ends as failed.
TEST_F(FreeGridCommandTest, AnArchiveErrorIsShownAfterTheSearch) {
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().rfind("FParT", 0) == 0) WriteFile(e.path().string(), "@@@@CASA");
  ForgetCachedArchives();
  MessageRecorder boxes;
  // Each box with whether the run was still going (its progress window's
  // error-group button is off while it runs).
  std::vector<std::pair<std::string, bool>> shown;
  SetMessageResponder([&](const MessageRecord& m) {
    shown.emplace_back(m.text, !progress.SBApriSchErr->isEnabled());
    return mrOk;
  });
  options.RBGrSche->setChecked(true);
  const auto r = Run();
  EXPECT_TRUE(r.Ran);
  EXPECT_EQ(r.Results, 0);
  EXPECT_EQ(GS().EngineState, 0);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].first.rfind("File non valido: \n\r" + folder, 0), 0u)
      << shown[0].first;
  EXPECT_FALSE(shown[0].second);
  EXPECT_EQ(shown[1].first, "Nessuno schema elaborato");
  EXPECT_EQ(shown[2].first, "Elaborazione terminata.");
}

}  // namespace
