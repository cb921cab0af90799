// Mouse editing of the grid editor: double clicks, the typing direction
// chosen by clicks, the hint and the word read at the clicked cell.
#include "editor_test_host.h"

namespace pxtest {
namespace {

using px::GS;

class EditorMouse : public EditorTest {};

TEST_F(EditorMouse, DoubleClickTogglesABlackCell) {
  Open("Mouse.pxs", {"CASA", "++++"});
  DoubleClick(1, 2);
  EXPECT_EQ(Row(1), "C#SA");
  EXPECT_EQ(Selected(), std::make_pair(1, 2));
  EXPECT_TRUE(host.SaveEnabled());
  // The slots follow: "SA" is now a word of its own, numbered.
  EXPECT_EQ(GS().DefinitionNumbers[1][3], 2);
  DoubleClick(1, 2);
  EXPECT_EQ(Row(1), "C+SA");
}

TEST_F(EditorMouse, DoubleClickArrivingWhileTheSlotIsShownIsNotLost) {
  // A quick double click reaches the editor while the first click's release
  // is still walking the slot: the toggle follows the walk.
  Open("Mouse.pxs", {"CASA", "++++"});
  const QPoint at = CellCentre(1, 2);
  QCoreApplication::postEvent(Grid()->viewport(),
                              new QMouseEvent(QEvent::MouseButtonDblClick, at,
                                              Grid()->viewport()->mapToGlobal(at), Qt::LeftButton,
                                              Qt::LeftButton, Qt::NoModifier));
  Click(1, 2);
  EXPECT_EQ(Row(1), "C#SA");
}

TEST_F(EditorMouse, DoubleClickIsRefusedOnLockedAndReadOnlyGrids) {
  Open("Mouse.pxs", {"CASA"});
  editor->MIBloccaSchClick();
  DoubleClick(1, 2);
  EXPECT_EQ(Row(1), "CASA");
  editor->MIBloccaSchClick();
  editor->Disabilita();  // a run makes the grid read-only
  DoubleClick(1, 2);
  EXPECT_EQ(Row(1), "CASA");
  EXPECT_FALSE(host.SaveEnabled());
}

TEST_F(EditorMouse, ClicksChooseAndSwitchTheTypingDirection) {
  // Row 1: "+#++" has a one-cell across slot at column 1.
  Open("Mouse.pxs", {"+#++", "++++", "+#+#"});
  Click(2, 2);
  EXPECT_TRUE(editor->TypingAcross());
  Click(1, 1);  // across slot of one cell: typing goes down
  EXPECT_FALSE(editor->TypingAcross());
  Click(2, 2);  // another cell: across again
  EXPECT_TRUE(editor->TypingAcross());
  Click(2, 2);  // the same cell again: a down word of 1 cell does not switch
  EXPECT_TRUE(editor->TypingAcross());
  Click(2, 3);
  Click(2, 3);  // down word "+++" of column 3: switches to down
  EXPECT_FALSE(editor->TypingAcross());
  Click(2, 3);  // and back, across word of 4 cells
  EXPECT_TRUE(editor->TypingAcross());
}

TEST_F(EditorMouse, TheFirstClickAfterALoadDoesNotSwitch) {
  Open("Mouse.pxs", {"+++", "+++"});
  // The start cell (1, 1) is the last clicked cell; the load sets the
  // first-click flag.
  Click(1, 1);
  EXPECT_TRUE(editor->TypingAcross());
  Click(1, 1);
  EXPECT_FALSE(editor->TypingAcross());
}

TEST_F(EditorMouse, HintDescribesTheSelectedCellAndItsSlot) {
  Open("Mouse.pxs", {"+#++", "++++"});
  Click(2, 3);
  EXPECT_EQ(editor->Hint, "[2,3],[O4:4]");
  Click(1, 1);  // a one-cell across slot: typing down, down word 1 of 2 cells
  EXPECT_EQ(editor->Hint, "[1,1],[V1:2]");
  editor->MIScorOrizClick();
  Select(1, 1);
  EXPECT_EQ(editor->Hint, "[1,1],[O:1]");
}

TEST_F(EditorMouse, AClickShowsTheSlotAndLeavesTheCellSelected) {
  Open("Mouse.pxs", {"+++++", "+++++"});
  Click(2, 4);
  EXPECT_EQ(Selected(), std::make_pair(2, 4));
  EXPECT_EQ(editor->CasSelX, 2);
  EXPECT_EQ(editor->CasSelY, 4);
  // Typing is possible again once the slot has been shown.
  Key(Qt::Key_A);
  EXPECT_EQ(Row(2), "+++A+");
}

TEST_F(EditorMouse, WordReadAtTheClickedCell) {
  Open("Mouse.pxs", {"CA?O", "OR##", "LE##"});
  Click(2, 2);
  std::string word;
  editor->LeggiParDaSch(word);
  EXPECT_EQ(word, "OR");
  EXPECT_TRUE(editor->FlgParComp);
  Click(1, 4);
  editor->LeggiParDaSch(word);
  EXPECT_EQ(word, "CA?O");
  EXPECT_FALSE(editor->FlgParComp);
  Click(1, 1);
  Click(1, 1);  // the second click switches to the down word
  editor->LeggiParDaSch(word);
  EXPECT_EQ(word, "COL");
}

TEST_F(EditorMouse, Program2LooksUpTheClickedWordsDefinition) {
  Install("Parolix2", "PAROLIX2.Ini");
  Open("Mouse.pxs", {"CASA", "+###"});
  host.definitionsVisible = true;
  Click(1, 3);
  EXPECT_EQ(host.definitionLookups, 1);
  ASSERT_EQ(host.listedWords.size(), 1u);
  EXPECT_EQ(host.listedWords[0], "CASA");
  EXPECT_EQ(host.definitionInserts, 1);
  Click(2, 1);  // an incomplete word is not looked up in the lists
  EXPECT_EQ(host.definitionLookups, 2);
  EXPECT_EQ(host.listedWords.size(), 1u);
}

}  // namespace
}  // namespace pxtest
