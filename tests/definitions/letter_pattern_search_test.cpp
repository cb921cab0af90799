// The archive search by letter pattern against a brute-force filter of the
// words written into small base archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "definitions/letter_pattern_search.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "test_support.h"

namespace pxtest {
namespace {

// Writes the base archive of sort position 1 of each length.
void WriteArchives(const std::string& folder, const std::map<int, std::vector<std::string>>& words) {
  for (const auto& [L, list] : words) {
    std::vector<std::string> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::string bytes = std::string(size_t(L), '@');
    for (const std::string& w : sorted) bytes += w;
    bytes += "]" + std::string(size_t(L - 1), 'Z');
    WriteFile(folder + px::BaseArchiveName(L, 1), bytes);
  }
}

// Every four-letter word of the letters B..I: 8^4 = 4096 words, two whole
// blocks of 2048 records, the end record alone in a third.
std::vector<std::string> FourLetterWords() {
  std::vector<std::string> w;
  for (int k = 0; k < 4096; ++k) {
    std::string s;
    for (int d = 0, x = k; d < 4; ++d, x /= 8) s += char('B' + x % 8);
    w.push_back(s);
  }
  return w;
}

class PatternSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    px::ResetGridState();
    px::ForgetCachedArchives();
    words[3] = {"ARA", "ORO", "ACE", "BUE", "RAI"};
    words[4] = FourLetterWords();
    words[5] = {"CASAL", "CASTA", "PESCA", "ABETE", "AMORE", "ZAINO", "PORTA"};
    words[26] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ZBCDEFGHIJKLMNOPQRSTUVWXYA"};
    WriteArchives(dir.path, words);
  }

  // Lists per position, as the dialog's lists hold them.
  px::LetterPattern Pattern(const std::vector<std::string>& lists) {
    px::LetterPattern p;
    for (size_t k = 0; k < lists.size(); ++k) {
      std::vector<std::string> lines;
      for (char ch : lists[k]) lines.push_back(std::string(1, ch));
      p.rows[k + 1] = px::PatternRowFromLines(lines);
    }
    return p;
  }

  std::vector<std::string> BruteForce(const std::vector<std::string>& lists, int lo, int hi) {
    std::vector<std::string> out;
    for (int L = lo; L <= hi; ++L)
      for (const std::string& w : words[L]) {
        bool fits = true;
        for (size_t k = 0; k < lists.size() && k < w.size(); ++k)
          fits = fits && (lists[k].empty() || lists[k].find(w[k]) != std::string::npos);
        if (fits) out.push_back(w);
      }
    std::sort(out.begin(), out.end());
    return out;
  }

  px::PatternSearchResult Run(const px::LetterPattern& p, int lo, int hi,
                              std::vector<std::string>* found) {
    px::PatternSearchJob job;
    job.pattern = p;
    job.minLength = lo;
    job.maxLength = hi;
    job.folder = dir.path;
    job.found = [found](const std::string& w) { found->push_back(w); };
    return px::SearchArchiveByPattern(job);
  }

  TempDir dir;
  std::map<int, std::vector<std::string>> words;
};

TEST_F(PatternSearch, ListsTheWordsABruteForceFilterFinds) {
  const struct {
    std::vector<std::string> lists;
    int lo, hi;
  } cases[] = {
      {{}, 5, 5},                   // every word of the length
      {{"A"}, 5, 5},                // first letter only
      {{"", "", "S"}, 3, 5},        // three archives, in order
      {{"CP", "AE", "S"}, 5, 5},    // sets at several positions
      {{"", "", "", "", "Z"}, 5, 5},  // none
      {{"BC", "", "DE", "I"}, 4, 4},  // the block-sized archive
      {{"Z"}, 26, 26},              // a long word tested on its first positions
  };
  for (const auto& c : cases) {
    std::vector<std::string> found;
    auto res = Run(Pattern(c.lists), c.lo, c.hi, &found);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, BruteForce(c.lists, c.lo, c.hi)) << c.lo << "-" << c.hi;
    int64_t read = 0;
    for (int L = c.lo; L <= c.hi; ++L) read += int64_t(words[L].size());
    EXPECT_EQ(res.read, read);
    EXPECT_EQ(res.found, int64_t(found.size()));
    EXPECT_TRUE(res.error.empty());
  }
}

