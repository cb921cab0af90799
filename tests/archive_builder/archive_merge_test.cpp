// The merge of sorted word archives against a sort of the union of its
// inputs, and the slot patterns of the piazza grid that choose the inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "archive_builder/archive_merge.h"
#include "archive_builder/grid_job_context.h"
#include "archive_builder/piazza_slot_pattern.h"
#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "platform/files.h"
#include "test_support.h"

namespace pxtest {
namespace {

// Splits file bytes into L-byte records, dropping a short tail: "ABCDEFG" with L 3 gives ABC and
// DEF.
std::vector<std::string> Words(const std::string& bytes, int L) {
  std::vector<std::string> out;
  for (size_t k = 0; k + size_t(L) <= bytes.size(); k += size_t(L)) out.push_back(bytes.substr(k, size_t(L)));
  return out;
}

struct Merge : ::testing::Test {
  TempDir dir;
  // An archive of the words given, sorted on the key at p, each once.
  std::string Archive(const std::string& name, std::vector<std::string> words, int L, int p) {
    // Sorting first puts equal words next to each other, so unique removes every duplicate.
    px::SortWordsByKey(words, p);
    words.erase(std::unique(words.begin(), words.end()), words.end());
    px::WriteWordArchive(dir.path + name, L, words, std::string(size_t(L), ']'), true);
    return dir.path + name;
  }
};

TEST_F(Merge, EqualsTheSortedUnionOfItsInputs) {
  const struct {
    int inputs, p, maxOpen;
  } cases[] = {{1, 1, 0}, {5, 1, 0}, {5, 3, 0}, {7, 2, 3}, {30, 5, 4}, {31, 1, 0}};
  // A fixed seed makes a failing case repeat identically.
  std::mt19937 rng(11);
  const int L = 5;
  for (const auto& c : cases) {
    std::vector<std::string> inputs;
    std::vector<std::string> all;
    for (int k = 0; k < c.inputs; ++k) {
      std::vector<std::string> words;
      // Some inputs empty; letters from a small set so words repeat across inputs.
      const int count = k % 4 == 3 ? 0 : int(rng() % 60);
      for (int n = 0; n < count; ++n) {
        std::string w(size_t(L), 'A');
        // Four letters over five places give only 1024 words, so the same word often appears in
        // several inputs.
        for (char& ch : w) ch = char('A' + rng() % 4);
        words.push_back(w);
      }
      all.insert(all.end(), words.begin(), words.end());
      inputs.push_back(Archive("in" + std::to_string(k) + ".Dat", words, L, c.p));
    }
    // The expected result drops duplicates across inputs too, as the merge must.
    px::SortWordsByKey(all, c.p);
    all.erase(std::unique(all.begin(), all.end()), all.end());

    px::MergeOptions o;
    o.Length = L;
    o.SortPosition = c.p;
    o.MaxOpenInputs = c.maxOpen;
    o.WorkFolder = dir.path;
    o.HighSentinel = std::string(size_t(L), ']');
    {
      px::ArchiveWriter out(dir.path + "out.Dat", L);
      const px::MergeCounts n = px::MergeSortedArchives(inputs, o, out);
      out.Commit();
      EXPECT_EQ(n.Written, int64_t(all.size()));
      // Every word read is either written or discarded.
      EXPECT_EQ(n.Read - n.Discarded, n.Written);
    }
    auto got = Words(ReadFile(dir.path + "out.Dat"), L);
    // The output always holds the '@' row first and the ']' row last, around the merged words.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front(), "@@@@@");
    EXPECT_EQ(got.back(), "]]]]]");
    got.erase(got.begin());
    got.pop_back();
    EXPECT_EQ(got, all) << c.inputs << " inputs at " << c.p;
    // The group merges leave no temporary archive behind.
    for (int k = 1; k <= 35; ++k) EXPECT_FALSE(px::FileExists(dir.path + px::MergeTempFileName(k)));
  }
}

TEST_F(Merge, NoInputsGiveTheSentinelsAndKeysCompareRotated) {
  px::MergeOptions o;
  o.Length = 5;
  o.SortPosition = 3;
  o.HighSentinel = "]]]]]";
  {
    px::ArchiveWriter out(dir.path + "none.Dat", 5);
    px::MergeSortedArchives({}, o, out);
    out.Commit();
  }
  // With no inputs only the two sentinel rows are written.
  EXPECT_EQ(ReadFile(dir.path + "none.Dat"), "@@@@@]]]]]");
  // At position 3 ABCDE and XBADE compare as CDEAB and ADEXB.
  const auto a = Archive("a.Dat", {"ABCDE"}, 5, 3), b = Archive("b.Dat", {"XBADE"}, 5, 3);
  {
    px::ArchiveWriter out(dir.path + "ab.Dat", 5);
    px::MergeSortedArchives({a, b}, o, out);
    out.Commit();
  }
  // ADEXB sorts before CDEAB, so XBADE is written first although it is larger as plain text.
  EXPECT_EQ(ReadFile(dir.path + "ab.Dat"), "@@@@@XBADEABCDE]]]]]");
}

TEST_F(Merge, KeepsOnlyWhatTheFilterKeepsAndStopsWithoutAFile) {
  const auto a = Archive("a.Dat", {"ABC", "ABD", "BBB"}, 3, 1), b = Archive("b.Dat", {"ABD", "CAB"}, 3, 1);
  px::MergeOptions o;
  o.Length = 3;
  o.Keep = [](std::string_view w) { return w[0] != 'B'; };
  {
    px::ArchiveWriter out(dir.path + "k.Dat", 3);
    const auto n = px::MergeSortedArchives({a, b}, o, out);
    out.Commit();
    // Read counts every record of every input, the ABD in both included; BBB is refused by Keep,
    // and the second ABD is written once, leaving 3.
    EXPECT_EQ(n.Read, 5);
    EXPECT_EQ(n.Written, 3);
  }
  EXPECT_EQ(ReadFile(dir.path + "k.Dat"), "@@@ABCABDCAB]]]");

  std::vector<std::string> many;
  // Base-26 digits keep all 5000 words distinct; the last letter runs only from A to H.
  for (int k = 0; k < 5000; ++k) many.push_back(std::string{char('A' + k % 26), char('A' + k / 26 % 26), char('A' + k / 676)});
  const auto big = Archive("big.Dat", many, 3, 1);
  o.Keep = nullptr;
  // A stop that always answers true throws GridJobStopped; Commit is never reached, so no output
  // file is left.
  o.Stop = [] { return true; };
  EXPECT_THROW(
      {
        px::ArchiveWriter out(dir.path + "stopped.Dat", 3);
        px::MergeSortedArchives({big, a}, o, out);
        out.Commit();
      },
      px::GridJobStopped);
  EXPECT_FALSE(px::FileExists(dir.path + "stopped.Dat"));
  // An input that does not exist throws EInOutError.
  EXPECT_THROW(
      {
        px::ArchiveWriter out(dir.path + "missing.Dat", 3);
        px::MergeSortedArchives({dir.path + "nothere.Dat"}, o, out);
      },
      px::EInOutError);
}

TEST(PiazzaSlotPattern, CombinationsFollowTheFreeCells) {
  using Combos = std::vector<std::pair<int, int>>;
  const struct {
    const char* cells;
    int lead, trail, core;
    Combos plain, fixed;
  } cases[] = {
      {"+++", 0, 0, 3, {{0, 0}}, {{0, 0}}},
      {"!!+A+", 2, 0, 3, {{2, 0}}, {{2, 0}}},
      {"??+++", 2, 0, 3, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
      // "!" next to the core, "?" farther out: at least one letter in front.
      {"?" "?!++", 3, 0, 2, {{1, 0}, {2, 0}, {3, 0}}, {{1, 0}, {2, 0}, {3, 0}}},
      {"?++?", 1, 1, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {"+B+!", 0, 1, 3, {{0, 1}}, {{0, 1}}},
  };
  for (const auto& c : cases) {
    const px::SlotPattern s = px::AnalyseSlotPattern(c.cells);
    EXPECT_EQ(s.Lead, c.lead) << c.cells;
    EXPECT_EQ(s.Trail, c.trail) << c.cells;
    EXPECT_EQ(s.Core, c.core) << c.cells;
    EXPECT_FALSE(s.SeveralGroups) << c.cells;
    EXPECT_EQ(s.BadCell, -1) << c.cells;
    EXPECT_EQ(px::SlotCombinations(s, false), c.plain) << c.cells;
    EXPECT_EQ(px::SlotCombinations(s, true), c.fixed) << c.cells;
  }
  // The '?' between the two '+' cells splits them into two groups; Reversed is the cells
  // backwards.
  const px::SlotPattern gap = px::AnalyseSlotPattern("?+?+");
  EXPECT_TRUE(gap.SeveralGroups);
  EXPECT_EQ(gap.Reversed, "+?+?");
  // 'x' is no cell kind, and it stands at index 1.
  EXPECT_EQ(px::AnalyseSlotPattern("?x++").BadCell, 1);
  // The core is "+A" between the '?' cells.
  EXPECT_EQ(px::CountSlotCoreCells("??+A?"), 2);
}

TEST(PiazzaSlotPattern, FixedLettersAdmitWhatTheInsertedLettersAdmit) {
  px::InsertedLetterMatrix inserted;
  // Spaces in every slot: no inserted letter is admitted anywhere yet.
  for (auto& row : inserted)
    for (auto& e : row) e.fill(' ');
  const std::vector<std::pair<int, int>> cells = {{2, 3}, {2, 4}, {2, 5}};
  EXPECT_TRUE(px::CheckFixedLetters("ABC", "A+C", cells, inserted));
  // D differs from the fixed C at cell (2,5), and that cell admits no inserted D.
  EXPECT_FALSE(px::CheckFixedLetters("ABD", "A+C", cells, inserted));
  // Marks D, slot 3, as inserted at row 2, column 5, the cell holding the fixed C.
  inserted[2][5][size_t('D' - 'A')] = 'D';
  EXPECT_TRUE(px::CheckFixedLetters("ABD", "A+C", cells, inserted));
  // Sentinels agree with anything.
  EXPECT_TRUE(px::CheckFixedLetters("@@@", "XYZ", cells, inserted));
}

}  // namespace
}  // namespace pxtest
