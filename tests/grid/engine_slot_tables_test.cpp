// The filling engine's tables: processing-order lists, completion tables,
// the letter-before-block matrix, word crossings and the small helpers.
#include <gtest/gtest.h>

#include "grid/engine_slot_tables.h"
#include "grid/grid_state.h"
#include "slot_fixture.h"

namespace pxtest {
namespace {

using px::EngineTables;
using px::GS;

class EngineSlotTablesTest : public FoundationTest {};

std::vector<int> List(int pos, int col, bool descending = false) {
  const auto& t = descending ? EngineTables().DownCellLists2 : EngineTables().DownCellLists;
  std::vector<int> out;
  for (int k = 1; k <= px::kMaxSide && t[pos][col][k] != 0; ++k) out.push_back(t[pos][col][k]);
  return out;
}

TEST_F(EngineSlotTablesTest, NaturalOrderLists) {
  Lay({"AB", "C#", "DE", "FG"});
  LayOutTables();
  auto& g = GS();
  // Column 1: one word over rows 1..4.
  EXPECT_EQ(List(1, 1), (std::vector<int>{1}));
  EXPECT_EQ(List(3, 1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(List(3, 1, true), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(EngineTables().FirstCellOfDownWord[1][1], 1);
  EXPECT_EQ(EngineTables().FirstCellOfDownWord[2][1], 0);
  EXPECT_EQ(EngineTables().DownWordCompleted[4][1], 1);
  EXPECT_EQ(EngineTables().DownWordCompleted[3][1], 0);
  EXPECT_EQ(EngineTables().DownWordCompletionPosition[2][1], 4);
  EXPECT_EQ(EngineTables().DownWordCompletionPlace[2][1], 4);
  // Column 2: the one-letter word of row 1, then rows 3..4.
  EXPECT_EQ(List(3, 2), (std::vector<int>{3}));
  EXPECT_EQ(List(4, 2), (std::vector<int>{3, 4}));
  EXPECT_EQ(EngineTables().FirstCellOfDownWord[3][2], 1);
  EXPECT_EQ(EngineTables().DownWordCompleted[1][2], 1);
  EXPECT_EQ(EngineTables().DownWordCompletionPlace[3][2], 2);
  // Ordinals of the down words of a column, by grid row.
  EXPECT_EQ(EngineTables().DownSlotTableByRow[1][2].MinPos, 1);
  EXPECT_EQ(EngineTables().DownSlotTableByRow[2][2].Len, 0);
  EXPECT_EQ(EngineTables().DownSlotTableByRow[4][2].MinPos, 2);
  EXPECT_EQ(EngineTables().DownSlotTableByRow[4][2].Done, 2);
  // The cell processed before (4,1) is (3,1).
  EXPECT_EQ(EngineTables().PreviousCellRow[4][1], 3);
  EXPECT_EQ(EngineTables().PreviousCellRow[1][1], 0);
}

TEST_F(EngineSlotTablesTest, ReversedTwoRowOrder) {
  // Row 2 is processed first: its cells start the words, row 1 completes them.
  Lay({"A?C", "DEF"}, {}, {2, 1});
  LayOutTables();
  auto& g = GS();
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(EngineTables().FirstCellOfDownWord[1][c], 1) << c;  // position 1 = grid row 2
    EXPECT_EQ(EngineTables().DownWordCompleted[2][c], 1) << c;
    EXPECT_EQ(EngineTables().DownWordCompletionPosition[1][c], 2) << c;
    EXPECT_EQ(EngineTables().DownWordCompletionPlace[1][c], 1) << c;  // row 1 is the top
    EXPECT_EQ(EngineTables().PreviousCellRow[2][c], 2) << c;
  }
  // The cell of row 1 has row 2 before it; (2,2) holds no "?", so no flag.
  EXPECT_EQ(EngineTables().PreviousCellHoldsQuestion[2][2], 0);
  g.CurrentGrid[2][2] = '?';
  px::BuildPreviousCellFlags(g.VORI, g.VOR);
  EXPECT_EQ(EngineTables().PreviousCellHoldsQuestion[2][2], 1);
}

TEST_F(EngineSlotTablesTest, LetterBeforeBlock) {
  Lay({"BCDA#FZ", "@#++?#E"});
  px::BuildLetterBeforeBlockMatrix();
  auto& m = EngineTables().LetterBeforeBlockMatrix;
  auto row = [&](int r) {
    std::string s;
    for (int c = 1; c <= 7; ++c) s += m[r][c] == px::kBlack ? '#' : char(m[r][c]);
    return s;
  };
  EXPECT_EQ(row(1), "BCDB#FZ");  // Z at the edge stays: the frame holds the edge mark
  EXPECT_EQ(row(2), "A#++?#E");  // the code before "A" steps to "A"; "?" does not
  EXPECT_EQ(m[1][8], 0);         // the frame column is left alone
}

TEST_F(EngineSlotTablesTest, CrossingsAndLists) {
  Lay({"ABCDE", "??#??", "?????", "FGHIJ"});
  auto& g = GS();
  LayOutTables();
  ASSERT_TRUE(px::NumberAcrossSlots(0, g.VORI, 0));
  ASSERT_EQ(g.AcrossSlotCount, 5);
  px::CountWordCrossings();
  // Rows 1 and 3 share five columns; the black cell of row 2 blocks one.
  EXPECT_EQ(EngineTables().WordCrossingCounts[1][4], 4);
  EXPECT_EQ(EngineTables().WordCrossingCounts[1][5], 4);
  EXPECT_EQ(EngineTables().WordCrossingCounts[1][2], 2);
  EXPECT_EQ(EngineTables().WordCrossingCounts[2][3], 0);  // side by side: no shared column
  // Only the all-"?" word longer than two letters is linked to word 1.
  ASSERT_TRUE(px::BuildCrossingLists(g.VORI));
  EXPECT_EQ(EngineTables().CrossingListCounts[1], 1);
  EXPECT_EQ(EngineTables().CrossingLists[1][1], 4);
  EXPECT_EQ(EngineTables().CrossingListCounts[4], 0);
}

TEST_F(EngineSlotTablesTest, TooManyLinkedWordsRefuseTheGrid) {
  std::vector<std::string> rows{std::string(5, 'A')};
  for (int k = 0; k < 21; ++k) rows.push_back(std::string(5, '?'));
  Lay(rows);
  auto& g = GS();
  LayOutTables();
  ASSERT_TRUE(px::NumberAcrossSlots(0, g.VORI, 0));
  px::CountWordCrossings();
  g.EngineState = 64;
  EXPECT_FALSE(px::BuildCrossingLists(g.VORI));
  EXPECT_EQ(g.EngineState, 0);
  EXPECT_EQ(EngineTables().CrossingListCounts[1], px::EngineSlotTables::kMaxCrossingList);
  EXPECT_NE(messages.last().text.find("più di 20"), std::string::npos);
}

TEST_F(EngineSlotTablesTest, PutWordAndCompleteFlags) {
  Lay({"+++", "+#+", "+++"}, {}, {3, 1, 2});
  auto& g = GS();
  LayOutTables();
  px::PutWordInGrid('O', 3, 2, g.CurrentGrid, "XYZ");
  EXPECT_EQ(Row(3), "XYZ");
  // Column 3 through position 1 (grid row 2): the word is written from its top.
  px::PutWordInGrid('V', 1, 3, g.CurrentGrid, "PQR");
  EXPECT_EQ(Row(1), "++P");
  EXPECT_EQ(Row(2), "+#Q");
  px::PutWordInGrid('X', 1, 1, g.CurrentGrid, "AAA");
  EXPECT_EQ(Row(1), "++P");

  pxtest::RecordingEditor ed;
  px::RegisterEditor(&ed);
  px::SetWordCompleteFlagAcross(3, 1);
  EXPECT_TRUE(ed.FlgParComp);
  px::SetWordCompleteFlagAcross(1, 1);
  EXPECT_FALSE(ed.FlgParComp);
  px::SetWordCompleteFlagDown(1, 3);
  EXPECT_TRUE(ed.FlgParComp);
  px::RegisterEditor(nullptr);
}

TEST_F(EngineSlotTablesTest, DownWordsFedToTheTriesOncePerSlot) {
  Lay({"A+#", "++?", "+++"});
  auto& g = GS();
  LayOutTables();
  g.EngineState = 64;
  std::vector<std::string> calls;
  px::LoadDownWordsIntoTries([&](int pos, int col, int len, int first, int last) {
    calls.push_back(std::to_string(pos) + "," + std::to_string(col) + ":" + std::to_string(len) +
                    " " + std::to_string(first) + "-" + std::to_string(last));
  });
  // Each down word longer than one letter once, at the cell that ends its
  // filled part; column 3 (rows 2..3, "?" on top) counts one place.
  EXPECT_EQ(calls, (std::vector<std::string>{"3,1:3 1-3", "3,2:3 1-3", "2,3:2 1-1"}));
  g.EngineState = 0;
  calls.clear();
  px::LoadDownWordsIntoTries([&](int, int, int, int, int) { calls.push_back("x"); });
  EXPECT_TRUE(calls.empty());
}

TEST_F(EngineSlotTablesTest, LetterMatrixLines) {
  Lay({"AB#"});
  LayOutTables();
  std::vector<std::string> lines;
  px::LetterMatrixSource src;
  src.RowLetterFlag = [](int col) { return col; };
  src.CellLetters = [](int, int col) { return std::string(col == 1 ? "AB" : "C"); };
  src.DrawText = [&](int x, int y, const std::string& t) {
    lines.push_back(std::to_string(x) + " " + std::to_string(y) + " " + t);
  };
  px::PaintLetterMatrix(1, 2, src);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "1 0  1   1  1 AB" + std::string(25, ' '));
  EXPECT_EQ(lines[1], "1 15  2   1  2 C" + std::string(26, ' '));
}

}  // namespace
}  // namespace pxtest
