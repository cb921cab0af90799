// Keyboard editing of the grid editor, driven with real key events.
#include <QKeyEvent>

#include "editor_test_host.h"
#include "grid/letter_code.h"
#include "platform/keys.h"

namespace pxtest {
namespace {

using px::BeepCount;
using px::GS;

// Each case pairs a Qt key and its modifiers with the code VirtualKeyCode must return. A shifted
// symbol gives the code of the unshifted key it shares on the Italian layout: Shift+"!" gives '1',
// and Shift+"?" gives 219 like the apostrophe. The keypad modifier gives keypad plus 107, which
// differs from the main plus at 187.
TEST(VirtualKeys, ItalianKeyboardCodes) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int code;
  } cases[] = {
      {Qt::Key_A, Qt::NoModifier, 'A'},
      {Qt::Key_Z, Qt::ShiftModifier, 'Z'},
      {Qt::Key_1, Qt::NoModifier, '1'},
      {Qt::Key_Exclam, Qt::ShiftModifier, '1'},
      {Qt::Key_Apostrophe, Qt::NoModifier, 219},
      {Qt::Key_Question, Qt::ShiftModifier, 219},
      {Qt::Key_Plus, Qt::NoModifier, 187},
      {Qt::Key_Asterisk, Qt::ShiftModifier, 187},
      {Qt::Key_Plus, Qt::KeypadModifier, 107},
      {Qt::Key_7, Qt::KeypadModifier, 103},
      {Qt::Key_Backspace, Qt::NoModifier, 8},
      {Qt::Key_Delete, Qt::NoModifier, 46},
      {Qt::Key_Space, Qt::NoModifier, 32},
      {Qt::Key_PageUp, Qt::NoModifier, 33},
      {Qt::Key_Down, Qt::NoModifier, 40},
      {Qt::Key_Egrave, Qt::NoModifier, 186},
      {Qt::Key_Agrave, Qt::NoModifier, 222},
      {Qt::Key_Minus, Qt::NoModifier, 189},
  };
  for (const Case& c : cases) {
    // The event is built without text, so the code has to come from the key and the modifiers
    // alone.
    QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
    // The Qt key is printed in hex so that a failing case can be looked up in the Qt::Key enum.
    EXPECT_EQ(px::VirtualKeyCode(e), c.code) << "Qt key " << std::hex << c.key;
  }
}

// The fixture adds nothing; opening, selecting, key sending and cell reading all come from
// EditorTest.
class EditorKeys : public EditorTest {};

TEST_F(EditorKeys, LettersAdvanceAcrossAndWrapToTheNextRow) {
  Open("Keys.pxs", {"+++", "+++", "+++"});
  // Typing across from (1, 2), "C" lands at (1, 2) and "A" at (1, 3). Column 3 is the last one, so
  // the selection wraps to (2, 1) instead of stopping.
  Select(1, 2);
  Key(Qt::Key_C);
  Key(Qt::Key_A);
  EXPECT_EQ(Row(1), "+CA");
  EXPECT_EQ(Selected(), std::make_pair(2, 1));  // last column: first cell of the next row
  // Shift does not change what is stored: the cell holds the capital S, just as unshifted letters
  // do.
  Key(Qt::Key_S, Qt::ShiftModifier);
  EXPECT_EQ(Row(2), "S++");
  EXPECT_EQ(Selected(), std::make_pair(2, 2));
}

TEST_F(EditorKeys, LettersAdvanceDownWhenTypingDown) {
  Open("Keys.pxs", {"+++", "+++", "+++"});
  // Typing is switched to down before the selection, so each letter moves the selection one row
  // down column 3.
  editor->MIScorVertClick();
  Select(1, 3);
  for (Qt::Key k : {Qt::Key_R, Qt::Key_E, Qt::Key_Z}) Key(k);
  EXPECT_EQ(std::string() + Cell(1, 3) + Cell(2, 3) + Cell(3, 3), "REZ");
  EXPECT_EQ(Selected(), std::make_pair(3, 3));  // the grid stops at its edge
  Select(1, 1);
  // In down mode Space writes '#' at (1, 1) and moves to (2, 1). The "?" then fills (2, 1) and
  // moves on to (3, 1).
  Key(Qt::Key_Space);
  Key(Qt::Key_Question, Qt::ShiftModifier);
  EXPECT_EQ(std::string() + Cell(1, 1) + Cell(2, 1), "#?");
  EXPECT_EQ(Selected(), std::make_pair(3, 1));
  Key(Qt::Key_Backspace);  // empties the cell and moves up
  EXPECT_EQ(Cell(3, 1), '+');
  EXPECT_EQ(Selected(), std::make_pair(2, 1));
}

TEST_F(EditorKeys, LettersKeepTheirDisplayedFormUnderAPermutedCode) {
  Open("Keys.pxs", {"+++"});
  // This order swaps A and B, so the byte stored for a typed A is its code under the new order.
  // Decoding that byte gives 'A' back, and Cell reports the encoded form.
  ASSERT_TRUE(px::InstallLetterOrder("BACDEFGHIJKLMNOPQRSTUVWXYZ"));
  Select(1, 1);
  Key(Qt::Key_A);
  EXPECT_EQ(px::DecodeLetter(char(GS().CurrentGrid[1][1])), 'A');
  EXPECT_EQ(Cell(1, 1), px::EncodeLetter('A'));
}

