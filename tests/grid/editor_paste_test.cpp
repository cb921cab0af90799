// Paste, word insertion, undo and the search of a word's slot in the grid
// editor.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include "editor_test_host.h"
#include "grid/ui/editor/paste_undo.h"
#include "grid/letter_code.h"

namespace pxtest {
namespace {

using px::GS;

class EditorPaste : public EditorTest {
 protected:
  // The text is put on the system clipboard and the paste menu action is run, so each test goes
  // through the same clipboard path as the menu.
  void Paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    editor->MIIncollaClick();
  }
};

TEST_F(EditorPaste, PastesAWordIntoTheSlotAtTheSelection) {
  Open("Paste.pxs", {"++++#", "+++++"});
  // Selecting (1, 3) inside the across slot fills the whole slot from its first cell. "vela\n"
  // ends up as "VELA" with the newline dropped.
  Select(1, 3);
  Paste("vela\n");
  EXPECT_EQ(Row(1), "VELA#");
  EXPECT_TRUE(host.SaveEnabled());
  // A paste pushes an undo entry, which enables the undo item.
  EXPECT_TRUE(editor->MIAnnullaIncolla->isEnabled());
  editor->MIScorVertClick();
  Select(1, 5);
  Paste("TListBox:AB");  // a word dragged from a list, down the last column
  EXPECT_EQ(Row(1), "VELA#");
  Select(2, 5);
  Paste("TListBox:NO");  // the slot of (2, 5) is one cell long: refused
  EXPECT_EQ(Row(2), "+++++");
  Select(1, 2);
  // Column 2 holds E over an empty cell. "EX" agrees with that E and writes X below it.
  Paste("TListBox:EX");
  EXPECT_EQ(Cell(2, 2), 'X');
}

TEST_F(EditorPaste, AWordOfTheWrongLengthBeepsAndChangesNothing) {
  Open("Paste.pxs", {"++++", "++++"});
  Select(1, 1);
  const long beeps = px::BeepCount();
  // "CAVOLO" has six letters for a four-cell slot, so one beep, no write and no save.
  Paste("CAVOLO");
  EXPECT_EQ(px::BeepCount(), beeps + 1);
  EXPECT_EQ(Row(1), "++++");
  EXPECT_FALSE(host.SaveEnabled());
  // The attempt can be undone, and undoing it changes nothing either.
  ASSERT_TRUE(editor->MIAnnullaIncolla->isEnabled());
  // Undo pops the only entry, so the item is disabled again. Save stays off because the grid never
  // changed.
  editor->AnnullaIncolla();
  EXPECT_FALSE(editor->MIAnnullaIncolla->isEnabled());
  EXPECT_FALSE(host.SaveEnabled());
}

TEST_F(EditorPaste, PastingWithoutTextDoesNothing) {
  Open("Paste.pxs", {"++++"});
  QApplication::clipboard()->clear();
  Select(1, 1);
  const long beeps = px::BeepCount();
  // With an empty clipboard the action neither beeps nor pushes an undo entry.
  editor->MIIncollaClick();
  EXPECT_EQ(px::BeepCount(), beeps);
  EXPECT_FALSE(editor->MIAnnullaIncolla->isEnabled());
  // Opening the pop-up sets MIIncolla from whether the clipboard holds text at that moment.
  editor->PopupMenu1Popup();
  EXPECT_FALSE(editor->MIIncolla->isEnabled());
  QApplication::clipboard()->setText("CASA");
  editor->PopupMenu1Popup();
  EXPECT_TRUE(editor->MIIncolla->isEnabled());
}

TEST_F(EditorPaste, CtrlVPastesWheneverTheClipboardHoldsText) {
  Open("Paste.pxs", {"++++", "####", "++++"});
  QApplication::clipboard()->setText("RISO");
  Click(1, 1);
  // KeyToFocus sends Ctrl+V to the focused widget, and "RISO" fills the across slot of the clicked
  // cell.
  KeyToFocus(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Row(1), "RISO");
  // The pop-up seen with nothing to paste, then text copied elsewhere: a
  // clipboard filled by another program tells nobody.
  QApplication::clipboard()->clear();
  const QPoint at = CellCentre(3, 1);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, Grid()->viewport()->mapToGlobal(at));
  QApplication::sendEvent(Grid()->viewport(), &menu);
  ASSERT_TRUE(editor->PopupMenu1->isVisible());
  EXPECT_FALSE(editor->MIIncolla->isEnabled());
  editor->PopupMenu1->close();
  QApplication::processEvents();
  // The clipboard's signals are blocked, so the editor gets no change notice. Ctrl+V must still
  // paste "MARE", which means the clipboard is read when the key is pressed, not from the state
  // the menu left behind.
  const QSignalBlocker quiet(QApplication::clipboard());
  QApplication::clipboard()->setText("MARE");
  Click(3, 1);
  KeyToFocus(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Row(3), "MARE");
}

