// The fixed-grid engine's first fill against an independent complete search
// in the same candidate order, on generated grids (blocked, Italian and bar
// grids of 9x9 to 15x15, rows in natural, reversed and shuffled order): the
// first fill is the same, and "no fill" is the same. Each grid's seed is in
// its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "fill_fixture.h"
#include "filling/fill_group_file.h"
#include "first_fill_search.h"
#include "grid/grid_group_file.h"
#include "grid/letter_code.h"
#include "platform/files.h"

using namespace px;
using namespace pxtest;

namespace {

using FirstFill = FillFixture;

std::string Rows(const TMatr2020& g, int n, int m) {
  std::string out;
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= m; ++c) out += g[r][c] == kBlack ? '#' : char(g[r][c]);
    out += '/';
  }
  return out;
}

struct Compared {
  int same = 0, filled = 0, empty = 0, skipped = 0;
};

// Runs the engine and the independent search on the case; counts what it
// could compare.
void Compare(FillFixture& f, const RandomGridCase& k, bool duplicates, bool ctrlTot, Compared& tally) {
  SCOPED_TRACE(k.name + (duplicates ? " duplicates refused" : "") + (ctrlTot ? "" : " FlgCtrlTot off"));
  FirstFillSearch search(k.input, k.words, duplicates, false);
  const FirstFillSearch::Result want = search.Run(400'000);
  if (want.outcome == FirstFillSearch::Outcome::GaveUp) {
    ++tally.skipped;
    return;
  }
  // The letter-set pruning changes the work, not the first fill: from the
  // first word, set up in the middle of the search, or off.
  for (const int pruningAfter : {0, 300, -1}) {
    SCOPED_TRACE(pruningAfter < 0 ? "pruning off" : "pruning after " + std::to_string(pruningAfter) + " words");
    FixedGridJob job = f.Job(k.input);
    job.Options.FlgCtrlParDup = duplicates;
    job.Options.FlgCtrlTot = ctrlTot;
    job.Options.Pruning = pruningAfter >= 0;
    job.Options.PruningAfter = uint64_t(std::max(pruningAfter, 0));
    job.MaxPlacements = 4'000'000;
    const FixedGridResult got = TCls1().PPx920203(job);
    if (got.Outcome == FillOutcome::Stopped) {
      ++tally.skipped;
      ADD_FAILURE() << "the engine did not end where the search did (" << want.placements << " placements)";
      return;
    }
    const int n = k.input.Extent.RigMax, m = k.input.Extent.ColMax;
    if (want.outcome == FirstFillSearch::Outcome::NoFill) {
      ++tally.empty;
      EXPECT_EQ(int(got.Outcome), int(FillOutcome::NoSolution)) << Rows(got.Grid, n, m);
      if (got.Outcome == FillOutcome::NoSolution) ++tally.same;
      continue;
    }
    ++tally.filled;
    EXPECT_EQ(int(got.Outcome), int(FillOutcome::Filled)) << got.Message;
    EXPECT_EQ(Rows(got.Grid, n, m), Rows(want.grid, n, m));
    if (got.Outcome == FillOutcome::Filled && Rows(got.Grid, n, m) == Rows(want.grid, n, m)) ++tally.same;
  }
}

TEST_F(FirstFill, EqualsTheCompleteSearchOnGeneratedGrids) {
  struct Row {
    GridKind kind;
    int side;
    int order;
    int extra;
    bool fillable;
    const char* letters;
  };
  const std::vector<Row> table = {
      {GridKind::Blocked, 9, 0, 40, true, "ACEIORT"},   {GridKind::Blocked, 11, 1, 40, true, "ACEIORT"},
      {GridKind::Blocked, 13, 2, 30, true, "ACEIORT"},  {GridKind::Blocked, 15, 0, 30, true, "ACEIORT"},
      {GridKind::Italian, 9, 0, 30, true, "AEIORST"},   {GridKind::Italian, 11, 2, 30, true, "AEIORST"},
      {GridKind::Italian, 13, 1, 30, true, "AEIORST"},  {GridKind::Italian, 15, 0, 20, true, "AEIORST"},
      {GridKind::Bars, 9, 0, 30, true, "AEIORST"},      {GridKind::Bars, 11, 1, 30, true, "AEIORST"},
      {GridKind::Bars, 13, 2, 30, true, "AEIORST"},     {GridKind::Blocked, 9, 0, 60, false, "ACEIORT"},
      {GridKind::Italian, 9, 2, 60, false, "AEIORST"},  {GridKind::Bars, 9, 1, 60, false, "AEIORST"},
  };
  Compared tally;
  int index = 0;
  for (int round = 0; round < 3; ++round)
    for (const Row& row : table) {
      const int seed = 2026 + index++;
      std::mt19937 rng{unsigned(seed)};
      RandomGridCase k = MakeRandomGridCase(rng, row.kind, row.side, row.order, row.extra, row.fillable, row.letters);
      k.name += " seed " + std::to_string(seed);
      Words(std::vector<std::string>(k.words.begin(), k.words.end()));
      for (bool duplicates : {false, true})
        for (bool ctrlTot : {true, false}) Compare(*this, k, duplicates, ctrlTot, tally);
    }
  // Both endings are compared, on most of the grids generated.
  EXPECT_EQ(tally.same, tally.filled + tally.empty);
  EXPECT_GE(tally.filled, 80);
  EXPECT_GE(tally.empty, 16);
}

}  // namespace

