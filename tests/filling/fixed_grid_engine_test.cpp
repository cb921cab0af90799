#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <set>
#include <functional>
#include <random>
#include <thread>

#include "../../tools/own_archives_run.h"
#include "fill_fixture.h"
#include "test_support.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/control_files.h"
#include "archive_query/archive_writer.h"
#include "filling/fill_grid_file.h"
#include "grid/letter_code.h"
#include "platform/files.h"

using namespace px;
using namespace pxtest;

namespace {

using Fixed = FillFixture;

struct GridCase {
  const char* name;
  std::vector<std::string> words;
  std::vector<std::string> rows;
  std::vector<int> positions;  // processing position of each grid row; empty: natural
  TS area;                     // zero: the whole grid
  FillOutcome outcome;
  std::vector<std::string> expected;  // the filled grid when it is the only fill
};

TEST_F(Fixed, SmallGridsFillOrEndAsExpectedWithEqualTraces) {
  const std::vector<std::string> square = {"ABC", "DEF", "GHI", "ADG", "BEH", "CFI", "ABD", "XYZ"};
  const std::vector<GridCase> cases = {
      {"open 3x3, the first of two fills", square, {"+++", "+++", "+++"}, {}, {}, FillOutcome::Filled,
       {"ABC", "DEF", "GHI"}},
      {"open 3x3 without a last down word", {"ABC", "DEF", "GHI", "ADG", "BEH", "XYZ"},
       {"+++", "+++", "+++"}, {}, {}, FillOutcome::NoSolution, {}},
      {"black centre", {"CAT", "TEN", "CUT", "TAN", "COT", "TIN"}, {"+++", "+#+", "+++"}, {}, {},
       FillOutcome::Filled, {}},
      {"free cells: a row left empty", {"ABC", "DEF", "AXD", "BYE", "CZF"}, {"+++", "???", "+++"}, {}, {},
       FillOutcome::Filled, {"ABC", "???", "DEF"}},
      {"rows processed 3, 1, 2", square, {"+++", "+++", "+++"}, {3, 1, 2}, {}, FillOutcome::Filled, {}},
      {"partial area below a fixed row", square, {"ABC", "+++", "+++"}, {}, {3, 3, 1, 3, 2, 3},
       FillOutcome::Filled, {"ABC", "DEF", "GHI"}},
      {"partial area that cannot keep its fixed row", square, {"XYZ", "+++", "+++"}, {},
       {3, 3, 1, 3, 2, 3}, FillOutcome::NoSolution, {}},
      {"two-letter slots take every pair", {"ROMA", "SOL", "MAR", "LER"}, {"++#+", "++++", "#+++"}, {}, {},
       FillOutcome::Filled, {}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Words(tc.words);
    FixedGridInput in = GridFromRows(tc.rows, tc.positions);
    if (tc.area.RigMax) in.Extent = tc.area;
    FixedGridResult r = RunBothModes(Job(in));
    ASSERT_EQ(int(r.Outcome), int(tc.outcome)) << r.Message;
    if (tc.outcome != FillOutcome::Filled) {
      EXPECT_EQ(r.Grid, in.Grid) << "the grid as given comes back";
      continue;
    }
    EXPECT_EQ(CheckCompletedGrid(in, r.Grid, dictionary, true), "");
    for (size_t i = 0; i < tc.expected.size(); ++i)
      for (size_t c = 0; c < tc.expected[i].size(); ++c)
        EXPECT_EQ(char(r.Grid[i + 1][c + 1]), tc.expected[i][c]) << i << "," << c;
  }
}

// One verification, the three representations: the same list, counters,
// first word and reach column, over random letter sets, crossing columns,
// sort places and segments starting left of the area. Once its bit sets
// are made, the fast one reads a record only where it fits or moves the
// reach column: where nothing fits it reads fewer records than the slot
// has letters.
TEST_F(Fixed, VerificationsAgreeAndReadFewRecordsWhereNothingFits) {
  std::mt19937 rng(20261214);
  std::set<std::string> unique;
  while (unique.size() < 700) {
    std::string w;
    for (int k = 0; k < 6; ++k) w += char('A' + rng() % 7);
    unique.insert(w);
  }
  Words(std::vector<std::string>(unique.begin(), unique.end()));
  FixedGridFolders folders;
  folders.AcrossFolder = folders.DownFolder = folder;
  const RunArchives archives(folders, {{6, 6}}, {});
  std::unique_ptr<FillRepresentation> reps[] = {MakeFastRepresentation(), MakePlainRepresentation(),
                                                MakeReferenceRepresentation()};
  for (auto& r : reps) r->Reset(2, 9, archives);
  int failing = 0, fitting = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    SCOPED_TRACE(trial);
    const int S = 1 + int(rng() % 4);
    const bool leftOfArea = rng() % 4 == 0;
    std::array<bool, 37> mask{};
    uint32_t letters[37] = {};
    for (int c = S; c < S + 6; ++c) {
      mask[size_t(c)] = rng() % 3 != 0;
      letters[c] = rng() % 4 == 0 ? kEveryCodeLetter : uint32_t(rng()) & uint32_t(rng()) & 0x7Fu;
    }
    if (leftOfArea) mask[size_t(S)] = false;
    const int P = leftOfArea ? 1 : 1 + int(rng() % 6);
    letters[S + P - 1] |= 1u << (rng() % 7);
    char pattern[kWordBuf];
    std::memset(pattern, '@', sizeof pattern);
    pattern[0] = char('A' + rng() % 7);
    const bool prefixOr = leftOfArea && rng() % 2;
    VerifyResult results[3];
    int reach[3];
    std::string words[3], lists[3];
    uint64_t examined[3];
    for (int k = 0; k < 3; ++k) {
      for (int c = S; c < S + 6; ++c) reps[k]->SetLetters(1, c, letters[c]);
      VerifyArgs v;
      v.Pos = 1;
      v.GridRow = 1;
      v.S = S;
      v.L = 6;
      v.M = 6;
      v.P = P;
      v.Key = 6;
      v.ColParzMin = leftOfArea ? S + 1 : 1;
      v.ColParzMax = 9;
      v.FlgPrefixOr = prefixOr;
      v.Mask = &mask;
      char word[kWordBuf];
      std::memcpy(word, pattern, sizeof word);
      v.Word = word;
      v.ReachCol = 0;
      const uint64_t before = reps[k]->RecordsExamined();
      results[k] = reps[k]->Verify(v);
      examined[k] = reps[k]->RecordsExamined() - before;
      reach[k] = v.ReachCol;
      words[k] = std::string(word, 6);
      for (const auto& t : reps[k]->CopyQueue(1, S)) lists[k] += t + "|";
      reps[k]->FreeQueue(1, S);
    }
    for (int k = 1; k < 3; ++k) {
      EXPECT_EQ(results[k].CtrParTot, results[0].CtrParTot) << k;
      EXPECT_EQ(reach[k], reach[0]) << k;
      EXPECT_EQ(words[k], words[0]) << k;
      EXPECT_EQ(lists[k], lists[0]) << k;
    }
    EXPECT_LE(examined[0], examined[1]);
    if (trial < 600) continue;  // the first calls of a run read records, before the bit sets are made
    if (results[0].CtrParTot == 0) {
      ++failing;
      EXPECT_LT(examined[0], 6u) << "records read where nothing fits";
    } else {
      ++fitting;
    }
  }
  EXPECT_GT(failing, 200);
  EXPECT_GT(fitting, 200);
}

TEST_F(Fixed, LettersBelowTheAreaNarrowTheDownWordsWithFlgSuffixVer) {
  Words({"ABC", "DEF", "GHI", "ADG", "BEH", "CFI", "ABD", "DEG", "AAA", "BBB"});
  FixedGridInput in = GridFromRows({"+++", "+++", "GHI"});
  in.Extent.RigParzMax = 2;
  FixedGridJob job = Job(in);
  FixedGridResult plain = RunBoth(job);
  const size_t plainTrials = lastTrials.size();
  job.Options.FlgSuffixVer = true;
  FixedGridResult suffix = RunBoth(job);
  for (const FixedGridResult* r : {&plain, &suffix}) {
    ASSERT_EQ(int(r->Outcome), int(FillOutcome::Filled)) << r->Message;
    EXPECT_EQ(CheckCompletedGrid(in, r->Grid, dictionary, true), "");
  }
  EXPECT_LT(lastTrials.size(), plainTrials) << "the fixed row cuts the search";
}

TEST_F(Fixed, BarsEndWords) {
  // Three rows of four cells, a bar left of column 3 on every row: two
  // across words of two letters per row, four down words of three.
  Words({"ABC", "DEF", "GHI", "JKL", "ADG", "BEH"});
  FixedGridInput in = GridFromRows({"++++", "++++", "++++"});
  in.BarsGrid = true;
  for (int r = 1; r <= 3; ++r) in.Bars[r][3] = '1';
  FixedGridResult r = RunBoth(Job(in));
  ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
  EXPECT_EQ(CheckCompletedGrid(in, r.Grid, dictionary, false), "");
}

TEST_F(Fixed, DuplicateControlRefusesAWordTwice) {
  // "ABA" fits every row and column of a 3x3 grid with its letters; only
  // the duplicate control keeps it to one slot.
  Words({"ABA", "BAB", "AAA", "ABB", "BBA", "BAA", "AAB"});
  FixedGridInput in = GridFromRows({"+++", "+++", "+++"});
  FixedGridJob job = Job(in);
  job.Options.FlgCtrlParDup = false;
  FixedGridResult free = RunBoth(job);
  ASSERT_EQ(int(free.Outcome), int(FillOutcome::Filled));
  EXPECT_NE(CheckCompletedGrid(in, free.Grid, dictionary, true), "") << "the first fill repeats a word";
  job.Options.FlgCtrlParDup = true;
  FixedGridResult ctrl = RunBoth(job);
  ASSERT_EQ(int(ctrl.Outcome), int(FillOutcome::Filled));
  EXPECT_EQ(CheckCompletedGrid(in, ctrl.Grid, dictionary, true), "");
}

// Words are the same when their first LetXParDup letters are: two rows that
// only "CASA" and "CASE" fit are refused together under 3 letters, a down
// word counts from its third letter on, and each refusal is reported.
TEST_F(Fixed, DuplicatesCompareTheFirstLetXParDupLetters) {
  Words({"CASA", "CASE"});
  FixedGridInput in = GridFromRows({"++++", "++++"});
  struct Case {
    int letters;
    FillOutcome outcome;
  } cases[] = {{35, FillOutcome::Filled}, {4, FillOutcome::Filled}, {3, FillOutcome::NoSolution}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.letters);
    FixedGridJob job = Job(in);
    job.Options.LetXParDup = k.letters;
    std::vector<std::string> refused;
    job.DuplicateRefused = [&](const std::string& w, int number) { refused.push_back(w + "/" + std::to_string(number)); };
    FixedGridResult r = RunBoth(job);
    EXPECT_EQ(int(r.Outcome), int(k.outcome));
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(refused.front(), k.letters == 3 ? "CAS/2" : "CASA/2");
  }
  // Down: "ABCD" and "ABCE" start with the same three letters.
  Words({"ABCD", "ABCE", "AA", "BB", "CC", "DE", "ED"});
  FixedGridInput down = GridFromRows({"++", "++", "++", "++"});
  for (const Case& k : {Case{35, FillOutcome::Filled}, Case{3, FillOutcome::NoSolution}}) {
    SCOPED_TRACE(k.letters);
    FixedGridJob job = Job(down);
    job.Options.LetXParDup = k.letters;
    job.Options.MinDuplicateLength = 3;
    EXPECT_EQ(int(RunBoth(job).Outcome), int(k.outcome));
  }
}