TEST_F(EditorPaste, MarkedCellsKeepTheirMarks) {
  Open("Paste.pxs", {"+?++"});
  Select(1, 1);
  // The '?' mark is skipped: only C, S and A are written around it.
  Paste("CASA");
  EXPECT_EQ(Row(1), "C?SA");
}

TEST_F(EditorPaste, AWordThatDisagreesWithThePatternIsRefused) {
  Open("Paste.pxs", {"++++"});
  // ParParOrVer holds an encoded pattern. MELA disagrees with its C and A and is refused with a
  // beep, while CASA matches it.
  editor->ParParOrVer = px::EncodeWord("C??A");
  Select(1, 1);
  const long beeps = px::BeepCount();
  Paste("MELA");
  EXPECT_EQ(Row(1), "++++");
  EXPECT_EQ(px::BeepCount(), beeps + 1);
  EXPECT_FALSE(host.SaveEnabled());
  Paste("CASA");
  EXPECT_EQ(Row(1), "CASA");
}

TEST_F(EditorPaste, ABadWordIsReportedAndNotWritten) {
  Open("Paste.pxs", {"++++"});
  MessageRecorder boxes;
  Select(1, 1);
  // The digit makes the word invalid. One box titled "Errore!!" reports it and nothing is written.
  Paste("CA5A");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.last().title, "Errore!!");
  EXPECT_EQ(Row(1), "++++");
}

TEST_F(EditorPaste, ThreePastesAndThreeUndosBringTheGridBack) {
  Open("Paste.pxs", {"+++", "+++", "+++"});
  Select(1, 1);
  Paste("ORA");
  Select(2, 1);
  // Three undo entries are pushed in all, the refused "RE" included, so three undos are needed to
  // empty the stack.
  Paste("RE");  // wrong length: beeps, but is an undo entry all the same
  Paste("ERE");
  EXPECT_EQ(Row(2), "ERE");
  for (int i = 0; i < 3; ++i) editor->AnnullaIncolla();
  EXPECT_EQ(Row(1), "+++");
  EXPECT_EQ(Row(2), "+++");
  EXPECT_FALSE(editor->MIAnnullaIncolla->isEnabled());
  editor->AnnullaIncolla();  // an empty stack: nothing happens
  EXPECT_EQ(Row(1), "+++");
}

TEST_F(EditorPaste, UndoRestoresBarsExtentAndRowOrderToo) {
  Open("Paste.pxs", {"+++", "+++"});
  // A snapshot is pushed first, then the bars, a cell, the VORI row order and the extent are
  // changed by hand. Undo has to restore every one of them, and the table's row count and ListBox1
  // follow the restored extent of 2.
  editor->SalvaSchemaInCodaIncolla();
  auto& g = GS();
  g.BarsGrid = true;
  g.Bars[1][2] = '1';
  g.CurrentGrid[2][3] = px::kBlack;
  std::swap(g.VORI[1], g.VORI[2]);
  g.GridExtent.RigMax = 1;
  editor->AnnullaIncolla();
  EXPECT_FALSE(g.BarsGrid);
  EXPECT_EQ(g.Bars[1][2], '0');
  EXPECT_EQ(Row(2), "+++");
  EXPECT_EQ(g.VORI[1], 1);
  EXPECT_EQ(g.GridExtent.RigMax, 2);
  EXPECT_EQ(Grid()->rowCount(), 2);
  EXPECT_EQ(editor->ListBox1->count(), 2);
}

TEST_F(EditorPaste, LoadingAnotherGridEmptiesTheUndoStack) {
  Open("Paste.pxs", {"+++"});
  // A second grid file is written so the load has something to open.
  WriteGrid("Other.pxs", {"+++"});
  Select(1, 1);
  Paste("ORA");
  ASSERT_TRUE(editor->MIAnnullaIncolla->isEnabled());
  editor->NomeSchema = "Other.pxs";
  editor->PCaricaSchemaDaFile();  // the question answers No: nothing is saved
  EXPECT_EQ(editor->Caption(), "Other.pxs");
  // The load empties the undo stack, so a later undo cannot reach back to the first grid's paste.
  EXPECT_FALSE(editor->MIAnnullaIncolla->isEnabled());
  editor->AnnullaIncolla();
  EXPECT_EQ(Row(1), "+++");
}

