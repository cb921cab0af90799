// TFrm4P2 driven by a real insertion and index rebuild: the page of each
// step with its files and counts, the beep of the sound option, the close.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

#include "archive_query/archive_names.h"
#include "base_archive_fixture.h"
#include "definitions/base_archive_files.h"
#include "definitions/base_archive_update.h"
#include "definitions/ui/base_archive_progress_window.h"

using namespace px;

namespace {

using ProgressWindow = pxtest::BaseArchiveFixture;

std::vector<std::string> Texts(const TFrm4P2::Page& page) {
  std::vector<std::string> t;
  for (auto* l : page.counters) t.push_back(l->text().toStdString());
  return t;
}

// PX_SCREENSHOT_DIR: the window as its user sees it (run under Xvfb).
void Screenshot(QWidget& w, const char* name) {
  const char* dir = std::getenv("PX_SCREENSHOT_DIR");
  if (!dir) return;
  QTest::qWait(200);
  w.screen()->grabWindow(0).save(QString(dir) + "/" + name + ".png");
}

TEST_F(ProgressWindow, EachStepFillsItsPage) {
  TFrm4P2 w;
  w.setWindowTitle("Frm4P2-Inserisci Parole in Archivio da Lista");
  w.soundOn = true;
  // Each merge's second box names the merged file of the work folder, which
  // has taken the archive's place by the time the page shows it.
  int mergesShown = 0;
  job.progress = [&](const ArchiveUpkeepProgress& p) {
    w.ShowProgress(p);
    if (p.step != ArchiveUpkeepStep::InsertList && p.step != ArchiveUpkeepStep::DeleteList) return;
    ++mergesShown;
    const std::string name = p.step == ArchiveUpkeepStep::InsertList
                                 ? InsertedArchiveWorkName(p.length, p.position)
                                 : DeletedArchiveWorkName(p.length, p.position);
    const std::string shown = w.pages[1].LPerc2->text().toStdString();
    EXPECT_EQ(shown, F.work + name);
    EXPECT_FALSE(FileExists(shown)) << shown;
    EXPECT_TRUE(IsWholeArchiveFile(p.inputPath, p.length)) << p.inputPath;
  };
  w.show();
  const long beeps = BeepCount();

  WordListRun run;
  ASSERT_EQ(PrepareArchiveWordList(job, {"QQQQQQQ", "QQQQQQQQ", "QQQQQQQQQQQQ"}, run), ArchiveUpkeepEnd::Done);
  EXPECT_EQ(w.PageControl1->tabText(w.PageControl1->currentIndex()), "Frm7P2[1/2]");
  EXPECT_EQ(w.pages[0].LPerc1->text().toStdString(), F.work + "FPaWk12C.Txt");
  EXPECT_EQ(Texts(w.pages[0]), (std::vector<std::string>{
                                   "LRecL.....: 12", "PosSort...: 12", "N.ro Rec.Letti...:      1",
                                   "N.ro Rec.Write...:      1", "Tot. Rec.Letti...:     27",
                                   "Tot. Rec.Write...:     27"}));

  ASSERT_EQ(InsertWordListIntoArchive(job, run).end, ArchiveUpkeepEnd::Done);
  const auto& merge = w.pages[1];
  EXPECT_EQ(w.PageControl1->currentIndex(), 1);
  EXPECT_EQ(merge.GroupBox1->title(), "NomeFileIO");
  EXPECT_EQ(merge.LPerc1->text().toStdString(), Archive(12, 12));
  EXPECT_EQ(merge.LPerc2->text().toStdString(), F.work + "Work12C.Dat");
  EXPECT_EQ(mergesShown, 27);
  EXPECT_EQ(merge.counters[5]->text(), "N.ro Rec.Scart...:      2");
  EXPECT_EQ(merge.counters[9]->text(), "Tot. Rec.Scart...:     54");
  Screenshot(w, "frm4p2_merge");

  EXPECT_EQ(RebuildArchiveStartTable(job).end, ArchiveUpkeepEnd::Done);
  EXPECT_EQ(w.PageControl1->tabText(w.PageControl1->currentIndex()), "Frm5P2[1/3]");
  EXPECT_EQ(w.pages[2].LPerc2->text().toStdString(), F.across + "PxTabInd.IDX");
  EXPECT_EQ(w.pages[2].counters[2]->text(), "PosTab....: 12");
  EXPECT_EQ(RebuildPositionLetterCountTable(job).end, ArchiveUpkeepEnd::Done);
  EXPECT_EQ(Texts(w.pages[4])[0], "LRecL.....: 12");
  EXPECT_EQ(Texts(w.pages[4])[2], "----------------");
  Screenshot(w, "frm4p2_index");
  // One beep per update: 27 work files, 27 merges, 27 start groups, and the
  // counts of length 12 alone (shorter words have none).
  EXPECT_EQ(BeepCount() - beeps, 27 * 3 + 1);

  // Deletion: the page's second box names its own output.
  ASSERT_EQ(PrepareArchiveWordList(job, {"QQQQQQQQQQQQ"}, run), ArchiveUpkeepEnd::Done);
  ASSERT_EQ(DeleteWordListFromArchive(job, run).end, ArchiveUpkeepEnd::Done);
  EXPECT_EQ(merge.LPerc2->text().toStdString(), F.work + "WORK12C.DAT");
  EXPECT_EQ(mergesShown, 27 + 12);

  bool released = false;
  w.onClose = [&] { released = true; };
  w.close();
  EXPECT_TRUE(released);
}

}  // namespace
