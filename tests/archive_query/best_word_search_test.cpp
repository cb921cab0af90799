// The best-word search against a brute-force count over the word list, the
// ranking limit, the ways a search ends, and the best-word files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

#include "archive_query/best_word_files.h"
#include "archive_query/best_word_search.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/own_archive_numbers.h"
#include "grid/grid_content_rules.h"
#include "grid/job_errors.h"
#include "platform/files.h"
#include "grid/word_slots.h"
#include "search_fixture.h"

namespace pxtest {
namespace {

struct Expected {
  std::string word;
  int total;
};

struct BestWordTest : SearchFixture {
  std::vector<std::string> words;
  std::map<int, std::vector<std::string>> byLength;  // sorted, distinct

  void SetUp() override {
    SearchFixture::SetUp();
    words = RandomWords(2500, 3, 6, 7);
    BuildArchives(words);
    for (const auto& w : words) byLength[int(w.size())].push_back(w);
    for (auto& [L, list] : byLength) std::sort(list.begin(), list.end());
  }

  // A word of the list of length L whose letter at place k is ch (0 for any).
  std::string Pick(int L, int k, char ch, int skip = 0) {
    for (const auto& w : byLength[L])
      if ((ch == 0 || w[size_t(k - 1)] == ch) && skip-- == 0) return w;
    ADD_FAILURE() << "no word";
    return std::string(size_t(L), 'A');
  }

  // A 6x6 grid with a complete down word, crossings with letters, without
  // letters, of length 1 and 2, and slots at the grid's edge.
  void MakeGrid() {
    const std::string a = Pick(5, 1, 0, 40);
    const std::string d = Pick(4, 1, a[0]);
    SetGrid({
        a + "#",
        std::string(1, d[1]) + "??#??",
        std::string(1, d[2]) + "?????",
        std::string(1, d[3]) + "#???#",
        "#???#?",
        "??#?" + std::string(1, Pick(3, 2, 0, 9)[1]) + "?",
    });
  }

  px::BestWordJob Job(char dir, int row, int col) {
    px::BestWordJob job;
    auto& s = job.Settings;
    s.DirPar = dir;
    s.RigRif = s.RigIPV = row;
    s.ColIPO = s.ColRif = col;
    job.Folders.Across = job.Folders.Down = folder;
    job.Folders.PerGrid = ds;
    return job;
  }

