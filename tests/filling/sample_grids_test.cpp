// The sample grids shipped in Schemi/ work as a newcomer tries them on the
// default data: "Crea archivi per schema 1" builds each (keeping the words a
// sample holds, "&FlgLetFis" ticked), and program 1 fills each, on the base
// archives and on the grid's own archives, with words of the archives: with
// its options dialog as it starts, except that a sample with letters also
// ticks "Flg&LetFisse" on the base archives, so that its letters stay. Their times are the sample benchmark's (bench/samples_bench).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>
#include <set>

#include "../../tools/sample_grid_run.h"
#include "archive_query/archive_file.h"
#include "archive_query/best_word_search.h"
#include "archive_query/grid_check_command.h"
#include "archive_query/word_check_job.h"
#include "grid/duplicate_words.h"
#include "grid/folders.h"
#include "fill_fixture.h"
#include "filling/ui/fixed_grid_options_dialog.h"
#include "grid/filled_part.h"
#include "grid/grid_state.h"
#include "grid/word_slots.h"
#include "grid/grid_text_file.h"
#include "platform/files.h"
#include "test_support.h"

namespace pxtest {
namespace {

using namespace px;

const std::string kSamples = std::string(PX_SAMPLES_DIR) + "/";

// Every word of the base archives of three letters or more, up to `longest`.
std::set<std::string> BaseWords(const std::string& folder, int longest) {
  std::set<std::string> words;
  for (int n = 3; n <= longest; ++n) {
    auto a = LoadWordArchive(folder + "FParT" + (n < 10 ? "0" : "") + std::to_string(n) + "1.Dat", n);
    for (int64_t k = 1; a && k <= a->WordCount(); ++k) words.insert(std::string(a->Record(k)));
  }
  return words;
}

// The fill job of the samples is the options dialog as it starts, with
// "Flg&LetFisse" ticked only for a sample that holds letters.
TEST(SampleGrids, TheFillRunsWithTheOptionsDialogsDefaultsAndFixedLettersForSamplesWithLetters) {
  TDlg1P1 dlg;
  TDlg1P1::Preparation p;
  p.RigMax = p.ColMax = p.RigParzMax = p.ColParzMax = 13;
  dlg.Prepare(p);
  const FixedGridJob job = pxtools::DefaultFillJob(FixedGridInput{}, "");
  EXPECT_TRUE(dlg.RBTE3->isChecked());
  EXPECT_EQ(dlg.CBFlgCtrlTot->isChecked(), job.Options.FlgCtrlTot);
  EXPECT_EQ(dlg.CBFlgPrefixOr->isChecked(), job.Options.FlgPrefixOr);
  EXPECT_EQ(dlg.CBFlgPrefixVer->isChecked(), job.Options.FlgPrefixVer);
  EXPECT_EQ(dlg.CBFlgSuffixVer->isChecked(), job.Options.FlgSuffixVer);
  EXPECT_FALSE(dlg.RBFlgVocCons->isChecked());
  EXPECT_FALSE(dlg.RBFlgLetFis->isChecked());
  EXPECT_FALSE(job.Input.UseFixedLetters);
  EXPECT_EQ(dlg.Number(dlg.CBSRMP) - 1, job.Options.SRMP);
  FixedGridInput withLetters;
  withLetters.Extent.RigMax = withLetters.Extent.ColMax = 3;
  withLetters.Grid[2][2] = Byte(EncodeLetter('A'));
  EXPECT_TRUE(pxtools::DefaultFillJob(withLetters, "").Input.UseFixedLetters);
}

TEST(SampleGrids, Schema1BuildsAndTheFillFillsEachSampleKeepingItsLetters) {
  const std::string folder = pxtest::DefaultArchiveFolder();
  if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
  ResetGridState();
  const std::set<std::string> dictionary = BaseWords(folder, kMaxSide);
  for (const std::string& name : pxtools::SampleGridNames()) {
    SCOPED_TRACE(name);
    FixedGridInput in;
    std::string error;
    ASSERT_TRUE(ReadFixedGridFile(kSamples + name, in, error)) << error;
    TempDir root;
    const pxtools::OwnArchivesRun built =
        pxtools::BuildOwnArchives(in, root.path, folder, pxtools::HoldsLetters(in));
    ASSERT_TRUE(built.ok) << built.message;
    for (const bool own : {false, true}) {
      SCOPED_TRACE(own ? "own archives" : "base archives");
      FixedGridJob job = pxtools::DefaultFillJob(in, folder);
      job.Folders.OwnArchives = own;
      // On the grid's own archives the dialog offers no "Flg&LetFisse":
      // those archives hold only words that keep the letters.
      if (own) job.Input.UseFixedLetters = false;
      job.Folders.PerGridFolder = root.path + "Dati/C/DS/";
      // A bound far above what each sample needs; the time is the benchmark's.
      job.MaxPlacements = 100'000'000;
      const FixedGridResult r = pxtools::RunFillJob(job, 0);
      ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
      EXPECT_EQ(CheckCompletedGrid(in, r.Grid, dictionary, true), "");
      for (int row = 1; row <= in.Extent.RigMax; ++row)
        for (int c = 1; c <= in.Extent.ColMax; ++c)
          if (IsCodeLetter(char(in.Grid[row][c]))) EXPECT_EQ(r.Grid[row][c], in.Grid[row][c]) << row << "," << c;
    }
  }
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

using namespace px;

// The word the grid holds in a slot.
std::string WordIn(const BestWordSlot& slot) {
  std::string word;
  for (int i = 1; i <= slot.Length; ++i) {
    int r, c;
    slot.Cell(i, r, c);
    word += char(GS().CurrentGrid[r][c]);
  }
  return word;
}

bool Ranks(const BestWordResult& result, const std::string& word) {
  return std::any_of(result.Ranking.begin(), result.Ranking.end(),
                     [&](const RankedWord& w) { return w.Word == word; });
}

// Program 1's search for one definition ("P1" with "Parole Schema") on the
// filled grid: with any one letter taken out, the search across and down
// through its cell reads the grid's own archive of every crossing word and
// ranks the word the fill had there. In a bar grid an across word can start
// right after the top cell of a down word: the crossing down archive must
// still be that word's. Returns the number of slots searched.
int SearchEachSlotOnTheOwnArchives(const FixedGridInput& in, const TMatr2020& filled,
                                   const std::string& folder, const std::string& ds) {
  auto& g = GS();
  g.CurrentGrid = filled;
  g.Bars = in.Bars;
  g.BarsGrid = in.BarsGrid;
  g.GridExtent = in.Extent;
  for (int p = 1; p <= in.Extent.RigMax; ++p) {
    g.VOR[p] = in.VOR[p];
    g.VORI[in.VOR[p]] = Byte(p);
  }
  ComputeFilledBounds(1);
  BuildDownSlotTables(0, g.VORI, g.VORI, g.VOR);
  BuildAcrossSlotTables(g.GridExtent.ColParzMax, 0, g.VORI);
  int searched = 0;
  for (int row = 1; row <= in.Extent.RigMax; ++row)
    for (int col = 1; col <= in.Extent.ColMax; ++col)
      for (const char dir : {'O', 'V'}) {
        const BestWordSlot slot = SlotThrough(dir, row, col);
        if (g.CurrentGrid[row][col] == kBlack || slot.Length < 3) continue;
        SCOPED_TRACE(std::string(1, dir) + " " + std::to_string(row) + "," + std::to_string(col));
        const std::string word = WordIn(slot);
        const Byte letter = g.CurrentGrid[row][col];
        g.CurrentGrid[row][col] = '?';
        BestWordJob search;
        search.Settings.DirPar = dir;
        search.Settings.RigRif = search.Settings.RigIPV = row;
        search.Settings.ColIPO = search.Settings.ColRif = col;
        search.Folders.Across = search.Folders.Down = folder;
        search.Folders.PerGrid = ds;
        search.Folders.CodeX = search.Folders.CodeY = "DS";
        const BestWordResult result = BestWordSearch().Run(search);
        g.CurrentGrid[row][col] = letter;
        EXPECT_EQ(result.Error.kind, BestWordError::None) << result.Error.Path << " " << result.Error.Text;
        EXPECT_TRUE(Ranks(result, word)) << word;
        ++searched;
      }
  return searched;
}

// The search as program 1 runs it on the grid filled on its own archives
// ("Parole Schema"): the grid whole, the check level "Medio" and the
// duplicate check at its default minimum length, under which the fill may
// repeat a short word. Every word of two letters or more lists the word the
// fill placed there. Returns the number of words searched.
int SearchEachWordOfTheFilledGrid(const std::string& ds) {
  auto& g = GS();
  FD().AcrossArchiveFolder = FD().DownArchiveFolder = FD().PerGridFolder = ds;
  FD().ArchiveCodeX = FD().ArchiveCodeY = "DS";
  int searched = 0;
  for (int row = 1; row <= g.GridExtent.RigMax; ++row)
    for (int col = 1; col <= g.GridExtent.ColMax; ++col)
      for (const char dir : {'O', 'V'}) {
        const BestWordSlot slot = SlotThrough(dir, row, col);
        if (g.CurrentGrid[row][col] == kBlack || slot.Length < 2 || slot.Row != row || slot.Col != col) continue;
        SCOPED_TRACE(std::string(1, dir) + " " + std::to_string(row) + "," + std::to_string(col));
        const std::string word = WordIn(slot);
        BestWordJob search;
        auto& s = search.Settings;
        s.DirPar = dir;
        s.RigRif = s.RigIPV = row;
        s.ColIPO = s.ColRif = col;
        s.PosFiCtr = slot.Length;
        s.Level = WordCheckLevel::Medio;
        s.CheckDuplicates = true;
        s.MinDuplicateLength = ReadMinDuplicateLength();
        search.Folders = {ds, ds, ds, "DS", "DS"};
        search.CandidateCheck = CandidateWordCheck(s.Level, std::make_shared<WordCheckJob>());
        const BestWordResult result = BestWordSearch().Run(search);
        EXPECT_EQ(result.Error.kind, BestWordError::None) << result.Error.Path << " " << result.Error.Text;
        EXPECT_TRUE(Ranks(result, word)) << word << " of " << result.Stats.WordsInArchive;
        ++searched;
      }
  return searched;
}

// The bars sample in natural order (schema 1) and in other row orders
// (schema 3 on the grid saved so): the fill on the grid's own archives
// completes it with words of the base archives and keeps every bar, as a
// grid of black cells in the same order is filled; the search for one
// definition then reads those archives for every slot and lists each word
// of the fill.
TEST(SampleGrids, TheBarsSampleFillsInAnyRowOrderItsArchivesWereBuiltFor) {
  const std::string folder = pxtest::DefaultArchiveFolder();
  if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
  ResetGridState();
  const std::set<std::string> dictionary = BaseWords(folder, kMaxSide);
  FixedGridInput natural;
  std::string error;
  ASSERT_TRUE(ReadFixedGridFile(kSamples + "PxScheFiletti9x9.Esm", natural, error)) << error;
  ASSERT_TRUE(natural.BarsGrid);
  const struct {
    const char* name;
    std::vector<int> rows;  // grid row at each processing position
  } orders[] = {
      {"natural", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"rows 8 and 9 exchanged", {1, 2, 3, 4, 5, 6, 7, 9, 8}},
      {"reversed", {9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"rows 1 and 9 exchanged", {9, 2, 3, 4, 5, 6, 7, 8, 1}},
      {"row 2 dragged onto row 5", {1, 3, 4, 5, 2, 6, 7, 8, 9}},
      {"3 1 2 6 4 5 9 7 8", {3, 1, 2, 6, 4, 5, 9, 7, 8}},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    FixedGridInput in = natural;
    for (int p = 1; p <= 9; ++p) in.VOR[p] = Byte(order.rows[size_t(p - 1)]);
    const bool reordered = order.rows != orders[0].rows;
    TempDir root;
    const pxtools::OwnArchivesRun built = pxtools::BuildOwnArchives(in, root.path, folder, false, reordered);
    ASSERT_TRUE(built.ok) << built.message;
    FixedGridJob job = pxtools::DefaultFillJob(in, folder);
    job.Folders.OwnArchives = true;
    job.Folders.PerGridFolder = root.path + "Dati/C/DS/";
    job.MaxPlacements = 100'000'000;
    const FixedGridResult r = pxtools::RunFillJob(job, 0);
    ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
    EXPECT_EQ(CheckCompletedGrid(in, r.Grid, dictionary, true), "");
    // The bars stay where they were: the grid written back reads them again.
    const std::string text = GridTextBytes(r.Grid, 9, 9, &in.Bars, [&] {
      TVetB20 keys{};
      for (int p = 1; p <= 9; ++p) keys[in.VOR[p]] = Byte(p);
      return keys;
    }());
    const std::string path = root.path + "filled.pxs";
    ASSERT_TRUE(WriteFileAtomically(path, text));
    FixedGridInput back;
    ASSERT_TRUE(ReadFixedGridFile(path, back, error)) << error;
    EXPECT_TRUE(back.BarsGrid);
    for (int row = 1; row <= 9; ++row)
      for (int c = 1; c <= 9; ++c) EXPECT_EQ(back.Bars[row][c], in.Bars[row][c]) << row << "," << c;
    EXPECT_EQ(back.VOR, in.VOR);
    EXPECT_GT(SearchEachSlotOnTheOwnArchives(in, r.Grid, folder, job.Folders.PerGridFolder), 60);
    EXPECT_EQ(SearchEachWordOfTheFilledGrid(job.Folders.PerGridFolder), 42);
  }
}

// The grid filled with the pruning (from the first word) and without it:
// both fill the same grid, and the pruning cut somewhere when `cuts`.
void ExpectTheSameFillWithThePruningOnAndOff(const FixedGridInput& in, const std::string& folder, bool fixed,
                                             bool cuts) {
  FixedGridResult r[2];
  for (const bool pruning : {false, true}) {
    FixedGridJob job = pxtools::DefaultFillJob(in, folder);
    job.Input.UseFixedLetters = fixed;
    job.Options.Pruning = pruning;
    job.Options.PruningAfter = 0;
    job.MaxPlacements = 30'000'000;
    r[pruning] = pxtools::RunFillJob(job, 0);
    ASSERT_EQ(int(r[pruning].Outcome), int(FillOutcome::Filled)) << r[pruning].Message;
  }
  EXPECT_EQ(r[1].Grid, r[0].Grid);
  if (cuts) EXPECT_GT(r[1].Counters.Pruned, 0u);
}

// The sample with words, its letters as fixed letters and as the place the
// search starts from: the pruning gives the fill of the search without it.
TEST(SampleGrids, ThePruningKeepsTheFillOfAGridThatHoldsLetters) {
  const std::string folder = pxtest::DefaultArchiveFolder();
  if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
  ResetGridState();
  FixedGridInput in;
  std::string error;
  ASSERT_TRUE(ReadFixedGridFile(kSamples + "PxSche9x9Parole.Esm", in, error)) << error;
  for (const bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed letters" : "starting letters");
    ExpectTheSameFillWithThePruningOnAndOff(in, folder, fixed, fixed);
  }
}

// Letters typed into an empty sample (one letter, a word, a whole row, taken
// from its fill) are where the search starts from on their rows' first pass.
// The pruning stays on wherever no cell after the segment in work still
// holds one, and the fill is the one of the search without it.
TEST(SampleGrids, ThePruningStaysOnOnceNoTypedLetterLiesAhead) {
  const std::string folder = pxtest::DefaultArchiveFolder();
  if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
  ResetGridState();
  enum Typed { kLetter, kWord, kRow };
  for (const char* sample : {"PxSche9x9.Esm", "PxSche13x13.Esm", "PxSche15x15.Esm"}) {
    FixedGridInput in;
    std::string error;
    ASSERT_TRUE(ReadFixedGridFile(kSamples + sample, in, error)) << error;
    FixedGridJob plain = pxtools::DefaultFillJob(in, folder);
    const FixedGridResult first = pxtools::RunFillJob(plain, 0);
    ASSERT_EQ(int(first.Outcome), int(FillOutcome::Filled)) << sample << ": " << first.Message;
    for (const Typed typed : {kLetter, kWord, kRow}) {
      SCOPED_TRACE(std::string(sample) + (typed == kLetter ? ": one letter" : typed == kWord ? ": a word" : ": a row"));
      FixedGridInput letters = in;
      const int row = 2 + int(typed), cols = in.Extent.ColMax;
      // The letter: the row's middle cell; the word: the row's first word.
      int from = 1, to = cols;
      if (typed == kLetter) {
        from = to = (cols + 1) / 2;
        while (first.Grid[row][from] == kBlack) ++from, ++to;
      } else if (typed == kWord) {
        while (first.Grid[row][from] == kBlack) ++from;
        to = from;
        while (to < cols && first.Grid[row][to + 1] != kBlack) ++to;
      }
      for (int c = from; c <= to; ++c)
        if (first.Grid[row][c] != kBlack) letters.Grid[row][c] = first.Grid[row][c];
      ExpectTheSameFillWithThePruningOnAndOff(letters, folder, false, true);
    }
  }
}

}  // namespace
}  // namespace pxtest
