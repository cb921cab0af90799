// The start-data window: word counts per program, and "Dati Iniz." when it
// closes.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "archive_dialogs_fixture.h"
#include "archive_query/ui/multi_row_tabs.h"
#include "archive_query/ui/show_again_dialog.h"
#include "platform/ui/caption_width.h"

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

namespace {

using pxtest::ArchiveDialogs;

// The window keeps its size limits with the longest captions and counts,
// but for the width its own caption needs in the title bar: both tab
// captions show whole (on two lines) and no text is cut or touches the
// right edge.
TEST_F(ArchiveDialogs, StartDataFitsItsSizeLimitsWithCaptionsWhole) {
  Start("Parolix1");
  dlg->Inizializza();
  for (int L = 1; L <= 35; ++L) frm->TotParX[L]->setText("99999]");
  frm->FCtrRTX->setText("1067660");
  frm->show();
  QApplication::processEvents();
  EXPECT_GE(frm->width(), 196);
  EXPECT_GE(frm->width(), px::CaptionWidth(frm.get()));
  EXPECT_LE(frm->width(), std::max(240, px::CaptionWidth(frm.get())));
  EXPECT_GE(frm->height(), 205);
  EXPECT_LE(frm->height(), 355);
  auto* tabs = frm->PageControl1;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(tabs->tabText(i).toStdString());
    const QRect r = tabs->tabRect(i);
    EXPECT_GE(r.width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
    EXPECT_LE(r.right(), tabs->width());
  }
  for (QLabel* label : frm->TabSheet1->findChildren<QLabel*>()) {
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_GE(label->width(), label->sizeHint().width());  // not cut
    EXPECT_LT(label->mapTo(frm.get(), QPoint(label->width(), 0)).x(), frm->width() - 4);
  }
}

// With PX_SCREENSHOT set to a folder (and a real display), saves the window
// as program 1 shows it after the folder choice, with the counts of a large
// archive, and the show-again warning, for a look under Xvfb.
TEST_F(ArchiveDialogs, StartDataScreenshot) {
  const char* out = std::getenv("PX_SCREENSHOT");
  if (!out) GTEST_SKIP();
  Start("Parolix1");
  dlg->Inizializza();
  for (int L = 1; L <= 35; ++L) frm->TotParX[L]->setText("99999]");
  frm->FCtrRTX->setText("1067660");
  frm->show();
  QTest::qWait(300);
  frm->grab().save(QString(out) + "/start_data.png");
  frm->ShowPage(1);
  QTest::qWait(300);
  frm->screen()->grabWindow(0, frm->x(), frm->y(), frm->frameGeometry().width(),
                            frm->frameGeometry().height())
      .save(QString(out) + "/start_data_down.png");

  px::TDlgMostraAncora warning;
  warning.Label1->setText("Nessuna Lettera R= 3 C= 7 ");
  warning.adjustSize();
  warning.show();
  QTest::qWait(300);
  warning.grab().save(QString(out) + "/show_again.png");
}

}  // namespace