// On the grid's own archives a down word's letters are kept in the order the
// rows are processed; the duplicate control still compares the words as the
// grid reads them. The only fill of this word square repeats every word
// across and down, in natural and in reversed row order alike.
TEST_F(Fixed, ReorderedRowsOnTheGridsOwnArchivesStillRefuseAWordTwice) {
  Words({"ABC", "BDE", "CEF"});
  for (const std::vector<int>& positions : {std::vector<int>{}, std::vector<int>{3, 2, 1}}) {
    SCOPED_TRACE(positions.empty() ? "natural order" : "rows 3, 2, 1");
    TempDir own;
    // The grid's archives as made in natural order; the down archives then
    // keep each word's letters in the order the rows are processed, as the
    // archives made for reordered rows do.
    const pxtools::OwnArchivesRun built = pxtools::BuildOwnArchives(GridFromRows({"+++", "+++", "+++"}), own.path, folder);
    ASSERT_TRUE(built.ok) << built.message;
    FixedGridInput in = GridFromRows({"+++", "+++", "+++"}, positions);
    const std::string ds = own.path + "Dati/C/DS/";
    if (!positions.empty())
      for (int nn = 1; nn <= 3; ++nn) {
        const std::string path = ds + GridDownArchiveName(nn);
        auto a = LoadWordArchive(path, 3);
        std::vector<std::string> words;
        for (int64_t r = 1; r <= a->WordCount(); ++r) words.push_back(std::string(a->Record(r).rbegin(), a->Record(r).rend()));
        std::sort(words.begin(), words.end());
        const std::string high(a->RecordData(a->WordCount() + 1), 3);
        a.reset();
        ForgetCachedArchives();
        WriteWordArchive(path, 3, words, high, false);
      }
    FixedGridJob job = Job(in);
    job.Folders.OwnArchives = true;
    job.Folders.PerGridFolder = ds;
    job.Options.FlgCtrlParDup = false;
    FixedGridResult free = RunBoth(job);
    ASSERT_EQ(int(free.Outcome), int(FillOutcome::Filled)) << free.Message;
    std::string cells;
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) cells += char(free.Grid[r][c]);
    EXPECT_EQ(cells, "ABCBDECEF");
    job.Options.FlgCtrlParDup = true;
    std::vector<std::string> refused;
    job.DuplicateRefused = [&](const std::string& w, int number) { refused.push_back(w + "/" + std::to_string(number)); };
    EXPECT_EQ(int(RunBoth(job).Outcome), int(FillOutcome::NoSolution));
    ASSERT_FALSE(refused.empty());
    // The down word of column 1 as the grid reads it, with its definition
    // number, whatever the row order.
    EXPECT_EQ(refused.front(), "ABC/1");
  }
}

