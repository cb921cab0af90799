// Turning and mirroring grids with their bars, the "Imposta schema" choices
// and the dialog that holds them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <random>

#include "grid/grid_rotation.h"
#include "grid/ui/grid_settings_dialog.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "platform/messages.h"
#include "slot_fixture.h"

namespace pxtest {
namespace {

using px::GS;

class GridRotationTest : public FoundationTest {};

// The grid, its frame and edges, the bars and the orders.
struct Snapshot {
  std::vector<std::string> grid, bars;
  px::TVetB20 vori, vor, columns;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
  const auto& g = GS();
  // Rows and columns run to RigMax + 1 and ColMax + 1, so the frame and the edge marks are part of
  // the snapshot.
  Snapshot s{{}, {}, g.VORI, g.VOR, g.ColumnOrder};
  for (int r = 0; r <= g.GridExtent.RigMax + 1; ++r) {
    s.grid.emplace_back(g.CurrentGrid[r].begin(), g.CurrentGrid[r].begin() + g.GridExtent.ColMax + 2);
    s.bars.emplace_back(g.Bars[r].begin(), g.Bars[r].begin() + g.GridExtent.ColMax + 2);
  }
  return s;
}

// A random grid with random bars inside (none on the outer edge) and random
// row and column orders.
void LayRandom(std::mt19937& rng, int R, int C) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<std::string> rows(R, std::string(C, '+')), bars(R, std::string(C, '0'));
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) {
      // Two tenths of the cells are black, one tenth '?', one tenth '+' and the rest letters.
      int k = pick(0, 9);
      rows[r][c] = k < 2 ? '#' : k < 3 ? '?' : k < 4 ? '+' : char('A' + pick(0, 25));
      // Left bars are drawn only from column 2 and top bars only from row 2, so none lie on the
      // outer edge. The digit is left + 2 × top, '3' meaning both.
      int left = c > 0 && pick(0, 2) == 0, top = r > 0 && pick(0, 2) == 0;
      bars[r][c] = char('0' + left + 2 * top);
    }
  std::vector<int> keys(R), cols(C);
  for (int r = 0; r < R; ++r) keys[r] = r + 1;
  for (int c = 0; c < C; ++c) cols[c] = c + 1;
  std::shuffle(keys.begin(), keys.end(), rng);
  std::shuffle(cols.begin(), cols.end(), rng);
  // The shuffled keys give the row order.
  Lay(rows, bars, keys);
  auto& g = GS();
  g.ColumnOrder.fill(0);
  // ColumnOrder is indexed from 1, like the row orders.
  for (int c = 0; c < C; ++c) g.ColumnOrder[c + 1] = px::Byte(cols[c]);
  // The bars frame is '3' along row R + 1 and column C + 1 over the whole matrix side.
  for (int k = 0; k < px::kMatrixSide; ++k) {
    g.Bars[R + 1][k] = '3';
    g.Bars[k][C + 1] = '3';
  }
}

// Codes 4, 6 and 7 exchange rows and columns.
bool IsQuarter(char code) { return code == '4' || code == '6' || code == '7'; }

void Rotate(char code) {
  auto& e = GS().GridExtent;
  // ApplyGridRotation is handed the extent already in its turned size, so a quarter turn swaps it
  // first.
  if (IsQuarter(code)) std::swap(e.RigMax, e.ColMax);
  px::ApplyGridRotation(code, 0);
}

// Where old cell (r, c) of an R x C grid goes (R, C before the turn).
std::pair<int, int> Image(char code, int R, int C, int r, int c) {
  // For code 6 on a 3-by-5 grid, (1,1) goes to (1,3) and (3,5) goes to (5,1).
  switch (code) {
    case '1': return {R + 1 - r, c};
    case '2': return {r, C + 1 - c};
    case '3': return {R + 1 - r, C + 1 - c};
    case '4': return {c, r};
    case '6': return {c, R + 1 - r};
    case '7': return {C + 1 - c, r};
  }
  return {r, c};
}

