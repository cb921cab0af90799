// The letter-set propagation of the fixed-grid pruning on small random
// grids: its letter sets equal those of arc consistency computed the long
// way, it refuses a letter exactly when that leaves a cell empty, no fill
// of the grid is ever lost, and popping levels gives back the sets as they
// were, every undo giving back the whole state it took.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"
#include "filling/letter_set_propagation.h"

namespace pxtest {
namespace {

using namespace px;

// An open n x n grid: cell r * n + c; slots the rows then the columns, all
// from one archive; the rows are the segments, in order.
struct SmallGrid {
  int n = 0;
  std::vector<std::string> words;
  std::vector<std::vector<int>> slots;
  std::vector<uint32_t> domains;
};

std::unique_ptr<WordArchive> ArchiveOf(std::vector<std::string> words, int n) {
  std::sort(words.begin(), words.end());
  std::string bytes(size_t(n), '@');
  for (const std::string& w : words) bytes += w;
  bytes += "]" + std::string(size_t(n - 1), '9');
  return std::make_unique<WordArchive>("", bytes, n);
}

// Arc consistency the long way: every slot keeps the words its cells allow,
// every cell the letters some word of each slot through it still has there.
// False when a cell is left with none.
bool Consistent(const SmallGrid& g, std::vector<uint32_t>& dom) {
  for (bool changed = true; changed;) {
    changed = false;
    for (const std::vector<int>& cells : g.slots) {
      std::vector<uint32_t> support(cells.size(), 0);
      for (const std::string& w : g.words) {
        bool fits = true;
        for (size_t p = 0; p < cells.size() && fits; ++p) fits = dom[size_t(cells[p])] >> (w[p] - 'A') & 1u;
        if (!fits) continue;
        for (size_t p = 0; p < cells.size(); ++p) support[p] |= 1u << (w[p] - 'A');
      }
      for (size_t p = 0; p < cells.size(); ++p) {
        uint32_t& d = dom[size_t(cells[p])];
        if ((d & support[p]) == d) continue;
        d &= support[p];
        if (d == 0) return false;
        changed = true;
      }
    }
  }
  return true;
}

// Every fill of the grid (rows from the archive whose columns are words too,
// each cell's letter in its set).
std::vector<std::string> Fills(const SmallGrid& g) {
  std::vector<std::string> fills;
  std::vector<size_t> pick(size_t(g.n), 0);
  auto isWord = [&](const std::string& s) { return std::binary_search(g.words.begin(), g.words.end(), s); };
  while (true) {
    std::string cells;
    for (size_t r : pick) cells += g.words[r];
    bool ok = true;
    for (size_t k = 0; k < cells.size() && ok; ++k) ok = g.domains[k] >> (cells[k] - 'A') & 1u;
    for (int c = 0; c < g.n && ok; ++c) {
      std::string col;
      for (int r = 0; r < g.n; ++r) col += cells[size_t(r * g.n + c)];
      ok = isWord(col);
    }
    if (ok) fills.push_back(cells);
    size_t k = 0;
    while (k < pick.size() && ++pick[k] == g.words.size()) pick[k++] = 0;
    if (k == pick.size()) break;
  }
  return fills;
}

TEST(LetterSetPropagation, MatchesArcConsistencyAndKeepsEveryFillOnRandomGrids) {
  std::mt19937 rng(74);
  int placed = 0, refused = 0, withFills = 0;
  for (int round = 0; round < 140; ++round) {
    SmallGrid g;
    g.n = round < 100 ? 3 + round % 2 : 4;
    // Few letters, so that the words cross often; the alphabet's first
    // letters, some cells narrowed from the start. The first rounds' slots
    // list their words from the start (64 or fewer); the last rounds have
    // archives of several 64-word blocks, where a letter's support moves
    // from word to word and from block to block until a slot lists its
    // words, and popping levels goes back over that. The very last have
    // dozens of blocks and more letters, so that the words left are few
    // against their blocks, and a letter's new support is looked for among
    // them rather than block by block.
    const int alphabet = round < 100 ? 3 + round % 3 : round < 130 ? 5 : 20;
    std::uniform_int_distribution<int> letter(0, alphabet - 1);
    const int count = round >= 130   ? 3000 + (round % 5) * 500
                      : round >= 100 ? 150 + (round % 5) * 50
                      : g.n == 3     ? 12 + round % 10
                                     : 40 + round % 30;
    while (int(g.words.size()) < count) {
      std::string w;
      for (int p = 0; p < g.n; ++p) w += char('A' + letter(rng));
      if (std::find(g.words.begin(), g.words.end(), w) == g.words.end()) g.words.push_back(w);
    }
    std::sort(g.words.begin(), g.words.end());
    const auto archive = ArchiveOf(g.words, g.n);
    const auto bits = ArchiveLetterBits::Make(*archive, g.n);
    std::vector<std::vector<int>> segments;
    for (int r = 0; r < g.n; ++r) {
      std::vector<int> row;
      for (int k = 0; k < g.n; ++k) row.push_back(r * g.n + k);
      segments.push_back(row);
      g.slots.push_back(row);
    }
    for (int c = 0; c < g.n; ++c) {
      std::vector<int> col;
      for (int r = 0; r < g.n; ++r) col.push_back(r * g.n + c);
      g.slots.push_back(col);
    }
    std::vector<LetterSetPropagation::Slot> slots;
    for (const std::vector<int>& cells : g.slots) slots.push_back({bits, cells});
    g.domains.assign(size_t(g.n * g.n), (1u << 26) - 1);
    g.domains[size_t(rng() % g.domains.size())] &= ~(1u << letter(rng));
    // The last rounds' last column allows a few letters: the rows' words
    // left are spread over every block.
    if (round >= 130)
      for (int r = 0; r < g.n; ++r) {
        uint32_t few = 0;
        for (int k = 0; k < 6; ++k) few |= 1u << letter(rng);
        g.domains[size_t(r * g.n + g.n - 1)] = few;
      }
    SCOPED_TRACE("round " + std::to_string(round));

    LetterSetPropagation prop;
    prop.CheckUndos(true);
    std::vector<uint32_t> want = g.domains;
    const bool alive = Consistent(g, want);
    ASSERT_EQ(prop.Reset(g.domains, slots, segments), alive);
    if (!alive) continue;
    // The fills of the 3 x 3 grids, counted in full.
    const std::vector<std::string> fills = g.n == 3 ? Fills(g) : std::vector<std::string>{};
    withFills += !fills.empty();
    // Each level's sets as they were when it was reached (a level is its
    // cell: the rows are the segments, in order).
    std::vector<std::vector<uint32_t>> at{want};
    std::string letters;
    for (int step = 0; step < 200; ++step) {
      const int level = prop.Placed();
      if (level == prop.Levels() || rng() % 4 == 0) {
        const int back = int(rng() % size_t(level + 1));
        prop.PopTo(back);
        letters.resize(size_t(back));
        at.resize(size_t(back + 1));
        for (int cell = 0; cell < g.n * g.n; ++cell) ASSERT_EQ(prop.Domain(cell), at.back()[size_t(cell)]) << cell;
        continue;
      }
      const char ch = char('A' + letter(rng));
      std::vector<uint32_t> next = at.back();
      next[size_t(level)] &= 1u << (ch - 'A');
      const bool fits = next[size_t(level)] != 0 && Consistent(g, next);
      ASSERT_EQ(prop.Push(ch), fits) << letters << ch;
      // A fill that holds the letters placed is never refused.
      const std::string tried = letters + ch;
      for (const std::string& f : fills)
        if (f.compare(0, tried.size(), tried) == 0) ASSERT_TRUE(fits) << f;
      if (!fits) {
        ++refused;
        ASSERT_EQ(prop.Placed(), level);
        for (int cell = 0; cell < g.n * g.n; ++cell) ASSERT_EQ(prop.Domain(cell), at.back()[size_t(cell)]) << cell;
        continue;
      }
      ++placed;
      letters = tried;
      at.push_back(next);
      for (int cell = 0; cell < g.n * g.n; ++cell) ASSERT_EQ(prop.Domain(cell), next[size_t(cell)]) << cell;
    }
  }
  // The cases reach both answers.
  EXPECT_GT(placed, 100);
  EXPECT_GT(refused, 100);
  EXPECT_GT(withFills, 5);
}

// Slots whose archive holds every pair of letters narrow nothing: the
// propagation sets them aside, yet a cell left with no letter at the start
// still means no fill.
TEST(LetterSetPropagation, EveryPairSlotsNarrowNothingAndAnEmptyCellStillEndsIt) {
  std::vector<std::string> pairs;
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) pairs.push_back(std::string{a, b});
  const auto archive = ArchiveOf(pairs, 2);
  const auto bits = ArchiveLetterBits::Make(*archive, 2);
  EXPECT_TRUE(bits->everyWord);
  pairs.pop_back();
  EXPECT_FALSE(ArchiveLetterBits::Make(*ArchiveOf(pairs, 2), 2)->everyWord);
  // 2 x 2: rows then columns; cell 1 allows only Q.
  const std::vector<std::vector<int>> rows{{0, 1}, {2, 3}};
  std::vector<LetterSetPropagation::Slot> slots{{bits, {0, 1}}, {bits, {2, 3}}, {bits, {0, 2}}, {bits, {1, 3}}};
  std::vector<uint32_t> domains(4, (1u << 26) - 1);
  domains[1] = 1u << ('Q' - 'A');
  LetterSetPropagation prop;
  ASSERT_TRUE(prop.Reset(domains, slots, rows));
  EXPECT_EQ(prop.Domain(0), (1u << 26) - 1);
  EXPECT_TRUE(prop.Push('Z'));
  EXPECT_FALSE(prop.Push('A'));
  EXPECT_TRUE(prop.Push('Q'));
  domains[3] = 0;
  EXPECT_FALSE(prop.Reset(domains, slots, rows));
}

// A listed slot's letters still held at a cell, one by one and four at once
// where the processor can: the same letters, those of the cell that some
// word left has there.
TEST(LetterSetPropagation, LettersHeldOneByOneAndFourAtOnceAgree) {
  std::mt19937_64 random(11);
  uint64_t at[28];
  for (int round = 0; round < 5000; ++round) {
    // Sparse rows, so that some letters are held and some are not.
    for (uint64_t& row : at) row = random() & random() & random();
    const uint64_t live = random() & random();
    const uint32_t d = uint32_t(random()) & ((1u << 26) - 1);
    uint32_t held = 0;
    for (int l = 0; l < 26; ++l)
      if ((d >> l & 1) && (live & at[l])) held |= 1u << l;
    ASSERT_EQ(letter_sets::LettersHeld(at, live, d), held) << round;
    if (letter_sets::CanFourAtOnce()) ASSERT_EQ(letter_sets::LettersHeldFourAtOnce(at, live, d), held) << round;
  }
}

}  // namespace
}  // namespace pxtest