  // What the search must find, counted over the word list itself.
  std::vector<Expected> BruteForce(char dir, int row, int col, int from, int to, int minPar) {
    const auto& g = px::GS().CurrentGrid;
    const px::BestWordSlot slot = px::SlotThrough(dir, row, col);
    const int L = slot.Length;
    // Per position: letter counts, whether they come from the word's own
    // letters (scan), whether the crossing is complete, and its length.
    std::vector<std::array<int, 26>> count(size_t(L + 1));
    std::vector<bool> complete(size_t(L + 1)), scanned(size_t(L + 1));
    std::vector<int> crossLen(size_t(L + 1));
    for (int i = 1; i <= L; ++i) {
      int r, c, start, len;
      slot.Cell(i, r, c);
      if (dir == 'O') px::DownWordAt(r, c, start, len);
      else px::AcrossWordAt(r, c, start, len);
      const int p = (dir == 'O' ? r : c) - start + 1;
      std::string pattern;
      for (int k = 1; k <= len; ++k)
        pattern.push_back(char(dir == 'O' ? g[start + k - 1][c] : g[r][start + k - 1]));
      crossLen[size_t(i)] = len;
      complete[size_t(i)] = std::all_of(pattern.begin(), pattern.end(), px::IsCodeLetter);
      scanned[size_t(i)] = len > 2 && std::any_of(pattern.begin(), pattern.end(), px::IsCodeLetter);
      auto& n = count[size_t(i)];
      n.fill(0);
      if (len == 1) n.fill(1);                      // every one-letter word
      else if (len == 2) n.fill(p == 1 ? 26 : 0);   // pairs: kept at sort position 1 only
      else
        for (const auto& w : byLength[len]) {
          bool ok = true;
          for (int k = 0; k < len && scanned[size_t(i)]; ++k)
            if (px::IsCodeLetter(pattern[size_t(k)]) && pattern[size_t(k)] != w[size_t(k)]) ok = false;
          if (ok) ++n[size_t(w[size_t(p - 1)] - 'A')];
        }
    }
    std::vector<Expected> out;
    for (const auto& w : byLength[L]) {
      int total = 0, least = 9999;
      bool fits = true;
      for (int i = 1; i <= L; ++i) {
        int r, c;
        slot.Cell(i, r, c);
        const char x = w[size_t(i - 1)];
        const char cell = char(g[r][c]);
        const bool letter = px::IsCodeLetter(cell);
        if (letter && cell != x) fits = false;
        // A letter is possible at the cell when some crossing word carries it.
        // (Every letter stands in some one- or two-letter word.)
        const bool possible = crossLen[size_t(i)] <= 2 || count[size_t(i)][size_t(x - 'A')] > 0;
        if ((dir == 'O' || !letter) && !possible) fits = false;
        int n = complete[size_t(i)] && !scanned[size_t(i)] ? 1 : count[size_t(i)][size_t(x - 'A')];
        if (i >= from && i <= to) total += n;
        if (crossLen[size_t(i)] > 2 && !complete[size_t(i)]) least = std::min(least, n);
      }
      if (fits && least >= minPar) out.push_back({w, total});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Expected& x, const Expected& y) { return x.total > y.total; });
    return out;
  }
};

TEST_F(BestWordTest, RankingAgreesWithABruteForceCount) {
  MakeGrid();
  struct Case {
    const char* name;
    char dir;
    int row, col, from, to;
  };
  const Case cases[] = {
      {"across through a complete, scanned, unscanned and short crossing", 'O', 3, 4, 1, 6},
      {"across, span cut to positions 2..4", 'O', 3, 1, 2, 4},
      {"down with a fixed first letter", 'V', 2, 3, 1, 5},
      {"down at the grid's right edge", 'V', 2, 5, 1, 4},
      {"across at the grid's bottom edge, one-letter crossing", 'O', 6, 5, 1, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto job = Job(k.dir, k.row, k.col);
    job.Settings.PosInCtr = k.from;
    job.Settings.PosFiCtr = k.to;
    px::BestWordSearch search;
    const auto result = search.Run(job);
    ASSERT_EQ(result.Error.kind, px::BestWordError::None) << result.Error.Path << result.Error.Text;
    const auto expected = BruteForce(k.dir, k.row, k.col, k.from, k.to, 1);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(result.Ranking.size(), expected.size());
    for (size_t j = 0; j < expected.size(); ++j) {
      EXPECT_EQ(result.Ranking[j].Word, expected[j].word) << j;
      EXPECT_EQ(result.Ranking[j].Total, expected[j].total) << j;
    }
    EXPECT_EQ(result.Stats.BestWord, expected[0].word);
    EXPECT_EQ(result.Stats.BestTotal, expected[0].total);
    EXPECT_EQ(result.Stats.WordsListed, int(expected.size()));
  }
}

TEST_F(BestWordTest, TheRankingKeepsTheHighestTotals) {
  MakeGrid();
  const auto expected = BruteForce('O', 3, 1, 1, 6, 1);
  ASSERT_GT(expected.size(), 5u);
  for (int max : {0, 1, 3}) {
    auto job = Job('O', 3, 1);
    job.Settings.NParMax = max;
    const auto result = px::BestWordSearch().Run(job);
    ASSERT_EQ(result.Ranking.size(), size_t(max));
    for (int j = 0; j < max; ++j) EXPECT_EQ(result.Ranking[size_t(j)].Word, expected[size_t(j)].word);
  }
}

TEST_F(BestWordTest, AllWordsListsThoseThatAgreeWithTheSlotLetters) {
  MakeGrid();
  const auto result = px::BestWordSearch().Run(Job('V', 1, 1));  // the complete down word
  const std::string d = {char(px::GS().CurrentGrid[1][1]), char(px::GS().CurrentGrid[2][1]),
                         char(px::GS().CurrentGrid[3][1]), char(px::GS().CurrentGrid[4][1])};
  EXPECT_EQ(result.AllWords, std::vector<std::string>{d});
}

TEST_F(BestWordTest, MinParRejectsCandidatesBelowIt) {
  MakeGrid();
  const auto expected = BruteForce('O', 3, 1, 1, 6, 20);
  auto job = Job('O', 3, 1);
  job.Settings.MinPar = 20;
  const auto result = px::BestWordSearch().Run(job);
  ASSERT_EQ(result.Ranking.size(), expected.size());
  for (size_t j = 0; j < expected.size(); ++j) EXPECT_EQ(result.Ranking[j].Word, expected[j].word);
}

TEST_F(BestWordTest, DeviationIsTakenOverTheSpan) {
  MakeGrid();
  auto job = Job('O', 3, 1);
  job.Settings.PosInCtr = 2;
  job.Settings.PosFiCtr = 3;
  const auto result = px::BestWordSearch().Run(job);
  ASSERT_FALSE(result.Ranking.empty());
  for (const auto& e : result.Ranking) {
    const int64_t mean = (e.Counts[2] + e.Counts[3]) / 2;
    EXPECT_EQ(e.Deviation, std::llabs(mean - e.Counts[2]) + std::llabs(mean - e.Counts[3]));
  }
}

// Once the ranking is shown, the statistics hold the deviations stored with
// its last word, which is also the word shown last ("Parola 2").
TEST_F(BestWordTest, TheLastWordShownKeepsItsDeviations) {
  MakeGrid();
  int before = 0;  // slots whose last word was ranked before the run's largest deviation
  for (auto [dir, row, col] : {std::tuple{'O', 3, 1}, {'O', 2, 1}, {'O', 4, 2}, {'O', 5, 2}, {'V', 1, 2}, {'V', 2, 4}, {'V', 3, 3}}) {
    SCOPED_TRACE(std::string(1, dir) + std::to_string(row) + std::to_string(col));
    const auto result = px::BestWordSearch().Run(Job(dir, row, col));
    if (result.Ranking.empty()) continue;  // a slot of "?" only, or nothing fits
    ASSERT_TRUE(result.LastShown);
    const px::RankedWord& last = result.Ranking.back();
    EXPECT_EQ(result.LastShown->Word, last.Word);
    EXPECT_EQ(result.Stats.MaxDeviation, last.MaxDeviation);
    EXPECT_EQ(result.Stats.MinDeviation, last.MinDeviation);
    int64_t runMax = 0;
    for (const auto& e : result.Ranking) runMax = std::max(runMax, e.Deviation);
    before += last.MaxDeviation < runMax;
  }
  EXPECT_GT(before, 0);
}

TEST_F(BestWordTest, ErrorsAreReturnedNotShown) {
  struct Case {
    const char* name;
    std::vector<std::string> grid;
    char dir;
    int row, col;
    px::BestWordError::Kind kind;
  };
  const Case cases[] = {
      {"slot of only '?'", {"???", "???", "???"}, 'O', 1, 1, px::BestWordError::WordAllQuestion},
      {"black cell", {"#??", "???", "???"}, 'O', 1, 1, px::BestWordError::NoSlot},
      {"crossing cell neither '?' nor a letter", {"A??", "?@?", "???"}, 'O', 1, 1,
       px::BestWordError::CellMustBeQuestionOrLetter},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetGrid(k.grid);
    px::Byte state = 64;
    auto job = Job(k.dir, k.row, k.col);
    job.State = &state;
    const auto result = px::BestWordSearch().Run(job);
    EXPECT_EQ(result.Error.kind, k.kind);
    EXPECT_EQ(state, 0);
    EXPECT_TRUE(result.Ranking.empty());
  }
  SetGrid({"A??", "???", "???"});
  auto job = Job('O', 1, 1);
  job.Folders.CodeX = "DS";
  EXPECT_EQ(px::BestWordSearch().Run(job).Error.kind, px::BestWordError::FoldersIncompatible);
  job = Job('O', 1, 1);
  job.Folders.Across = root.path + "missing/";
  const auto missing = px::BestWordSearch().Run(job);
  EXPECT_EQ(missing.Error.kind, px::BestWordError::FileError);
  EXPECT_NE(missing.Error.Path.find("missing/"), std::string::npos);
}

// A word check that ends the job with an error: the search returns it with
// the grid as it was, for the window to show.
TEST_F(BestWordTest, AnErrorOfTheWordCheckIsReturnedWithTheGridRestored) {
  MakeGrid();
  const px::TMatr2020 before = px::GS().CurrentGrid;
  auto job = Job('O', 3, 4);
  job.Settings.Level = px::WordCheckLevel::Alto;
  job.CandidateCheck = [](const px::BestWordSlot&) -> bool { throw px::JobError("guasto", 2, 3); };
  const auto result = px::BestWordSearch().Run(job);
  EXPECT_EQ(result.Error.kind, px::BestWordError::Job);
  EXPECT_EQ(result.Error.Text, "guasto");
  EXPECT_EQ(result.Error.Row, 2);
  EXPECT_EQ(result.Error.Col, 3);
  EXPECT_TRUE(result.Ranking.empty());
  EXPECT_EQ(px::GS().CurrentGrid, before);
}

// Under a row order that is not ascending the grid's own down records hold
// their letters in the order the rows are processed; the search reads them
// top to bottom, for the slot's own words and for the crossing counts.
TEST_F(BestWordTest, TheGridsOwnDownRecordsAreReadTopToBottom) {
  ASSERT_TRUE(px::MakeDirs(ds));
  px::CellLetterTable cells;
  for (int r = 1; r <= px::CellLetterTable::kSide; ++r)
    for (int c = 1; c <= px::CellLetterTable::kSide; ++c) cells.AllowAll(r, c);
  cells.Write(ds + px::kCellLetterTableFile);
  SetGrid({"++", "+#", "+#"});
  auto& g = px::GS();
  for (int r = 1; r <= 3; ++r) {  // rows processed 3, 2, 1
    g.VOR[r] = px::Byte(4 - r);
    g.VORI[4 - r] = px::Byte(r);
  }
  Layout();
  // Top to bottom BCA and CAB.
  px::WriteWordArchive(ds + px::GridDownArchiveName(1), 3,
                       {"ACB", "BAC"}, "]]]", false);
  px::WriteWordArchive(ds + px::GridAcrossArchiveName(1, 1), 2,
                       {"AX", "BX", "CX"}, "]]", false);
  auto ranked = [&](char dir) {
    auto job = Job(dir, 1, 1);
    job.Folders.CodeX = job.Folders.CodeY = "DS";
    const auto result = px::BestWordSearch().Run(job);
    EXPECT_EQ(result.Error.kind, px::BestWordError::None) << result.Error.Path << result.Error.Text;
    std::vector<std::string> words;
    for (const auto& e : result.Ranking) words.push_back(e.Word);
    std::sort(words.begin(), words.end());
    return words;
  };
  EXPECT_EQ(ranked('V'), (std::vector<std::string>{"BCA", "CAB"}));
  // The down word's first cell takes B or C, never A.
  EXPECT_EQ(ranked('O'), (std::vector<std::string>{"BX", "CX"}));
  // With a letter in it the crossing is scanned: only BCA ends in A.
  g.CurrentGrid[3][1] = 'A';
  EXPECT_EQ(ranked('O'), (std::vector<std::string>{"BX"}));
}

TEST_F(BestWordTest, InterruptKeepsWhatWasFoundAndStopKeepsNothing) {
  MakeGrid();
  for (const px::Byte stopWith : {px::Byte(1), px::Byte(0)}) {
    px::Byte state = 64;
    auto job = Job('O', 3, 1);
    job.State = &state;
    int progress = 0;
    job.Progress = [&](const px::BestWordStats& st) {
      if (++progress == 3 && st.WordsRead < st.WordsInArchive) state = stopWith;
    };
    const auto result = px::BestWordSearch().Run(job);
    EXPECT_EQ(result.Stats.WordsRead, 30);
    EXPECT_EQ(result.Stopped, stopWith == 0);
    if (stopWith == 0) EXPECT_TRUE(result.Ranking.empty());
  }
}

// The ranking shown word by word: a stop ends the list at the word shown,
// and only the words shown are saved; "Interrompi" does not end it.
TEST_F(BestWordTest, AStopWhileTheRankingIsShownKeepsTheWordsShownSoFar) {
  MakeGrid();
  std::filesystem::create_directories(ds);
  const size_t all = px::BestWordSearch().Run(Job('O', 3, 1)).Ranking.size();
  ASSERT_GT(all, 3u);
  for (const px::Byte pressed : {px::Byte(0), px::Byte(1)}) {
    SCOPED_TRACE(int(pressed));
    px::Byte state = 64;
    auto job = Job('O', 3, 1);
    job.State = &state;
    job.Settings.SavePar = '1';
    std::vector<std::string> shown;
    job.Shown = [&](const px::RankedWord& e) {
      shown.push_back(e.Word);
      if (shown.size() == 2) state = pressed;
    };
    const auto result = px::BestWordSearch().Run(job);
    const size_t kept = pressed == 0 ? 2 : all;
    EXPECT_EQ(shown.size(), kept);
    ASSERT_EQ(result.Ranking.size(), kept);
    EXPECT_EQ(result.Stats.WordsListed, int(kept));
    EXPECT_EQ(result.Ranking[1].Word, shown[1]);
    EXPECT_EQ(result.LastShown->Word, shown.back());
    EXPECT_EQ(px::LoadWordArchive(ds + px::BestWordsFileName('O', 3, 1, 1), 6)->WordCount(), int64_t(kept));
  }
}

TEST_F(BestWordTest, BangCellsComeBackAfterEndStopAndError) {
  SetGrid({"A!?", "?!?", "!??"});
  const auto before = px::GS().CurrentGrid;
  {  // an error: a slot of only "?" once the "!" cells are "?"
    px::BangCellsAsQuestion guard;
    EXPECT_EQ(px::GS().CurrentGrid[1][2], '?');
    EXPECT_EQ(px::BestWordSearch().Run(Job('V', 1, 2)).Error.kind, px::BestWordError::WordAllQuestion);
  }
  EXPECT_EQ(px::GS().CurrentGrid, before);
  try {  // a stop that unwinds
    px::BangCellsAsQuestion guard;
    throw px::SilentAbort();
  } catch (const px::SilentAbort&) {
  }
  EXPECT_EQ(px::GS().CurrentGrid, before);
  {  // a cell that received a letter keeps it
    px::BangCellsAsQuestion guard;
    px::GS().CurrentGrid[3][1] = 'E';
  }
  EXPECT_EQ(px::GS().CurrentGrid[3][1], 'E');
  EXPECT_EQ(px::GS().CurrentGrid[1][2], '!');
}

TEST_F(BestWordTest, DuplicateCheckDropsWordsAlreadyInTheGrid) {
  MakeGrid();
  const std::string a = {char(px::GS().CurrentGrid[1][1]), char(px::GS().CurrentGrid[1][2]),
                         char(px::GS().CurrentGrid[1][3]), char(px::GS().CurrentGrid[1][4]),
                         char(px::GS().CurrentGrid[1][5])};
  // A slot's own word is no duplicate of itself; in another slot it is.
  auto job = Job('O', 1, 1);
  job.Settings.CheckDuplicates = true;
  auto result = px::BestWordSearch().Run(job);
  ASSERT_EQ(result.Ranking.size(), 1u);
  EXPECT_EQ(result.Ranking[0].Word, a);
  EXPECT_FALSE(result.DuplicateSeen);
  EXPECT_TRUE(px::WordElsewhereInGrid(a, px::SlotThrough('V', 1, 3)));
  EXPECT_FALSE(px::WordElsewhereInGrid(a, px::SlotThrough('O', 1, 1)));
}

// A word shorter than the duplicate check's minimum length may stand in two
// slots, as the fill places it: each slot's search still lists it.
TEST_F(BestWordTest, AShortWordMayRepeatBelowTheDuplicateMinimumLength) {
  SetGrid({"IA#IA"});
  Layout();
  const struct {
    int minLength;
    bool listed;
  } cases[] = {{2, false}, {3, true}};
  for (const auto& k : cases)
    for (const int col : {1, 4}) {
      SCOPED_TRACE(std::to_string(k.minLength) + " " + std::to_string(col));
      auto job = Job('O', 1, col);
      job.Settings.CheckDuplicates = true;
      job.Settings.MinDuplicateLength = k.minLength;
      const auto result = px::BestWordSearch().Run(job);
      EXPECT_EQ(result.Error.kind, px::BestWordError::None);
      EXPECT_EQ(result.Ranking.size() == 1 && result.Ranking[0].Word == "IA", k.listed);
      EXPECT_EQ(result.DuplicateSeen, !k.listed);
    }
}

TEST_F(BestWordTest, BestWordFilesAreWrittenForTheSlotAndReadBack) {
  MakeGrid();
  namespace fs = std::filesystem;
  fs::create_directories(ds);
  // Every best-word file goes, another slot's (or grid's) too.
  px::WriteTextFile(ds + "FPV01010.Dat", {"x"});
  px::WriteTextFile(ds + "FPO0301O.Dat", {"x"});
  px::WriteTextFile(ds + "FParO011.Dat", {"x"});  // a grid archive stays
  auto job = Job('O', 3, 1);
  job.Settings.SavePar = '1';
  const auto result = px::BestWordSearch().Run(job);
  ASSERT_TRUE(result.FilesWritten);
  EXPECT_FALSE(fs::exists(ds + "FPV01010.Dat"));
  EXPECT_FALSE(fs::exists(ds + "FPO0301O.Dat"));
  EXPECT_TRUE(fs::exists(ds + "FParO011.Dat"));
  std::vector<std::string> ranked;
  for (const auto& e : result.Ranking) ranked.push_back(e.Word);
  for (int p = 1; p <= 6; ++p) {
    SCOPED_TRACE(p);
    auto archive = px::LoadWordArchive(ds + px::BestWordsFileName('O', 3, 1, p), 6);
    ASSERT_EQ(archive->WordCount(), int64_t(ranked.size()));
    EXPECT_TRUE(archive->HasHighSentinel());
    EXPECT_EQ(archive->Record(0), "@@@@@@");
    std::vector<std::string> got;
    for (int64_t r = 1; r <= archive->WordCount(); ++r) got.emplace_back(archive->Record(r));
    auto want = ranked;
    std::stable_sort(want.begin(), want.end(), [p](const std::string& x, const std::string& y) {
      return x.substr(size_t(p - 1)) < y.substr(size_t(p - 1));
    });
    // Equal tails keep the order of the previous pass, so compare the tails.
    for (size_t j = 0; j < got.size(); ++j)
      EXPECT_EQ(got[j].substr(size_t(p - 1)), want[j].substr(size_t(p - 1)));
  }
  EXPECT_FALSE(fs::exists(ds + px::BestWordsFileName('O', 3, 1, 7)));
  // With saving off, and after a stop, the files of earlier searches go all
  // the same, whatever their case.
  auto leftOver = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(ds))
      n += px::MatchWildcard(e.path().filename().string(), "FP?*.Dat") &&
           e.path().filename().string().rfind("FPar", 0) != 0;
    return n;
  };
  EXPECT_EQ(leftOver(), 6);
  job.Settings.SavePar = '0';
  px::BestWordSearch().Run(job);
  EXPECT_EQ(leftOver(), 0);
  px::WriteTextFile(ds + "fpv02020.dat", {"x"});
  px::Byte state = 64;
  job.State = &state;
  job.Progress = [&](const px::BestWordStats&) { state = 0; };
  EXPECT_TRUE(px::BestWordSearch().Run(job).Stopped);
  EXPECT_EQ(leftOver(), 0);
}