// Whether a bar lies between two side-by-side cells of a bars matrix.
bool Separated(const px::TMatr2020& bars, int r1, int c1, int r2, int c2) {
  // Side by side: a '1' or '3' in the right cell's bar digit marks its left bar.
  if (r1 == r2) {
    px::Byte b = bars[r1][std::max(c1, c2)];
    return b == '1' || b == '3';
  }
  // One above the other: a '2' or '3' in the lower cell's bar digit marks its top bar.
  px::Byte b = bars[std::max(r1, r2)][c1];
  return b == '2' || b == '3';
}

TEST_F(GridRotationTest, EveryCodeMovesCellsAndBarsAndComesBack) {
  // Codes 6 and 7 undo each other; every other code is its own inverse.
  const std::pair<char, char> inverse[] = {{'1', '1'}, {'2', '2'}, {'3', '3'},
                                           {'4', '4'}, {'6', '7'}, {'7', '6'}};
  // A fixed seed makes the twenty grids per code the same on every run.
  std::mt19937 rng(41);
  for (auto [code, back] : inverse)
    for (int n = 0; n < 20; ++n) {
      SCOPED_TRACE(std::string("code ") + code + " grid " + std::to_string(n));
      // Sizes run from 1 to 12 each way.
      const int R = 1 + int(rng() % 12), C = 1 + int(rng() % 12);
      LayRandom(rng, R, C);
      const Snapshot before = Take();
      const px::TMatr2020 oldGrid = GS().CurrentGrid, oldBars = GS().Bars;
      Rotate(code);
      const auto& g = GS();
      const int R2 = g.GridExtent.RigMax, C2 = g.GridExtent.ColMax;
      ASSERT_EQ(R2, IsQuarter(code) ? C : R);
      for (int r = 1; r <= R; ++r)
        for (int c = 1; c <= C; ++c) {
          // Every cell must land where Image puts it.
          auto [nr, nc] = Image(code, R, C, r, c);
          ASSERT_EQ(g.CurrentGrid[nr][nc], oldGrid[r][c]) << r << "," << c;
          // Every wall between neighbours moves with them.
          if (c < C) {
            auto [mr, mc] = Image(code, R, C, r, c + 1);
            ASSERT_EQ(Separated(g.Bars, nr, nc, mr, mc), Separated(oldBars, r, c, r, c + 1));
          }
          if (r < R) {
            auto [mr, mc] = Image(code, R, C, r + 1, c);
            ASSERT_EQ(Separated(g.Bars, nr, nc, mr, mc), Separated(oldBars, r, c, r + 1, c));
          }
        }
      // The frame: black row and column 0, edge marks, closed bottom and right.
      for (int k = 0; k <= px::kMaxSide; ++k) {
        // The frame: black row 0 and column 0, edge marks, and a closed bottom and right.
        ASSERT_EQ(g.CurrentGrid[0][k], px::kBlack);
        ASSERT_EQ(g.CurrentGrid[k][0], px::kBlack);
      }
      for (int r = 1; r <= R2; ++r) ASSERT_EQ(g.CurrentGrid[r][C2 + 1], px::kEdge);
      for (int c = 1; c <= C2; ++c) ASSERT_EQ(g.CurrentGrid[R2 + 1][c], px::kEdge);
      for (int k = 0; k <= px::kMaxSide; ++k) {
        ASSERT_EQ(g.Bars[R2 + 1][k], '3');
        ASSERT_EQ(g.Bars[k][C2 + 1], '3');
      }
      // After a quarter turn the rows take the old column order, and VOR must be its inverse.
      if (IsQuarter(code)) {
        for (int r = 1; r <= R2; ++r) ASSERT_EQ(g.VORI[r], before.columns[r]);
        for (int r = 1; r <= R2; ++r) ASSERT_EQ(g.VOR[g.VORI[r]], r);
      } else {
        // A flip leaves the row keys where they were.
        ASSERT_EQ(g.VORI, before.vori);
      }
      Rotate(back);
      // Turning back restores the grid, frame, bars and all three orders exactly.
      ASSERT_TRUE(Take() == before);
    }
}