// A row all black inside the area: the back step passes over it to the row
// above, and the search runs out instead of going on for ever.
TEST_F(Fixed, ABlackRowInTheAreaIsPassedOverWhenGoingBack) {
  // One word for two rows: the last row's only word repeats the first's.
  Words({"AAA"});
  FixedGridJob job = Job(GridFromRows({"+++", "###", "+++"}));
  job.MaxPlacements = 100000;  // before: the run went on until this budget stopped it
  FixedGridResult r = RunBoth(job);
  EXPECT_EQ(int(r.Outcome), int(FillOutcome::NoSolution));
  EXPECT_LT(r.Counters.Placements, 100u);
  // "-1-" searches on after each grid written, back over the black row
  // (under it the row above has no word: its window's end lies left of the
  // grid, where the back step read a cell before).
  Words({"AAA", "BBB"});
  job = Job(GridFromRows({"+++", "###", "+++"}));
  TempDir out;
  job.Folders.GridFolder = out.path;
  job.Production.Kind = FillRunKind::ManyFillings;
  job.Production.GridsWanted = 5;
  job.Production.GridsPerMinute = 0;
  std::vector<std::string> written;
  job.GridWritten = [&](int, const TMatr2020& g) { written.push_back({char(g[1][1]), char(g[3][1])}); };
  EXPECT_EQ(int(TCls1().PPx920203(job).Outcome), int(FillOutcome::Filled));
  EXPECT_EQ(written, (std::vector<std::string>{"AB", "BA"}));
}