namespace {

// A slot whose archive holds no word (here the down slots of four letters,
// with words of three only) is told before the search with the grid check's
// text, naming the first; with the pruning off the search runs out.
TEST_F(FirstFill, ASlotNoWordCanFillIsToldBeforeTheSearch) {
  Words({"ABC", "DEF", "GHI", "ADG", "BEH", "CFI"});
  FixedGridJob job = Job(GridFromRows({"+++", "+++", "+++", "+++"}));
  const FixedGridResult told = TCls1().PPx920203(job);
  EXPECT_EQ(int(told.Outcome), int(FillOutcome::Refused));
  EXPECT_EQ(told.Message.rfind("Rig= 1 Col= 1 - Lung Parola= 4\n\rParola non presente in archivio:", 0), 0u)
      << told.Message;
  EXPECT_EQ(told.Counters.Placements, 0u);
  job.Options.Pruning = false;
  const FixedGridResult searched = TCls1().PPx920203(job);
  EXPECT_EQ(int(searched.Outcome), int(FillOutcome::NoSolution));
  EXPECT_GT(searched.Counters.Placements, 0u);
}

}  // namespace

namespace {

// Many fillings of one grid: the pruning writes the same grids in the same
// order as the search without it, on generated grids of each kind and row
// order, and on the bar grids with a partial area. The last two (Italian,
// rows in order) hold in their first row a cell no down word goes through,
// before a word that runs out: after a completed grid its other letters
// give the next grids.
TEST_F(FirstFill, ManyFillingsWriteTheSameGridsWithThePruningOnAndOff) {
  struct Row {
    int seed;
    GridKind kind;
    int side, order, extra;
    const char* letters;
    bool area;
  };
  const std::vector<Row> table = {
      {3026, GridKind::Blocked, 9, 0, 40, "ACEIORT", false}, {3027, GridKind::Italian, 9, 1, 30, "AEIORST", false},
      {3028, GridKind::Italian, 11, 2, 30, "AEIORST", false}, {3029, GridKind::Bars, 7, 0, 20, "AEIORST", false},
      {3030, GridKind::Bars, 7, 2, 20, "AEIORST", true},     {3031, GridKind::Blocked, 11, 1, 30, "ACEIORT", true},
      {3068, GridKind::Italian, 7, 0, 20, "AEIORST", false}, {3090, GridKind::Italian, 8, 0, 20, "AEIORST", false},
  };
  for (const Row& row : table) {
    const int seed = row.seed;
    std::mt19937 rng{unsigned(seed)};
    RandomGridCase k = MakeRandomGridCase(rng, row.kind, row.side, row.order, row.extra, true, row.letters);
    SCOPED_TRACE(k.name + " seed " + std::to_string(seed));
    if (row.area) {
      k.input.Extent.RigParzMin = 2;
      k.input.Extent.ColParzMin = 2;
      k.input.Extent.ColParzMax = Byte(row.side - 1);
    }
    Words(std::vector<std::string>(k.words.begin(), k.words.end()));
    // The complete search's fills in order, where it covers the grid.
    std::vector<TMatr2020> fills;
    const auto judged = row.area ? FirstFillSearch::Outcome::GaveUp
                                 : FirstFillSearch(k.input, k.words, true).Enumerate(2'000'000, 40, fills);
    std::vector<std::string> written[2];
    for (bool pruning : {true, false}) {
      const std::string folder = root.path + (pruning ? "on/" : "off/");
      std::filesystem::create_directories(folder);
      FixedGridJob job = Job(k.input);
      job.Folders.GridFolder = folder;
      job.Options.Pruning = pruning;
      job.Options.PruningAfter = 0;
      job.Production.Kind = FillRunKind::ManyFillings;
      job.Production.GridsWanted = 40;
      job.Production.GridsPerMinute = 0;
      job.MaxPlacements = 20'000'000;
      job.GridWritten = [&](int, const TMatr2020& g) {
        written[pruning].push_back(Rows(g, k.input.Extent.RigMax, k.input.Extent.ColMax));
      };
      const FixedGridResult r = TCls1().PPx920203(job);
      EXPECT_NE(int(r.Outcome), int(FillOutcome::Stopped));
    }
    EXPECT_FALSE(written[0].empty());
    EXPECT_EQ(written[1], written[0]);
    if (judged != FirstFillSearch::Outcome::GaveUp) {
      std::vector<std::string> want;
      for (const auto& g : fills) want.push_back(Rows(g, k.input.Extent.RigMax, k.input.Extent.ColMax));
      EXPECT_EQ(written[1], want);
    }
  }
}

}  // namespace