TEST_F(GridRotationTest, QuarterTurnsOfAThreeByFiveGrid) {
  const std::vector<std::string> rows = {"ABCDE", "FGHIJ", "KLMNO"};
  Lay(rows);
  Rotate('6');  // R = 5, C = 3
  EXPECT_EQ(Row(1), "KFA");
  EXPECT_EQ(Row(5), "OJE");  // old (3,5) at (5,1), old (1,1) at (1,3)
  Lay(rows);
  Rotate('7');
  EXPECT_EQ(Row(5), "AFK");  // old (1,1) at (5,1)
  EXPECT_EQ(Row(1), "EJO");  // old (3,5) at (1,3)
  Lay(rows);
  // Code 1 flips the rows. Code 2 then flips the columns of the grid as it now stands.
  Rotate('1');
  EXPECT_EQ(Row(2), "FGHIJ");  // the middle row stays
  EXPECT_EQ(Row(1), "KLMNO");
  Rotate('2');
  EXPECT_EQ(Row(1), "ONMLK");
  EXPECT_EQ(Row(2).substr(2, 1), "H");  // the middle column stays
}

TEST_F(GridRotationTest, TransposeRecodesBars) {
  Lay({"AB", "CD"}, {"01", "23"});
  // The quarter turn takes its row order from ColumnOrder, so ColumnOrder is given the row order's
  // values.
  GS().ColumnOrder = GS().VORI;
  Rotate('4');
  EXPECT_EQ(Row(1), "AC");
  EXPECT_EQ(Row(2), "BD");
  // The bar between A and B was B's left bar; B is now below A, so it is
  // B's top bar, and the other way round for C.
  EXPECT_EQ(BarsRow(1), "01");
  EXPECT_EQ(BarsRow(2), "23");
}

TEST_F(GridRotationTest, LayingOutAfterARotation) {
  struct LayoutEditor : RecordingEditor {
    int layouts = 0;
    std::string turns;
    // Counts the layouts and collects the codes passed for turning the work copy.
    void TrDatiSchema(int, int, const px::TVetB20&, const px::TVetB20&) override { ++layouts; }
    void TurnWorkCopy(char code) override { turns += code; }
  } editor;
  px::RegisterEditor(&editor);
  Lay({"AB", "CD"});
  long beeps = px::BeepCount();
  // With 1 as the second argument, the grid is laid out in the editor and a beep sounds. With 0
  // neither happens, but the work copy is turned both times.
  px::ApplyGridRotation('2', 1);
  EXPECT_EQ(editor.layouts, 1);
  EXPECT_EQ(px::BeepCount(), beeps + 1);
  px::ApplyGridRotation('1', 0);
  EXPECT_EQ(editor.layouts, 1);
  EXPECT_EQ(editor.turns, "21");
  // Code 2 and then code 1 on AB/CD leave DC in row 1.
  EXPECT_EQ(Row(1), "DC");
  px::RegisterEditor(nullptr);
}

