#pragma once
// Small archive folders made with the suite's own writers, and grids set up
// as the editor lays them out, for the tests of the searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/cell_letter_scan.h"
#include "archive_query/default_archives.h"
#include "archive_query/grid_word_check.h"
#include "archive_query/sequential_reader.h"
#include "grid/filled_part.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/word_slots.h"
#include "platform/program_state.h"
#include "test_support.h"

namespace pxtest {

// Words of random letters drawn mostly from a few letters, so that many
// share their first letters.
inline std::vector<std::string> RandomWords(int count, int minLength, int maxLength,
                                            unsigned seed) {
  static const char kLetters[] = "AAEEIIOOUULLNNRRSSTTCMPBDGZQ";
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> len(minLength, maxLength);
  std::uniform_int_distribution<int> pick(0, int(sizeof kLetters) - 2);
  std::set<std::string> out;
  while (int(out.size()) < count) {
    std::string w(size_t(len(rng)), ' ');
    for (char& c : w) c = kLetters[pick(rng)];
    out.insert(w);
  }
  return {out.begin(), out.end()};
}

struct SearchFixture : ::testing::Test {
  TempDir root;
  std::string folder, ds;

  void SetUp() override {
    px::ResetProgramState();
    px::ForgetCachedArchives();
    folder = root.path + "N/IT/";
    ds = root.path + "DS/";
    auto& f = px::FD();
    f.AcrossArchiveFolder = f.DownArchiveFolder = folder;
    f.PerGridFolder = ds;
    f.GridFolder = root.path;
    auto& g = px::GS();
    for (int k = 0; k < px::kMatrixSide; ++k) g.VOR[k] = g.VORI[k] = px::Byte(k);
  }
  void TearDown() override {
    px::ForgetCachedArchives();
    px::ResetProgramState();
  }

  // Base archives of every length and sort position, with their tables.
  void BuildArchives(const std::vector<std::string>& words) {
    px::BuildDefaultArchives(words, {folder, ds, "", "IT"});
  }

  std::shared_ptr<const px::WordArchive> Archive(int length, int p) const {
    return px::LoadWordArchive(folder + px::BaseArchiveName(length, p), length);
  }

  // Rows of the grid: letters, "#" black, any other character as it is.
  static void SetGrid(const std::vector<std::string>& rows) {
    auto& g = px::GS();
    const int R = int(rows.size()), C = int(rows[0].size());
    for (auto& row : g.CurrentGrid) row.fill('|');
    for (int k = 0; k < px::kMatrixSide; ++k) g.CurrentGrid[0][k] = g.CurrentGrid[k][0] = px::kBlack;
    for (int r = 1; r <= R; ++r)
      for (int c = 1; c <= C; ++c) {
        char ch = rows[size_t(r - 1)][size_t(c - 1)];
        g.CurrentGrid[r][c] = ch == '#' ? px::kBlack : px::Byte(ch);
      }
    g.GridExtent.RigMax = px::Byte(R);
    g.GridExtent.ColMax = px::Byte(C);
    for (int k = 0; k < px::kMatrixSide; ++k) g.VOR[k] = g.VORI[k] = px::Byte(k <= R ? k : 0);
    Layout();
  }

  // What the editor's layout builds: filled part, slot tables.
  static void Layout() {
    auto& g = px::GS();
    px::ComputeFilledBounds(1);
    px::BuildDownSlotTables(0, g.VORI, g.VORI, g.VOR);
    px::BuildAcrossSlotTables(g.GridExtent.ColParzMax, 0, g.VORI);
  }

  // Every across and down word of the grid, two letters or more.
  static std::vector<std::string> GridWords(const std::vector<std::string>& rows) {
    std::vector<std::string> out;
    auto runs = [&](const std::string& line) {
      std::string w;
      for (char ch : line + "#") {
        if (ch == '#') {
          if (w.size() >= 2) out.push_back(w);
          w.clear();
        } else {
          w.push_back(ch);
        }
      }
    };
    for (const auto& r : rows) runs(r);
    for (size_t c = 0; c < rows[0].size(); ++c) {
      std::string col;
      for (const auto& r : rows) col.push_back(r[c]);
      runs(col);
    }
    return out;
  }
};

}  // namespace pxtest
