// The free-grid windows: the options dialog's counter list and result modes,
// the proposal dialog's answers, the progress window's estimate, details,
// settings and buttons; pictures under a real display with
// PX_SCREENSHOT=DIR QT_QPA_PLATFORM=xcb xvfb-run ... (skipped otherwise).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "filling/ui/free_grid_options_dialog.h"
#include "filling/ui/free_grid_progress_window.h"
#include "filling/ui/free_grid_proposal_dialog.h"
#include "grid/settings_file.h"
#include "test_support.h"

using namespace px;
using namespace pxtest;

namespace {

// Returns the combo box texts in list order, for comparison with a vector.
std::vector<std::string> Items(QComboBox* c) {
  std::vector<std::string> out;
  for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
  return out;
}

TEST(FreeGridWindows, OptionsDialogCountersAndModes) {
  TDlg1P3 dlg;
  // A count of zero still gives one entry.
  dlg.InitCBCtrTMR(0);
  EXPECT_EQ(Items(dlg.CBCtrTMR), (std::vector<std::string>{"1 di 1"}));
  dlg.InitCBCtrTMR(3);
  EXPECT_EQ(Items(dlg.CBCtrTMR), (std::vector<std::string>{"1 di 3", "2 di 3", "3 di 3"}));
  // After filling, the first entry is selected.
  EXPECT_EQ(dlg.CBCtrTMR->currentIndex(), 0);
  struct Case {
    const char* caption;
    bool enabled;
  } cases[] = {{"PxSche00.pxs", true}, {"PxGrSchI[   2]", true}, {"PxGrSchO", true},
               {"Cruciverba.pxs", false}, {"PxSch", false}};
  // The three captions starting with "Px" and a longer suffix enable both radio buttons; a foreign
  // name and the bare "PxSch" disable them.
  for (const auto& c : cases) {
    dlg.CtrlTipoSchema(c.caption);
    EXPECT_EQ(dlg.RBSchema->isEnabled(), c.enabled) << c.caption;
    EXPECT_EQ(dlg.RBGrSche->isEnabled(), c.enabled) << c.caption;
  }
  dlg.CtrlTipoSchema("PxSche00.pxs");
  // The counter list is enabled only while RBGrSche is chosen.
  QTest::mouseClick(dlg.RBGrSche, Qt::LeftButton);
  EXPECT_TRUE(dlg.CBCtrTMR->isEnabled());
  QTest::mouseClick(dlg.RBSchema, Qt::LeftButton);
  EXPECT_FALSE(dlg.CBCtrTMR->isEnabled());
}

TEST(FreeGridWindows, ProposalAnswers) {
  TDlg2P3 dlg;
  struct Case {
    std::function<void()> act;
    int result;
  } cases[] = {
      {[&] { QTest::mouseClick(dlg.YesBtn, Qt::LeftButton); }, TDlg2P3::kYes},
      {[&] { QTest::mouseClick(dlg.NoBtn, Qt::LeftButton); }, TDlg2P3::kNo},
      {[&] { QTest::keyClick(&dlg, Qt::Key_Escape); }, TDlg2P3::kNo},
      {[&] {
         // A Qt button that is disabled ignores clicks, so it is enabled before the click.
         dlg.BScheSuc->setEnabled(true);
         QTest::mouseClick(dlg.BScheSuc, Qt::LeftButton);
       },
       TDlg2P3::kNextGrid},
  };
  for (auto& c : cases) {
    // A zero-delay timer runs the action inside the event loop that exec starts; called before
    // exec, the click would find no running dialog.
    QTimer::singleShot(0, &dlg, c.act);
    // Escape closes the dialog with kNo, the same result as the No button.
    EXPECT_EQ(dlg.exec(), c.result);
  }
}

TEST(FreeGridWindows, ProgressEstimate) {
  // 40 of 120 grids read after 20 minutes, 10 of 115 results.
  auto e = EstimateFreeGridProgress(20 * 60, 40, 1, 120, 10, 115);
  EXPECT_TRUE(e.Valid);
  EXPECT_EQ(e.Elapsed, "00.20");
  EXPECT_EQ(e.Remaining, "00.40.00");
  EXPECT_EQ(e.ByGrids, 33);
  EXPECT_EQ(e.ByResults, 9);
  EXPECT_EQ(e.Larger, 33);
  // No results yet: the estimate by grids alone.
  e = EstimateFreeGridProgress(20 * 60, 40, 1, 120, 0, 115);
  EXPECT_EQ(e.Remaining, "00.40.00");
  // Nothing read yet, or a start past the record read: no estimate, no division by zero.
  EXPECT_FALSE(EstimateFreeGridProgress(60, 0, 1, 120, 0, 115).Valid);
  EXPECT_FALSE(EstimateFreeGridProgress(60, 3, 5, 120, 0, 115).Valid);
}

TEST(FreeGridWindows, ProgressWindowSettingsAndButtons) {
  TempDir dir;
  const std::string ini = dir.file("PAROLIX1.Ini");
  // "abc" is not a number, so the spin box keeps its value of 115.
  WriteFile(ini, "SETotScheGen=40\r\nSENumSchRisMax=abc\r\n");
  TFrm3P3 frm;
  frm.Inizializza(ini);
  EXPECT_EQ(frm.SETotScheGen->value(), 40);
  EXPECT_EQ(frm.SENumSchRisMax->value(), 115);  // no number: the value stays
  frm.SENumSchRisMax->setValue(7);
  frm.SaveSettings(ini);
  // The setting changed in the window is written back to the file.
  EXPECT_EQ(ReadIniValueAt(ini, "SENumSchRisMax"), "7");  // a line is written
  EXPECT_EQ(ReadIniValueAt(ini, "SETotScheGen"), "40");
  // The file is replaced by one without the window's keys; saving appends them again.
  WriteFile(ini, "Altro=1\r\n");
  frm.SaveSettings(ini);
  EXPECT_EQ(ReadIniValueAt(ini, "SETotScheGen"), "40");  // missing keys are added

  frm.show();
  // The height is taken before the details open, so the check below shows that closing them
  // restores it.
  const int h = frm.height();
  QTest::mouseClick(frm.BPiu, Qt::LeftButton);
  EXPECT_TRUE(frm.GroupBox2->isVisible());
  // While the details are shown, the button text ends in an up arrow.
  EXPECT_EQ(frm.BPiu->text(), QString::fromUtf8("Più ▲"));
  QTest::mouseClick(frm.BPiu, Qt::LeftButton);
  EXPECT_FALSE(frm.GroupBox2->isVisible());
  EXPECT_EQ(frm.height(), h);
  int next = 0;
  frm.onNextGrid = [&] { ++next; };
  frm.BScheSuc->setEnabled(true);
  QTest::mouseClick(frm.BScheSuc, Qt::LeftButton);
  EXPECT_EQ(next, 1);
  // The button for error grids is disabled while a run is going on and enabled again when it ends.
  frm.SetRunning(true);
  EXPECT_FALSE(frm.SBApriSchErr->isEnabled());
  frm.SetRunning(false);
  EXPECT_TRUE(frm.SBApriSchErr->isEnabled());
}

TEST(FreeGridWindows, Screenshot) {
  const char* dir = std::getenv("PX_SCREENSHOT");
  // Without PX_SCREENSHOT the pictures are skipped, so the test needs no display.
  if (!dir) GTEST_SKIP();
  TDlg1P3 options;
  options.Label1->SetCaption("/home/utente/ParolixDati/Dati/N/D1/");
  options.Label2->SetCaption("/home/utente/ParolixDati/Dati/N/D1/");
  options.Label3->SetCaption("/home/utente/ParolixDati/Dati/C/DS/");
  options.Label4->setText("Vinc.Input..: Elabora Schema fisso.");
  options.Label5->setText("Vinc.Output: Cerca parole per 1/n definiz.");
  options.RBSchema->setText("115 schemi da 1 schema incom.");
  options.RBGrSche->setText("115 schemi dai 260 schemi incom.");
  options.InitCBCtrTMR(260);
  options.move(40, 40);
  SaveScreenshot(&options, dir, "free_options");
  options.hide();
  TDlg2P3 proposal;
  proposal.Label1->setText(QString::fromUtf8("Questa è una possibile soluzione.\nAccetti questa soluzione?"));
  proposal.move(40, 40);
  SaveScreenshot(&proposal, dir, "free_proposal");
  proposal.hide();
  TFrm3P3 progress;
  progress.move(40, 40);
  // A sample entry for the list of partial words with no archive word, so the picture shows a
  // filled list.
  progress.LBParNoArc->addItem("[R: 4 C: 7] CASX");
  SaveScreenshot(&progress, dir, "free_progress");
  // The details are opened by calling BPiuClick directly, with no click, for the second picture.
  progress.BPiuClick();
  SaveScreenshot(&progress, dir, "free_progress_more");
}

}  // namespace