TEST_F(GridRotationTest, SettingsChoicesApplyMarksAndRotation) {
  auto& g = GS();
  Lay({"?B#", "CD+"});
  g.SecondGrid = g.CurrentGrid;
  // The second grid differs only in marks: '+' over the '?' at (1,1) and '?' over the '+' at
  // (2,3).
  g.SecondGrid[1][1] = '+';
  g.SecondGrid[2][3] = '?';
  bool changed = false;
  px::GridSettingsChoices marks{true, 0};
  // Marks only, with no rotation: the second grid's marks are copied into the grid in work.
  px::CtrlImpostazSchema(marks, 0, changed, 0, 1);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Row(1), "+B#");
  EXPECT_EQ(Row(2), "CD?");

  // Different black cells: reported, the run stops, nothing merged.
  g.SecondGrid[1][3] = '+';
  g.EngineState = 64;
  px::CtrlImpostazSchema(marks, 0, changed, 0, 1);
  EXPECT_FALSE(changed);
  // EngineState going back to 0 signals that the run stopped.
  EXPECT_EQ(g.EngineState, 0);
  EXPECT_NE(messages.last().text.find("PxSche0A.pxs"), std::string::npos);

  // A quarter turn exchanges the size first when asked to.
  px::CtrlImpostazSchema({false, '6'}, 0, changed, 0, 1);
  // Code 6 turns the 2-by-3 grid into 3 by 2. Row 1 then holds old (2,1), C, followed by old
  // (1,1), '+'.
  EXPECT_TRUE(changed);
  EXPECT_EQ(g.GridExtent.RigMax, 3);
  EXPECT_EQ(Row(1), "C+");
  // With nothing chosen, nothing changes.
  px::CtrlImpostazSchema({false, 0}, 0, changed, 0, 1);
  EXPECT_FALSE(changed);
}

TEST_F(GridRotationTest, DialogCancelRestoresItsChoices) {
  px::TDlgImpSche dlg;
  EXPECT_TRUE(dlg.RBNessuna->isChecked());
  // The dialog is reachable through DlgImpSche as soon as it is constructed.
  EXPECT_EQ(px::DlgImpSche(), &dlg);
  // Impostaschema runs the dialog modally. The zero-delay timer fires inside its loop to make the
  // choices and press Cancel.
  QTimer::singleShot(0, [&] {
    dlg.RB90Piano->setChecked(true);
    dlg.CBApri->setChecked(true);
    dlg.RB180AsseY->setChecked(true);
    dlg.CBSalva->setChecked(true);
    dlg.CancelBtn->click();
  });
  dlg.Impostaschema();
  // Cancel puts every choice back as it was before the dialog ran, and nothing reaches ImpSche.
  EXPECT_TRUE(dlg.RBNessuna->isChecked());
  EXPECT_FALSE(dlg.CBApri->isChecked());
  EXPECT_FALSE(dlg.CBSalva->isChecked());
  EXPECT_FALSE(px::ImpSche().CBApri);

  QTimer::singleShot(0, [&] {
    dlg.RB90Piano180AsseY->setChecked(true);
    dlg.CBApri->setChecked(true);
    dlg.OKBtn->click();
  });
  dlg.Impostaschema();
  EXPECT_TRUE(dlg.RB90Piano180AsseY->isChecked());
  EXPECT_TRUE(px::ImpSche().CBApri);
  // The 90-degree plus Y-axis choice is stored as rotation code 4.
  EXPECT_EQ(dlg.Choices().Rotation, '4');
}

TEST_F(GridRotationTest, OpenedGridTakesTheDialogsTurn) {
  Lay({"ABC", "DEF"});
  ASSERT_TRUE(px::SaveGridText(tmp.path, "Turn.pxs", false, GS().VORI));
  px::TDlgImpSche dlg;
  // The turn applies to grids opened once CBApri is checked.
  dlg.RB90Piano->setChecked(true);
  dlg.CBApri->setChecked(true);
  px::ResetGridState();
  auto& g = GS();
  // asOpened makes the load take the dialog's turn. The 2-by-3 grid becomes 3 by 2, with D at
  // (1,1) and A at (1,2), as code 6 places them.
  px::LoadGridText(tmp.path, "Turn.pxs", g.CurrentGrid, g.VORI, g.VOR, g.Bars, {.asOpened = true});
  EXPECT_EQ(g.GridExtent.RigMax, 3);
  EXPECT_EQ(g.GridExtent.ColMax, 2);
  EXPECT_EQ(Row(1), "DA");
  EXPECT_EQ(Row(3), "FC");
}

}  // namespace
}  // namespace pxtest
