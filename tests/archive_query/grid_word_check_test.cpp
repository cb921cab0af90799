// The check of a grid's words against the archives: a grid whose words are
// all there, a grid with one wrong word, a word with a free cell inside, the
// crossing check and the sub-word mode.
#include <gtest/gtest.h>

#include <cstdio>

#include "archive_query/archive_writer.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/disk_activity_mark.h"
#include "archive_query/grid_check_command.h"
#include "archive_query/grid_word_check.h"
#include "archive_query/index_tables.h"
#include "archive_query/own_archives_record.h"
#include "archive_query/ui/word_check_frame.h"
#include "grid/editor_link.h"
#include "grid/job_errors.h"
#include "grid/grid_text_file.h"
#include "platform/files.h"
#include "platform/silent_abort.h"
#include "search_fixture.h"

using namespace px;

namespace {

const std::vector<std::string> kGrid = {"ABCDE", "FGHIJ", "KLMNO"};

struct GridWordCheck : pxtest::SearchFixture {
  TMatr2020 blacks{};
  // Program 1's mark, lent to the checks as its main window does.
  ArchiveReaderSink* activity = nullptr;
  void SetUp() override {
    SearchFixture::SetUp();
    for (auto& row : blacks) row.fill(kBlack);
  }
  // The words of kGrid, with some more, and the extra words given.
  void Dictionary(std::vector<std::string> extra) {
    auto words = GridWords(kGrid);
    auto filler = pxtest::RandomWords(500, 3, 6, 21);
    words.insert(words.end(), filler.begin(), filler.end());
    words.insert(words.end(), extra.begin(), extra.end());
    BuildArchives(words);
  }
  bool CheckWords(bool exact = true, bool compareWithGrid09 = false) {
    RunWordCheck(activity, [&](WordCheckJob& job) {
      CheckGridWords(WordCheck().GridCheck, compareWithGrid09, GS().CurrentGrid, false, exact, job);
    });
    return WordCheck().GridWordsOk;
  }
  bool CheckCells() {
    RunWordCheck(activity, [&](WordCheckJob& job) {
      CheckCellWords(WordCheck().CellCheck, true, GS().CurrentGrid, blacks, blacks, false, true,
                     true, false, job);
    });
    return WordCheck().CellCheck.AllWordsFit;
  }
};

TEST_F(GridWordCheck, AGridWhoseWordsAreAllThereIsGood) {
  Dictionary({});
  SetGrid(kGrid);
  pxtest::MessageRecorder rec;
  const auto numbers = GS().DefinitionNumbers;
  EXPECT_TRUE(CheckWords());
  EXPECT_TRUE(CheckCells());
  EXPECT_TRUE(rec.boxes.empty());
  // The check leaves the numbering and the cell letters as they were.
  EXPECT_EQ(GS().DefinitionNumbers, numbers);
  EXPECT_FALSE(AQ().ArchivesOpen);
  EXPECT_EQ(WordCheck().CellCheck.WordCheckActive, -1);
}

TEST_F(GridWordCheck, OneWrongWordIsReported) {
  // Row 2 reads FGXIJ, which no archive holds; its crossing word CXM is there.
  Dictionary({"CXM"});
  SetGrid({"ABCDE", "FGXIJ", "KLMNO"});
  pxtest::MessageRecorder rec;
  EXPECT_FALSE(CheckWords());
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_NE(rec.last().text.find("Rig= 2 Col= 1 - Lung Parola= 5"), std::string::npos);
  EXPECT_NE(rec.last().text.find("Parola.....: FGXIJ"), std::string::npos);
  // With the abort asked for, the first wrong word ends the job.
  WordCheckJob job;
  EXPECT_THROW(CheckGridWords(WordCheck().GridCheck, false, GS().CurrentGrid, true, true, job),
               SilentAbort);
}

TEST_F(GridWordCheck, AMissingWordIsShownOnceTheCheckHasReturned) {
  Dictionary({"CXM"});
  SetGrid({"ABCDE", "FGXIJ", "KLMNO"});
  pxtest::MessageRecorder rec;
  WordCheckJob headless;
  GS().EngineState = 64;
  CheckGridWords(WordCheck().GridCheck, false, GS().CurrentGrid, false, true, headless);
  EXPECT_FALSE(WordCheck().GridWordsOk);
  EXPECT_EQ(GS().EngineState, 0);
  EXPECT_TRUE(rec.boxes.empty());
  ASSERT_EQ(headless.missingWords.size(), 1u);
  EXPECT_EQ(headless.missingWords[0].row, 2);
  // With the abort asked for, the frame shows the report as the job unwinds.
  EXPECT_THROW(RunWordCheck(nullptr, [](WordCheckJob& j) {
                 CheckGridWords(WordCheck().GridCheck, false, GS().CurrentGrid, true, true, j);
               }),
               SilentAbort);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.last().text, headless.missingWords[0].text);
}

