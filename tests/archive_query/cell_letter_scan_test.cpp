// The letters the cell letter scan collects for a cell, against the letters
// collected by brute force over the archive, and its empty-cell warning.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QFrame>
#include <QTimer>

#include "archive_query/job_archives.h"
#include "archive_query/ui/show_again_dialog.h"
#include "archive_query/slot_pattern_search.h"
#include "archive_query/disk_activity_mark.h"
#include "grid/job_errors.h"
#include "platform/silent_abort.h"
#include "search_fixture.h"

using namespace px;

namespace {

// The grid is filled with kBlack in SetUp and passed as both markGrid and fixedGrid to every scan;
// activity and warning stay null unless a test sets them, and ScanAcross hands them on to the
// scan.
struct CellLetterScan : pxtest::SearchFixture {
  TMatr2020 blacks{};
  ArchiveReaderSink* activity = nullptr;
  const EmptyCellWarningSink* warning = nullptr;
  void SetUp() override {
    SearchFixture::SetUp();
    for (auto& row : blacks) row.fill(kBlack);
  }

  // The letters of an across slot of row 1 from column 1, cell at `place`.
  std::string ScanAcross(const std::string& pattern, int place) {
    const int L = int(pattern.size());
    // FindArchiveWords finds where the words of the pattern start in the folder's archive, giving
    // the record number, sort position and span length that the scan below takes as its starting
    // point.
    const SlotHits h =
        FindArchiveWords({.pattern = pattern, .length = L, .spanEnd = L, .folder = folder});
    const int32_t record = h.recordNumber;
    const Byte sp = h.sortPosition, sl = h.spanLength;
    // The slot starts at column 1, so the cell's column and its place in the word are the same
    // number; areaLimit is the whole slot length.
    ScanArchiveCellLetters({.col = Byte(place),
                            .length = L,
                            .pattern = pattern,
                            .place = place,
                            .startRecord = record,
                            .sortPosition = sp,
                            .spanLength = sl,
                            .areaLimit = Byte(L),
                            .markGrid = &blacks,
                            .fixedGrid = &blacks,
                            .activity = activity,
                            .emptyCellWarning = warning});
    // The entry has 26 places for A..Z followed by '$', which is the same shape BruteForce builds.
    return std::string(AQ().CellLetters.EntryText(1, place));
  }
};

// The entry of the letters the words fitting every fixed letter have there.
std::string BruteForce(const std::vector<std::string>& words, const std::string& pattern,
                       int place, std::array<uint32_t, 26>& counts) {
  std::string entry(26, ' ');
  entry += '$';
  counts.fill(0);
  for (const auto& w : words) {
    // A word of another length never fits, whatever its letters.
    if (w.size() != pattern.size()) continue;
    bool fits = true;
    // "?" accepts any letter; any other pattern character must equal the word's letter at the same
    // place.
    for (size_t k = 0; k < w.size(); ++k)
      if (pattern[k] != '?' && pattern[k] != w[k]) fits = false;
    if (!fits) continue;
    // `place` is 1-based.
    char c = w[size_t(place - 1)];
    entry[size_t(c - 'A')] = c;
    ++counts[size_t(c - 'A')];
  }
  return entry;
}

TEST_F(CellLetterScan, CollectsTheLettersOfEveryFittingWord) {
  auto words = pxtest::RandomWords(3000, 3, 8, 5);
  BuildArchives(words);
  pxtest::MessageRecorder rec;
  ArchiveJob job;
  std::mt19937 rng(3);
  for (int i = 0; i < 300; ++i) {
    // Each pattern starts from an archived word with one to three of its letters kept, so that
    // word fits unless the 'J' below changes a kept letter. Positions may repeat, so fewer
    // distinct letters can be kept.
    const std::string& w = words[rng() % words.size()];
    std::string p(w.size(), '?');
    int keep = 1 + int(rng() % 3);
    for (int k = 0; k < keep; ++k) {
      size_t at = rng() % w.size();
      p[at] = w[at];
    }
    if (i % 10 == 0) p[rng() % p.size()] = 'J';  // now and then nothing fits
    int place = 1 + int(rng() % p.size());
    SCOPED_TRACE(p + " place " + std::to_string(place));
    std::array<uint32_t, 26> counts;
    std::string want = BruteForce(words, p, place, counts);
    // The count is taken before the scan, so the difference counts only the boxes this scan
    // raised.
    size_t boxesBefore = rec.boxes.size();
    EXPECT_EQ(ScanAcross(p, place), want);
    // Beyond which letters appear, the scan must also count how many fitting words give each
    // letter.
    EXPECT_EQ(CellScan().LetterCounts, counts);
    // A cell without letters is reported.
    bool empty = want.find_first_not_of(" $") == std::string::npos;
    EXPECT_EQ(rec.boxes.size() - boxesBefore, empty ? 1u : 0u);
  }
}

TEST_F(CellLetterScan, OneFittingWordLeavesItsLetter) {
  BuildArchives({"CASA", "CASO", "PANE", "RANA"});
  EXPECT_EQ(ScanAcross("P???", 3), "             N            $");
  // The high sentinel after the last word ends the scan.
  EXPECT_EQ(ScanAcross("R???", 4), "A                         $");
}

TEST_F(CellLetterScan, OneLetterSlotsAreNotRead) {
  BuildArchives({"CASA"});
  // AllowAll fills the entry with every letter. The entry still holds all 26 after the scan, which
  // shows that a slot of length 1 changes nothing.
  AQ().CellLetters.AllowAll(1, 1);
  ScanArchiveCellLetters({.length = 1, .pattern = "?", .areaLimit = 1});
  EXPECT_EQ(AQ().CellLetters.EntryText(1, 1), "ABCDEFGHIJKLMNOPQRSTUVWXYZ$");
}

// Each SetBeepTimer call is recorded in order, so the test can see the timer switched on and then
// off around the warning.
struct BeepTimerHost : ArchiveReaderSink {
  std::vector<bool> timer;
  void SetBeepTimer(bool on) override { timer.push_back(on); }
};

TEST_F(CellLetterScan, AnEmptyCellIsReportedUnlessTheWarningIsOff) {
  BuildArchives({"CASA", "CASO"});
  GS().VOR[4] = 4;
  BeepTimerHost host;
  activity = &host;
  FD().RunningExeName = "PAROLIX1.EXE";
  {
    pxtest::MessageRecorder rec;
    // CASA and CASO both fit "CAS?", so place 4 gets A and O and no box is raised.
    ScanAcross("CAS?", 4);
    EXPECT_TRUE(rec.boxes.empty());
    // No word fits "CAX?", so the empty cell gives one box naming its row and column.
    ScanAcross("CAX?", 4);
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.last().text, "Nessuna Lettera R= 1 C= 4 ");
    // Program 1 beeps every five seconds while the warning waits.
    EXPECT_EQ(host.timer, (std::vector<bool>{true, false}));
    // With the warning off, the same empty scan raises no new box, yet the entry is still emptied.
    SetEmptyCellWarningOff(true);
    ScanAcross("CAX?", 4);
    EXPECT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(AQ().CellLetters.EntryText(1, 4), "                          $");
  }
}

