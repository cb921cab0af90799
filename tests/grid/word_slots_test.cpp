// Word slots and the three numberings on a small table of grids, the "?"
// patterns, and grids too big for the numbering tables.
#include <gtest/gtest.h>

#include "grid/grid_state.h"
#include "grid/user_messages.h"
#include "grid/word_slots.h"
#include "platform/silent_abort.h"
#include "slot_fixture.h"

namespace pxtest {
namespace {

using px::GS;

class WordSlotsTest : public FoundationTest {};

// Lengths of the across / down word through each cell, one digit per cell
// ("0" for black), rows in grid order.
std::vector<std::string> AcrossLengths() {
  auto& g = GS();
  std::vector<std::string> out;
  for (int r = 1; r <= g.GridExtent.RigMax; ++r) {
    std::string s;
    for (int c = 1; c <= g.GridExtent.ColMax; ++c)
      s += char('0' + g.AcrossSlotTable[g.VORI[r]][c].Len);
    out.push_back(s);
  }
  return out;
}

std::vector<std::string> DownLengths() {
  auto& g = GS();
  std::vector<std::string> out;
  for (int r = 1; r <= g.GridExtent.RigMax; ++r) {
    std::string s;
    for (int c = 1; c <= g.GridExtent.ColMax; ++c)
      s += char('0' + g.DownSlotTable[g.VORI[r]][c].Len);
    out.push_back(s);
  }
  return out;
}

std::vector<std::vector<int>> Numbers() {
  auto& g = GS();
  std::vector<std::vector<int>> out;
  for (int r = 1; r <= g.GridExtent.RigMax; ++r) {
    std::vector<int> row;
    for (int c = 1; c <= g.GridExtent.ColMax; ++c) row.push_back(g.DefinitionNumbers[r][c]);
    out.push_back(row);
  }
  return out;
}

struct SlotCase {
  const char* name;
  std::vector<std::string> rows, bars;
  std::vector<int> keys;
  std::vector<std::string> across, down;
  std::vector<std::vector<int>> numbers;
  int words, blacks;
};

TEST_F(WordSlotsTest, SlotTablesAndCombinedNumbering) {
  const SlotCase cases[] = {
      {"open 3x3", {"ABC", "DEF", "GHI"}, {}, {},
       {"333", "333", "333"}, {"333", "333", "333"},
       {{1, 2, 3}, {4, 0, 0}, {5, 0, 0}}, 6, 0},
      {"black cells and one-letter slots", {"AB#", "#CD", "EF#"}, {}, {},
       {"220", "022", "220"}, {"130", "031", "130"},
       {{1, 2, 0}, {0, 3, 0}, {4, 0, 0}}, 4, 3},
      // (2,3) has a left bar, (3,1) a top bar.
      {"bars", {"ABC", "DEF", "GHI"}, {"000", "001", "200"}, {},
       {"333", "221", "333"}, {"233", "233", "133"},
       {{1, 2, 3}, {4, 0, 0}, {5, 0, 0}}, 6, 0},
      // Row 3 is processed first, then row 1, then row 2.
      {"row order 2,3,1", {"ABC", "DEF", "GHI"}, {}, {2, 3, 1},
       {"333", "333", "333"}, {"333", "333", "333"},
       {{1, 2, 3}, {4, 0, 0}, {5, 0, 0}}, 6, 0},
      {"question ends", {"??AB", "CDEF", "GH#?"}, {}, {},
       {"4444", "4444", "2201"}, {"3323", "3323", "3303"},
       {{1, 2, 3, 4}, {5, 0, 0, 0}, {6, 0, 0, 0}}, 7, 1},
  };
  for (const SlotCase& k : cases) {
    SCOPED_TRACE(k.name);
    px::ResetGridState();
    Lay(k.rows, k.bars, k.keys);
    LayOutTables();
    EXPECT_EQ(AcrossLengths(), k.across);
    EXPECT_EQ(DownLengths(), k.down);
    EXPECT_EQ(Numbers(), k.numbers);
    EXPECT_EQ(GS().GridWordCount, k.words);
    EXPECT_EQ(GS().BlackCellCount, k.blacks);
  }
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(WordSlotsTest, EntryBytesUnderRowOrder) {
  // VORI 2,3,1: the tables of grid row 1 are found at position 2.
  Lay({"ABC", "DEF", "GHI"}, {}, {2, 3, 1});
  LayOutTables();
  auto& g = GS();
  const px::TLunOriz& a = g.AcrossSlotTable[2][2];
  EXPECT_EQ(a.Len, 3);
  EXPECT_EQ(a.First, 1);
  // Grid row 1 (position 2) of column 1: the word's cells at positions 2, 3
  // and 1; two of them are processed no later than row 1.
  const px::TLunVer& d = g.DownSlotTable[2][1];
  EXPECT_EQ(d.Len, 3);
  EXPECT_EQ(d.MinPos, 1);
  EXPECT_EQ(d.Done, 2);
  EXPECT_EQ(d.FilledLen, 3);
  EXPECT_EQ(d.TopPos, 2);
  const px::TLunVer& d2 = g.DownSlotTable2[3][1];  // grid row 2
  EXPECT_EQ(d2.Len, 3);
  EXPECT_EQ(d2.MinPos, 1);  // first grid row
  EXPECT_EQ(d2.Done, 2);    // place from the top
  EXPECT_EQ(g.UsedLengthFlags[3], 1);
  EXPECT_EQ(g.UsedLengthFlags[2], 0);
}

TEST_F(WordSlotsTest, ReferenceColumnPlaceAndBlackEntries) {
  Lay({"ABCD#E"});
  auto& g = GS();
  ASSERT_TRUE(px::BuildAcrossSlotTables(2, 1, g.VORI));
  EXPECT_EQ(g.AcrossSlotTable[1][1].Place, 2);  // column 2 lies in ABCD before its end
  EXPECT_EQ(g.AcrossSlotTable[1][6].Place, 1);  // the one-letter word: its length
  const px::TLunOriz& black = g.AcrossSlotTable[1][5];
  EXPECT_EQ(black.Len, 0);
  EXPECT_EQ(black.First, 5);
  EXPECT_EQ(g.UsedLengthFlags[1], 1);
  EXPECT_EQ(g.UsedLengthFlags[4], 1);
}

TEST_F(WordSlotsTest, EffectiveLengthLeavesOutQuestionEnds) {
  // Column 1: two "?" on top, then three letters.
  Lay({"?A", "?B", "CD", "EF", "GH"});
  LayOutTables();
  auto& g = GS();
  EXPECT_EQ(g.DownSlotTable[3][1].Len, 5);
  EXPECT_EQ(g.DownSlotTable[3][1].FilledLen, 3);
  EXPECT_EQ(g.DownSlotTable[3][2].FilledLen, 5);
}

TEST_F(WordSlotsTest, SeparateNumberings) {
  Lay({"AB#", "#CD", "EF#"});
  auto& g = GS();
  px::ComputeFilledBounds(1);
  px::BuildDownSlotTables(1, g.VORI, g.VORI, g.VOR);
  px::BuildAcrossSlotTables(g.GridExtent.ColParzMax, 1, g.VORI);
  ASSERT_TRUE(px::NumberDownSlots(1, g.VORI, g.VOR));
  EXPECT_EQ(g.DefinitionNumbers[1][2], 1);  // the one down word, column 2
  ASSERT_TRUE(px::NumberAcrossSlots(0, g.VORI, 0));
  EXPECT_EQ(g.DefinitionNumbers[1][0], 1);  // the slot before the word
  EXPECT_EQ(g.DefinitionNumbers[2][1], 2);
  EXPECT_EQ(g.DefinitionNumbers[3][0], 3);
  ASSERT_EQ(g.AcrossSlotCount, 3);
  EXPECT_EQ(g.AcrossSlotList[2].Rig, 2);
  EXPECT_EQ(g.AcrossSlotList[2].Col, 2);
  EXPECT_EQ(g.AcrossSlotList[2].Len, 2);
}

TEST_F(WordSlotsTest, QuestionPatterns) {
  std::string w = "??AB?";
  bool inner;
  px::StripQuestionEnds(w, inner);
  EXPECT_EQ(w, "AB");
  EXPECT_FALSE(inner);
  w = "?A?B";
  px::StripQuestionEnds(w, inner);
  EXPECT_EQ(w, "A?B");
  EXPECT_TRUE(inner);

  Lay({"A?B", "???", "CDE"});
  LayOutTables();
  bool allQ = false;
  px::CheckAcrossSlotPattern(2, 1, 3, 1, allQ);  // all "?": reported only with kind 2
  EXPECT_TRUE(allQ);
  EXPECT_THROW(px::CheckAcrossSlotPattern(2, 1, 3, 2, allQ), px::SilentAbort);
  EXPECT_NE(messages.last().text.find("tutti \"?\""), std::string::npos);
  EXPECT_THROW(px::CheckAcrossSlotPattern(1, 1, 3, 1, allQ), px::SilentAbort);
  EXPECT_FALSE(allQ);
  EXPECT_NE(messages.last().text.find("più gruppi"), std::string::npos);
  px::CheckDownSlotPattern(1, 2, 3, GS().VOR, 1, allQ);  // "??D" is no all-"?" word
  EXPECT_FALSE(allQ);
}

TEST_F(WordSlotsTest, DownPatternTakesLettersInProcessingOrder) {
  Lay({"?", "?", "?"}, {}, {3, 1, 2});
  LayOutTables();
  bool allQ = false;
  EXPECT_THROW(px::CheckDownSlotPattern(1, 1, 3, GS().VOR, 1, allQ), px::SilentAbort);
  EXPECT_TRUE(allQ);
  GS().CurrentGrid[2][1] = 'X';
  px::CheckDownSlotPattern(1, 1, 3, GS().VOR, 1, allQ);
  EXPECT_FALSE(allQ);
}

// 35 x 35 with "AB#" repeated: 420 across words and 432 numbered cells.
std::vector<std::string> CrowdedRows() {
  std::string row;
  while (row.size() < 35) row += "AB#";
  row.resize(35);
  return std::vector<std::string>(35, row);
}

TEST_F(WordSlotsTest, TooManyAcrossWordsIsRefusedWithoutOverrun) {
  Lay(CrowdedRows());
  auto& g = GS();
  px::ComputeFilledBounds(1);
  ASSERT_TRUE(px::BuildDownSlotTables(1, g.VORI, g.VORI, g.VOR));
  ASSERT_TRUE(px::BuildAcrossSlotTables(g.GridExtent.ColParzMax, 1, g.VORI));
  EXPECT_FALSE(px::NumberAcrossSlots(0, g.VORI, 0));
  EXPECT_EQ(messages.last().text, "Schema grande, Num.Definiz.Oriz(420) > 99");
  EXPECT_EQ(g.AcrossSlotCount, 99);
  EXPECT_EQ(g.AcrossSlotList[99].Rig, 9);  // 12 words a row: the 99th is the third of row 9
  EXPECT_EQ(g.AcrossSlotList[99].Col, 7);
  EXPECT_TRUE(px::NumberDownSlots(1, g.VORI, g.VOR));  // 24 down words fit

  EXPECT_FALSE(px::NumberGridDefinitions(g.VORI));
  EXPECT_EQ(messages.last().text, "Schema grande, Num.Caselle numerate(432) > 190");
  EXPECT_EQ(g.NumberedCellCount, 190);
  EXPECT_EQ(g.DefinitionNumbers[35][34], 0);  // beyond the table: not numbered
}

TEST_F(WordSlotsTest, TooManyDownWordsIsRefused) {
  // The crowded grid turned on its side.
  std::vector<std::string> rows(35, std::string(35, 'A'));
  for (int r = 0; r < 35; ++r)
    if (r % 3 == 2) rows[r] = std::string(35, '#');
  Lay(rows);
  auto& g = GS();
  px::ComputeFilledBounds(1);
  px::BuildDownSlotTables(1, g.VORI, g.VORI, g.VOR);
  EXPECT_FALSE(px::NumberDownSlots(1, g.VORI, g.VOR));
  EXPECT_EQ(messages.last().text, "Schema grande, Num.Definz.Vert(420) > 99");
}

TEST_F(WordSlotsTest, RowOrderAndCellsPerTenThousand) {
  Lay({"AB", "CD", "EF", "GH"}, {}, {4, 2, 1, 3});
  px::TVetB20 order{};
  px::ApplyRowOrder(order, GS().VORI);
  EXPECT_EQ(order[1], 3);
  EXPECT_EQ(order[2], 2);
  EXPECT_EQ(order[3], 4);
  EXPECT_EQ(order[4], 1);
  px::SetCellsPerTenThousand();
  EXPECT_EQ(GS().CellsPerTenThousand, 1250);
}

}  // namespace
}  // namespace pxtest