TEST_F(GridWordCheck, ABadCellEndsTheCellCheckAndIsShownOnceItHasReturned) {
  Dictionary({});
  SetGrid({"ABCDE", "FG*IJ", "KLMNO"});
  const std::string text = "[R=  2 C=  3]  Carattere: *\n\rLa casella può contenere solo ?,! o lettera";
  pxtest::MessageRecorder rec;
  GS().EngineState = 64;
  try {
    CheckCells();
    ADD_FAILURE() << "the check went on";
  } catch (const JobError& e) {
    EXPECT_TRUE(rec.boxes.empty());  // nothing shown in the middle of the check
    EXPECT_EQ(e.text, text);
    EXPECT_EQ(e.row, 2);
    EXPECT_EQ(e.col, 3);
  }
  EXPECT_EQ(GS().EngineState, 0);
  EXPECT_FALSE(AQ().ArchivesOpen);
  // The job's frame shows it afterwards and ends the job quietly.
  EXPECT_THROW(RunShowingJobErrors([&] { CheckCells(); }), SilentAbort);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.last().title, "Errore!!");
  EXPECT_EQ(rec.last().text, text);
}

TEST_F(GridWordCheck, EveryFixedLetterOfAWordCounts) {
  // FG?IX begins like FGHIJ, but no word of the archive ends so.
  Dictionary({"EXO"});
  SetGrid({"ABCDE", "FG?IX", "KLMNO"});
  pxtest::MessageRecorder rec;
  EXPECT_FALSE(CheckWords());
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_NE(rec.last().text.find("Parola.....: FG?IX"), std::string::npos);
}

TEST_F(GridWordCheck, WordsWithoutLettersAreNotSearched) {
  Dictionary({});
  SetGrid({"?????", "+++++", "?????"});
  pxtest::MessageRecorder rec;
  EXPECT_TRUE(CheckWords());
  EXPECT_TRUE(rec.boxes.empty());
}

TEST_F(GridWordCheck, AWordThatItsCrossingsCannotHoldDoesNotFit) {
  // Column 3 holds C?M and the archive knows only CQM: the across word FG?IJ
  // needs an H there, so it does not fit, although FGHIJ is a word.
  auto words = GridWords(kGrid);
  words.erase(std::find(words.begin(), words.end(), "CHM"));
  words.push_back("CQM");
  BuildArchives(words);
  SetGrid({"ABCDE", "FG+IJ", "KLMNO"});
  pxtest::MessageRecorder rec;
  EXPECT_TRUE(CheckWords());
  EXPECT_FALSE(CheckCells());
  // The user is asked whether to go on checking; the down words are not.
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_NE(rec.last().text.find("[R=  2 C=  1] - Lung Parola= 5"), std::string::npos);
  EXPECT_EQ(WordCheck().CellCheck.WordCheckActive, -1);

  // With CHM back the cell can hold H and the word fits.
  words.push_back("CHM");
  BuildArchives(words);
  ForgetCachedArchives();
  EXPECT_TRUE(CheckCells());
}

