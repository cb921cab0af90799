// The search for n definitions: a fill of several slots, its backtracking
// order, the seeded random pick and a grid without solution.
#include <gtest/gtest.h>

#include <set>

#include "archive_query/n_definition_fill.h"
#include "archive_query/slot_pattern_search.h"
#include "grid/word_slots.h"
#include "search_fixture.h"

namespace pxtest {
namespace {

// Adds helpers that build a job on the fixture's archives, number the grid's definitions and read
// back the letters a fill left in a slot.
struct NDefinitionTest : SearchFixture {
  px::NDefinitionJob Job(const std::vector<std::string>& labels) {
    px::NDefinitionJob job;
    job.Labels = labels;
    // Across and down words both come from the one base folder, while per-grid archives come from
    // ds.
    job.Folders.Across = job.Folders.Down = folder;
    job.Folders.PerGrid = ds;
    return job;
  }
  // The numbering follows VORI, the row order that SetGrid resets to the natural one.
  static void Number() { px::NumberGridDefinitions(px::GS().VORI); }
  static std::string Label(char dir, int row, int col) {
    return px::SlotLabel(px::SlotThrough(dir, row, col));
  }
  static std::string WordAt(const px::BestWordSlot& s) {
    std::string w;
    // The cells are read from CurrentGrid at call time, so this shows the grid as the fill left
    // it.
    for (int i = 1; i <= s.Length; ++i) {
      int r, c;
      s.Cell(i, r, c);
      w.push_back(char(px::GS().CurrentGrid[r][c]));
    }
    return w;
  }
};

TEST_F(NDefinitionTest, FillsEveryChosenSlotWithDistinctWordsThatFit) {
  const auto words = RandomWords(3000, 3, 5, 11);
  BuildArchives(words);
  const std::set<std::string> list(words.begin(), words.end());
  // The same grid is filled once in archive order and once with the seeded random pick, and both
  // must succeed.
  for (bool random : {false, true}) {
    SCOPED_TRACE(random);
    SetGrid({"A????", "?#?#?", "??E??", "?#?#?", "????O"});
    Number();
    // Row 5 is left out of the labels, so the fill must keep it completable without placing a word
    // there.
    auto job = Job({Label('O', 1, 1), Label('V', 1, 1), Label('O', 3, 1), Label('V', 1, 3),
                    Label('V', 1, 5)});
    job.RandomPick = random;
    job.Seed = 5;
    const auto result = px::FillGridForNDefinitions(job);
    ASSERT_TRUE(result.Filled);
    EXPECT_FALSE(result.NoSolution);
    std::set<std::string> placed;
    for (const auto& slot : result.Slots) {
      const std::string w = WordAt(slot);
      EXPECT_TRUE(list.count(w)) << w;
      placed.insert(w);
    }
    // The set drops repeated words, so equal sizes mean no word was placed in two slots.
    EXPECT_EQ(placed.size(), result.Slots.size());
    // The row left open can still be completed.
    const std::string row5 = WordAt(px::SlotThrough('O', 5, 1));
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const std::string& w) {
      return w.size() == 5 && px::RecordFitsPattern(w.data(), row5.data(), 5);
    })) << row5;
  }
}

TEST_F(NDefinitionTest, BacktracksThroughTheLaterSlotsBeforeTheEarlierOnes) {
  BuildArchives({"AAA", "ABA", "ACA", "BAA", "BBB"});
  // The third slot starts with ZQ, which no archive word fits, so every pair of words in the first
  // two slots fails.
  const std::vector<std::string> rows = {"A??#B??", "#######", "ZQ?####"};
  SetGrid(rows);
  Number();
  const auto before = px::GS().CurrentGrid;
  auto job = Job({Label('O', 1, 1), Label('O', 1, 5), Label('O', 3, 1)});
  std::vector<std::string> taken;
  job.Taken = [&](int, const std::string& w, int, int) { taken.push_back(w); };
  const auto result = px::FillGridForNDefinitions(job);
  EXPECT_TRUE(result.NoSolution);
  EXPECT_FALSE(result.Filled);
  // An empty word marks a slot whose words ran out. For example, AAA in the first slot is followed
  // by BAA and BBB in the second, then "" as the second runs out. The first slot moves to ABA and
  // then ACA, and the final "" is the first slot running out.
  EXPECT_EQ(taken, (std::vector<std::string>{"AAA", "BAA", "BBB", "", "ABA", "BAA", "BBB", "",
                                             "ACA", "BAA", "BBB", "", ""}));
  EXPECT_EQ(result.Taken, int(taken.size()));
  // The third slot never takes a word, so at most two slots are filled at once.
  EXPECT_EQ(result.MaxDepth, 2);
  EXPECT_EQ(px::GS().CurrentGrid, before);  // every word placed was taken back
}

TEST_F(NDefinitionTest, TheRandomPickFollowsItsSeed) {
  BuildArchives(RandomWords(800, 3, 5, 3));
  // The grid is rebuilt on each run because a fill leaves its words in the cells.
  auto run = [&](uint32_t seed) {
    SetGrid({"A????", "?#?#?", "??E??"});
    Number();
    auto job = Job({Label('O', 1, 1), Label('O', 3, 1)});
    job.RandomPick = true;
    job.Seed = seed;
    std::vector<std::string> taken;
    job.Taken = [&](int, const std::string& w, int, int) { taken.push_back(w); };
    px::FillGridForNDefinitions(job);
    return taken;
  };
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
}

TEST_F(NDefinitionTest, StopsOnALabelThatNamesNoSlotOrAStop) {
  BuildArchives(RandomWords(300, 3, 5, 3));
  SetGrid({"A????", "?#?#?", "??E??"});
  Number();
  auto job = Job({Label('O', 1, 1), "V99"});
  auto result = px::FillGridForNDefinitions(job);
  EXPECT_EQ(result.Error.kind, px::BestWordError::NoSlot);
  // The error names the label that matched no slot.
  EXPECT_EQ(result.Error.Word, "V99");

  px::Byte state = 64;
  job = Job({Label('O', 1, 1), Label('O', 3, 1)});
  job.State = &state;
  // The callback clears the state after the first word, so the fill stops with that one word taken
  // and reports neither a fill nor a grid without solution.
  job.Taken = [&](int, const std::string&, int, int) { state = 0; };
  result = px::FillGridForNDefinitions(job);
  EXPECT_EQ(result.Taken, 1);
  EXPECT_FALSE(result.Filled);
  EXPECT_FALSE(result.NoSolution);
}

}  // namespace
}  // namespace pxtest
