// The search for one definition on a bar grid's own archives, as program 1
// runs it ("P1" with "Parole Schema") after the grid's archives were built
// and the grid filled on them.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../tools/sample_grid_run.h"
#include "archive_query/best_word_search.h"
#include "fill_fixture.h"
#include "grid/filled_part.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/word_slots.h"
#include "platform/files.h"
#include "test_support.h"

namespace pxtest {
namespace {

using namespace px;

// The bars sample in natural order (schema 1) and in two other row orders
// (schema 3), filled on its own archives: with any one letter taken out,
// the search across and down through its cell reads the grid's own
// archives of every crossing word, and ranks the word the fill had there.
// In a bar grid an across word can start right after the top cell of a
// down word: the crossing down archive must still be that word's.
TEST(OwnArchiveSearch, TheSearchReadsABarGridsOwnArchivesInAnyRowOrder) {
  const std::string folder = pxtest::DefaultArchiveFolder();
  if (!FileExists(folder + "PxTabInd.IDX")) GTEST_SKIP() << "default archives not laid out";
  ResetGridState();
  FixedGridInput natural;
  std::string error;
  ASSERT_TRUE(ReadFixedGridFile(std::string(PX_SAMPLES_DIR) + "/PxScheFiletti9x9.Esm", natural, error)) << error;
  ASSERT_TRUE(natural.BarsGrid);
  const struct {
    const char* name;
    std::vector<int> rows;  // grid row at each processing position
  } orders[] = {
      {"natural", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"3 1 2 6 4 5 9 7 8", {3, 1, 2, 6, 4, 5, 9, 7, 8}},
      {"reversed", {9, 8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    FixedGridInput in = natural;
    for (int p = 1; p <= 9; ++p) in.VOR[p] = Byte(order.rows[size_t(p - 1)]);
    TempDir root;
    const std::string ds = root.path + "Dati/C/DS/";
    const bool reordered = order.rows != orders[0].rows;
    const pxtools::OwnArchivesRun built = pxtools::BuildOwnArchives(in, root.path, folder, false, reordered);
    ASSERT_TRUE(built.ok) << built.message;
    FixedGridJob job = pxtools::DefaultFillJob(in, folder);
    job.Folders.OwnArchives = true;
    job.Folders.PerGridFolder = ds;
    job.MaxPlacements = 20'000'000;
    const FixedGridResult filled = pxtools::RunFillJob(job, 0);
    ASSERT_EQ(int(filled.Outcome), int(FillOutcome::Filled)) << filled.Message;

    auto& g = GS();
    g.CurrentGrid = filled.Grid;
    g.Bars = in.Bars;
    g.BarsGrid = true;
    g.GridExtent = in.Extent;
    for (int p = 1; p <= 9; ++p) {
      g.VOR[p] = in.VOR[p];
      g.VORI[in.VOR[p]] = Byte(p);
    }
    ComputeFilledBounds(1);
    BuildDownSlotTables(0, g.VORI, g.VORI, g.VOR);
    BuildAcrossSlotTables(g.GridExtent.ColParzMax, 0, g.VORI);
    int searched = 0;
    for (int row = 1; row <= 9; ++row)
      for (int col = 1; col <= 9; ++col)
        for (const char dir : {'O', 'V'}) {
          SCOPED_TRACE(std::string(1, dir) + " " + std::to_string(row) + "," + std::to_string(col));
          const BestWordSlot slot = SlotThrough(dir, row, col);
          if (g.CurrentGrid[row][col] == kBlack || slot.Length < 3) continue;
          std::string word;
          for (int i = 1; i <= slot.Length; ++i) {
            int r, c;
            slot.Cell(i, r, c);
            word += char(g.CurrentGrid[r][c]);
          }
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
          ASSERT_EQ(result.Error.kind, BestWordError::None) << result.Error.Path << " " << result.Error.Text;
          EXPECT_TRUE(std::any_of(result.Ranking.begin(), result.Ranking.end(),
                                  [&](const RankedWord& w) { return w.Word == word; }))
              << word;
          ++searched;
        }
    EXPECT_GT(searched, 60);
  }
}

}  // namespace
}  // namespace pxtest
