// The grid properties dialog: counts, grid kind and duplicate-word settings.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "grid/grid_properties.h"
#include "grid/ui/dialogs/grid_properties_dialog.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "platform/process.h"
#include "test_support.h"

namespace {

class GridPropertiesDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from the default grid state, folders and properties.
    px::ResetGridState();
    px::ResetFolders();
    px::ResetGridProperties();
  }
  // Runs as program `exe` with a settings file of its own.
  void RunAs(const std::string& exe) {
    // The executable path points into the temporary folder, so the program's .Ini is read and
    // written in EXE there.
    std::filesystem::create_directories(dir.path + "EXE");
    px::SetExecutablePathForTests(dir.path + "EXE/" + exe);
    px::ComputeProgramIdentity(dir.path + "EXE/" + exe);
  }
  pxtest::TempDir dir;
  pxtest::MessageRecorder boxes;
};

TEST_F(GridPropertiesDialog, CountsOfTheGridInWork) {
  struct Case {
    int rows, cols, blacks, words;
    bool bars;
    // The expected black-cell or bar line, which also names the case in the trace.
    const char* blackLine;
  } cases[] = {
      {10, 10, 13, 40, false, "N.ro caselle nere:  13(13%)"},
      // A grid with bars counts its cells that carry a bar, not the frame.
      {10, 10, 0, 40, true, "N.ro filetti:  13(13%)"},
      {4, 2, 1, 4, false, "N.ro caselle nere:   1(12%)"},  // 12.5 rounds to even
      {0, 0, 0, 0, false, "N.ro caselle nere:   0( 0%)"},
  };
  px::TDlg5P2 dlg;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blackLine);
    px::GS().GridExtent.RigMax = px::Byte(c.rows);
    px::GS().GridExtent.ColMax = px::Byte(c.cols);
    px::GS().BlackCellCount = uint16_t(c.blacks);
    px::GS().GridWordCount = px::Byte(c.words);
    px::GS().BarsGrid = c.bars;
    for (auto& row : px::GS().Bars) row.fill('0');
    // Thirteen bars, '1', '2' and '3' in turn, fill rows 1 to 3 and columns 1 to 5; the rest are
    // '0'.
    for (int k = 0; k < 13; ++k) px::GS().Bars[1 + k / 5][1 + k % 5] = px::Byte("123"[k % 3]);
    // The frame row below the grid is all '3'. The count leaves it out, so the bars case still
    // reads 13.
    px::GS().Bars[c.rows + 1].fill('3');
    // Each show fills the labels from the state set above, so one dialog serves every case.
    dlg.show();
    // An empty grid shows 0 percent even though it has no cells.
    EXPECT_EQ(dlg.LNroCasNere->text().toStdString(), c.blackLine);
    EXPECT_EQ(dlg.RBFiletti->isChecked(), c.bars);
    EXPECT_EQ(dlg.LNroRig->text().toStdString(), px::Format("N.ro righe: %2d", c.rows));
    EXPECT_EQ(dlg.LNroCol->text().toStdString(), px::Format("N.ro colonne: %2d", c.cols));
    EXPECT_EQ(dlg.LNroCas->text().toStdString(), px::Format("N.ro caselle: %3d", c.rows * c.cols));
    EXPECT_EQ(dlg.LNroParSch->text().toStdString(), px::Format("N.ro parole schema: %3d", c.words));
    dlg.hide();
  }
}

TEST_F(GridPropertiesDialog, KindAndSwitchActAtOnce) {
  px::TDlg5P2 dlg;
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  EXPECT_TRUE(dlg.RBCasNere->isChecked());
  // Clicking the bars kind sets BarsGrid at once, before any OK.
  QTest::mouseClick(dlg.RBFiletti, Qt::LeftButton, {}, QPoint(6, dlg.RBFiletti->height() / 2));
  EXPECT_TRUE(px::GS().BarsGrid);
  dlg.CancelBtn->click();
  EXPECT_TRUE(px::GS().BarsGrid);  // Cancel only closes

  // The duplicate check starts checked. One click clears it and disables both of its settings.
  QTest::mouseClick(dlg.CBCtrlParDup, Qt::LeftButton);
  EXPECT_FALSE(dlg.CBLetXParDup->isEnabled());
  EXPECT_FALSE(dlg.CBLungMinParDup->isEnabled());
  EXPECT_FALSE(px::GridProps().CtrlParDup);
  dlg.CBCtrlParDup->setChecked(true);  // from code: the handler runs as for a click
  EXPECT_TRUE(dlg.CBLetXParDup->isEnabled());
  EXPECT_TRUE(dlg.CBLungMinParDup->isEnabled());
  EXPECT_TRUE(px::GridProps().CtrlParDup);
}