namespace {

// The base archives' words of three letters or more, as the engine reads them.
std::set<std::string> DefaultWords(const std::string& folder, int longest) {
  std::set<std::string> words;
  for (int len = 3; len <= longest; ++len) {
    auto a = LoadWordArchive(folder + "FParT" + (len < 10 ? "0" : "") + std::to_string(len) + "1.Dat", len);
    for (int64_t r = 1; r <= a->WordCount(); ++r) {
      const std::string w(a->Record(r));
      if (std::all_of(w.begin(), w.end(), [](char ch) { return IsCodeLetter(ch); })) words.insert(w);
    }
  }
  return words;
}

// The default archives and their words, for the engine and the search.
struct FirstFillDefaultArchives : ::testing::Test {
  std::string folder = DefaultArchiveFolder();
  std::set<std::string> words;
  FillRunner runner;
  void SetUp() override {
    if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
    ResetGridState();
    words = DefaultWords(folder, 13);
    runner.folder = folder;
  }
};

// The grid of the issue: with the pruning off the search passed over the
// words of a row searched again after a change above it (AMPI, VIEN, IERI).
const std::vector<std::string> kAmericanRepro = {
    "+++#++++#++++", "+++#++++#++++", "+++#++++#++++", "++++++#+++###", "###+++#++++++",
    "+++++#+++#+++", "++++#+++#++++", "+++#+++#+++++", "++++++#+++###", "###+++#++++++",
    "++++#++++#+++", "++++#++++#+++", "++++#++++#+++"};

// Grids of the American kind on the default archives, with the pruning on
// and off: the first fill, or "no fill", is the complete search's. The
// plain search judges the run without the pruning (both go cell by cell on
// the letters above), the search with the look-ahead the run with it, and
// either judges a run that ended where it ended too. Skipped, and counted:
// a run that reached its bound where its own judge gave up too.
TEST_F(FirstFillDefaultArchives, AmericanGridsEqualTheCompleteSearch) {
  std::vector<RandomGridCase> cases(1);
  cases[0].name = "the issue's 13x13";
  cases[0].input = GridFromRows(kAmericanRepro);
  // Seeds whose grids the search with the look-ahead settles within its
  // bound, out of a few hundred generated (most run far longer). From seed
  // 1 on, the run without the pruning goes back deep: windows widened
  // thousands of times (105 and 1160 lose their fill when a back step keeps
  // a word the search came back to), or word by word (1041, rows reversed).
  const struct {
    int seed, side, order, blacks, longest;
  } generated[] = {{6001, 13, 0, 40, 6}, {6008, 13, 0, 40, 6}, {6064, 13, 0, 40, 6}, {6101, 13, 0, 40, 6},
                   {6110, 13, 0, 40, 6}, {6133, 13, 0, 40, 6}, {6136, 13, 0, 40, 6}, {6145, 13, 0, 40, 6},
                   {6146, 13, 0, 40, 6}, {7040, 13, 0, 36, 6}, {7080, 13, 0, 36, 6}, {9038, 13, 0, 38, 5},
                   {1, 13, 0, 37, 5},    {105, 13, 0, 36, 5},   {296, 13, 0, 38, 7},   {1009, 11, 0, 24, 6},
                   {1160, 11, 0, 22, 5}, {1041, 11, 1, 23, 6}};
  for (const auto& g : generated) {
    std::mt19937 rng{unsigned(g.seed)};
    RandomGridCase k = MakeRandomGridCase(rng, GridKind::American, g.side, g.order, g.blacks, true, "AEIO", g.longest);
    k.name += " seed " + std::to_string(g.seed);
    cases.push_back(k);
  }
  int compared = 0, filled = 0, skipped = 0;
  for (const RandomGridCase& k : cases) {
    const int n = k.input.Extent.RigMax, m = k.input.Extent.ColMax;
    SCOPED_TRACE(k.name + " " + Rows(k.input.Grid, n, m));
    const FirstFillSearch::Result plain = FirstFillSearch(k.input, words, true, false).Run(150'000);
    const FirstFillSearch::Result ahead = FirstFillSearch(k.input, words, true).Run(40'000);
    auto ended = [](const FirstFillSearch::Result& r) { return r.outcome != FirstFillSearch::Outcome::GaveUp; };
    if (ended(plain) && ended(ahead)) {
      EXPECT_EQ(int(plain.outcome), int(ahead.outcome));
      EXPECT_EQ(Rows(plain.grid, n, m), Rows(ahead.grid, n, m));
    }
    for (bool pruning : {true, false}) {
      SCOPED_TRACE(pruning ? "pruning on" : "pruning off");
      const FirstFillSearch::Result& judge = pruning ? ahead : plain;
      const FirstFillSearch::Result& want = ended(judge) ? judge : ahead;
      FixedGridJob job = runner.Job(k.input);
      job.Options.Pruning = pruning;
      job.MaxPlacements = pruning ? 400'000 : 1'500'000;
      const FixedGridResult got = TCls1().PPx920203(job);
      if (got.Outcome == FillOutcome::Stopped || !ended(want)) {
        EXPECT_FALSE(ended(judge)) << "the engine did not end where the search did (" << judge.placements << " placements)";
        ++skipped;
        continue;
      }
      ++compared;
      if (want.outcome == FirstFillSearch::Outcome::NoFill) {
        EXPECT_EQ(int(got.Outcome), int(FillOutcome::NoSolution)) << Rows(got.Grid, n, m);
        continue;
      }
      ++filled;
      EXPECT_EQ(int(got.Outcome), int(FillOutcome::Filled)) << got.Message;
      EXPECT_EQ(Rows(got.Grid, n, m), Rows(want.grid, n, m));
    }
  }
  std::printf("American grids: %d runs compared (%d filled), %d skipped where engine and search reached their bounds\n",
              compared, filled, skipped);
  EXPECT_GE(compared, 25);
  EXPECT_GE(filled, 22);
}

// "-1-" on the default archives: the grids written, in order, are the
// complete search's first fills, with the pruning on and off.
TEST_F(FirstFillDefaultArchives, ManyFillingsWriteTheFillsInTheSearchsOrder) {
  TempDir root;
  const FixedGridInput in = GridFromRows({"#+++++", "#+++++", "++++++", "++++++", "+++++#", "+++++#"});
  std::vector<TMatr2020> fills;
  ASSERT_EQ(int(FirstFillSearch(in, words, true).Enumerate(200'000, 20, fills)), int(FirstFillSearch::Outcome::Filled));
  ASSERT_EQ(fills.size(), 20u);
  std::vector<std::string> want;
  for (const auto& g : fills) want.push_back(Rows(g, 6, 6));
  // The 13th grid the run with the pruning wrote and the run without it
  // passed over.
  EXPECT_EQ(want[16], "#ARIDA/#VENIR/MANCAI/ORDIRE/DIEDI#/AEREO#/");
  for (bool pruning : {true, false}) {
    SCOPED_TRACE(pruning ? "pruning on" : "pruning off");
    std::vector<std::string> written;
    FixedGridJob job = runner.Job(in);
    job.Folders.GridFolder = root.path;
    job.Options.Pruning = pruning;
    job.Production.Kind = FillRunKind::ManyFillings;
    job.Production.GridsWanted = 20;
    job.Production.GridsPerMinute = 0;
    job.GridWritten = [&](int, const TMatr2020& g) { written.push_back(Rows(g, 6, 6)); };
    const FixedGridResult r = TCls1().PPx920203(job);
    EXPECT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
    EXPECT_EQ(written, want);
  }
}

}  // namespace

namespace {

// Partial areas of generated grids where the first fill without the
// duplicate control repeats a word, and where the engine's first fill
// repeated one: a down word that ends in a row whose word crosses the area's
// edge never entered the placed words, and the area's last row, its window
// widened past the right edge, ended the search without the grid's check.
// With the control on, the first fill is the complete search's, with the
// pruning on and off.
TEST_F(FirstFill, PartialAreasRefuseARepeatedWord) {
  struct Row {
    int seed, rowMin, rowMax, colMin, colMax;
  };
  const std::vector<Row> table = {{3, 1, 7, 2, 5},   {260, 1, 7, 3, 5}, {293, 1, 6, 1, 5},
                                  {303, 1, 8, 2, 7}, {317, 1, 8, 1, 7}, {369, 1, 8, 2, 7}};
  for (const Row& row : table) {
    std::mt19937 rng{unsigned(row.seed)};
    const int side = 5 + int(rng() % 4);
    RandomGridCase k = MakeRandomGridCase(rng, row.seed % 2 ? GridKind::Italian : GridKind::Blocked, side, 0, 12,
                                          true, "AEI");
    TS& a = k.input.Extent;
    a.RigParzMin = Byte(row.rowMin);
    a.RigParzMax = Byte(row.rowMax);
    a.ColParzMin = Byte(row.colMin);
    a.ColParzMax = Byte(row.colMax);
    SCOPED_TRACE(k.name + " seed " + std::to_string(row.seed) + " area " + std::to_string(row.rowMin) + "-" +
                 std::to_string(row.rowMax) + "," + std::to_string(row.colMin) + "-" + std::to_string(row.colMax));
    Words(std::vector<std::string>(k.words.begin(), k.words.end()));
    const FirstFillSearch::Result loose = FirstFillSearch(k.input, k.words, false, false).Run(200'000);
    ASSERT_EQ(int(loose.outcome), int(FirstFillSearch::Outcome::Filled));
    EXPECT_NE(CheckCompletedGrid(k.input, loose.grid, k.words, true), "");
    const FirstFillSearch::Result want = FirstFillSearch(k.input, k.words, true, false).Run(200'000);
    ASSERT_EQ(int(want.outcome), int(FirstFillSearch::Outcome::Filled));
    for (bool pruning : {true, false}) {
      SCOPED_TRACE(pruning ? "pruning on" : "pruning off");
      FixedGridJob job = Job(k.input);
      job.Options.Pruning = pruning;
      job.MaxPlacements = 2'000'000;
      const FixedGridResult got = TCls1().PPx920203(job);
      ASSERT_EQ(int(got.Outcome), int(FillOutcome::Filled)) << got.Message;
      EXPECT_EQ(Rows(got.Grid, side, side), Rows(want.grid, side, side));
      EXPECT_EQ(CheckCompletedGrid(k.input, got.Grid, k.words, true), "");
    }
  }
}

// The issue's 13x13 with the area of rows 4 to 12 and columns 3 to 8 on the
// default archives: DAR across and down from one cell was reported filled,
// with the pruning and without. The first fill keeps the rule and is the
// complete search's.
TEST_F(FirstFillDefaultArchives, APartialAreaOfAnItalianGridRefusesARepeatedWord) {
  FixedGridInput in = GridFromRows({"+++++++++++++", "++++#++++++++", "++++++++++##+", "++++++++#++++",
                                    "++++++++++++#", "+++#+++++++++", "++#+++#++#+++", "++#++++#+++++",
                                    "++++++++#++++", "+++##+++++#++", "++++#+++++#++", "+##++++++++++",
                                    "+++++++#+++++"});
  in.Extent.RigParzMin = 4;
  in.Extent.RigParzMax = 12;
  in.Extent.ColParzMin = 3;
  in.Extent.ColParzMax = 8;
  const FirstFillSearch::Result want = FirstFillSearch(in, words, true, false).Run(2'000'000);
  ASSERT_EQ(int(want.outcome), int(FirstFillSearch::Outcome::Filled));
  EXPECT_EQ(Rows(want.grid, 13, 13).substr(14 * 6, 14), "++#PAR#O+#+++/");
  for (bool pruning : {true, false}) {
    SCOPED_TRACE(pruning ? "pruning on" : "pruning off");
    FixedGridJob job = runner.Job(in);
    job.Options.Pruning = pruning;
    const FixedGridResult got = TCls1().PPx920203(job);
    ASSERT_EQ(int(got.Outcome), int(FillOutcome::Filled)) << got.Message;
    EXPECT_EQ(Rows(got.Grid, 13, 13), Rows(want.grid, 13, 13));
    EXPECT_EQ(CheckCompletedGrid(in, got.Grid, words, true), "");
  }
}

}  // namespace

namespace {

// A partial area of a generated grid whose first row lies below the grid's
// first, and whose across slots cross its edges: one that ends on the area's
// first column (in a row the candidate lists serve), one in the area's first
// row that crosses both side edges (a row that reads the archive directly),
// or both. Returns false when the grid has none.
bool AreaAcrossTheEdges(const FixedGridInput& in, int srmp, bool endsOnFirstColumn, bool crossesBoth, TS& out) {
  const int n = in.Extent.RigMax, m = in.Extent.ColMax;
  auto open = [&](int r, int c) { return c >= 1 && c <= m && in.Grid[r][c] != kBlack; };
  for (int r1 = 2; r1 <= 3; ++r1)
    for (int c1 = 2; c1 <= m - 2; ++c1)
      for (int c2 = m - 1; c2 >= c1 + 2; --c2) {
        bool ends = false, both = false;
        for (int r = r1; r <= n; ++r)
          for (int c = 1; c <= m; ++c) {
            if (!open(r, c) || open(r, c - 1)) continue;
            int e = c;
            while (open(r, e + 1)) ++e;
            // Rows below the first SRMP + 1 of the area take their words
            // from the candidate lists.
            if (c < c1 && e == c1 && e - c + 1 >= 3 && r > r1 + srmp) ends = true;
            if (c < c1 && e > c2 && r == r1) both = true;
          }
        if ((!endsOnFirstColumn || ends) && (!crossesBoth || both)) {
          out = in.Extent;
          out.RigParzMin = Byte(r1);
          out.RigParzMax = Byte(n);
          out.ColParzMin = Byte(c1);
          out.ColParzMax = Byte(c2);
          return true;
        }
      }
  return false;
}

// The first fill with the pruning and without equals the complete search's
// over the area, and "-1-" writes the search's first fills in its order,
// none twice. Returns the grids written.
int CompareAreaRuns(FillFixture& f, RandomGridCase& k, int srmp) {
  const TS& area = k.input.Extent;
  const int n = area.RigMax, m = area.ColMax;
  f.Words(std::vector<std::string>(k.words.begin(), k.words.end()));
  FirstFillSearch search(k.input, k.words, true, false);
  const FirstFillSearch::Result want = search.Run(1'000'000);
  EXPECT_NE(int(want.outcome), int(FirstFillSearch::Outcome::GaveUp));
  std::vector<TMatr2020> fills;
  const auto all = search.Enumerate(4'000'000, 20, fills);
  EXPECT_NE(int(all), int(FirstFillSearch::Outcome::GaveUp));
  std::vector<std::string> wantFills;
  for (const auto& g : fills) wantFills.push_back(Rows(g, n, m));
  int enumerated = 0;
  for (bool pruning : {true, false}) {
    SCOPED_TRACE(pruning ? "pruning on" : "pruning off");
    FixedGridJob job = f.Job(k.input);
    job.Options.Pruning = pruning;
    job.Options.SRMP = srmp;
    job.MaxPlacements = 4'000'000;
    const FixedGridResult got = TCls1().PPx920203(job);
    if (want.outcome == FirstFillSearch::Outcome::NoFill) {
      EXPECT_EQ(int(got.Outcome), int(FillOutcome::NoSolution)) << Rows(got.Grid, n, m);
    } else {
      EXPECT_EQ(int(got.Outcome), int(FillOutcome::Filled)) << got.Message;
      EXPECT_EQ(Rows(got.Grid, n, m), Rows(want.grid, n, m));
    }
    static int runs = 0;
    const std::string folder = f.root.path + "many" + std::to_string(runs++) + "/";
    std::filesystem::create_directories(folder);
    job.Folders.GridFolder = folder;
    job.Production.Kind = FillRunKind::ManyFillings;
    job.Production.GridsWanted = 20;
    job.Production.GridsPerMinute = 0;
    job.MaxPlacements = 20'000'000;
    std::vector<std::string> written;
    job.GridWritten = [&](int, const TMatr2020& g) { written.push_back(Rows(g, n, m)); };
    const FixedGridResult many = TCls1().PPx920203(job);
    EXPECT_NE(int(many.Outcome), int(FillOutcome::Stopped));
    EXPECT_EQ(std::set<std::string>(written.begin(), written.end()).size(), written.size());
    EXPECT_EQ(written, wantFills);
    enumerated += int(written.size());
  }
  return enumerated;
}

// Partial areas whose slots cross the area's left, top and right edges. A
// slot that ends on the area's first column takes its words in the order of
// that one letter, and one that crosses both side edges in the order of its
// letters inside the area: the read of the next word compared the whole
// word, so that after a word refused it passed over fills, and after a back
// step it took again a letter tried before. The first fill, with the
// pruning and without, is the complete search's over the area; "-1-" writes
// the search's fills in its order, none twice.
TEST_F(FirstFill, PartialAreasAcrossTheEdgesGiveTheSearchsFillsOnce) {
  struct Row {
    int seed;
    GridKind kind;
    int side;
    bool endsOnFirstColumn, crossesBoth;
    int srmp;
  };
  const std::vector<Row> table = {
      {11, GridKind::Italian, 8, true, false, 0},  {12, GridKind::Italian, 9, true, false, 1},
      {13, GridKind::Italian, 9, true, true, 0},   {14, GridKind::Italian, 8, false, true, 1},
      {15, GridKind::Blocked, 9, true, false, 0},  {16, GridKind::Blocked, 9, false, true, 1},
      {17, GridKind::Italian, 7, true, true, 1},   {18, GridKind::Italian, 9, false, true, 0},
  };
  int compared = 0, enumerated = 0;
  for (const Row& row : table) {
    RandomGridCase k;
    TS area{};
    // The first grid from the seed on that has the slots wanted.
    int seed = row.seed * 100;
    for (;; ++seed) {
      std::mt19937 rng{unsigned(seed)};
      k = MakeRandomGridCase(rng, row.kind, row.side, 0, 10, true, "AEI");
      if (AreaAcrossTheEdges(k.input, row.srmp, row.endsOnFirstColumn, row.crossesBoth, area)) break;
    }
    k.input.Extent = area;
    const int n = area.RigMax, m = area.ColMax;
    SCOPED_TRACE(k.name + " seed " + std::to_string(seed) + " SRMP " + std::to_string(row.srmp) + " area " +
                 std::to_string(area.RigParzMin) + "-" + std::to_string(area.RigParzMax) + "," +
                 std::to_string(area.ColParzMin) + "-" + std::to_string(area.ColParzMax) + " " +
                 Rows(k.input.Grid, n, m));
    enumerated += CompareAreaRuns(*this, k, row.srmp);
    compared += 2;
  }
  std::printf("partial areas across the edges: %d first fills compared, %d grids written\n", compared, enumerated);
}

}  // namespace

namespace {

// A word that starts nine places or more left of the area in a row that
// reads the archive directly: no archive is sorted at its first place inside
// the area, and the row took no word at all.
TEST_F(FirstFill, AWordThatStartsFarLeftOfTheAreaIsReadToo) {
  RandomGridCase k;
  k.name = "2x11, area 1-2,10-11";
  k.input = GridFromRows({"+++++++++++", "#########++"});
  k.input.Extent.ColParzMin = 10;
  k.words = {"AAAAAAAAAEI", "EEEEEEEEEEI", "IIIIIIIIIAE", "AEIAEIAEIAA", "AEIAEIAEIIA"};
  for (int srmp : {0, -1}) {
    SCOPED_TRACE("SRMP " + std::to_string(srmp));
    EXPECT_EQ(CompareAreaRuns(*this, k, srmp), 40);
  }
}

// Letters typed left of a partial area stay in the result: the search
// without the pruning went back over a word that starts left of the area and
// cleared the row's cells there, typed letters included.
TEST_F(FirstFillDefaultArchives, LettersLeftOfTheAreaStay) {
  FixedGridInput in = GridFromRows({"++++++++++", "++++#+++++", "++++++++++", "+#++++++++", "++++++#+++",
                                    "#A+U###+++", "+++#++++++", "++++++++++", "++++#+++++", "++++++++++"});
  in.Extent.RigParzMin = 3;
  in.Extent.ColParzMin = 8;
  for (bool pruning : {true, false}) {
    SCOPED_TRACE(pruning ? "pruning on" : "pruning off");
    FixedGridJob job = runner.Job(in);
    job.Options.Pruning = pruning;
    job.Options.SRMP = 1;
    const FixedGridResult got = TCls1().PPx920203(job);
    ASSERT_EQ(int(got.Outcome), int(FillOutcome::Filled)) << got.Message;
    EXPECT_EQ(Rows(got.Grid, 10, 10).substr(11 * 5, 11), "#A+U###AMA/");
  }
}

// The issue's grids on the default archives. A 9x9 whose area's last row
// holds a word that ends on the area's first column: "-1-" wrote 3
// different grids, each again and again. An Italian 9x9 whose area's second
// row holds such a word: after ABBATTE was refused the run with the pruning
// passed over ABBAGLI and ABBAINO, and put L at (6,7) where the search puts
// I.
TEST_F(FirstFillDefaultArchives, TheIssuesAreasGiveTheSearchsFills) {
  TempDir root;
  FixedGridInput many = GridFromRows({"##++++###", "++++++++#", "++++++++#", "++++##+++", "++++#++++",
                                      "+++##++++", "#++++++++", "#++++++++", "###++++##"});
  many.Extent.RigParzMax = 4;
  many.Extent.ColParzMin = 4;
  many.Extent.ColParzMax = 7;
  std::vector<TMatr2020> fills;
  ASSERT_EQ(int(FirstFillSearch(many, words, true, false).Enumerate(2'000'000, 20, fills)),
            int(FirstFillSearch::Outcome::Filled));
  std::vector<std::string> want;
  for (const auto& g : fills) want.push_back(Rows(g, 9, 9));
  ASSERT_EQ(want.size(), 20u);
  FixedGridInput first = GridFromRows({"+++++++++", "+++++#+++", "+#+++++++", "++++++#++", "+++++++++",
                                       "+++++++##", "+++++++++", "##+++++++", "++++#++++"});
  first.Extent.RigParzMin = 5;
  first.Extent.ColParzMin = 7;
  const FirstFillSearch::Result wantFirst = FirstFillSearch(first, words, true, false).Run(2'000'000);
  ASSERT_EQ(int(wantFirst.outcome), int(FirstFillSearch::Outcome::Filled));
  EXPECT_EQ(wantFirst.grid[6][7], Byte('I'));
  for (bool pruning : {true, false}) {
    SCOPED_TRACE(pruning ? "pruning on" : "pruning off");
    FixedGridJob job = runner.Job(many);
    job.Folders.GridFolder = root.path;
    job.Options.Pruning = pruning;
    job.Options.SRMP = 1;
    job.Production.Kind = FillRunKind::ManyFillings;
    job.Production.GridsWanted = 20;
    job.Production.GridsPerMinute = 0;
    std::vector<std::string> written;
    job.GridWritten = [&](int, const TMatr2020& g) { written.push_back(Rows(g, 9, 9)); };
    const FixedGridResult r = TCls1().PPx920203(job);
    EXPECT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
    EXPECT_EQ(written, want);
    job = runner.Job(first);
    job.Options.Pruning = pruning;
    job.Options.SRMP = 1;
    const FixedGridResult got = TCls1().PPx920203(job);
    ASSERT_EQ(int(got.Outcome), int(FillOutcome::Filled)) << got.Message;
    EXPECT_EQ(Rows(got.Grid, 9, 9), Rows(wantFirst.grid, 9, 9));
  }
}

}  // namespace

namespace {

// Grids whose last row, or the area's, has no cell to fill: black, "?",
// black or "?" inside the area's columns, also last in a reversed row order.
// "-1-" and "-2-" wrote one grid and ended: a completed grid was counted
// only on a word of the area's last row. Each writes the complete search's
// first fills in its order, with the pruning on and off; a black middle row
// and a last row ending in black stand beside them.
TEST_F(FirstFill, AnAreaEndingInARowWithNothingToFillGivesEveryFill) {
  struct Row {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> order;
    int colMax;  // the area's last column (0: the grid's)
  };
  const std::vector<Row> table = {
      {"black last row", {"+++", "+++", "+++", "###"}, {}, 0},
      {"two black last rows", {"+++", "+++", "+++", "###", "###"}, {}, 0},
      {"a last row of \"?\"", {"+++", "+++", "+++", "???"}, {}, 0},
      {"rows reversed: the black first row is processed last", {"###", "+++", "+++", "+++"}, {4, 3, 2, 1}, 0},
      {"the area's last row black inside its columns", {"+++++", "+++++", "+++++", "###++"}, {}, 3},
      {"the area's last row \"?\" inside its columns", {"+++++", "+++++", "+++++", "???++"}, {}, 3},
      {"a black middle row", {"+++", "+++", "###", "+++"}, {}, 0},
      {"a last row ending in black", {"+++", "+++", "++#"}, {}, 0},
  };
  // About half the words of three to five letters over four letters.
  std::mt19937 rng{93};
  std::vector<std::string> words;
  for (int len = 3; len <= 5; ++len) {
    std::string w(size_t(len), 'A');
    for (int n = 0; n < (1 << (2 * len)); ++n) {
      for (int i = 0, k = n; i < len; ++i, k >>= 2) w[size_t(i)] = "AEIO"[k & 3];
      if (rng() % 2) words.push_back(w);
    }
  }
  Words(words);
  const std::set<std::string> dictionary(words.begin(), words.end());
  const std::string gridFolder = root.path + "Schemi/";
  std::filesystem::create_directories(gridFolder);
  for (const Row& row : table) {
    FixedGridInput in = GridFromRows(row.rows, row.order);
    if (row.colMax > 0) in.Extent.ColParzMax = Byte(row.colMax);
    const int n = in.Extent.RigMax, m = in.Extent.ColMax;
    SCOPED_TRACE(std::string(row.name) + " " + Rows(in.Grid, n, m));
    std::vector<TMatr2020> fills;
    ASSERT_EQ(int(FirstFillSearch(in, dictionary, true, false).Enumerate(2'000'000, 20, fills)),
              int(FirstFillSearch::Outcome::Filled));
    ASSERT_EQ(fills.size(), 20u);
    std::vector<std::string> want;
    for (const auto& g : fills) want.push_back(Rows(g, n, m));
    for (const FillRunKind kind : {FillRunKind::ManyFillings, FillRunKind::GridGroup})
      for (const bool pruning : {true, false}) {
        SCOPED_TRACE(std::string(kind == FillRunKind::ManyFillings ? "-1-" : "-2-") +
                     (pruning ? ", pruning on" : ", pruning off"));
        if (kind == FillRunKind::GridGroup) {
          // A group of this one grid.
          TVetB20 vori{};
          for (int p = 1; p <= n; ++p) vori[in.VOR[p]] = Byte(p);
          WriteFile(gridFolder + kInputGroupFile, GroupRecordBytes({GroupRecordFromGrid(in.Grid, n, m, vori)}));
        }
        FixedGridJob job = Job(in);
        job.Folders.GridFolder = gridFolder;
        job.Options.Pruning = pruning;
        job.Production.Kind = kind;
        job.Production.GridsWanted = 20;
        job.Production.GridsPerMinute = 0;
        job.MaxPlacements = 2'000'000;
        std::vector<std::string> written;
        job.GridWritten = [&](int, const TMatr2020& g) { written.push_back(Rows(g, n, m)); };
        const FixedGridResult r = TCls1().PPx920203(job);
        EXPECT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
        EXPECT_EQ(written, want);
      }
  }
}

}  // namespace