TEST_F(EditorKeys, QuestionMarkAndBangFollowTheProgram) {
  Open("Keys.pxs", {"++++"});
  Select(1, 1);
  // BeepCount is a running total, so each check compares against the value read before the keys.
  long beeps = BeepCount();
  Key(Qt::Key_Question, Qt::ShiftModifier);
  EXPECT_EQ(Cell(1, 1), '?');
  Key(Qt::Key_Exclam, Qt::ShiftModifier);  // program 1: refused with a beep
  // The '?' had already advanced the selection to (1, 2), so the refused '!' leaves that cell
  // empty.
  EXPECT_EQ(Cell(1, 2), '+');
  EXPECT_EQ(BeepCount(), beeps + 1);
}

TEST_F(EditorKeys, BangIsACellCharacterInProgram4) {
  // Installing program 4 with its ini changes which characters a cell accepts. The Shift+"!"
  // refused in program 1 is written here.
  Install("Parolix4", "PAROLIX4.Ini");
  Open("Keys.pxs", {"++++"});
  Select(1, 1);
  Key(Qt::Key_Exclam, Qt::ShiftModifier);
  EXPECT_EQ(Cell(1, 1), '!');
}

TEST_F(EditorKeys, SpaceMakesBlackCellsAndRefreshesTheNumbers) {
  Open("Keys.pxs", {"+++", "+++", "+++"});
  // In the open 3x3 grid, (1, 2) carries number 2. After it turns black its number drops to 0, and
  // the numbers of (2, 1) and (2, 2) are checked again at once.
  EXPECT_EQ(GS().DefinitionNumbers[1][2], 2);
  Select(1, 2);
  Key(Qt::Key_Space);
  EXPECT_EQ(Cell(1, 2), '#');
  EXPECT_EQ(Selected(), std::make_pair(1, 3));
  // Slots and numbers follow the new black cell at once.
  EXPECT_EQ(GS().DefinitionNumbers[1][2], 0);
  EXPECT_EQ(GS().DefinitionNumbers[2][1], 3);
  EXPECT_EQ(GS().DefinitionNumbers[2][2], 4);
  // The host counts clears of the definition list; a single Space clears it exactly once.
  EXPECT_EQ(host.nDefinitionListCleared, 1);
}

TEST_F(EditorKeys, SpaceCyclesTheBarsOfACellWithoutChangingIt) {
  Open("Keys.pxs", {"AB+", "+++"});
  // With BarsGrid on, Space on a letter cycles that cell's bar code and leaves the letter as it
  // is.
  GS().BarsGrid = true;
  Select(1, 2);
  std::string codes;
  // Four presses give the codes '1', '2', '3' and back to '0'. The cell is selected again on each
  // pass so every press acts on (1, 2).
  for (int i = 0; i < 4; ++i) {
    Key(Qt::Key_Space);
    codes += char(GS().Bars[1][2]);
    EXPECT_EQ(Cell(1, 2), 'B');
    Select(1, 2);
  }
  EXPECT_EQ(codes, "1230");
  // The bar on the left of "B" splits the across word.
  Key(Qt::Key_Space);
  int start, len;
  // Asked at (1, 3), the across word starts at column 2 and is 2 long, because "B+" is cut off
  // from "A". (1, 2) now heads a word numbered 2.
  px::AcrossWordAt(1, 3, start, len);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(len, 2);
  EXPECT_EQ(GS().DefinitionNumbers[1][2], 2);
}

TEST_F(EditorKeys, BackspaceAndDeleteEmptyCellsAndMove) {
  Open("Keys.pxs", {"ABC", "DEF"});
  Select(2, 1);
  Key(Qt::Key_Backspace);  // first cell of a row: back to the end of the previous one
  EXPECT_EQ(Row(2), "+EF");
  EXPECT_EQ(Selected(), std::make_pair(1, 3));
  // From (1, 3), Backspace empties "C" and moves left within the same row.
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Row(1), "AB+");
  EXPECT_EQ(Selected(), std::make_pair(1, 2));
  Select(2, 3);
  Key(Qt::Key_Delete);  // last cell of the grid: the selection stays
  EXPECT_EQ(Row(2), "+E+");
  EXPECT_EQ(Selected(), std::make_pair(2, 3));
  Select(1, 1);
  Key(Qt::Key_Backspace);  // first cell of the grid: no movement
  EXPECT_EQ(Row(1), "+B+");
  EXPECT_EQ(Selected(), std::make_pair(1, 1));
}

