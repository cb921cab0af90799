// What the editor's clear and replace commands bring back ("Elimina lettere",
// "Elimina vocali", "Elimina consonanti", "Elimina caselle nere",
// "Sostituisci '!' con '?'"), whatever other commands ran in between: after
// each sequence the grid shown and the grid saved are the grid the user
// opened, but for the cells the user changed by hand.
#include <QClipboard>
#include <functional>

#include "editor_test_host.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"

namespace pxtest {
namespace {

using px::GS;

// Each case runs against a freshly opened editor: Run writes the case's grid, opens the editor,
// plays the steps in order, then checks both the displayed rows and the text written back to
// "Lavoro.pxs".
class EditorWorkCopy : public EditorTest {
 protected:
  using Step = std::function<void()>;

  // One scripted sequence. The rows use display characters, keys gives one row order key per row,
  // and steps run in order on the editor that Run has just opened.
  struct Case {
    const char* name;
    const char* exe;  // "Parolix1", "Parolix2" or "Parolix4"
    std::vector<std::string> rows;
    // An empty string is allowed: the sort case opens kSquare with no keys of its own.
    std::string keys;
    std::vector<Step> steps;
    // The grid after the sequence: the rows opened when empty.
    std::vector<std::string> expected;
  };

  // The rows are decoded to display characters, so they compare directly with Case rows. The row
  // count is read from the extent in force, so it follows any swap made by Turn.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int r = 1; r <= GS().GridExtent.RigMax; ++r) out.push_back(px::DecodeWord(Row(r)));
    return out;
  }

  // The closure captures this and the member pointer, not the editor. It therefore triggers the
  // action on whichever editor exists when the step runs, which is the one Run creates after the
  // steps were built.
  Step Menu(QAction* px::TFrmSch::*item) {
    return [this, item] { (editor.get()->*item)->trigger(); };
  }
  Step Letters() { return Menu(&px::TFrmSch::MIElimLetCas); }
  Step Vowels() { return Menu(&px::TFrmSch::MIElimVocCas); }
  Step Consonants() { return Menu(&px::TFrmSch::MIElimConsCas); }
  Step Blacks() { return Menu(&px::TFrmSch::MIElimCasNere); }
  Step Bangs() { return Menu(&px::TFrmSch::MISostPEConPI); }
  Step Lock() { return Menu(&px::TFrmSch::MIBloccaSch); }
  Step AllQuestionMarks() { return Menu(&px::TFrmSch::MISostPiuConPI); }
  Step NoQuestionMarks() { return Menu(&px::TFrmSch::MISostPIConPiu); }
  // The cases always press it in pairs and expect the opened grid back afterwards.
  Step CtrlR() {
    return [this] { KeyToFocus(Qt::Key_R, Qt::ControlModifier); };
  }
  // Program 1's rotation menu: the quarter turns exchange the sides first.
  Step Turn(char code) {
    return [this, code] {
      auto& e = GS().GridExtent;
      // Only the codes '4', '6' and '7' exchange the sides. On the 7 x 7 kSquare the swap
      // exchanges 7 with 7, so the extent stays the same. Codes '1', '2' and '3' keep it.
      if (code == '4' || code == '6' || code == '7') std::swap(e.RigMax, e.ColMax);
      editor->Rotaz = code;
      editor->RotazSchema();
    };
  }
  Step DoubleClickAt(int r, int c) {
    return [this, r, c] { DoubleClick(r, c); };
  }
  Step SpaceAt(int r, int c) {
    return [this, r, c] {
      Select(r, c);
      Key(Qt::Key_Space);
    };
  }
  // The word pointer is captured as is, so it must outlive the step; the cases pass string
  // literals. The word goes to the system clipboard and is pasted at the selected cell.
  Step PasteAt(int r, int c, const char* word) {
    return [this, r, c, word] {
      Select(r, c);
      QApplication::clipboard()->setText(word);
      editor->MIIncollaClick();
    };
  }
  // The cases use it only after a PasteAt, to take the paste back.
  Step Undo() {
    return [this] { editor->AnnullaIncolla(); };
  }
  Step SortByLength() {
    return [this] { editor->MIOrdRigSchLunParDecrClick(); };
  }
  Step SortAscending() {
    return [this] { editor->MIOrdinaRigheSchCresClick(); };
  }