TEST(BestWordFiles, SortKeepsThePreviousOrderOnEqualTailsAndDownWritesOneFile) {
  std::vector<std::string> w = {"BXA", "AXA", "CAB", "AAA"};
  px::SortOnTail(w, 1);
  px::SortOnTail(w, 2);
  EXPECT_EQ(w, (std::vector<std::string>{"AAA", "CAB", "AXA", "BXA"}));
  px::SortOnTail(w, 3);
  EXPECT_EQ(w, (std::vector<std::string>{"AAA", "AXA", "BXA", "CAB"}));

  TempDir dir;
  px::WriteTextFile(dir.path + "PxTappoF.TXT", std::vector<std::string>(35, std::string(35, ']')));
  px::BestWordSlot down;
  down.Direction = 'V';
  down.Row = 2;
  down.Col = 7;
  down.Length = 3;
  px::WriteBestWordFiles(down, {"ZZA", "AAB"}, dir.path, dir.path);
  auto archive = px::LoadWordArchive(dir.path + "FPV02070.Dat", 3);
  ASSERT_EQ(archive->WordCount(), 2);
  EXPECT_EQ(archive->Record(1), "AAB");
  // An empty ranking still gives the two sentinels; a file that cannot be
  // created is an input/output error.
  px::WriteBestWordFiles(down, {}, dir.path, dir.path);
  EXPECT_EQ(px::LoadWordArchive(dir.path + "FPV02070.Dat", 3)->WordCount(), 0);
  EXPECT_THROW(px::WriteBestWordFiles(down, {"AAB"}, dir.path + "nofolder/", dir.path),
               px::EInOutError);
}

}  // namespace
}  // namespace pxtest