TEST_F(CellLetterScan, TheEmptyCellWarningGoesWhereTheCallerSays) {
  BuildArchives({"CASA", "CASO"});
  GS().VOR[4] = 4;
  std::vector<std::string> labels;
  // With a sink given, the warning text goes to the sink instead of a message box.
  const EmptyCellWarningSink sink = [&](const std::string& l) { labels.push_back(l); };
  warning = &sink;
  pxtest::MessageRecorder rec;
  ScanAcross("CAX?", 4);
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_EQ(labels, std::vector<std::string>{"Nessuna Lettera R= 1 C= 4 "});
}

TEST_F(CellLetterScan, DownWordOfTheFillingEngineFillsItsFreeCells) {
  // Mode 1: the cells of the down word that hold "?" get the letters of the
  // words that fit, each at its own place.
  BuildArchives({"CASA", "CASO", "COSE", "PANE"});
  SetGrid({"C", "?", "S", "?"});
  const SlotHits h = FindArchiveWords(
      {.pattern = "C?S?", .length = 4, .spanEnd = 1, .folder = folder, .direction = 'V'});
  const int32_t record = h.recordNumber;
  const Byte sp = h.sortPosition, sl = h.spanLength;
  // Without a hit, the record, sort position and span length would not point at any word of the
  // pattern.
  ASSERT_TRUE(h.found);
  ScanArchiveCellLetters({.row = 4,
                          .length = 4,
                          .pattern = "C?S?",
                          .place = 4,
                          .startRecord = record,
                          .sortPosition = sp,
                          .spanLength = sl,
                          .areaLimit = 4,
                          .markGrid = &blacks,
                          .fixedGrid = &blacks,
                          .mode = kScanDownWord,
                          .direction = 'V'});
  // "C?S?" fits CASA, CASO and COSE but not PANE. Row 4 gets their fourth letters A, O and E, and
  // row 2 gets their second letters A and O.
  EXPECT_EQ(AQ().CellLetters.EntryText(4, 1), "A   E         O           $");
  EXPECT_EQ(AQ().CellLetters.EntryText(2, 1), "A             O           $");
}

