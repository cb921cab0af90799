// The back steps' own state: what a segment's marks and a position's
// conflicts become as the search tries, clears and goes back, and that the
// next grid starts from none of them.
#include <gtest/gtest.h>

#include "filling/back_step_state.h"

namespace pxtest {
namespace {

using px::BackStepState;

TEST(BackStepState, MarksFollowTheSearchAndTheNextGridStartsClean) {
  BackStepState s;
  s.Reset(5, 8);
  for (int p = 0; p <= 6; ++p) EXPECT_FALSE(s.WordByWord(p)) << p;
  // The border positions never go word by word, whatever they hold.
  s.MeetsEarlierOutOfOrder(6);
  EXPECT_FALSE(s.WordByWord(6));
  s.MeetsEarlierOutOfOrder(4);
  EXPECT_TRUE(s.WordByWord(4));

  // A segment tried again while it holds letters is one the search came
  // back to; clearing it, or trying it with no letter left, is a first fit.
  s.MarkTried(2, 3, true);
  EXPECT_FALSE(s.Resumed(2, 3));
  s.MarkTried(2, 3, true);
  EXPECT_TRUE(s.Resumed(2, 3));
  s.Cleared(2, 3);
  EXPECT_FALSE(s.Resumed(2, 3));
  s.MarkTried(2, 3, false);
  EXPECT_FALSE(s.Resumed(2, 3));
  s.MarkTried(2, 3, true);
  EXPECT_TRUE(s.Resumed(2, 3));
  s.MarkResumed(3, 1);
  EXPECT_TRUE(s.Resumed(3, 1));
  EXPECT_FALSE(s.Resumed(3, 2));

  // A failure that may lie anywhere above: the position depends on every
  // one from the first; going back hands the rest to the position gone
  // back to and clears those after it; entering a position forgets.
  s.DependOnEveryWord(3, 2);
  EXPECT_EQ(s.Conflict(3), 0b1100u);
  EXPECT_TRUE(s.WordByWord(3));
  s.GoBackTo(3, 2, 0b0110);
  EXPECT_EQ(s.Conflict(2), 0b0010u);
  EXPECT_EQ(s.Conflict(3), 0u);
  EXPECT_TRUE(s.WordByWord(2));
  EXPECT_FALSE(s.WordByWord(3));
  s.EnterRow(2);
  EXPECT_FALSE(s.WordByWord(2));
  // Back to the first position: it keeps its windows, but after a
  // completed grid it goes word by word too.
  for (bool grid : {false, true}) {
    s.EnterRow(1);
    s.DependOnEveryWord(2, 1);
    if (grid) s.AfterGrid(2);
    s.GoBackTo(2, 1, 0b0010);
    EXPECT_EQ(s.WordByWord(1), grid);
  }

  // A row's failed words: the furthest end is kept until taken or the row
  // is entered again.
  s.RowFailed(3, 6);
  s.RowFailed(3, 4);
  EXPECT_EQ(s.TakeRowFailEnd(3), 6);
  EXPECT_EQ(s.TakeRowFailEnd(3), 0);
  s.RowFailed(3, 5);
  s.EnterRow(3);
  EXPECT_EQ(s.TakeRowFailEnd(3), 0);

  s.AddEarlierRow(3, 2, 1);
  s.AddEarlierRow(3, 2, 2);
  EXPECT_EQ(s.EarlierRows(3, 2), 0b0110u);
  EXPECT_EQ(s.EarlierRows(3, 3), 0u);

  // The next grid, of another size, inherits nothing.
  s.RowFailed(2, 7);
  s.DependOnEveryWord(5, 1);
  s.Reset(4, 12);
  for (int p = 0; p <= 5; ++p) {
    EXPECT_FALSE(s.WordByWord(p)) << p;
    EXPECT_EQ(s.TakeRowFailEnd(p), 0) << p;
    for (int c = 0; c < 12; ++c) {
      EXPECT_FALSE(s.Resumed(p, c)) << p << "," << c;
      EXPECT_EQ(s.EarlierRows(p, c), 0u) << p << "," << c;
    }
  }
}

}  // namespace
}  // namespace pxtest
