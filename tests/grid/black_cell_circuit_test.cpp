// The black-cell circuit check: the listed shapes, and random grids of
// separate closed rings compared with a flood fill from the grid's border.
#include <gtest/gtest.h>

#include <random>

#include "grid/black_cell_circuit.h"
#include "grid/grid_state.h"
#include "slot_fixture.h"

namespace pxtest {
namespace {

using px::GS;

class BlackCellCircuitTest : public FoundationTest {};

// Reads the grid back through the fixture's Row, one string per row from 1 to RigMax, in the form
// Lay takes.
std::vector<std::string> Rows() {
  std::vector<std::string> out;
  for (int r = 1; r <= GS().GridExtent.RigMax; ++r) out.push_back(Row(r));
  return out;
}

// Lays the rows, runs CtrlCircuitiInSchema on the shared grid state and returns the grid it
// leaves.
std::vector<std::string> Check(const std::vector<std::string>& rows) {
  Lay(rows);
  px::TCls2 check;
  check.CtrlCircuitiInSchema();
  return Rows();
}

TEST_F(BlackCellCircuitTest, Shapes) {
  struct Case {
    const char* name;
    std::vector<std::string> before, after;
  } cases[] = {
      {"no black cells", {"ABC", "D+F", "?HI"}, {"ABC", "D+F", "?HI"}},
      {"ring around a 3x3 area",
       {"+++++++", "+#####+", "+#ABC#+", "+#D+F#+", "+#G?I#+", "+#####+", "+++++++"},
       {"+++++++", "+#####+", "+#####+", "+#####+", "+#####+", "+#####+", "+++++++"}},
      {"chain closing the top-left corner",
       {"AB#+++", "C#++++", "#+++++", "++++++"},
       {"###+++", "##++++", "#+++++", "++++++"}},
      {"diamond ring",
       {"+++++++", "+++#+++", "++#A#++", "+#B+C#+", "++#D#++", "+++#+++", "+++++++"},
       {"+++++++", "+++#+++", "++###++", "+#####+", "++###++", "+++#+++", "+++++++"}},
      {"chain from the first to the last row", {"+#+", "+#+", "+#+"}, {"+#+", "+#+", "+#+"}},
      {"single black cell", {"+++", "+#+", "+++"}, {"+++", "+#+", "+++"}},
      {"open chain", {"++++++", "+###++", "++++#+", "++++++"},
       {"++++++", "+###++", "++++#+", "++++++"}},
  };
  // Enclosed non-black cells turn black whether the enclosure is a ring of orthogonal neighbours,
  // a diamond of diagonal steps or a chain closed by two grid edges; a chain that only splits the
  // grid, an open chain or a single cell changes nothing.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    px::ResetGridState();
    // The comma operator lays the grid before copying its extent, so the check is shown to leave
    // RigMax and RigParzMin as Lay set them.
    const px::TS extent = (Lay(k.before), GS().GridExtent);
    px::TCls2 check;
    check.CtrlCircuitiInSchema();
    EXPECT_EQ(Rows(), k.after);
    EXPECT_EQ(GS().GridExtent.RigMax, extent.RigMax);
    EXPECT_EQ(GS().GridExtent.RigParzMin, extent.RigParzMin);
  }
}

TEST_F(BlackCellCircuitTest, RowAndColumnWriters) {
  Lay({"ABC", "DEF"});
  px::TMatr2020 m{};
  // With two rows and three columns laid, the row writer fills columns 0 to ColMax of row 3 and
  // the column writer rows 0 to RigMax of column 4, so [3][4] is reached by neither.
  px::TCls2::InsCaratInRigSch(m, 3, '3');
  px::TCls2::InsCaratInColSch(m, 4, '7');
  EXPECT_EQ(m[3][0], '3');
  EXPECT_EQ(m[3][3], '3');
  EXPECT_EQ(m[3][4], 0);  // column ColMax + 1 is not written
  EXPECT_EQ(m[0][4], '7');
  EXPECT_EQ(m[2][4], '7');
  EXPECT_EQ(m[3][4], 0);  // row RigMax + 1 neither
}

// White cells that no 4-connected path of non-black cells joins to the
// border of the grid.
std::vector<std::string> FloodFilled(std::vector<std::string> rows) {
  const int R = int(rows.size()), C = int(rows[0].size());
  std::vector<std::vector<bool>> out(R, std::vector<bool>(C, false));
  std::vector<std::pair<int, int>> stack;
  // Each non-black cell on the outer line seeds the search; black cells are never entered, so they
  // stay '#'.
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c)
      if ((r == 0 || c == 0 || r == R - 1 || c == C - 1) && rows[r][c] != '#') {
        out[r][c] = true;
        stack.push_back({r, c});
      }
  // Marking a cell before pushing it keeps each cell on the stack at most once.
  while (!stack.empty()) {
    auto [r, c] = stack.back();
    stack.pop_back();
    const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
    for (int k = 0; k < 4; ++k) {
      int nr = r + dr[k], nc = c + dc[k];
      if (nr < 0 || nc < 0 || nr >= R || nc >= C || out[nr][nc] || rows[nr][nc] == '#') continue;
      out[nr][nc] = true;
      stack.push_back({nr, nc});
    }
  }
  // In the 7x7 ring case the unreached 3x3 inside is rewritten; the ring and the outer cells keep
  // their characters.
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c)
      if (!out[r][c]) rows[r][c] = '#';
  return rows;
}

