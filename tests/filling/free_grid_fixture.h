/*
 * Builds test grids from text rows, writes small archives from a word list, and judges slots
 * without going through the engine. FreeGridFixture::SetUp clears grid state and the archive cache
 * and lays out the archive, per-grid and work folders under a temporary root. The tests call Words
 * before Job, so the archives and the dictionary exist when Job writes its grid's partial-word
 * archive lists into the per-grid folder. SlotCompletes tries every set of at most three "+" cells
 * as cuts and accepts when each resulting segment passes SegmentAgrees.
 */
#pragma once
// Small archives and free grids for the free-grid engine's tests, and an
// independent judge of a slot: whether up to three cuts make it archive words.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/default_archives.h"
#include "filling/free_grid_candidates.h"
#include "filling/free_grid_engine.h"
#include "grid/grid_state.h"
#include "test_support.h"

namespace pxtest {

// Rows: "#" black, "?" free, "+" open, letters.
inline px::FreeGridInput FreeGridFromRows(const std::vector<std::string>& rows) {
  px::FreeGridInput in;
  // The width is read from the first row, so rows must be non-empty and as long as one another.
  // The grid is filled from index 1, so row r of the text lands in Grid[r].
  const int n = int(rows.size()), m = int(rows[0].size());
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= m; ++c) {
      const char ch = rows[size_t(r - 1)][size_t(c - 1)];
      // Only '#' is translated; '?', '+' and letters are stored as their own byte.
      in.Grid[r][c] = ch == '#' ? px::kBlack : px::Byte(ch);
    }
  // Three rows of five give n=3 and m=5; RowText reads ColMax, here 5, as the last column.
  in.Extent = px::TS{px::Byte(n), px::Byte(m), 1, px::Byte(m), 1, px::Byte(n)};
  return in;
}

inline std::string RowText(const px::TMatr2020& g, const px::TS& e, int r) {
  std::string s;
  // Black cells print as '#', so a row reads back in the same alphabet FreeGridFromRows accepts.
  for (int c = 1; c <= e.ColMax; ++c) s += g[r][c] == px::kBlack ? '#' : char(g[r][c]);
  return s;
}

// Whether some word of the dictionary agrees with a segment ("+" free).
inline bool SegmentAgrees(const std::string& s, const std::set<std::string>& dict) {
  // Segments of length 0 to 2 pass unchecked, so the empty piece between two adjacent cuts or a
  // lone letter left by a cut never fails.
  if (s.size() <= 2) return true;
  bool letters = false;
  for (char c : s) letters = letters || px::IsCodeLetter(c);
  // A segment of only '+' cells can take any word and agrees.
  if (!letters) return true;
  for (const auto& w : dict) {
    if (w.size() != s.size()) continue;
    bool ok = true;
    // '+' matches any letter: "+ANO" agrees with SANO or MANO.
    for (size_t k = 0; ok && k < s.size(); ++k) ok = s[k] == '+' || s[k] == w[k];
    if (ok) return true;
  }
  return false;
}

// Every choice of at most three "+" cells as cuts, judged segment by segment.
inline bool SlotCompletes(const std::string& cells, const std::set<std::string>& dict) {
  std::vector<size_t> open;
  for (size_t k = 0; k < cells.size(); ++k)
    if (cells[k] == '+') open.push_back(k);
  bool letters = false;
  for (char c : cells) letters = letters || px::IsCodeLetter(c);
  if (!letters) return true;
  const size_t n = open.size();
  // Each bit of mask picks one open cell as a cut. For "Q+CASA" there is one open cell; mask 1
  // gives "Q" and "CASA", both of which pass.
  for (size_t mask = 0; mask < (size_t(1) << n); ++mask) {
    // Masks with more than three cuts are skipped, not counted.
    if (__builtin_popcountll(mask) > 3) continue;
    std::string s = cells;
    for (size_t k = 0; k < n; ++k)
      if (mask >> k & 1) s[open[k]] = '#';
    bool ok = true;
    size_t from = 0;
    // k runs up to s.size() so the segment after the last cut is judged as well.
    for (size_t k = 0; ok && k <= s.size(); ++k)
      if (k == s.size() || s[k] == '#') {
        ok = SegmentAgrees(s.substr(from, k - from), dict);
        from = k + 1;
      }
    if (ok) return true;
  }
  return false;
}

struct FreeGridFixture : ::testing::Test {
  TempDir root;
  std::string folder, perGrid, work;
  std::set<std::string> dictionary;

  void SetUp() override {
    // Cleared before every test so grid state and cached archives from an earlier test do not leak
    // into this one.
    px::ResetGridState();
    px::ForgetCachedArchives();
    folder = root.path + "N/T1/";
    perGrid = root.path + "DS/";
    work = root.path + "DW/";
    // Only the work folder is created here.
    std::filesystem::create_directories(work);
  }
  void TearDown() override { px::ForgetCachedArchives(); }

  void Words(const std::vector<std::string>& words) {
    // The cache is dropped first so later searches read the rebuilt files and not archives cached
    // from the previous word list.
    px::ForgetCachedArchives();
    px::BuildDefaultArchives(words, {folder, perGrid, "", "T1"});
    dictionary = std::set<std::string>(words.begin(), words.end());
  }

  px::FreeGridFolders Folders() const { return {folder, folder, perGrid, work}; }

  // The default seed is 7; building a job also writes list files into perGrid as a side effect.
  px::FreeGridJob Job(const px::FreeGridInput& in, uint64_t seed = 7) const {
    px::FreeGridJob job;
    job.Input = in;
    job.Folders = Folders();
    job.Seed = seed;
    px::WritePartialWordArchiveLists(in.Grid, in.Extent, perGrid);
    return job;
  }
};

}  // namespace pxtest