TEST_F(EditorKeys, RefusedKeysBeepButNavigationKeysDoNot) {
  Open("Keys.pxs", {"+++", "+++"});
  Select(1, 1);
  long beeps = BeepCount();
  // "5" is refused with one beep and the row is unchanged.
  Key(Qt::Key_5);
  EXPECT_EQ(BeepCount(), beeps + 1);
  EXPECT_EQ(Row(1), "+++");
  // None of these navigation keys adds a beep; the count is still beeps + 1 after the Ctrl chord.
  for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_End,
                    Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp})
    Key(k);
  Key(Qt::Key_5, Qt::ControlModifier);  // chords never beep
  EXPECT_EQ(BeepCount(), beeps + 1);
  // The navigation loop left the selection elsewhere, so (1, 1) is selected again. Right then Down
  // must reach (2, 2) without writing anything.
  Select(1, 1);
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  EXPECT_EQ(Selected(), std::make_pair(2, 2));
  EXPECT_EQ(Row(1), "+++");
}

TEST_F(EditorKeys, FunctionKeysAndCtrlOrAltChordsNeverWrite) {
  Open("Keys.pxs", {"+++", "+++"});
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } cases[] = {
      {Qt::Key_F2, Qt::NoModifier},  // its code is that of "q"
      {Qt::Key_F11, Qt::NoModifier},  // "z"
      {Qt::Key_F5, Qt::ShiftModifier},
      {Qt::Key_Z, Qt::ControlModifier},  // undo with nothing to undo
      {Qt::Key_A, Qt::AltModifier},
      {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_Space, Qt::ControlModifier},
  };
  // Every case is run under both the plain order and the reversed order. This way no key passes
  // only because of the letter its code decodes to under one order.
  for (const char* order : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ZYXWVUTSRQPONMLKJIHGFEDCBA"}) {
    ASSERT_TRUE(px::InstallLetterOrder(order));
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << order << " key " << std::hex << c.key << " " << c.mods);
      // The cell is selected again before each key, so the selection check catches a move by any
      // single case.
      Select(1, 2);
      Key(c.key, c.mods);
      EXPECT_EQ(Row(1), "+++");
      EXPECT_EQ(Selected(), std::make_pair(1, 2));
    }
  }
  // Shift alone still writes a letter.
  ASSERT_TRUE(px::InstallLetterOrder("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  // The selection is still (1, 2) from the loop, so the S lands in the middle cell.
  Key(Qt::Key_S, Qt::ShiftModifier);
  EXPECT_EQ(Row(1), "+S+");
}

TEST_F(EditorKeys, ReadOnlyAndSpecialGridsRefuseKeys) {
  // Opening PxSche05.pxs sets FlgScheReadOnly and disables ListBox1, and every edit key then
  // beeps.
  Open("PxSche05.pxs", {"+++"});
  EXPECT_TRUE(editor->FlgScheReadOnly);
  EXPECT_FALSE(editor->ListBox1->isEnabled());
  Select(1, 1);
  long beeps = BeepCount();
  Key(Qt::Key_Backspace);
  Key(Qt::Key_A);
  // Backspace and A each beep, two beeps in all, and nothing becomes saveable.
  EXPECT_EQ(BeepCount(), beeps + 2);
  EXPECT_EQ(Row(1), "+++");
  EXPECT_FALSE(host.SaveEnabled());
}

TEST_F(EditorKeys, Grid03TakesOnlyTheLettersAAndB) {
  // Under PxSche03.pxs, B is written at (1, 1). C at (1, 2) is refused with one beep.
  Open("PxSche03.pxs", {"+++"});
  Select(1, 1);
  long beeps = BeepCount();
  Key(Qt::Key_B);
  Key(Qt::Key_C);
  EXPECT_EQ(Row(1), "B++");
  EXPECT_EQ(BeepCount(), beeps + 1);
}

TEST_F(EditorKeys, ALockedGridKeepsItsBlackCells) {
  Open("Keys.pxs", {"+#+"});
  // MIBloccaSchClick sets FlgSchLock. After that, letters do not overwrite black cells and Space
  // adds none.
  editor->MIBloccaSchClick();
  EXPECT_TRUE(editor->FlgSchLock);
  Select(1, 2);
  Key(Qt::Key_A);
  EXPECT_EQ(Row(1), "+#+");
  Select(1, 1);
  Key(Qt::Key_Space);  // refused silently
  EXPECT_EQ(Row(1), "+#+");
}

TEST_F(EditorKeys, TypingMarksTheGridModifiedAndChecksDuplicates) {
  // Row 3 already holds CASA, and the row of black cells keeps the two across words apart.
  Open("Keys.pxs", {"++++", "####", "CASA"});
  EXPECT_FALSE(host.SBSave->isEnabled());
  pxtest::MessageRecorder boxes;
  Select(1, 1);
  // Three letters leave row 1 incomplete, so no duplicate box appears yet, but the change alone
  // enables both save controls.
  for (Qt::Key k : {Qt::Key_C, Qt::Key_A, Qt::Key_S}) Key(k);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(host.SBSave->isEnabled());
  EXPECT_TRUE(host.MISalva->isEnabled());
  // The fourth letter completes "CASA" in row 1, which repeats row 3, so exactly one duplicate box
  // is shown.
  Key(Qt::Key_A);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.last().text.find("Parola \"CASA\" duplicata"), std::string::npos);
  // Nothing stays in the table of placed words after the check.
  EXPECT_FALSE(placedWords.Contains("CASA"));
}

}  // namespace
}  // namespace pxtest