// A random grid of closed rings (rectangles and diamonds) that touch neither
// each other nor the edge lines, with stray single black cells and random
// letters, "+" and "?" everywhere else.
std::vector<std::string> RandomRings(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int R = pick(7, 24), C = pick(7, 24);
  std::vector<std::string> g(R, std::string(C, ' '));
  std::vector<std::vector<bool>> taken(R, std::vector<bool>(C, false));
  // Checks the whole shape before marking anything, so a refused shape changes nothing; each
  // accepted cell claims its 3x3 neighbourhood, keeping a free cell between shapes.
  auto place = [&](const std::vector<std::pair<int, int>>& cells) {
    for (auto [r, c] : cells)
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          int nr = r + dr, nc = c + dc;
          // The bounds test comes before taken is read; it keeps black cells at least two lines in
          // from the edge and refuses a shape running past the grid.
          if (nr < 1 || nc < 1 || nr > R - 2 || nc > C - 2 || taken[nr][nc]) return false;
        }
    for (auto [r, c] : cells)
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) taken[r + dr][c + dc] = true;
    for (auto [r, c] : cells) g[r][c] = '#';
    return true;
  };
  for (int tries = 0; tries < 30; ++tries) {
    std::vector<std::pair<int, int>> cells;
    switch (pick(0, 2)) {
      case 0: {  // rectangle ring
        int h = pick(3, 8), w = pick(3, 8), r0 = pick(1, R - 2), c0 = pick(1, C - 2);
        for (int r = r0; r < r0 + h; ++r)
          for (int c = c0; c < c0 + w; ++c)
            if (r == r0 || r == r0 + h - 1 || c == c0 || c == c0 + w - 1) cells.push_back({r, c});
        break;
      }
      case 1: {  // diamond ring
        int k = pick(2, 4), cr = pick(1, R - 2), cc = pick(1, C - 2);
        for (int dr = -k; dr <= k; ++dr)
          for (int side : {-1, 1}) {
            int dc = side * (k - std::abs(dr));
            cells.push_back({cr + dr, cc + dc});
            // dc is 0 at the two tips, where both sides give one cell; for k = 2 the ring holds
            // (cr-2,cc), (cr-1,cc±1), (cr,cc±2), (cr+1,cc±1), (cr+2,cc), eight cells joined only
            // diagonally.
            if (dc == 0) break;
          }
        break;
      }
      default:  // a stray black cell
        cells.push_back({pick(1, R - 2), pick(1, C - 2)});
    }
    place(cells);
  }
  // 26 letters, five '+' and two '?'; sizeof also counts the terminating zero, so the highest
  // index drawn is 32.
  const char fill[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ+++++??";
  for (auto& row : g)
    for (char& ch : row)
      if (ch == ' ') ch = fill[pick(0, int(sizeof fill) - 2)];
  return g;
}

TEST_F(BlackCellCircuitTest, SeparateRingsMatchAFloodFill) {
  // A fixed seed makes the 300 grids the same on every run.
  std::mt19937 rng(20240613);
  int enclosed = 0;
  for (int n = 0; n < 300; ++n) {
    const auto rows = RandomRings(rng);
    std::string shown;
    for (const auto& r : rows) shown += r + "\n";
    SCOPED_TRACE(shown);
    const auto expected = FloodFilled(rows);
    ASSERT_EQ(Check(rows), expected);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) enclosed += expected[r][c] != rows[r][c];
  }
  EXPECT_GT(enclosed, 1000);  // the rings do enclose cells
}

TEST_F(BlackCellCircuitTest, RandomGridsOnlyGainBlackCells) {
  // Any pattern at all: whatever the check decides to fill, a cell either
  // keeps its character or becomes black.
  std::mt19937 rng(7);
  int filled = 0;
  for (int n = 0; n < 400; ++n) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Here black cells may touch each other and the edge in any pattern, so no expected grid is
    // computed.
    const int R = pick(3, 35), C = pick(3, 35), density = pick(10, 45);
    std::vector<std::string> rows(R, std::string(C, 'A'));
    for (auto& row : rows)
      for (char& ch : row) ch = pick(0, 99) < density ? '#' : char('A' + pick(0, 25));
    const auto after = Check(rows);
    for (int r = 0; r < R; ++r)
      for (int c = 0; c < C; ++c) {
        if (after[r][c] != rows[r][c]) {
          ASSERT_EQ(after[r][c], '#') << "cell " << r + 1 << "," << c + 1;
          ++filled;
        }
      }
  }
  // Over the 400 grids the check must have filled at least one cell.
  EXPECT_GT(filled, 0);
}

}  // namespace
}  // namespace pxtest
