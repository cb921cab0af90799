// The sample grids shipped in Schemi/ work as a newcomer tries them on the
// default data: "Crea archivi per schema 1" builds each (keeping the words a
// sample holds, "&FlgLetFis" ticked), and program 1 fills each, on the base
// archives and on the grid's own archives, with words of the archives: with
// its options dialog as it starts, except that a sample with letters also
// ticks "Flg&LetFisse" on the base archives, so that its letters stay. Their times are the sample benchmark's (bench/samples_bench).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <set>

#include "../../tools/sample_grid_run.h"
#include "archive_query/archive_file.h"
#include "fill_fixture.h"
#include "filling/ui/fixed_grid_options_dialog.h"
#include "grid/grid_state.h"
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