TEST_F(PatternSearch, MissingArchiveIsReportedAndKeepsTheWordsFoundBefore) {
  std::vector<std::string> found;
  auto res = Run(Pattern({}), 5, 7, &found);
  EXPECT_EQ(res.found, 7);
  EXPECT_EQ(res.error, "Cannot open file " + dir.path + px::BaseArchiveName(6, 1));
}

TEST_F(PatternSearch, StopEndsAtTheNextWord) {
  px::PatternSearchJob job;
  job.minLength = job.maxLength = 4;
  job.folder = dir.path;
  int calls = 0;
  job.stop = [&calls] { return ++calls == 150; };
  std::vector<std::pair<int64_t, int64_t>> progress;
  job.progress = [&progress](int64_t r, int64_t f) { progress.push_back({r, f}); };
  auto res = px::SearchArchiveByPattern(job);
  EXPECT_TRUE(res.interrupted);
  EXPECT_EQ(res.read, 150);
  EXPECT_EQ(res.found, 150);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), (std::pair<int64_t, int64_t>{10, 10}));
}

TEST_F(PatternSearch, PatternRowsTakeTheLettersInTheInternalCode) {
  EXPECT_EQ(px::PatternRowFromLines({}), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(px::PatternRowFromLines({"a", "B"}), "AB");
  EXPECT_EQ(px::PatternRowFromLines(std::vector<std::string>(30, "C")), std::string(27, 'C'));
  // A row beginning with a blank allows any letter.
  px::LetterPattern p;
  p.rows[1] = " A";
  EXPECT_TRUE(px::WordFitsPattern("ZZZ", p));
  // With another letter order the displayed A is stored as another code.
  std::string order = "BACDEFGHIJKLMNOPQRSTUVWXYZ";
  ASSERT_TRUE(px::InstallLetterOrder(order));
  EXPECT_EQ(px::PatternRowFromLines({"A"}), std::string(1, px::EncodeLetter('A')));
  EXPECT_NE(px::EncodeLetter('A'), 'A');
}

TEST_F(PatternSearch, GridDownWordOfAnotherRowOrderIsReadBackInGridOrder) {
  auto& g = px::GS();
  g.GridExtent.RigMax = 3;
  g.GridExtent.ColMax = 3;
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) g.CurrentGrid[r][c] = '+';
  // Row 2 is processed first, then rows 1 and 3.
  g.VOR = {};
  g.VORI = {};
  g.VOR[1] = 2, g.VOR[2] = 1, g.VOR[3] = 3;
  g.VORI[2] = 1, g.VORI[1] = 2, g.VORI[3] = 3;
  px::FD().PerGridFolder = dir.path;
  px::GridWordArchive w = px::GridWordArchiveOf(false, 3, 1);
  EXPECT_EQ(w.length, 3);
  EXPECT_EQ(w.firstRow, 1);
  EXPECT_EQ(w.path, dir.path + px::GridDownArchiveName(1));
  EXPECT_EQ(w.places, (std::vector<int>{1, 0, 2}));
  // The record holds row 2's letter first.
  WriteFile(w.path, "@@@" "BAC" "]ZZ");
  std::vector<std::string> found;
  px::PatternSearchJob job;
  job.gridWord = &w;
  job.pattern = Pattern({"A", "B"});
  job.found = [&found](const std::string& s) { found.push_back(s); };
  auto res = px::SearchArchiveByPattern(job);
  EXPECT_EQ(found, std::vector<std::string>{"ABC"});
  EXPECT_EQ(res.read, 1);
  EXPECT_EQ(px::GridWordArchiveOf(true, 2, 2).path, dir.path + px::GridAcrossArchiveName(2, 1));
}

}  // namespace
}  // namespace pxtest