  // The old editor is destroyed before the program files, grid and settings are rewritten. The new
  // TFrmSch is only built afterwards, so it starts from this case's files.
  void Run(const Case& c) {
    SCOPED_TRACE(std::string(c.exe) + ": " + c.name);
    editor.reset();
    const std::string exe = c.exe;
    // The ini name takes the last character of exe, e.g. "Parolix4" gives "PAROLIX4.Ini".
    Install(exe, "PAROLIX" + exe.substr(exe.size() - 1) + ".Ini");
    WriteGrid("Lavoro.pxs", c.rows, c.keys);
    WriteSettings("Lavoro.pxs");
    editor = std::make_unique<px::TFrmSch>();
    host.editor = editor.get();
    editor->show();
    // If this fails, ASSERT returns from Run only, so no step runs against an unexposed window,
    // and the calling loop goes on with the next case.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    for (const Step& step : c.steps) step();
    const std::vector<std::string>& expected = c.expected.empty() ? c.rows : c.expected;
    EXPECT_EQ(Rows(), expected);
    // The file is saved with the VORI in force, and GridText(expected, c.keys) is the reference.
    // This means the saved row order keys must also come back as opened, not just the cells.
    ASSERT_TRUE(px::SaveGridText(SchemiFolder(), "Lavoro.pxs", true, GS().VORI));
    EXPECT_EQ(ReadFile(SchemiFolder() + "Lavoro.pxs"), GridText(expected, c.keys));
  }
};

// A 5 x 3 grid with the letters A to F, one "!" cell and one "?" cell.
const std::vector<std::string> kSmall = {"ABC", "D#E", "F!?", "++#", "+++"};
// A 7 x 7 grid with letters, black cells, "?", "!" and a row order of its own.
const std::vector<std::string> kSquare = {"CASA#AB", "ORO?LEI", "DE#!NOI", "AMORE#T",
                                          "+UVA+ZE", "#SOLE?R", "PIANO#X"};
// Seven keys, one for each of kSquare's seven rows.
const char kSquareKeys[] = "3214576";

// The hand-edit case traces as follows: letters are cleared, a space at (1,2) blackens the cleared
// "A", and the restored letters skip that cell, so row 1 goes from "CASA#AB" to "C#SA#AB".
TEST_F(EditorWorkCopy, Program4SequencesGiveTheGridBack) {
  const Case cases[] = {
      {"letters twice", "Parolix4", kSmall, "", {Letters(), Letters()}, {}},
      {"bangs twice, then letters twice", "Parolix4", kSmall, "",
       {Bangs(), Bangs(), Letters(), Letters()}, {}},
      {"letters and bangs crossed", "Parolix4", kSmall, "",
       {Letters(), Bangs(), Letters(), Bangs()}, {}},
      {"bangs and letters crossed", "Parolix4", kSmall, "",
       {Bangs(), Letters(), Bangs(), Letters()}, {}},
      {"black cells twice after letters", "Parolix4", kSmall, "",
       {Letters(), Blacks(), Blacks(), Letters()}, {}},
      {"letters and black cells crossed", "Parolix4", kSmall, "",
       {Letters(), Blacks(), Letters(), Blacks()}, {}},
      // The letters are the grid's: "?" written over them by the blanket
      // command gives way; the empty cells keep theirs.
      {"all \"?\" inserted while letters are cleared", "Parolix4", kSmall, "",
       {Letters(), AllQuestionMarks(), Letters()}, {"ABC", "D#E", "F??", "??#", "???"}},
      {"all \"?\" removed while bangs are replaced", "Parolix4", kSmall, "",
       {Bangs(), NoQuestionMarks(), Bangs()}, {"ABC", "D#E", "F!+", "++#", "+++"}},
      {"letters across two Ctrl+R", "Parolix4", kSquare, kSquareKeys,
       {Letters(), CtrlR(), Letters(), CtrlR()}, {}},
      {"vowels and consonants across turns", "Parolix4", kSquare, kSquareKeys,
       {Vowels(), CtrlR(), Consonants(), CtrlR(), Vowels(), Consonants()}, {}},
      {"vowels, then all letters, across a turn", "Parolix4", kSquare, kSquareKeys,
       {Vowels(), Letters(), CtrlR(), Letters(), CtrlR()}, {}},
      {"black cells across two Ctrl+R", "Parolix4", kSquare, kSquareKeys,
       {Blacks(), CtrlR(), Blacks(), CtrlR()}, {}},
      {"bangs across two Ctrl+R", "Parolix4", kSquare, kSquareKeys,
       {Bangs(), CtrlR(), Bangs(), CtrlR()}, {}},
      {"everything cleared, turned, put back", "Parolix4", kSquare, kSquareKeys,
       {Letters(), Blacks(), Bangs(), CtrlR(), Blacks(), Letters(), Bangs(), CtrlR()}, {}},
      {"a space on a cleared letter keeps its black cell", "Parolix4", kSquare, kSquareKeys,
       {Letters(), SpaceAt(1, 2), Letters()},
       {"C#SA#AB", "ORO?LEI", "DE#!NOI", "AMORE#T", "+UVA+ZE", "#SOLE?R", "PIANO#X"}},
  };
  for (const Case& c : cases) Run(c);
}

// The turns come in matching pairs ('1' twice, '2' twice, '3' twice, '4' twice, '6' then '7').
// Each pair must leave the grid as opened.
TEST_F(EditorWorkCopy, Program1SequencesGiveTheGridBack) {
  const Case cases[] = {
      {"bangs across 180 degrees about X", "Parolix1", kSquare, kSquareKeys,
       {Bangs(), Turn('1'), Bangs(), Turn('1')}, {}},
      {"letters across 180 degrees about X", "Parolix1", kSquare, kSquareKeys,
       {Letters(), Turn('1'), Letters(), Turn('1')}, {}},
      {"letters across a quarter turn and back", "Parolix1", kSquare, kSquareKeys,
       {Letters(), Turn('6'), Letters(), Turn('7')}, {}},
      {"black cells across both axes", "Parolix1", kSquare, kSquareKeys,
       {Blacks(), Turn('3'), Blacks(), Turn('3')}, {}},
      {"bangs across 180 degrees about Y", "Parolix1", kSquare, kSquareKeys,
       {Bangs(), Turn('2'), Bangs(), Turn('2')}, {}},
      {"letters across two transposes", "Parolix1", kSquare, kSquareKeys,
       {Letters(), Turn('4'), Turn('4'), Letters()}, {}},
      {"a locked grid", "Parolix1", kSquare, kSquareKeys,
       {Lock(), Blacks(), Letters(), Blacks(), Letters(), Lock()}, {}},
      {"a word pasted into cleared letters", "Parolix1", kSquare, kSquareKeys,
       {Letters(), PasteAt(7, 1, "MELMA"), Letters()},
       {"CASA#AB", "ORO?LEI", "DE#!NOI", "AMORE#T", "+UVA+ZE", "#SOLE?R", "MELMA#X"}},
      {"the paste taken back", "Parolix1", kSquare, kSquareKeys,
       {Letters(), PasteAt(7, 1, "MELMA"), Letters(), Undo(), Letters()}, {}},
      {"a clear after a paste, the paste taken back", "Parolix1", kSquare, kSquareKeys,
       {PasteAt(7, 1, "MELMA"), Letters(), Undo(), Letters(), Letters()}, {}},
      {"rows sorted while letters are cleared", "Parolix1", kSquare, "",
       {Letters(), SortByLength(), Letters(), SortAscending()}, {}},
  };
  for (const Case& c : cases) Run(c);
}

// A double click at (2,2) on a cleared letter leaves a black cell that restoring the letters
// keeps, so "ORO?LEI" becomes "O#O?LEI" even across two Ctrl+R.
TEST_F(EditorWorkCopy, Program2SequencesGiveTheGridBack) {
  const Case cases[] = {
      {"a double click blackens a cleared letter", "Parolix2", kSquare, kSquareKeys,
       {Letters(), DoubleClickAt(2, 2), Letters()},
       {"CASA#AB", "O#O?LEI", "DE#!NOI", "AMORE#T", "+UVA+ZE", "#SOLE?R", "PIANO#X"}},
      {"a double click blackens a cleared black cell again", "Parolix2", kSquare, kSquareKeys,
       {Blacks(), DoubleClickAt(1, 5), Blacks()}, {}},
      {"a double click on a cleared cell, then a turn", "Parolix2", kSquare, kSquareKeys,
       {Letters(), DoubleClickAt(2, 2), CtrlR(), Letters(), CtrlR()},
       {"CASA#AB", "O#O?LEI", "DE#!NOI", "AMORE#T", "+UVA+ZE", "#SOLE?R", "PIANO#X"}},
  };
  for (const Case& c : cases) Run(c);
}

// The clear state belongs to each tab. Tab 0 keeps its letters cleared while a second tab is
// filled directly in CurrentGrid, saved, and cleared and restored on its own. Tab 0 then still
// shows and restores its own grid.
TEST_F(EditorWorkCopy, EachTabKeepsWhatItsCommandsBringBack) {
  Open("Uno.pxs", {"CASA", "+#O+"});
  editor->MIElimLetCas->trigger();
  editor->NuovoTabSheet();
  // A job shows its result in the new tab: nothing is cleared there.
  EXPECT_FALSE(editor->MIElimLetCas->isChecked());
  EXPECT_TRUE(editor->MIElimVocCas->isEnabled());
  auto& g = GS();
  g.GridExtent.RigMax = 2;
  for (int c = 1; c <= 4; ++c) {
    // The index c - 1 maps column c to a character, e.g. column 1 gets 'D' in row 1 and '+' in row
    // 2.
    g.CurrentGrid[1][c] = px::Byte(px::EncodeLetter("DUE+"[c - 1]));
    g.CurrentGrid[2][c] = px::Byte(px::EncodeLetter("+TRE"[c - 1]));
  }
  editor->SetCaption("Due.pxs");
  editor->TrDatiSchema(0, 1, g.VORI, g.VOR);
  editor->SalvaTabSheet();
  editor->MIElimLetCas->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"++++", "++++"}));
  editor->MIElimLetCas->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"DUE+", "+TRE"}));

  // Going back to tab 0 shows its cleared view. "+#++" shows that the black cell stays while the
  // letters are hidden.
  editor->PageControl1->setCurrentIndex(0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"++++", "+#++"}));
  ASSERT_TRUE(editor->MIElimLetCas->isChecked());
  // While all letters of this tab are cleared, the vowel clear is disabled.
  EXPECT_FALSE(editor->MIElimVocCas->isEnabled());
  editor->MIElimLetCas->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"CASA", "+#O+"}));
}

}  // namespace
}  // namespace pxtest