TEST_F(GridPropertiesDialog, LettersFollowTheUsersChoiceOnly) {
  px::TDlg5P2 dlg;
  // The defaults are 35 letters and a minimum length of 3.
  EXPECT_EQ(dlg.CBLetXParDup->currentText(), "35");
  EXPECT_EQ(dlg.CBLungMinParDup->currentText(), "3");
  EXPECT_EQ(px::GS().MinDuplicateLength, 3);
  dlg.CBLetXParDup->setCurrentIndex(10);  // set from code: not in force
  EXPECT_EQ(px::GS().LetXParDup, 35);
  dlg.show();
  // Index 3 is set from code and so not in force. The Down key moves to index 4, "7", and that
  // choice takes effect.
  dlg.CBLetXParDup->setCurrentIndex(3);
  dlg.CBLetXParDup->setFocus();
  QTest::keyClick(dlg.CBLetXParDup, Qt::Key_Down);  // the user chooses "7"
  EXPECT_EQ(dlg.CBLetXParDup->currentText(), "7");
  EXPECT_EQ(px::GS().LetXParDup, 7);
  dlg.CBLungMinParDup->setCurrentIndex(3);  // "5": the length shown is the one read
  EXPECT_EQ(px::GS().MinDuplicateLength, 5);
}

TEST_F(GridPropertiesDialog, Program1KeepsItsChoicesOverARestart) {
  RunAs("Parolix1");
  pxtest::WriteFile(dir.path + "EXE/PAROLIX1.Ini",
                    "Altro=1\r\nCBLungMinParDup=3\r\nCBLetXParDup=35\r\nCBCtrlParDup=1\r\n");
  {
    // By the end of this block the three choices are in the .Ini, with the other key and the line
    // order kept.
    px::TDlg5P2 dlg;
    dlg.LeggiValDlg5P2();
    dlg.CBLungMinParDup->setCurrentIndex(2);  // "4"
    dlg.CBLetXParDup->setCurrentIndex(2);     // "5"
    dlg.CBCtrlParDup->setChecked(false);
  }
  EXPECT_EQ(pxtest::ReadFile(dir.path + "EXE/PAROLIX1.Ini"),
            "Altro=1\r\nCBLungMinParDup=4\r\nCBLetXParDup=5\r\nCBCtrlParDup=0\r\n");
  // The reset means the reload shows only what the file holds.
  px::ResetGridState();
  px::TDlg5P2 dlg;
  dlg.LeggiValDlg5P2();
  EXPECT_EQ(dlg.CBLungMinParDup->currentText(), "4");
  EXPECT_EQ(dlg.CBLetXParDup->currentText(), "5");
  EXPECT_FALSE(dlg.CBCtrlParDup->isChecked());
  // With the check off, the letters list stays disabled after loading too.
  EXPECT_FALSE(dlg.CBLetXParDup->isEnabled());
  EXPECT_EQ(px::GS().MinDuplicateLength, 4);
  EXPECT_EQ(px::GS().LetXParDup, 5);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GridPropertiesDialog, ValuesOutsideTheListsKeepTheDefaults) {
  RunAs("Parolix1");
  // A length of 1, a letter count that is no number and a switch value of 7 fall outside what the
  // lists offer.
  pxtest::WriteFile(dir.path + "EXE/PAROLIX1.Ini",
                    "CBLungMinParDup=1\r\nCBLetXParDup=abc\r\nCBCtrlParDup=7\r\n");
  px::TDlg5P2 dlg;
  dlg.LeggiValDlg5P2();
  EXPECT_EQ(dlg.CBLungMinParDup->currentText(), "3");
  EXPECT_EQ(dlg.CBLetXParDup->currentText(), "35");
  // The switch keeps its default, checked.
  EXPECT_TRUE(dlg.CBCtrlParDup->isChecked());
}

TEST_F(GridPropertiesDialog, OtherProgramsSaveNothing) {
  for (const char* exe : {"Parolix2", "Parolix4"}) {
    SCOPED_TRACE(exe);
    RunAs(exe);
    const std::string ini = "CBLungMinParDup=6\r\nCBLetXParDup=9\r\nCBCtrlParDup=0\r\n";
    // The file for program 1 is written even when running as another program, to show that it is
    // not touched.
    pxtest::WriteFile(dir.path + "EXE/PAROLIX1.Ini", ini);
    {
      px::TDlg5P2 dlg;
      // A change made while running as program 2 or 4 is not saved.
      dlg.CBLungMinParDup->setCurrentIndex(0);
    }
    EXPECT_EQ(pxtest::ReadFile(dir.path + "EXE/PAROLIX1.Ini"), ini);
  }
}

}  // namespace
