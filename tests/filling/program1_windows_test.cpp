// Program 1's options dialog, start-data window and statistics window: the
// change rules of the dialog, the memory cap that never goes below what is
// held, the settings kept in "PAROLIX1.Ini", the turns and the "Parole
// Invertite" boxes, the statistics' minute tick.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "archive_query/ui/archive_folder_dialog.h"
#include "filling/ui/fixed_grid_options_dialog.h"
#include "filling/ui/run_statistics_window.h"
#include "filling/ui/start_data_window.h"
#include "archive_query/ui/start_data_window.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "platform/ui/window_placement.h"
#include "grid/settings_file.h"
#include "platform/ui/caption_width.h"
#include "archive_query/ui/word_search_context.h"
#include "archive_query/ui/one_definition_dialog.h"
#include "program1_fixture.h"

namespace pxtest {
namespace {

px::TDlg1P1::Preparation Area(int rows, int cols) {
  px::TDlg1P1::Preparation p;
  p.RigMax = p.RigParzMax = rows;
  p.ColMax = p.ColParzMax = cols;
  return p;
}

TEST_F(Program1, OptionsDialogOffersAnOptionOnlyWhereTheAreaLeavesRoom) {
  Start();
  px::TDlg1P1& d = *px::Dlg1P1();
  d.Prepare(Area(13, 13));
  // The whole grid: no prefix or suffix can be read.
  for (QCheckBox* c : {d.CBFlgPrefixOr, d.CBFlgPrefixVer, d.CBFlgSuffixVer}) EXPECT_FALSE(c->isEnabled());
  EXPECT_TRUE(d.RBFlgVocCons->isEnabled());
  const struct {
    QComboBox* list;
    const char* value;
    QCheckBox* option;
    bool offered;
  } cases[] = {
      {d.CBRigParzMin, "3", d.CBFlgPrefixVer, true},  {d.CBRigParzMin, "1", d.CBFlgPrefixVer, false},
      {d.CBRigParzMax, "9", d.CBFlgSuffixVer, true},  {d.CBRigParzMax, "13", d.CBFlgSuffixVer, false},
      {d.CBColParzMin, "2", d.CBFlgPrefixOr, true},   {d.CBColParzMin, "1", d.CBFlgPrefixOr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    c.list->setCurrentText(c.value);
    if (c.list == d.CBRigParzMin) d.CBRigParzMinChange();
    if (c.list == d.CBRigParzMax) d.CBRigParzMaxChange();
    if (c.list == d.CBColParzMin) d.CBColParzMinChange();
    EXPECT_EQ(c.option->isEnabled(), c.offered);
  }
  // A prefix excludes the vowel and fixed-letter patterns and fixes SRMP.
  d.CBRigParzMin->setCurrentText("3");
  d.CBRigParzMinChange();
  d.RBFlgVocCons->setChecked(true);
  d.CBFlgPrefixVer->click();
  EXPECT_FALSE(d.RBFlgVocCons->isChecked());
  EXPECT_FALSE(d.RBFlgVocCons->isEnabled());
  EXPECT_EQ(d.CBSRMP->currentText(), "0");
  EXPECT_FALSE(d.CBSRMP->isEnabled());
  d.CBFlgPrefixVer->click();
  EXPECT_TRUE(d.RBFlgVocCons->isEnabled());
  EXPECT_TRUE(d.CBSRMP->isEnabled());
  // The next run's dialog after a run with the prefix: SRMP is free again,
  // whether the area still offers the prefix or not.
  for (int rigParzMin : {3, 1}) {
    SCOPED_TRACE(rigParzMin);
    d.CBRigParzMin->setCurrentText("3");
    d.CBRigParzMinChange();
    d.CBFlgPrefixVer->click();
    ASSERT_FALSE(d.CBSRMP->isEnabled());
    auto next = Area(13, 13);
    next.RigParzMin = rigParzMin;
    d.Prepare(next);
    EXPECT_FALSE(d.CBFlgPrefixVer->isChecked());
    EXPECT_TRUE(d.CBSRMP->isEnabled());
    EXPECT_EQ(d.CBSRMP->currentText(), "1");
    EXPECT_TRUE(d.RBFlgLetFis->isEnabled());
  }
  // The grid's own archives: no option at all.
  auto own = Area(13, 13);
  own.AnyCodeOwn = own.DownCodeOwn = true;
  d.Prepare(own);
  for (QWidget* w : std::initializer_list<QWidget*>{d.RBFlgVocCons, d.RBFlgLetFis, d.CBRigParzMin})
    EXPECT_FALSE(w->isEnabled());
}

TEST_F(Program1, OptionsDialogOpensOnTheGroupKindForAnOpenedGroup) {
  Start();
  px::TDlg1P1& d = *px::Dlg1P1();
  auto p = Area(9, 9);
  p.GroupOpened = true;
  d.Prepare(p);
  EXPECT_TRUE(d.RBTE2->isChecked());
  EXPECT_TRUE(d.CBCtrlGrSch->isEnabled());
  d.Prepare(Area(9, 9));
  EXPECT_TRUE(d.RBTE3->isChecked());
  d.RBTE1->click();
  EXPECT_FALSE(d.CBCtrlGrSch->isEnabled());
  EXPECT_TRUE(d.CBSchElabAlMin->isEnabled());
  EXPECT_TRUE(px::Frm6P1()->SECtrTMWMax->isEnabled());
  d.RBTE3->click();
  EXPECT_FALSE(d.CBSchElabAlMin->isEnabled());
  EXPECT_FALSE(px::Frm6P1()->SECtrTMWMax->isEnabled());
}

// Where program 1's windows open: the fixed grid's options dialog beside
// the grid editor, whose grid and area it speaks of; the start data beside
// the words per length ("Dati Iniz."), not over them.
TEST_F(Program1, TheOptionsDialogAndTheStartDataOpenBesideWhatTheyShow) {
  const std::unique_ptr<QObject> placement(px::InstallWindowPlacement());
  Start();
  auto& m = main();
  QWidget* editor = px::FrmSch();
  ASSERT_TRUE(editor->isVisible());
  bool seen = false;
  acceptDialogs = false;
  onDialog = [&](QDialog& d) {
    d.show();
    QApplication::processEvents();
    seen = true;
    EXPECT_FALSE(d.frameGeometry().intersects(editor->frameGeometry()));
    d.hide();
  };
  m.MIElabSchemaFissoClick();
  EXPECT_TRUE(seen);
  m.MIDatiIniz->setChecked(false);
  m.MIDatiInizClick();
  QWidget* counts = px::Frm3P1();
  QWidget* start = px::Frm6P1();
  ASSERT_TRUE(counts->isVisible());
  ASSERT_TRUE(start->isVisible());
  QApplication::processEvents();
  EXPECT_FALSE(start->frameGeometry().intersects(counts->frameGeometry()));
  EXPECT_GE(counts->width(), px::CaptionWidth(counts)) << "its caption whole";
}

// The start data of a fixed run open beside its statistics, not over them;
// the one-definition search opens beside the editor, whose slot it asks for.
TEST_F(Program1, TheStartDataAndTheWordSearchOpenBesideWhatTheyShow) {
  const std::unique_ptr<QObject> placement(px::InstallWindowPlacement());
  Start();
  auto& m = main();
  QWidget* editor = px::FrmSch();
  acceptDialogs = false;
  bool seen = false;
  onDialog = [&](QDialog&) {
    QApplication::processEvents();
    QWidget* stats = px::Frm5P1();
    QWidget* start = px::Frm6P1();
    ASSERT_TRUE(stats->isVisible());
    ASSERT_TRUE(start->isVisible());
    seen = true;
    EXPECT_FALSE(start->frameGeometry().intersects(stats->frameGeometry()));
  };
  m.MIElabSchemaFissoClick();
  EXPECT_TRUE(seen);

  QDialog* search = m.WordSearch->Dlg7P4.get();
  seen = false;
  QTimer::singleShot(0, search, [&] {
    QApplication::processEvents();
    seen = search->isVisible();
    EXPECT_FALSE(search->frameGeometry().intersects(editor->frameGeometry()));
    search->reject();
  });
  m.MICercaParX1DefClick();
  EXPECT_TRUE(seen);
}

// The main bar's hint, on two lines where one is too narrow for it: the
// longest shows whole.
TEST_F(Program1, TheMainBarsHintShowsWhole) {
  Start();
  auto& m = main();
  QTest::mouseMove(m.SBRun2);
  QStatusTipEvent tip(m.SBRun2->statusTip());
  QApplication::sendEvent(m.SBRun2, &tip);
  QApplication::processEvents();
  const QString hint = m.HintLine->text();
  EXPECT_EQ(hint.toStdString(),
            "Sostituisce tutte le parole troncate della piazza con le relative parole intere. ");
  EXPECT_LE(m.HintLine->heightForWidth(m.HintLine->width()), m.HintLine->height());
  EXPECT_LE(m.HintLine->geometry().right(), m.width());
}

TEST_F(Program1, F1InTheOptionsDialogOpensItsPage) {
  Start();
  px::TDlg1P1* d = px::Dlg1P1();
  QTimer::singleShot(0, d, [d] {
    QTest::keyClick(d, Qt::Key_F1);
    d->reject();
  });
  d->exec();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_NE(urls[0].find("Pxhelp01.html#41"), std::string::npos) << urls[0];
}

TEST_F(Program1, TheMemoryCapNeverGoesBelowWhatIsHeld) {
  Start();
  px::TFrm6P1& w = *px::Frm6P1();
  int64_t held = 100ll << 20;
  w.allocatedBytes = [&] { return held; };
  w.SEHeapMax->setValue(8);
  EXPECT_EQ(w.SEHeapMax->value(), 104);
  EXPECT_EQ(px::P1().HeapLimitBytes, 104ll << 20);
  held = 0;
  w.SEHeapMax->setValue(256);
  EXPECT_EQ(px::P1().HeapLimitBytes, 256ll << 20);
}

TEST_F(Program1, WindowSettingsComeBackAtTheNextStart) {
  WriteFile(dir.path + "EXE/PAROLIX1.Ini",
            "InitialDir=" + dir.path + "Schemi/\r\nInitialSch=PxSche00.pxs\r\nRBTipoElab1=1\r\n"
            "RBTipoElab3=1\r\nCBAbilita1=1\r\nCBZero=0\r\nSEHeapMaxMB=64\r\nSECtrTMWMax=12\r\n");
  Start();
  // Both kinds "1": the third wins.
  EXPECT_TRUE(px::Dlg1P1()->RBTE3->isChecked());
  EXPECT_TRUE(px::Frm5P1()->CBAbilita1->isChecked());
  EXPECT_TRUE(px::Frm5P1()->CBPrecarica->isEnabled());
  EXPECT_FALSE(px::Frm5P1()->CBZero->isChecked());
  EXPECT_EQ(px::Frm6P1()->SEHeapMax->value(), 64);
  EXPECT_EQ(px::Frm5P1()->SECtrTMWMax->value(), 12);
  px::Dlg1P1()->RBTE1->setChecked(true);
  px::Frm6P1()->SECtrTMWMax->setValue(30);
  windows.reset();
  const std::string ini = dir.path + "EXE/PAROLIX1.Ini";
  EXPECT_EQ(px::ReadIniValueAt(ini, "RBTipoElab1"), "1");
  EXPECT_EQ(px::ReadIniValueAt(ini, "RBTipoElab3"), "0");
  EXPECT_EQ(px::ReadIniValueAt(ini, "SECtrTMWMax"), "30");
  EXPECT_EQ(px::ReadIniValueAt(ini, "CBAbilita3"), "0");
}

TEST_F(Program1, QuarterTurnsStepTheReversedWordBoxes) {
  // Reversed archives to switch to (their words do not matter here).
  px::BuildDefaultArchives({"TAC", "ERO"}, {data + "Dati/R/D1/", data + "Dati/C/DS/", "", "D1"});
  Start();
  auto& m = main();
  QCheckBox* x = px::DlgDirArch()->CBParInvX;
  QCheckBox* y = px::DlgDirArch()->CBParInvY;
  // With one of the boxes disabled the pair never changes.
  x->setEnabled(false);
  m.RotateGrid('6');
  EXPECT_FALSE(x->isChecked());
  EXPECT_FALSE(y->isChecked());
  // Both offered: each clockwise quarter turn steps the pair once round.
  x->setEnabled(true);
  y->setEnabled(true);
  x->setChecked(false);
  y->setChecked(false);
  const std::pair<bool, bool> expected[] = {{true, false}, {true, true}, {false, true}, {false, false}};
  for (const auto& [ex, ey] : expected) {
    m.RotateGrid('6');
    EXPECT_EQ(x->isChecked(), ex);
    EXPECT_EQ(y->isChecked(), ey);
  }
  m.RotateGrid('7');
  EXPECT_FALSE(x->isChecked());
  EXPECT_TRUE(y->isChecked());
  EXPECT_TRUE(m.SBSave->isEnabled());
}

TEST_F(Program1, TheMinuteTickEstimatesTheTimeLeft) {
  Start();
  px::TFrm5P1& w = *px::Frm5P1();
  auto& p1 = px::P1();
  p1.TipoElab = 1;
  p1.CtrTMWMax = 10;
  p1.CtrSchElab = 3;
  w.Before = QDateTime::currentDateTime().addSecs(-360);
  std::string caption;
  w.setMainCaption = [&](const std::string& c) { caption = c; };
  w.Timer1Timer();
  EXPECT_EQ(w.LTempResStim->text().toStdString(), "00.14.00");
  EXPECT_EQ(w.ProgressBar1->value(), 30);
  EXPECT_EQ(caption, "Frm1P1 - Parolix 1 (30%)");
}

}  // namespace
}  // namespace pxtest