TEST_F(EditorPaste, KeysTypedWhileAWordIsWrittenDoNotLandInTheGrid) {
  Open("Paste.pxs", {"+++++"});
  Select(1, 1);
  // Typed while the word walks its slot (the walk lets events run).
  QCoreApplication::postEvent(Grid(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z"));
  QCoreApplication::postEvent(Grid(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
  editor->MostraCasParOrEIns(1, 1, "TORTA", 0.0);
  EXPECT_EQ(Row(1), "TORTA");
  QCoreApplication::processEvents();
  EXPECT_EQ(Row(1), "TORTA");
}

TEST_F(EditorPaste, InsertionRecordsItsLettersWhenAsked) {
  Open("Paste.pxs", {"+++", "+++"});
  // With FlgVRecIPMMatrLet set, a down insertion records its letters in the InsertedLetterTable
  // entry of the start cell. Index 'S' - 'A' holds 'S', and index 26 holds '$'.
  editor->FlgVRecIPMMatrLet = true;
  editor->MostraCasParVrEIns(1, 2, "SI", 0.0);
  EXPECT_EQ(Cell(1, 2), 'S');
  EXPECT_EQ(Cell(2, 2), 'I');
  const auto& entry = px::InsertedLetterTable()[1][2];
  EXPECT_EQ(entry['S' - 'A'], 'S');
  EXPECT_EQ(entry[26], '$');
  editor->FlgVRecIPMMatrLet = false;
  editor->MostraCasParVrEIns(1, 2, "NO", 0.0);
  // With the flag cleared, the entry of (1, 2) reads 26 spaces and '$' after the new insertion.
  EXPECT_EQ(std::string(px::InsertedLetterTable()[1][2].data(), 27), std::string(26, ' ') + "$");
}

TEST_F(EditorPaste, Program4ChecksADraggedWordAgainstTheSearchSlot) {
  Install("Parolix4", "PAROLIX4.Ini");
  Open("Paste.pxs", {"+++", "+++", "+++"}, true);
  Select(2, 1);
  // With slotMatches false the host's slot check fails, so the drop writes nothing. Its single
  // query is for an across slot with reference 2 and first 1, and the word goes once to the result
  // window.
  host.slotMatches = false;
  editor->StringGrid1DragDrop("ERA");
  EXPECT_EQ(Row(2), "+++");
  ASSERT_EQ(host.slotQueries.size(), 1u);
  EXPECT_TRUE(host.slotQueries[0].across);
  EXPECT_EQ(host.slotQueries[0].reference, 2);
  EXPECT_EQ(host.slotQueries[0].first, 1);
  EXPECT_EQ(host.resultWindowInsertions, 1);
  host.slotMatches = true;
  editor->InsParolaInSch("ERA");
  EXPECT_EQ(Row(2), "ERA");
}

TEST_F(EditorPaste, PlacementRunsTheChecks) {
  Open("Paste.pxs", {"++++", "####", "ORSO"});
  int wordChecks = 0;
  bool lastOnlyWhenActive = false;
  // CheckPlacedWords is replaced by a counter that records how often placement calls it and with
  // which flag.
  px::ArchiveCommands().CheckPlacedWords = [&](bool onlyWhenActive) {
    ++wordChecks;
    lastOnlyWhenActive = onlyWhenActive;
  };
  MessageRecorder boxes;
  Select(1, 1);
  // A paste runs the check once with false. Because row 3 already holds ORSO, one duplicate box is
  // shown.
  Paste("ORSO");
  EXPECT_EQ(wordChecks, 1);
  EXPECT_FALSE(lastOnlyWhenActive);
  ASSERT_EQ(boxes.boxes.size(), 1u);  // the duplicate is reported
  EXPECT_NE(boxes.last().text.find("\"ORSO\" duplicata"), std::string::npos);
  // InsParolaInSch runs the check again, this time with true.
  editor->InsParolaInSch("ORSA");
  EXPECT_EQ(wordChecks, 2);
  EXPECT_TRUE(lastOnlyWhenActive);
}

TEST_F(EditorPaste, FindsTheSlotHoldingAWord) {
  Open("Paste.pxs", {"CASA", "A###", "NO##", "E###"});
  // CANE reads down column 1. The search sets FlgParVert and PosParSch "V1", selects (1, 1) and
  // puts typing back across.
  editor->CercaInizParInSch("CANE", true, 0);
  EXPECT_TRUE(editor->FlgParInSch);
  EXPECT_TRUE(editor->FlgParVert);
  EXPECT_EQ(editor->PosParSch, "V1");
  EXPECT_EQ(Selected(), std::make_pair(1, 1));
  EXPECT_TRUE(editor->TypingAcross());  // the typing direction is put back
  // NO is found across row 3, with PosParSch "O2".
  editor->CercaInizParInSch("NO", false, 0);
  EXPECT_TRUE(editor->FlgParOriz);
  EXPECT_EQ(editor->PosParSch, "O2");
  // A word that is nowhere in the grid clears FlgParInSch.
  editor->CercaInizParInSch("MARE", false, 0);
  EXPECT_FALSE(editor->FlgParInSch);
}

}  // namespace
}  // namespace pxtest