TEST_F(GridWordCheck, TheAnswerToTheQuestionSteersTheRestOfTheCheck) {
  // Column 3 reads ??M and the archive knows only QQM there: AB?DE and
  // FG?IJ both fail. Yes switches the question off for the second.
  auto words = GridWords(kGrid);
  words.erase(std::find(words.begin(), words.end(), "CHM"));
  words.push_back("QQM");
  BuildArchives(words);
  SetGrid({"AB+DE", "FG+IJ", "KLMNO"});
  pxtest::MessageRecorder rec;
  struct {
    const char* name;
    bool withQuestion, answer;
    std::vector<int> askedRows;
  } cases[] = {{"yes", true, true, {1}}, {"no", true, false, {1, 2}}, {"headless", false, false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> asked;
    WordCheckJob headless;
    if (c.withQuestion)
      headless.askDisableCheck = [&](const UnfitWord& w) {
        asked.push_back(w.row);
        EXPECT_EQ(w.col, 1);
        EXPECT_EQ(w.length, 5);
        return c.answer;
      };
    GS().EngineState = 64;
    CheckCellWords(WordCheck().CellCheck, true, GS().CurrentGrid, blacks, blacks, false, true,
                   false, false, headless);
    EXPECT_FALSE(WordCheck().CellCheck.AllWordsFit);
    EXPECT_EQ(asked, c.askedRows);
    EXPECT_EQ(GS().EngineState, 0);  // a failing word stops the run, answered or not
    EXPECT_EQ(WordCheck().CellCheck.WordCheckActive, -1);
  }
  EXPECT_TRUE(rec.boxes.empty());  // the engine itself shows nothing
}

TEST_F(GridWordCheck, ABlackCellInACrossingWordIsANoticeShownOnceTheCheckHasReturned) {
  // The slot tables say column 3 is one word CHM; the grid checked has a
  // black cell at its foot, which the check reads as "?" and goes on.
  Dictionary({});
  SetGrid(kGrid);
  TMatr2020 grid = GS().CurrentGrid;
  grid[3][3] = kBlack;
  const std::string notice =
      std::string{char(grid[1][3]), char(grid[2][3]), char(kBlack)} + " non può contenere caselle nere";
  pxtest::MessageRecorder rec;
  auto check = [&](WordCheckJob& j) {
    CheckCellWords(WordCheck().CellCheck, false, grid, blacks, blacks, false, true, false, false, j);
  };
  WordCheckJob headless;
  check(headless);
  EXPECT_TRUE(rec.boxes.empty());
  ASSERT_GE(headless.notices.size(), 2u);  // rows 1 and 2 both cross it: the check went on
  EXPECT_EQ(headless.notices[0], notice);
  // The window's frame shows each notice after the check.
  RunWordCheck(nullptr, check);
  ASSERT_EQ(rec.boxes.size(), headless.notices.size());
  EXPECT_EQ(rec.boxes.front().title, "Errore!!");
  EXPECT_EQ(rec.boxes.front().text, notice);
}

struct MarkRecorder : ArchiveReaderSink {
  std::vector<std::string> marks;
  bool MoreButtonUp() const override { return true; }
  void SetDiskActivityMark(const std::string& m) override { marks.push_back(m); }
};

TEST_F(GridWordCheck, ProgramOnesDiskActivityMarkFollowsTheCheck) {
  Dictionary({});
  SetGrid(kGrid);
  MarkRecorder mark;
  activity = &mark;
  FD().RunningExeName = "PAROLIX1.EXE";
  EXPECT_TRUE(CheckWords());
  EXPECT_EQ(mark.marks.front(), "HDR");
  EXPECT_EQ(mark.marks.back(), "=_=");
  mark.marks.clear();
  EXPECT_TRUE(CheckCells());
  EXPECT_NE(std::find(mark.marks.begin(), mark.marks.end(), "HDR"), mark.marks.end());
  EXPECT_NE(std::find(mark.marks.begin(), mark.marks.end(), "HDP"), mark.marks.end());
  EXPECT_EQ(mark.marks.back(), "=_=");
  // Only program 1 has the mark.
  mark.marks.clear();
  FD().RunningExeName = "PAROLIX4.EXE";
  EXPECT_TRUE(CheckCells());
  EXPECT_TRUE(mark.marks.empty());
}

TEST_F(GridWordCheck, SubWordModePutsBlackCellsRoundTheLongestKnownPart) {
  // A six-cell word whose fixed letters stand at places 2 and 5 tries
  // ?B??E?, ?B??E, B??E? and then B??E, which the archive knows.
  BuildArchives({"BXYE", "QQQ"});
  SetGrid({"?B??E?"});
  pxtest::MessageRecorder rec;
  EXPECT_TRUE(CheckWords(false));
  EXPECT_EQ(rec.boxes.size(), 3u);
  EXPECT_EQ(WordCheck().GridCheck.SubWordFirst[0], 2);
  EXPECT_EQ(WordCheck().GridCheck.SubWordLast[0], 5);
  EXPECT_EQ(GS().CurrentGrid[1][1], kBlack);
  EXPECT_EQ(GS().CurrentGrid[1][6], kBlack);
  EXPECT_EQ(GS().CurrentGrid[1][2], 'B');
}

TEST_F(GridWordCheck, MediumLevelChecksOnlyTheWordsNearTheTarget) {
  Dictionary({});
  SetGrid({"AB#CD", "EF#GH"});
  ApplyWordCheckLevel(WordCheck(), 'O', 1, 1, true);
  // Across words 1 AB, 2 CD, 3 EF, 4 GH; down words 1 AE, 2 BF, 3 CG, 4 DH.
  const auto& w = WordCheck();
  EXPECT_TRUE(w.AcrossDefinitionChecks[1]);
  EXPECT_FALSE(w.AcrossDefinitionChecks[2]);
  EXPECT_TRUE(w.AcrossDefinitionChecks[3]);
  EXPECT_FALSE(w.AcrossDefinitionChecks[4]);
  EXPECT_TRUE(w.DownDefinitionChecks[1]);
  EXPECT_TRUE(w.DownDefinitionChecks[2]);
  EXPECT_FALSE(w.DownDefinitionChecks[3]);
  EXPECT_FALSE(w.DownDefinitionChecks[4]);
  ApplyWordCheckLevel(WordCheck(), 'O', 1, 1, false);
  EXPECT_TRUE(w.AcrossDefinitionChecks[2]);
  EXPECT_TRUE(w.DownDefinitionChecks[4]);
}

// The grid's own archives ("DS") with their start tables and every letter
// allowed in every cell; the tests write the archives they need.
static void UseTheGridsOwnArchivesIn(const std::string& ds) {
  ASSERT_TRUE(MakeDirs(ds));
  FD().ArchiveCodeX = FD().ArchiveCodeY = "DS";
  ArchiveStartTable(StartTableKind::GridAcross).Write(ds + kGridAcrossStartTableFile);
  ArchiveStartTable(StartTableKind::GridDown).Write(ds + kGridDownStartTableFile);
  CellLetterTable cells;
  for (int r = 1; r <= CellLetterTable::kSide; ++r)
    for (int c = 1; c <= CellLetterTable::kSide; ++c) cells.AllowAll(r, c);
  cells.Write(ds + kCellLetterTableFile);
}

// The grid's own down archive is sorted at the place its writer chose.
TEST_F(GridWordCheck, TheGridsDownArchiveIsReadAtItsOwnSortPosition) {
  UseTheGridsOwnArchivesIn(ds);
  if (HasFatalFailure()) return;
  SetGrid({"B", "?", "C"});
  pxtest::MessageRecorder rec;
  struct {
    std::vector<std::string> words;  // sorted at place 2
    bool fits;
  } cases[] = {{{"ZAB", "BAC", "CBA"}, true}, {{"ZAB", "BAD", "CBA"}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[1]);
    WriteWordArchive(ds + GridDownArchiveName(1), 3, c.words, "]]]", false);
    EXPECT_EQ(CheckCells(), c.fits);
    if (c.fits) EXPECT_EQ(WordCheck().CellCheck.RecordInHand, "BAC");
  }
}

// A word placed into a grid with the grid's own archives: the check after
// the placement reads the slot's own archive by the slot's number, though
// showing "PxSche09.pxs" for the comparison renumbers the editor's cells.
TEST_F(GridWordCheck, AWordPlacedWithTheGridsOwnArchivesIsCheckedInItsSlotsArchive) {
  UseTheGridsOwnArchivesIn(ds);
  if (HasFatalFailure()) return;
  SetGrid({"+++", "+#+", "+++"});
  ASSERT_TRUE(SaveGridText(root.path, "PxSche09.pxs", false, GS().VORI));
  WriteWordArchive(ds + GridAcrossArchiveName(1, 1), 3, {"ABC"}, "]]]", false);
  WriteWordArchive(ds + GridAcrossArchiveName(2, 1), 3, {"DEF"}, "]]]", false);
  WriteWordArchive(ds + GridDownArchiveName(1), 3, {"AXD"}, "]]]", false);
  WriteWordArchive(ds + GridDownArchiveName(2), 3, {"CYF"}, "]]]", false);
  // The editor shows "PxSche09.pxs" for the comparison and numbers its
  // cells for display, as the real one does.
  struct NumberingEditor : GridEditorLink {
    bool IsVisible() const override { return true; }
    void TrDatiSchema(int sw1, int, const TVetB20& vori, const TVetB20&) override {
      if (sw1 == 0) NumberGridDefinitions(vori);
    }
  } editor;
  RegisterEditor(&editor);
  // The placement writes the letters and numbers the grid, nothing more.
  for (int c = 1; c <= 3; ++c) GS().CurrentGrid[1][c] = Byte("ABC"[c - 1]);
  NumberGridDefinitions(GS().VORI);
  const auto shown = GS().DefinitionNumbers;
  pxtest::MessageRecorder rec;
  RunWordCheck(nullptr, [&](WordCheckJob& job) { CheckPlacedWords(false, job); });
  EXPECT_TRUE(rec.boxes.empty()) << rec.last().text;
  EXPECT_TRUE(WordCheck().CellCheck.AllWordsFit);
  EXPECT_EQ(GS().DefinitionNumbers, shown);
  // A word that its slot's archive does not hold is still refused.
  GS().CurrentGrid[1][3] = 'D';
  RunWordCheck(nullptr, [&](WordCheckJob& job) { CheckPlacedWords(false, job); });
  EXPECT_FALSE(WordCheck().CellCheck.AllWordsFit);
  RegisterEditor(nullptr);
}

TEST_F(GridWordCheck, TheGridsOwnArchivesNeedTheGridTheyWereMadeFor) {
  // Per-grid mode: "PxSche09.pxs" is the grid the archives were built for.
  BuildArchives({"CASA"});
  SetGrid({"+++#+", "+++++"});
  ASSERT_TRUE(SaveGridText(root.path, "PxSche09.pxs", false, GS().VORI));
  FD().ArchiveCodeX = FD().ArchiveCodeY = "DS";
  SetGrid({"++++#", "+++++", "+++++"});
  const TS extent = GS().GridExtent;
  pxtest::MessageRecorder rec;
  EXPECT_FALSE(CheckWords(true, true));
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_NE(rec.last().text.find("Lo schema PxSche09.pxs non corrisponde"), std::string::npos);
  EXPECT_EQ(GS().GridExtent.RigMax, extent.RigMax);
  EXPECT_EQ(GS().GridExtent.ColParzMax, extent.ColParzMax);
  // The check itself only notes the mismatch; its frame shows the message.
  WordCheckJob headless;
  CheckCellWords(WordCheck().CellCheck, true, GS().CurrentGrid, blacks, blacks, true, true, false,
                 false, headless);
  EXPECT_TRUE(headless.grid09Mismatch);
  EXPECT_EQ(rec.boxes.size(), 1u);
  RunWordCheck(nullptr, [&](WordCheckJob& job) {
    CheckCellWords(WordCheck().CellCheck, true, GS().CurrentGrid, blacks, blacks, true, true, false,
                   false, job);
  });
  EXPECT_FALSE(WordCheck().CellCheck.AllWordsFit);
  EXPECT_EQ(rec.boxes.size(), 2u);

  // The same black cells: nothing to search in a grid without letters.
  ArchiveStartTable(StartTableKind::GridAcross).Write(ds + kGridAcrossStartTableFile);
  ArchiveStartTable(StartTableKind::GridDown).Write(ds + kGridDownStartTableFile);
  SetGrid({"+++#+", "+++++"});
  EXPECT_TRUE(CheckWords(true, true));
  EXPECT_EQ(rec.boxes.size(), 2u);

  // A tool rebuilt them since for another grid, and folder DS says so: the
  // check tells that, not a damaged archive.
  TMatr2020 other = GS().CurrentGrid;
  other[1][4] = '+';
  other[1][2] = kBlack;
  RecordOwnArchivesBuilding(FD().PerGridFolder,
                            {other, GS().GridExtent.RigMax, GS().GridExtent.ColMax, nullptr, GS().VORI}, {});
  EXPECT_FALSE(CheckWords(true, true));
  ASSERT_EQ(rec.boxes.size(), 3u);
  EXPECT_NE(rec.last().text.find("sono stati creati per un altro schema"), std::string::npos) << rec.last().text;
  EXPECT_NE(rec.last().text.find("Crea archivi per schema 1"), std::string::npos);
  // Built for this grid again: the check passes.
  RecordOwnArchivesBuilding(FD().PerGridFolder, {GS().CurrentGrid, GS().GridExtent.RigMax,
                                                 GS().GridExtent.ColMax, nullptr, GS().VORI}, {});
  // Half built (a job killed part way): not checked against half archives.
  EXPECT_FALSE(CheckWords(true, true));
  ASSERT_EQ(rec.boxes.size(), 4u);
  EXPECT_NE(rec.last().text.find("non sono completi"), std::string::npos) << rec.last().text;
  // Whole: the record wins over "PxSche09.pxs", gone now.
  RecordOwnArchivesState(FD().PerGridFolder, true);
  std::remove((root.path + "PxSche09.pxs").c_str());
  EXPECT_EQ(rec.boxes.size(), 4u);
}

}  // namespace
