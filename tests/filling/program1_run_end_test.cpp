// What program 1 shows and keeps when a run ends: the group a "-1-" run
// replaces, the caption's share, the statistics' search position.
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "filling/ui/free_grid_progress_window.h"
#include "filling/ui/run_statistics_window.h"
#include "filling/ui/start_data_window.h"
#include "grid/grid_group_file.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "platform/ui/application_title.h"
#include "program1_fixture.h"

namespace pxtest {
namespace {

constexpr char kCaption[] = "Frm1P1 - Parolix 1  -  2018  -";

// A "-1-" run started again replaces the group of the first run: that group
// is kept in "PxGrSchI.Bak", as a "-2-" run keeps the one it replaces, and
// the end says so. The first run replaced no group and says nothing of it.
TEST_F(Program1, AManyFillingsRunKeepsTheGroupItReplaces) {
  Start();
  auto& m = main();
  ChooseManyFillings();
  const std::string group = dir.path + "Schemi/" + px::kInputGroupFile;
  const std::string backup = dir.path + "Schemi/PxGrSchI.Bak";
  auto told = [this] { return Shown(boxes, "conservato nel file PxGrSchI.Bak"); };
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    nextPath = dir.path + "Schemi/PxSche00.pxs";
    m.MIApriClick();
    ASSERT_EQ(px::FrmSch()->Caption(), "PxSche00.pxs");
    const std::string before = std::filesystem::exists(group) ? ReadFile(group) : "";
    boxes.boxes.clear();
    m.MIElabSchemaFissoClick();
    ASSERT_GT(px::ReadGroupRecords(group).size(), 0u);
    EXPECT_EQ(told(), run == 2);
    EXPECT_EQ(boxes.last().text, "Elaborazione Terminata.");
    if (run == 1) EXPECT_FALSE(std::filesystem::exists(backup));
    else EXPECT_TRUE(ReadFile(backup) == before);
  }
}

// The caption shows a share only while a run goes on: the options dialog
// given up, a tick between runs and a free-grid run refused or that made
// nothing leave the window's own caption.
TEST_F(Program1, TheCaptionShowsAShareOnlyWhileARunGoesOn) {
  WriteGrid("PxSche00.pxs", {"?????", "?CAT?", "?????"});
  Start();
  auto& m = main();
  ASSERT_EQ(m.windowTitle().toStdString(), kCaption);
  acceptDialogs = false;
  m.MIElabSchemaFissoClick();
  EXPECT_EQ(m.windowTitle().toStdString(), kCaption);
  m.MIElabSchemaLiberoClick();
  EXPECT_EQ(m.windowTitle().toStdString(), kCaption);
  auto* progress = static_cast<px::TFrm3P3*>(m.FreeGridDataWindows().at(0));
  progress->onProgressPercent(100);
  EXPECT_EQ(m.windowTitle().toStdString(), kCaption) << "a tick with no run going on";

  acceptDialogs = true;
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  // Refused: schema 2 read another piazza than the one recorded.
  WriteGrid("PxSche0C.pxs", {"+++++", "+++++", "+++++"});
  WriteGrid("PxSche0B.pxs", {"#++++", "+++++", "+++++"});
  m.SetMainCaption("Frm1P1 - Parolix 1 (100%)");  // left by an earlier run
  m.MIElabSchemaLiberoClick();
  EXPECT_TRUE(Shown(boxes, "PxSche0B.pxs"));
  EXPECT_EQ(m.windowTitle().toStdString(), kCaption);
  // Nothing made: no list of partial words.
  std::filesystem::remove(dir.path + "Schemi/PxSche0B.pxs");
  m.MIApriClick();
  progress->SetRunning(true);
  progress->onProgressPercent(25);
  progress->SetRunning(false);
  ASSERT_EQ(m.windowTitle().toStdString(), "Frm1P1 - Parolix 1 (25%)");
  boxes.boxes.clear();
  m.MIElabSchemaLiberoClick();
  EXPECT_TRUE(Shown(boxes, "Nessuno schema elaborato") || Shown(boxes, "ListFil")) << boxes.last().text;
  EXPECT_EQ(m.windowTitle().toStdString(), kCaption);
  EXPECT_EQ(px::ApplicationTitle().toStdString(), "Parolix1");
}

// A run that ended, complete or not, leaves no share in the caption: its
// last tick showed 100% (or less), and no run goes on any more.
TEST_F(Program1, AFixedRunThatEndedLeavesNoShareInTheCaption) {
  Start();
  auto& m = main();
  boxes.defaultAnswer = px::mrNo;  // "Salva schema elaborato!"
  for (const bool many : {false, true}) {
    SCOPED_TRACE(many ? "-1-" : "-3-");
    nextPath = dir.path + "Schemi/PxSche00.pxs";
    m.MIApriClick();
    if (many) ChooseManyFillings();
    boxes.boxes.clear();
    m.MIElabSchemaFissoClick();
    ASSERT_TRUE(Shown(boxes, many ? "Elaborazione Terminata." : "Salva schema elaborato!"));
    EXPECT_GT(px::Frm5P1()->ProgressBar1->value(), 0);
    EXPECT_EQ(m.windowTitle().toStdString(), kCaption);
    EXPECT_EQ(px::ApplicationTitle().toStdString(), "Parolix1");
    onDialog = nullptr;
  }
  m.MIApriClick();
  EXPECT_EQ(m.windowTitle().toStdString(), kCaption);
}

// The statistics at a run's end show the end: a "-1-" run whose search ran
// out before the grids wanted leaves no time to wait and a full bar beside
// the grids it wrote, not the share of the 75 asked for that its last tick
// showed.
TEST_F(Program1, TheStatisticsShowTheEndOfAManyFillingsRun) {
  Start();
  auto& m = main();
  boxes.defaultAnswer = px::mrNo;
  ChooseManyFillings();
  px::Frm6P1()->SECtrTMWMax->setValue(75);
  px::TFrm5P1* stats = px::Frm5P1();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  m.MIElabSchemaFissoClick();
  ASSERT_TRUE(Shown(boxes, "Elaborazione Terminata."));
  const int written = px::P1().CtrSchElab;
  ASSERT_GT(written, 0);
  ASSERT_LT(written, 75);
  EXPECT_EQ(stats->LNrSchElab->text().toStdString(), px::Format("%4d / ", written));
  EXPECT_EQ(stats->LTempResStim->text().toStdString(), "00.00.00");
  EXPECT_EQ(stats->ProgressBar1->value(), 100);
}

// After a complete fill the statistics' position line stands at the last
// cell of the area, the deepest position the search reached.
TEST_F(Program1, TheStatisticsPositionOfACompleteFillIsTheEndOfTheArea) {
  Start();
  auto& m = main();
  nextPath = dir.path + "Schemi/PxSche00.pxs";
  m.MIApriClick();
  boxes.defaultAnswer = px::mrNo;
  m.MIElabSchemaFissoClick();
  ASSERT_TRUE(Shown(boxes, "Salva schema elaborato!"));
  EXPECT_EQ(px::Frm5P1()->Label11->text().toStdString(), "[R:  3]_[C:  3]_[RM:  3]_[CMRM:  3]");
}

}  // namespace
}  // namespace pxtest