// "Precarica": the letter trie built from the archives before the search
// answers as the archive scan would, so the run keeps its path; a small cap
// ends the preload early and changes nothing either.
TEST_F(Fixed, PreloadedLetterTrieKeepsThePath) {
  Words({"ABC", "DEF", "GHI", "ADG", "BEH", "CFI", "ABD", "XYZ", "AEI", "BDF"});
  for (const std::vector<int>& positions : {std::vector<int>{}, std::vector<int>{3, 1, 2}})
    for (int64_t cap : {int64_t(1) << 20, int64_t(5) * CellLetterTrie::kNodeBytes}) {
      SCOPED_TRACE(std::to_string(positions.size()) + " cap " + std::to_string(cap));
      FixedGridJob job = Job(GridFromRows({"+++", "+++", "+++"}, positions));
      FixedGridResult off = RunBoth(job);
      const std::vector<std::string> trials = lastTrials;
      job.Options.MemoLetterTrie = true;
      job.Options.PreloadLetterTries = true;
      job.Options.HeapLimitBytes = cap;
      FixedGridResult on = RunBoth(job);
      EXPECT_EQ(lastTrials, trials);
      EXPECT_EQ(on.Grid, off.Grid);
      if (cap > 4096) EXPECT_GT(on.Counters.LetterTrieHits, 0u);
    }
}

TEST(FixedDefaultArchives, PreloadedLetterTrieKeepsThePathOnARealGrid) {
  const std::string folder = pxtest::DefaultArchiveFolder();
  if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
  ResetGridState();
  FillRunner runner{folder, {}};
  FixedGridJob job = runner.Job(GridFromRows({"+++++#+++++", "+++++#+++++", "++#+++++#++", "+++++#+++++"}));
  job.MaxPlacements = 3000;
  FixedGridResult off = runner.RunBoth(job);
  const std::vector<std::string> trials = runner.lastTrials;
  job.Options.MemoLetterTrie = true;
  job.Options.PreloadLetterTries = true;
  FixedGridResult on = runner.RunBoth(job);
  EXPECT_EQ(runner.lastTrials, trials);
  EXPECT_EQ(on.Grid, off.Grid);
  EXPECT_GT(on.Counters.LetterTrieHits, 0u);
}

TEST_F(Fixed, RefusalsBeforeTheSearchAreReportedAsRefusals) {
  Words({"ABC"});
  struct Case {
    const char* name;
    FixedGridInput in;
  };
  FixedGridInput allBlack = GridFromRows({"###", "???"});
  FixedGridInput badOrder = GridFromRows({"+++", "+++"}, {1, 1});
  FixedGridInput badArea = GridFromRows({"+++", "+++"});
  badArea.Extent.ColParzMax = 4;
  for (const Case& tc : {Case{"nothing to fill", allBlack}, Case{"row order", badOrder},
                         Case{"area past the grid", badArea}}) {
    SCOPED_TRACE(tc.name);
    FixedGridResult r = TCls1().PPx920203(Job(tc.in));
    EXPECT_EQ(int(r.Outcome), int(FillOutcome::Refused));
    EXPECT_FALSE(r.Message.empty());
  }
}

