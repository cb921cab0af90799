// The start-data window: word counts per program, and "Dati Iniz." when it
// closes.
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "archive_dialogs_fixture.h"

namespace {

using pxtest::ArchiveDialogs;

TEST_F(ArchiveDialogs, StartDataCountsOfProgram1) {
  Start("Parolix1");
  EXPECT_EQ(frm->windowTitle(), "Frm3P1 - Dati Iniziali");
  EXPECT_EQ(px::Frm3P1(), frm.get());
  EXPECT_TRUE(frm->PageControl1->isTabVisible(1));
  EXPECT_EQ(frm->LabelX[7]->text(), "[07:");
  EXPECT_EQ(frm->TotParX[3]->text(), "5]");
  EXPECT_EQ(frm->TotParX[4]->text(), "2]");
  EXPECT_EQ(frm->TotParX[5]->text(), "0]");
  EXPECT_EQ(frm->FCtrRTX->text(), "7");
  EXPECT_EQ(frm->LTotGenPX->text(), "Tot Gen. Parole ( AB ):");
  EXPECT_EQ(frm->TotParY[3]->text(), "5]");
  EXPECT_EQ(frm->FCtrRTY->text(), "7");
  EXPECT_EQ(frm->findChild<QLabel*>("TotParX03"), frm->TotParX[3]);
}

TEST_F(ArchiveDialogs, StartDataOfProgram2ShowsOnlyTheAcrossPage) {
  Start("Parolix2");
  EXPECT_FALSE(frm->PageControl1->isTabVisible(1));
  EXPECT_EQ(frm->PageControl1->tabText(0), dlg->CBDX->currentText());
  EXPECT_EQ(frm->PageControl1->tabText(1), "");
  EXPECT_EQ(frm->TotParX[3]->text(), "5]");
  EXPECT_EQ(frm->TotParY[3]->text(), "000");  // the down folder is not counted
}

TEST_F(ArchiveDialogs, StartDataUnderAnotherNameCountsNothing) {
  Start("Copia1");
  EXPECT_FALSE(frm->PageControl1->isTabVisible(1));
  EXPECT_EQ(frm->PageControl1->tabText(0), "Dati X (Orizzon.)");
  EXPECT_EQ(frm->TotParX[3]->text(), "000");
  EXPECT_EQ(frm->FCtrRTY->text(), "0");
}

TEST_F(ArchiveDialogs, ClosingTheStartDataWindowUnticksDatiIniz) {
  struct Case {
    const char* exe;
    bool processingVisible;
    size_t unticks;
  } cases[] = {
      {"Parolix1", true, 0},
      {"Parolix1", false, 1},
      {"Parolix2", true, 1},
      {"Parolix4", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.exe) + (c.processingVisible ? " with" : " without"));
    frm.reset();
    dlg.reset();
    host.startDataChecked.clear();
    host.processingVisible = c.processingVisible;
    Start(c.exe);
    frm->show();
    frm->close();
    EXPECT_FALSE(frm->isVisible());
    ASSERT_EQ(host.startDataChecked.size(), c.unticks);
    if (c.unticks) EXPECT_FALSE(host.startDataChecked[0]);
  }
}

}  // namespace
