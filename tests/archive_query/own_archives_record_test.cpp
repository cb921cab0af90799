// The record in folder DS of the grid its own archives were built for.
#include <gtest/gtest.h>

#include "archive_query/own_archives_record.h"
#include "grid/grid_types.h"
#include "test_support.h"

namespace pxtest {
namespace {

struct Grid {
  px::TMatr2020 cells{}, bars{};
  px::TVetB20 vori{};
  int rows = 0, cols = 0;
  bool barsGrid = false;
  px::OwnArchivesGrid View(bool compareBars = true) const {
    return {cells, rows, cols, barsGrid ? &bars : nullptr, vori, compareBars};
  }
};

// Rows of cells ("#" black), the row order as the processing position of
// each grid row ("123": natural), bar codes by cell ("0" none).
Grid MakeGrid(const std::vector<std::string>& rows, const std::string& order = "",
              const std::vector<std::string>& bars = {}) {
  Grid g;
  g.rows = int(rows.size());
  g.cols = int(rows[0].size());
  g.barsGrid = !bars.empty();
  for (int r = 1; r <= g.rows; ++r) {
    g.vori[r] = px::Byte(order.empty() ? r : order[size_t(r - 1)] - '0');
    for (int c = 1; c <= g.cols; ++c) {
      const char ch = rows[size_t(r - 1)][size_t(c - 1)];
      g.cells[r][c] = ch == '#' ? px::kBlack : px::Byte(ch);
      g.bars[r][c] = px::Byte(g.barsGrid ? bars[size_t(r - 1)][size_t(c - 1)] : '0');
    }
  }
  return g;
}

TEST(OwnArchivesRecord, TellsTheGridTheArchivesWereBuiltForAndWhetherTheyAreWhole) {
  TempDir dir;
  const std::string ds = dir.path;
  EXPECT_EQ(px::ReadOwnArchivesRecord(ds).State, px::OwnArchivesState::Unrecorded);
  // Nothing to mark whole without a record.
  px::RecordOwnArchivesState(ds, true);
  EXPECT_EQ(px::ReadOwnArchivesRecord(ds).State, px::OwnArchivesState::Unrecorded);

  const Grid built = MakeGrid({"CA#", "+++", "#++"});
  px::RecordOwnArchivesBuilding(ds, built.View());
  EXPECT_EQ(px::ReadOwnArchivesRecord(ds).State, px::OwnArchivesState::Building);
  px::RecordOwnArchivesState(ds, true);
  const px::OwnArchivesRecord record = px::ReadOwnArchivesRecord(ds);
  EXPECT_EQ(record.State, px::OwnArchivesState::Complete);

  const struct {
    const char* what;
    Grid grid;
    bool served;
  } cases[] = {
      {"the same grid", built, true},
      {"other letters", MakeGrid({"CO#", "ARE", "#ET"}), true},
      {"a black cell moved", MakeGrid({"C#A", "+++", "#++"}), false},
      {"another size", MakeGrid({"CA#+", "++++", "#+++"}), false},
      {"another row order", MakeGrid({"CA#", "+++", "#++"}, "213"), false},
      {"bars", MakeGrid({"CA#", "+++", "#++"}, "", {"100", "000", "000"}), false},
  };
  for (const auto& k : cases) EXPECT_EQ(record.Serves(k.grid.View()), k.served) << k.what;

  // A grid with bars, its archives recorded: a grid without its bars known
  // (a group record) is compared by its black cells and rows alone.
  const Grid barred = MakeGrid({"+++", "+++"}, "", {"100", "020"});
  px::RecordOwnArchivesBuilding(ds, barred.View());
  const px::OwnArchivesRecord withBars = px::ReadOwnArchivesRecord(ds);
  EXPECT_TRUE(withBars.Serves(barred.View()));
  EXPECT_FALSE(withBars.Serves(MakeGrid({"+++", "+++"}).View()));
  EXPECT_TRUE(withBars.Serves(MakeGrid({"+++", "+++"}).View(false)));
  // Building again: whole only once the index says so.
  EXPECT_EQ(withBars.State, px::OwnArchivesState::Building);

  // A record that cannot be read tells of no grid and no whole archives.
  WriteFile(ds + px::kOwnArchivesRecordFile, "Archivi=Completi\r\nnot a grid\r\n");
  const px::OwnArchivesRecord damaged = px::ReadOwnArchivesRecord(ds);
  EXPECT_EQ(damaged.State, px::OwnArchivesState::Building);
  EXPECT_FALSE(damaged.Grid.has_value());
}

// Archives built before the record was kept: "PxSche09.pxs" of the grid
// folder says for which grid; with neither, nothing is known.
TEST(OwnArchivesRecord, ArchivesWithoutARecordAreThoseOfTheGridProgram4Kept) {
  TempDir ds, schemi;
  EXPECT_FALSE(px::OwnArchivesLayout(ds.path, schemi.path).has_value());
  WriteFile(schemi.path + "PxSche09.pxs", std::string("+") + char(px::kBlack) + "|1\r\n++|2\r\n|||0\r\n");
  const auto layout = px::OwnArchivesLayout(ds.path, schemi.path);
  ASSERT_TRUE(layout.has_value());
  EXPECT_TRUE(layout->Serves(MakeGrid({"A#", "++"}).View()));
  EXPECT_FALSE(layout->Serves(MakeGrid({"++", "++"}).View()));
  // The record, once there, is what counts.
  px::RecordOwnArchivesBuilding(ds.path, MakeGrid({"++", "++"}).View());
  EXPECT_TRUE(px::OwnArchivesLayout(ds.path, schemi.path)->Serves(MakeGrid({"++", "++"}).View()));
}

}  // namespace
}  // namespace pxtest