// Program 2 stopped after a word list's merge, before its index steps: the
// flag of the length in "PxVetFFO.Dat" says the index misses words. The run
// refuses rather than fill without them, and runs once the index is made.
TEST_F(Fixed, AStaleBaseIndexIsRefused) {
  Words({"ABC", "ABD"});
  LengthFlags flags{};
  for (const Byte flag : {1, 0}) {
    SCOPED_TRACE(int(flag));
    flags[6] = flag;  // length 7: the grid uses none, its index is stale all the same
    WriteLengthFlags(folder + "PxVetFFO.Dat", flags);
    const FixedGridResult r = TCls1().PPx920203(Job(GridFromRows({"+++"})));
    EXPECT_EQ(int(r.Outcome), int(flag ? FillOutcome::Refused : FillOutcome::Filled));
    EXPECT_EQ(r.Message, flag ? StaleBaseIndexText(folder) : "");
  }
}

TEST_F(Fixed, MissingOrInconsistentDataEndsTheRunWithAFileError) {
  Words({"ABC", "ABD"});
  FixedGridJob missing = Job(GridFromRows({"+++"}));
  missing.Folders.AcrossFolder = root.path + "nowhere/";
  FixedGridResult r = TCls1().PPx920203(missing);
  EXPECT_EQ(int(r.Outcome), int(FillOutcome::Error));
  EXPECT_NE(r.Message.find("nowhere"), std::string::npos) << r.Message;
  // A start table whose runs point past the archive's words.
  ArchiveStartTable table = ArchiveStartTable::Read(folder + "PxTabInd.IDX", StartTableKind::Base);
  table.Group(3, 1)[25] = 1000;
  table.Write(folder + "PxTabInd.IDX");
  ForgetCachedArchives();
  r = TCls1().PPx920203(Job(GridFromRows({"+++"})));
  EXPECT_EQ(int(r.Outcome), int(FillOutcome::Error));
  EXPECT_NE(r.Message.find("PxTabInd.IDX"), std::string::npos) << r.Message;
}

// A damaged base archive is named in Italian, at whichever sort position the
// run reads it, also when its start table no longer fits it.
TEST_F(Fixed, ADamagedBaseArchiveIsNamedAsTheInvalidFile) {
  const struct {
    const char* what;
    void (*damage)(std::string&);
  } kinds[] = {
      {"low sentinel", [](std::string& b) { b.replace(0, 4, "@@@X"); }},
      {"cut in half", [](std::string& b) { b.resize(b.size() / 8 * 4); }},
      {"unsorted record",
       [](std::string& b) {
         const std::string first = b.substr(4, 4);
         b.replace(4, 4, b.substr(b.size() - 8, 4));
         b.replace(b.size() - 8, 4, first);
       }},
  };
  Words({"ABCD", "BCDA", "CDAB", "DABC", "ACBD", "BDCA"});
  for (const auto& kind : kinds)
    for (int p : {1, 3}) {
      SCOPED_TRACE(std::string(kind.what) + " at " + std::to_string(p));
      const std::string path = folder + BaseArchiveName(4, p);
      const std::string whole = ReadFile(path);
      std::string bytes = whole;
      kind.damage(bytes);
      WriteFile(path, bytes);
      ForgetCachedArchives();
      FixedGridResult r = TCls1().PPx920203(Job(GridFromRows({"++++"})));
      EXPECT_EQ(int(r.Outcome), int(FillOutcome::Error));
      EXPECT_EQ(r.Message, "File non valido: \n\r" + path);
      WriteFile(path, whole);
    }
}

TEST_F(Fixed, DownPatternWithoutWordsFailsTheCandidateNotTheRun) {
  // "ZZZ" in row 1 leaves column 1 without a down word ("Z.." is in no
  // word): the search goes on to "ABC" instead of ending.
  Words({"ZZZ", "ABC", "DEF", "GHI", "ADG", "BEH", "CFI"});
  FixedGridInput in = GridFromRows({"+++", "+++", "+++"});
  FixedGridResult r = RunBoth(Job(in));
  ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
  EXPECT_EQ(CheckCompletedGrid(in, r.Grid, dictionary, true), "");
}

TEST_F(Fixed, CellsRightOfTheAreaKeepTheirLettersAndAreNoWordsOfTheFill) {
  // The area ends at column 2; the across words run into column 3, whose
  // letters are fixed. The engine writes "Z" there while it tries words.
  Words({"ABC", "DEF", "GHI", "ADG", "BEH", "CFI", "ABZ", "DEZ", "GHZ"});
  FixedGridInput in = GridFromRows({"++C", "++F", "++I"});
  in.Extent.ColParzMax = 2;
  FixedGridResult r = RunBoth(Job(in));
  ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(char(r.Grid[row][3]), "CFI"[row - 1]);
  EXPECT_EQ(CheckCompletedGrid(in, r.Grid, dictionary, true), "");
}

// Between two steps a segment's words come in ascending order: none is tried
// twice, not even when its list runs out.
TEST_F(Fixed, NoCandidateIsTriedTwiceInOneTrial) {
  Words({"ABC", "ABD", "ABE", "ACA", "ADA", "AEA", "BAA", "CAB", "DAD", "EAE", "AAA", "BBB"});
  FixedGridInput in = GridFromRows({"+++", "+++", "+++"});
  RunBoth(Job(in));
  std::string previous;
  for (const std::string& t : lastTrials) {
    // The list's terminator and the end marker close a trial; they are no
    // candidates.
    if (t.find(":]") != std::string::npos) continue;
    if (t == "|") {
      previous.clear();
      continue;
    }
    if (!previous.empty() && previous.substr(0, previous.find(':')) == t.substr(0, t.find(':')))
      EXPECT_LT(previous, t);
    previous = t;
  }
}