// A mode no caller uses ends the job; its notice waits for the job's frame.
TEST_F(CellLetterScan, AnUnknownModeEndsTheJob) {
  BuildArchives({"CASA", "CASO"});
  SetGrid({"CAS?"});
  pxtest::MessageRecorder rec;
  auto scan = [&] {
    ScanArchiveCellLetters({.col = 4,
                            .length = 4,
                            .pattern = "CAS?",
                            .place = 4,
                            .startRecord = 1,
                            .sortPosition = 1,
                            .spanLength = 4,
                            .areaLimit = 4,
                            .markGrid = &blacks,
                            .fixedGrid = &blacks,
                            .mode = 5});
  };
  // Called directly, the unknown mode raises JobError and shows nothing yet.
  EXPECT_THROW(scan(), JobError);
  EXPECT_TRUE(rec.boxes.empty());
  // RunShowingJobErrors turns the JobError into a single "Informazione" box and then ends with
  // SilentAbort.
  EXPECT_THROW(RunShowingJobErrors(scan), SilentAbort);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.last().title, "Informazione");
  EXPECT_EQ(rec.last().text, "Errore in Px920702.");
}

TEST(EmptyCellDialog, ItsBoxSwitchesTheWarningOffForTheRun) {
  // The warning must be on, or no dialog would open for the timer callback to find.
  SetEmptyCellWarningOff(false);
  SetMessageResponder({});  // the real dialog
  std::string shown, title;
  bool framed = false;
  // The zero-delay timer fires once the modal dialog's loop is running. It records the label and
  // title, ticks the box and presses OK; if no TDlgMostraAncora is the active modal widget,
  // nothing is recorded and the checks below fail.
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<TDlgMostraAncora*>(QApplication::activeModalWidget());
    if (!dlg) return;
    shown = dlg->Label1->text().toStdString();
    title = dlg->windowTitle().toStdString();
    // The message and the box stand in the frame.
    framed = dlg->Label1->parentWidget() == dlg->Bevel1 &&
             dlg->CBMostraAncora->parentWidget() == dlg->Bevel1 &&
             dlg->Bevel1->frameShape() != QFrame::NoFrame;
    QTest::mouseClick(dlg->CBMostraAncora, Qt::LeftButton);
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
  });
  ShowEmptyCellWarning("Nessuna Lettera R= 3 C= 7 ");
  pxtest::InstallDefaults();
  EXPECT_EQ(shown, "Nessuna Lettera R= 3 C= 7 ");
  EXPECT_EQ(title, "Attenzione!!");
  EXPECT_TRUE(framed);
  // Ticking the box left the warning off for the rest of the run.
  EXPECT_TRUE(EmptyCellWarningOff());
  // The warning is switched back on so the headless check, and later tests, see it on.
  SetEmptyCellWarningOff(false);
  // Headless, the box the message layer records has the same title.
  pxtest::MessageRecorder rec;
  ShowEmptyCellWarning("Nessuna Lettera R= 3 C= 7 ");
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.last().title, "Attenzione!!");
}

}  // namespace
