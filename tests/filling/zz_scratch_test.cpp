/*
 * For each grid file named in the comma-separated GRIDS environment variable, prints the fill
 * FirstFillSearch finds beside the fill of TCls1().PPx920203, with FlgCtrlParDup off and on and,
 * for the engine, the pruning on and off; only the reading of each grid is asserted.
 */
#include <gtest/gtest.h>
#include <fstream>
#include "fill_fixture.h"
#include "first_fill_search.h"
#include "filling/fill_grid_file.h"
using namespace px;
using namespace pxtest;
namespace {
using BenchFirst = FillFixture;
// One line per grid, '#' for a black cell and '/' after each row, so a 2x2 grid reads like
// "A#/BC/".
std::string Rows(const TMatr2020& g, int n, int m) {
  std::string out;
  for (int r = 1; r <= n; ++r) { for (int c = 1; c <= m; ++c) out += g[r][c] == kBlack ? '#' : char(g[r][c]); out += '/'; }
  return out;
}
TEST_F(BenchFirst, Grids) {
  std::vector<std::string> words;
  for (int L = 2; L <= 9; ++L) {
    std::ifstream f("/work/main/build/ParolixDatiTest/Dati/N/D1/FParT0" + std::to_string(L) + "1.Dat", std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(f)), {});
    // Records are L bytes long; i starts at L and needs a further L bytes after the record it
    // takes, so a 15-byte file with L = 3 gives offsets 3, 6 and 9.
    for (size_t i = L; i + 2 * L <= b.size(); i += L) words.push_back(b.substr(i, L));
  }
  Words(words);
  const char* env = getenv("GRIDS");
  std::string list = env ? env : "";
  size_t from = 0;
  // An unset GRIDS leaves the list empty and no grid is run.
  while (from < list.size()) {
    size_t to = list.find(',', from); if (to == std::string::npos) to = list.size();
    std::string path = list.substr(from, to - from); from = to + 1;
    FixedGridInput in; std::string error;
    ASSERT_TRUE(ReadFixedGridFile(path, in, error)) << error;
    const int n = in.Extent.RigMax, m = in.Extent.ColMax;
    for (bool dup : {false, true}) {
      FirstFillSearch search(in, dictionary, dup);
      auto want = search.Run(50'000'000);
      for (bool prune : {true, false}) {
        FixedGridJob job = Job(in);
        job.Options.FlgCtrlParDup = dup; job.Options.Pruning = prune; job.MaxPlacements = 50'000'000;
        auto got = TCls1().PPx920203(job);
        printf("%s dup %d prune %d: search %d %s (%llu) engine %d %s (%llu)\n", path.c_str(), dup, prune, int(want.outcome), Rows(want.grid, n, m).c_str(), (unsigned long long)want.placements,
               int(got.Outcome), Rows(got.Grid, n, m).c_str(), (unsigned long long)got.Counters.Placements);
      }
    }
  }
}
}