TEST_F(Fixed, StopEndsTheRunWithTheGridAsGiven) {
  // Random words over few letters: a 7x7 open grid that keeps the search
  // busy far longer than the stop takes.
  std::vector<std::string> words;
  const char* letters = "AEIOLNRST";
  for (int i = 0; i < 4000; ++i) {
    std::string w;
    unsigned x = unsigned(i) * 2654435761u;
    for (int k = 0; k < 7; ++k, x = x * 1103515245u + 12345u) w += letters[(x >> 16) % 9];
    words.push_back(w);
  }
  Words(words);
  FixedGridInput in = GridFromRows(std::vector<std::string>(7, "+++++++"));
  std::atomic<bool> stop{false};
  FixedGridJob job = Job(in);
  job.Stop = &stop;
  std::atomic<int> progressCalls{0};
  job.Progress = [&](const FillProgress&) { ++progressCalls; };
  // The stop comes from another thread once the search is under way; on a
  // loaded machine the start alone can take longer than any fixed delay.
  std::atomic<bool> ended{false};
  std::thread stopper([&] {
    while (progressCalls.load() < 3 && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
  });
  FixedGridResult r = TCls1().PPx920203(job);
  ended = true;
  stopper.join();
  ASSERT_EQ(int(r.Outcome), int(FillOutcome::Stopped));
  EXPECT_EQ(r.Grid, in.Grid);
  EXPECT_GT(r.Counters.Placements, 0u);
  EXPECT_GT(progressCalls.load(), 0);
}

TEST_F(Fixed, GridFileIsReadWithItsRowOrderAndPrinted) {
  WriteFile(root.file("G.pxs"), "A+\x7f|2\r\n+B+|1\r\n||||0\r\n");
  FixedGridInput in;
  std::string error;
  ASSERT_TRUE(ReadFixedGridFile(root.file("G.pxs"), in, error)) << error;
  EXPECT_EQ(in.Extent.RigMax, 2);
  EXPECT_EQ(in.Extent.ColMax, 3);
  EXPECT_EQ(in.VOR[1], 2);
  EXPECT_EQ(in.VOR[2], 1);
  EXPECT_EQ(FormatFilledGrid(in.Grid, in.Extent), "A.#\n.B.\n");
  EXPECT_FALSE(ReadFixedGridFile(root.file("none.pxs"), in, error));

  // The tools refuse what the editor refuses: a file cut short, bytes that
  // are no cell character.
  for (const char* bytes : {"A+\x7f|2\r\n+B+|1\r\n", "A+\x7f|2\r\n+ +|1\r\n||||0\r\n",
                            "A+\x7f|2\r\n+9+|1\r\n||||0\r\n", "A+\x7f|2\r\n+\t+|1\r\n||||0\r\n",
                            "A++|2\r\n+\xb4+|1\r\n||||0\r\n"}) {
    SCOPED_TRACE(bytes);
    WriteFile(root.file("Bad.pxs"), bytes);
    EXPECT_FALSE(ReadFixedGridFile(root.file("Bad.pxs"), in, error));
    EXPECT_EQ(error, "File non valido: " + root.file("Bad.pxs"));
  }
}

// The default archives: the two engines keep equal traces over the first
// part of long searches, and complete grids hold only archive words.
// Every word of three letters or more of a filled grid is in the base
// archive of its length (every pair is).
void ExpectBaseArchiveWords(const std::string& folder, const FixedGridInput& in, const TMatr2020& grid) {
  for (const auto& w : GridWords(in, grid)) {
    if (w.size() < 3) continue;
    auto a = LoadWordArchive(folder + "FParT" + (w.size() < 10 ? "0" : "") + std::to_string(w.size()) + "1.Dat",
                             int(w.size()));
    int64_t k = LowerBoundRecord(*a, 1, a->WordCount(), 0, w.data(), int(w.size()));
    EXPECT_TRUE(k <= a->WordCount() && a->Record(k) == w) << w;
  }
}

TEST(FixedDefaultArchives, EnginesKeepEqualTracesOnRealGrids) {
  const std::string folder = pxtest::DefaultArchiveFolder();
  if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
  ResetGridState();
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> positions;
    size_t limit;
  };
  const std::vector<Case> cases = {
      {"open 5x5", std::vector<std::string>(5, "+++++"), {}, 60000},
      {"9x9 with black cells",
       {"++++#++++", "++++#++++", "+++++++++", "###+++###", "+++++++++", "###+++###", "+++++++++",
        "++++#++++", "++++#++++"},
       {},
       60000},
      {"13x13 Italian style",
       {"++++++++++++#", "+++++#+++++#+", "+++++++++++++", "++++++++#++++", "+##+++++#++++",
        "+++++++++++++", "#++++#+++++##", "+++++####++++", "#+#+#++++++++", "++##++++++#+#",
        "+++++#+++++++", "+#++++++++++#", "+#++#+++++#++"},
       {},
       60000},
      {"open 4x4, rows 4 2 1 3", std::vector<std::string>(4, "++++"), {3, 2, 4, 1}, 60000},
  };
  FillRunner helper;
  helper.folder = folder;
  // With the letter-set pruning and without it: the three representations
  // take the same steps either way.
  for (const auto& tc : cases)
    for (bool pruning : {true, false}) {
      SCOPED_TRACE(std::string(tc.name) + (pruning ? "" : ", pruning off"));
      FixedGridInput in = GridFromRows(tc.rows, tc.positions);
      FixedGridJob job = helper.Job(in);
      job.Options.Pruning = pruning;
      job.Options.PruningAfter = 0;
      FixedGridResult r = helper.RunBothModes(job, tc.limit);
      if (r.Outcome == FillOutcome::Filled) ExpectBaseArchiveWords(folder, in, r.Grid);
    }
}

}  // namespace

namespace {

// The grid's own archives, made by the grid archive job from the default
// archives: both engines keep equal traces, and a filled grid holds only
// words of its slots' archives.
TEST(FixedOwnArchives, EnginesKeepEqualTracesOnTheGridsOwnArchives) {
  const std::string folder = pxtest::DefaultArchiveFolder();
  if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
  ResetGridState();
  TempDir root;
  const std::vector<std::vector<std::string>> grids = {
      {"++++###++", "++#+#+++#", "+++++++++", "+#+++++++", "+++++##++", "+#+++++++", "+##+#++#+",
       "++++++#++", "++++#++#+"},
      std::vector<std::string>(5, "+++++"),
  };
  for (const auto& rows : grids) {
    FixedGridInput in = GridFromRows(rows);
    const pxtools::OwnArchivesRun built = pxtools::BuildOwnArchives(in, root.path, folder);
    ASSERT_TRUE(built.ok) << built.message;
    FillRunner runner;
    runner.folder = folder;
    FixedGridJob job = runner.Job(in);
    job.Folders.OwnArchives = true;
    job.Folders.PerGridFolder = root.path + "Dati/C/DS/";
    FixedGridResult r = runner.RunBothModes(job, 60000);
    EXPECT_NE(int(r.Outcome), int(FillOutcome::Error)) << r.Message;
    if (r.Outcome == FillOutcome::Filled) ExpectBaseArchiveWords(folder, in, r.Grid);
  }
}

}  // namespace

namespace {

// Whether any fill exists: cell by cell, each run of three or more letters a
// prefix of a word of its length, no word of three or more letters twice.
// The words' letters suffice: a cell in no longer run takes any letter.
bool AnyFill(std::vector<std::string> g, const std::set<std::string>& words, const std::string& letters) {
  const int n = int(g.size()), m = int(g[0].size());
  std::set<std::string> prefixes;
  for (const auto& w : words)
    for (size_t k = 0; k <= w.size(); ++k) prefixes.insert(std::to_string(w.size()) + w.substr(0, k));
  auto run = [&](int r, int c, bool across, int& len, std::string& sofar) {
    int r0 = r, c0 = c;
    while (across ? c0 > 0 && g[size_t(r)][size_t(c0 - 1)] != '#' : r0 > 0 && g[size_t(r0 - 1)][size_t(c)] != '#')
      across ? --c0 : --r0;
    len = 0;
    sofar.clear();
    for (int rr = r0, cc = c0; rr < n && cc < m && g[size_t(rr)][size_t(cc)] != '#'; across ? ++cc : ++rr) {
      ++len;
      if (g[size_t(rr)][size_t(cc)] != '+') sofar += g[size_t(rr)][size_t(cc)];
    }
  };
  std::function<bool(int)> dfs = [&](int k) -> bool {
    if (k == n * m) {
      std::set<std::string> seen;
      for (const auto& w : GridWords(GridFromRows(g), GridFromRows(g).Grid))
        if (w.size() >= 3 && !seen.insert(w).second) return false;
      return true;
    }
    const int r = k / m, c = k % m;
    if (g[size_t(r)][size_t(c)] == '#') return dfs(k + 1);
    for (char ch : letters) {
      g[size_t(r)][size_t(c)] = ch;
      bool ok = true;
      for (bool across : {true, false}) {
        int len;
        std::string sofar;
        run(r, c, across, len, sofar);
        if (len >= 3 && !prefixes.count(std::to_string(len) + sofar)) ok = false;
      }
      if (ok && dfs(k + 1)) return true;
    }
    g[size_t(r)][size_t(c)] = '+';
    return false;
  };
  return dfs(0);
}

// On small grids the search finds a fill exactly when one exists.
TEST_F(Fixed, FillFoundWhenOneExists) {
  std::mt19937 rng(7);
  int filled = 0, empty = 0;
  // Six word lists over a few letters, four grids of 3x3 or 4x4 each.
  for (int list = 0; list < 6; ++list) {
    std::set<std::string> set;
    while (set.size() < 40) {
      std::string w(size_t(3 + rng() % 2), ' ');
      for (char& ch : w) ch = "AEIORST"[rng() % 7];
      set.insert(w);
    }
    Words(std::vector<std::string>(set.begin(), set.end()));
    for (int round = 0; round < 4; ++round) {
      const int n = 3 + round % 2;
      std::vector<std::string> rows(size_t(n), std::string(size_t(n), '+'));
      for (int k = 0; k < (list + round) % 3; ++k) rows[rng() % size_t(n)][rng() % size_t(n)] = '#';
      FixedGridResult r = TCls1().PPx920203(Job(GridFromRows(rows)));
      const bool exists = AnyFill(rows, set, "AEIORST");
      SCOPED_TRACE(::testing::PrintToString(rows));
      EXPECT_EQ(r.Outcome == FillOutcome::Filled, exists) << r.Message;
      (exists ? filled : empty)++;
    }
  }
  EXPECT_GT(filled, 0);
  EXPECT_GT(empty, 0);
}

}  // namespace

namespace {

std::string Rows(const TMatr2020& g, int n) {
  std::string out;
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) out += char(g[r][c]);
    out += '/';
  }
  return out;
}

TEST_F(Fixed, FixedLettersAndVowelMarksNarrowTheFill) {
  // The square fills as ABC/DEF/GHI, or as its transpose.
  Words({"ABC", "DEF", "GHI", "ADG", "BEH", "CFI", "ABD", "XYZ"});
  const FixedGridInput open = GridFromRows({"+++", "+++", "+++"});
  auto marks = [](const std::vector<std::string>& rows) { return GridFromRows(rows).Grid; };
  struct Case {
    const char* name;
    bool fixed;
    std::vector<std::string> special;  // FixedLetters or VowelPattern rows
    FillOutcome outcome;
    std::string grid;
  };
  const std::vector<Case> cases = {
      {"a fixed G leads to the transpose", true, {"++G", "+++", "+++"}, FillOutcome::Filled, "ADG/BEH/CFI/"},
      {"a fixed letter no fill keeps", true, {"+++", "+X+", "+++"}, FillOutcome::NoSolution, ""},
      {"a vowel in the centre", false, {"+++", "+A+", "+++"}, FillOutcome::Filled, "ABC/DEF/GHI/"},
      {"a consonant in the centre", false, {"+++", "+B+", "+++"}, FillOutcome::NoSolution, ""},
      {"black cells that differ", false, {"+++", "+#+", "+++"}, FillOutcome::Refused, ""},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    FixedGridJob job = Job(open);
    (tc.fixed ? job.Input.UseFixedLetters : job.Input.UseVowelPattern) = true;
    (tc.fixed ? job.Input.FixedLetters : job.Input.VowelPattern) = marks(tc.special);
    FixedGridResult r = RunBoth(job);
    ASSERT_EQ(int(r.Outcome), int(tc.outcome)) << r.Message;
    if (tc.outcome == FillOutcome::Filled) EXPECT_EQ(Rows(r.Grid, 3), tc.grid);
  }
  // A letter of the grid that differs from the fixed one refuses the run.
  FixedGridJob job = Job(GridFromRows({"A++", "+++", "+++"}));
  job.Input.UseFixedLetters = true;
  job.Input.FixedLetters = marks({"D++", "+++", "+++"});
  FixedGridResult r = RunBoth(job);
  EXPECT_EQ(int(r.Outcome), int(FillOutcome::Refused));
  EXPECT_NE(r.Message.find("PxSche07.pxs"), std::string::npos);
}

TEST_F(Fixed, TheDeepestPartialFillIsWrittenBesideTheGrid) {
  Words({"ABC", "DEF", "GHI", "ADG", "BEH", "CFI"});
  FixedGridJob job = Job(GridFromRows({"+++", "+++", "+++"}, {1, 3, 2}));
  job.Folders.GridFolder = root.path;
  FixedGridResult r = TCls1().PPx920203(job);
  ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled));
  const auto text = ReadWholeFile(root.path + kDeepestGridFile);
  ASSERT_TRUE(text.has_value());
  // The last new deepest row is the third position (grid row 2): rows 1
  // and 3 hold their words, row 2 is in work; each row ends with its key.
  const std::vector<std::string> lines = SplitLines(*text);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "ABC|1");
  EXPECT_EQ(lines[2], "GHI|2");
  EXPECT_EQ(lines[1].substr(3), "|3");
  EXPECT_EQ(lines[3], "||||0");
}

}  // namespace
