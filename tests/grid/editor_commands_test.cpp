// The grid editor's commands: clearing and restoring cells, "Controlla
// schema" and its check of incompatible fixed words, rotation, the grid's
// picture on the clipboard, and the settings it reads and writes.
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "editor_test_host.h"
#include "grid/ui/archive_folder_link.h"
#include "grid/ui/dialogs/grid_properties_dialog.h"
#include "grid/duplicate_words.h"
#include "grid/ui/editor/editor_commands.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "grid/settings_file.h"
#include "platform/files.h"

namespace pxtest {
namespace {

using px::GS;

// Adds a teardown step and a helper that reads back the rows as the editor shows them.
class EditorCommands : public EditorTest {
 protected:
  void TearDown() override {
    // The archive folder dialog is unregistered before the base teardown runs.
    px::RegisterDirArch(nullptr);
    EditorTest::TearDown();
  }
  // The rows as the editor shows them (letters decoded).
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    // Rows are numbered from 1 up to RigMax.
    for (int r = 1; r <= GS().GridExtent.RigMax; ++r) out.push_back(px::DecodeWord(Row(r)));
    return out;
  }
};

TEST_F(EditorCommands, BlackCellsClearedAndPutBack) {
  Open("Piena.pxs", {"CASA#", "A#ORA", "SOLE#"});
  // The command is a toggle: checking it turns every "#" into "+".
  editor->MIElimCasNere->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"CASA+", "A+ORA", "SOLE+"}));
  EXPECT_TRUE(editor->MIElimCasNere->isChecked());
  EXPECT_TRUE(host.SaveEnabled());
  // Row 2 "A+ORA" now forms one slot of length 5; after the restore "A#ORA" gives a slot of 1 at
  // column 1.
  EXPECT_EQ(GS().AcrossSlotTable[2][1].Len, 5);  // the slots were refreshed
  // On a filled grid every cell without a letter was a black cell.
  editor->MIElimCasNere->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"CASA#", "A#ORA", "SOLE#"}));
  EXPECT_FALSE(editor->MIElimCasNere->isChecked());
  EXPECT_EQ(GS().AcrossSlotTable[2][1].Len, 1);
}

TEST_F(EditorCommands, VowelsConsonantsAndLettersClearedAndRestored) {
  // Letters are compared in their displayed form, whatever the letter code.
  ASSERT_TRUE(px::InstallLetterOrder("ZYXWVUTSRQPONMLKJIHGFEDCBA"));
  // (A digit in a cell no longer reaches the editor: a grid file holding one
  // is refused.)
  Open("Lettere.pxs", {"CASA#", "?ORE+"});
  // The sequence is: vowels off, then consonants off, then vowels back, then consonants back. Each
  // toggle restores only its own letters. "?" is never a letter and stays put throughout.
  editor->MIElimVocCas->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"C+S+#", "?+R++"}));
  EXPECT_TRUE(editor->MIElimVocCas->isChecked());
  EXPECT_TRUE(editor->MIElimLetCas->isEnabled());
  editor->MIElimConsCas->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"++++#", "?++++"}));
  // With no letter left, the "all letters" command is disabled until some letters come back.
  EXPECT_FALSE(editor->MIElimLetCas->isEnabled());
  editor->MIElimVocCas->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"+A+A#", "?O+E+"}));
  EXPECT_FALSE(editor->MIElimVocCas->isChecked());
  EXPECT_TRUE(editor->MIElimLetCas->isEnabled());
  editor->MIElimConsCas->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"CASA#", "?ORE+"}));

  // All letters: the vowel and consonant items wait until it is applied again.
  editor->MIElimLetCas->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"++++#", "?++++"}));
  EXPECT_FALSE(editor->MIElimVocCas->isEnabled());
  EXPECT_FALSE(editor->MIElimConsCas->isEnabled());
  editor->MIElimLetCas->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"CASA#", "?ORE+"}));
  EXPECT_TRUE(editor->MIElimVocCas->isEnabled());
  EXPECT_TRUE(editor->MIElimConsCas->isEnabled());
  // A load unchecks every clear command, and the vowels and consonants can
  // be cleared again.
  editor->MIElimLetCas->trigger();
  // Reloading the grid from its file resets the clear commands.
  editor->PCaricaSchemaDaFile();
  EXPECT_FALSE(editor->MIElimLetCas->isChecked());
  EXPECT_TRUE(editor->MIElimVocCas->isEnabled());
  EXPECT_TRUE(editor->MIElimConsCas->isEnabled());
}

TEST_F(EditorCommands, QuestionMarksRemovedAndInserted) {
  Open("Punti.pxs", {"A?+#", "!??B"});
  // "?" becomes "+". This command and its inverse are not left checked.
  editor->MISostPIConPiu->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A++#", "!++B"}));
  EXPECT_FALSE(editor->MISostPIConPiu->isChecked());
  EXPECT_TRUE(host.SaveEnabled());
  // "+" becomes "?". The test also expects the "!" in row 2 to become "?".
  editor->MISostPiuConPI->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A??#", "???B"}));
  EXPECT_FALSE(editor->MISostPiuConPI->isChecked());
}

TEST_F(EditorCommands, BangsTurnedIntoQuestionMarksAndBackOnlyWhereTheyWere) {
  Open("Esclam.pxs", {"!A+!", "+!#?"});
  // A checkable toggle: "!A+!" becomes "?A+?". Unchecking it restores "!" only in the cells that
  // held one.
  editor->MISostPEConPI->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"?A+?", "+?#?"}));
  EXPECT_TRUE(editor->MISostPEConPI->isChecked());
  // Other "?" cells added in between stay "?".
  editor->MISostPiuConPI->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"?A??", "??#?"}));
  editor->MISostPEConPI->trigger();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"!A?!", "?!#?"}));
  EXPECT_FALSE(editor->MISostPEConPI->isChecked());
}

TEST_F(EditorCommands, RotationExchangesRowsAndColumns) {
  // A 13×15 grid whose first row holds 15 distinct letters.
  std::vector<std::string> rows(13, std::string(15, '+'));
  rows[0] = "ABCDEFGHIJKLMNO";
  Open("Ruota.pxs", rows);
  QTest::keyClick(Grid(), Qt::Key_R, Qt::ControlModifier);
  // One turn swaps the extent: 15 rows of 13. The old first row now reads down column 1.
  EXPECT_EQ(GS().GridExtent.RigMax, 15);
  EXPECT_EQ(GS().GridExtent.ColMax, 13);
  EXPECT_EQ(Grid()->rowCount(), 15);
  EXPECT_EQ(Grid()->columnCount(), 13);
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(Cell(r, 1), "ABCDEFGHIJKLMNO"[r - 1]);
  EXPECT_EQ(editor->StatusBar1->Panels.size(), 15u);  // 13 columns, first and last
  EXPECT_EQ(editor->ListBox1->count(), 15);
  // Cells[2][1] is 'B', the second letter of the old first row.
  EXPECT_EQ(editor->TabGrids[0].Extent.RigMax, 15);  // the tab keeps the turned grid
  EXPECT_EQ(editor->TabGrids[0].Cells[2][1], 'B');
  EXPECT_TRUE(host.SaveEnabled());
  // The rotation mark after one turn.
  EXPECT_EQ(editor->Rotaz, '4');
}

// The string grid and the row list show every row and every column.
void ExpectWholeGridInView(px::TFrmSch& editor) {
  const int rows = GS().GridExtent.RigMax, cols = GS().GridExtent.ColMax;
  px::TStringGrid* grid = editor.SenderSG;
  const QRect view = grid->viewport()->rect();
  EXPECT_LE(grid->rowViewportPosition(rows - 1) + grid->rowHeight(rows - 1), view.height() + 1);
  EXPECT_LE(grid->columnViewportPosition(cols - 1) + grid->columnWidth(cols - 1), view.width() + 1);
  QListWidget* list = editor.SenderLB;
  ASSERT_EQ(list->count(), rows);
  EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(rows - 1))))
      << list->visualItemRect(list->item(rows - 1)).bottom() << " " << list->viewport()->height();
}

// The grid is written with the row order "32145", and turning twice must bring back both the rows
// and that order.
TEST_F(EditorCommands, TurningTwiceGivesBackTheGridWithItsRowOrder) {
  const std::vector<std::string> rows = {"ABCDEFG", "+++++++", "+#+++#+", "+++++++", "HIJKLMN"};
  WriteGrid("Giro.pxs", rows, "32145");
  WriteSettings("Giro.pxs");
  editor = std::make_unique<px::TFrmSch>();
  host.editor = editor.get();
  editor->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
  // The grid cell is clicked before the key is sent.
  Click(1, 1);
  const QSize before = editor->size();

  KeyToFocus(Qt::Key_R, Qt::ControlModifier);
  // The window takes the turned grid's size: 7 rows of 5.
  EXPECT_EQ(GS().GridExtent.RigMax, 7);
  // A 5×7 grid becomes 7×5, so the window grows taller and narrower.
  EXPECT_GT(editor->height(), before.height());
  EXPECT_LT(editor->width(), before.width());
  ExpectWholeGridInView(*editor);

  KeyToFocus(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(Rows(), rows);
  std::vector<std::string> numbers;
  for (int i = 0; i < editor->ListBox1->count(); ++i)
    numbers.push_back(editor->ListBox1->item(i)->text().toStdString());
  // The row list shows the keys in the written order, "32145", two digits each.
  EXPECT_EQ(numbers, (std::vector<std::string>{"03", "02", "01", "04", "05"}));
  EXPECT_EQ(editor->size(), before);
  // Saving writes the same text that was loaded, row order included.
  ASSERT_TRUE(px::SaveGridText(SchemiFolder(), "Giro.pxs", true, GS().VORI));
  EXPECT_EQ(ReadFile(SchemiFolder() + "Giro.pxs"), GridText(rows, "32145"));
}

TEST_F(EditorCommands, ATurnedGridFillsAWindowEnlargedByHand) {
  Open("Largo.pxs", std::vector<std::string>(5, std::string(7, '+')));
  // The window is doubled by hand before the turn.
  editor->resize(editor->width() * 2, editor->height() * 2);
  QApplication::processEvents();
  Click(1, 1);
  KeyToFocus(Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(GS().GridExtent.RigMax, 7);
  ExpectWholeGridInView(*editor);
  // The rows keep a usable height after the turn, at least 8 pixels.
  EXPECT_GE(Grid()->rowHeight(0), 8);
}

TEST_F(EditorCommands, AReadOnlyGridIsNotTurned) {
  // This grid cannot be edited. Rotation leaves its size and rows as they were and does not enable
  // saving.
  Open("PxSche05.pxs", {"ABC", "+++"});
  editor->MIRuotaSch->trigger();
  EXPECT_EQ(GS().GridExtent.RigMax, 2);
  EXPECT_EQ(Row(1), "ABC");
  EXPECT_FALSE(host.SaveEnabled());
}

TEST_F(EditorCommands, GridCheckReportsIncompatibleFixedWords) {
  Open("Controllo.pxs", {"ABCDEF", "######", "XBCDEY", "######", "PQRSTU"});
  int checks = 0;
  // This stands in for the archive check: it counts the calls and confirms that the fixed words
  // were written sorted before the call.
  px::ArchiveCommands().CheckGrid = [&] {
    ++checks;
    // The duplicate check has written the fixed words first.
    EXPECT_EQ(ReadFile(px::FD().WorkFolder + px::kFixedWordsFile),
              "ABCDEF\r\nPQRSTU\r\nXBCDEY\r\n");
    return true;
  };
  MessageRecorder boxes;
  QTest::keyClick(Grid(), Qt::Key_X, Qt::ControlModifier);
  // The Ctrl+X key runs the check once. ABCDEF and XBCDEY share BCDE, which gives the single box.
  EXPECT_EQ(checks, 1);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.last().text,
            "Parole dello schema non compatibili:\n\rABCDEF - XBCDEY\n\r"
            "Gruppo lettere in comune: BCDE\n\r\rDisattivare il controllo delle parole?");
  // The editor shows each word in turn: XBCDEY is the last.
  EXPECT_EQ(Selected(), std::make_pair(3, 1));

  // Words missing from the archives: no incompatibility check.
  px::ArchiveCommands().CheckGrid = [&] { return false; };
  editor->MICtrlSchema->trigger();
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(EditorCommands, IncompatibleGroupsAreExtendedAndAskedUntilTheUserSaysYes) {
  Open("Comp.pxs", {"+"});
  WriteFile(px::FD().WorkFolder + px::kFixedWordsFile,
            "CASALINGA\r\nPASSO\r\nRICASALI\r\nSALINE\r\n");
  MessageRecorder boxes;
  // The first question is answered No, so the search goes on; the second is answered Yes, which
  // stops it.
  boxes.answers = {px::mrNo, px::mrYes};
  editor->CtrlSeParSchComp(4);
  // CASALINGA-RICASALI share CASALI (grown from CASA); the second pair
  // CASALINGA-SALINE is found, asked and answered Yes; no more questions.
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_NE(boxes.boxes[0].text.find("CASALINGA - RICASALI\n\rGruppo lettere in comune: CASALI\n\r"),
            std::string::npos);
  EXPECT_NE(boxes.boxes[1].text.find("CASALINGA - SALINE\n\rGruppo lettere in comune: SALIN\n\r"),
            std::string::npos);
}

TEST_F(EditorCommands, AMissingFixedWordListIsReported) {
  Open("Manca.pxs", {"+"});
  MessageRecorder boxes;
  // The work folder holds no fixed-word list, so the box names the missing file.
  editor->CtrlSeParSchComp(4);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.last().text.find("File non trovato"), std::string::npos);
  EXPECT_NE(boxes.last().text.find(px::kFixedWordsFile), std::string::npos);
}

TEST_F(EditorCommands, TheCheckDoesNothingWithTruncatedArchives) {
  Open("Tronc.pxs", {"ABCDEF", "######", "XBCDEY"});
  // With truncated words ticked for the across archive, the check returns early. It calls nothing,
  // shows nothing and writes no word file.
  px::DirArch().SetTicked(px::DirArchBox::CBParTroncX, true);
  int checks = 0;
  px::ArchiveCommands().CheckGrid = [&] { return ++checks > 0; };
  MessageRecorder boxes;
  editor->MICtrlSchemaClick();
  EXPECT_EQ(checks, 0);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(px::FileExists(px::FD().WorkFolder + px::kFixedWordsFile));
}

TEST_F(EditorCommands, TheCheckClosesCellsShutInByBlackCells) {
  // The centre cell (3,3) is ringed by "#" and has no slot, so the check turns it black and
  // enables saving.
  Open("Chiuso.pxs", {"+++++", "+###+", "+#+#+", "+###+", "+++++"});
  editor->MICtrlSchema->trigger();
  EXPECT_EQ(Cell(3, 3), '#');
  EXPECT_TRUE(host.SaveEnabled());
}

TEST_F(EditorCommands, TheGridsPictureGoesToTheClipboard) {
  Open("Foto.pxs", {"A#", "+B"});
  QGuiApplication::clipboard()->clear();
  // The copy must cover the whole grid widget; BitMap keeps a picture of the same size.
  editor->CopiaSchemaSuAppunti();
  const QImage picture = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), Grid()->size());
  // The black cell is drawn dark, the letter cell is mostly white.
  const QRect black = Grid()->visualRect(Grid()->model()->index(0, 1));
  const QPoint at = Grid()->viewport()->mapTo(Grid(), black.center());
  EXPECT_LT(qGray(picture.pixel(at)), 80);
  EXPECT_EQ(editor->BitMap.size(), picture.size());
}

TEST_F(EditorCommands, PropertiesOpenTheGridPropertiesDialog) {
  Open("Prop.pxs", {"CASA", "+#++"});
  px::TDlg5P2 dialog;
  bool shown = false;
  // The zero-delay timer fires while the dialog runs. It records whether the dialog is visible,
  // then rejects it so that trigger returns.
  QTimer::singleShot(0, [&] {
    shown = dialog.isVisible();
    dialog.reject();
  });
  editor->MIProprietaSch->trigger();
  EXPECT_TRUE(shown);
}

// ---------------------------------------------------------------- settings

class EditorSettings : public EditorCommands {
 protected:
  // The settings files sit beside the executable, in "EXE/".
  std::string Ini(const std::string& name) const { return dir.path + "EXE/" + name; }
  std::string Value(const std::string& name, const std::string& key) const {
    return px::ReadIniValueAt(Ini(name), key);
  }
  // Creates each of the three settings files only when missing, each holding an unrelated key
  // "Altro=1". The tests can then check that copying choices keeps other keys.
  void OtherSettingsFiles() {
    for (const char* f : {"PAROLIX1.Ini", "PAROLIX2.Ini", "PAROLIX4.Ini"})
      if (!px::FileExists(Ini(f))) WriteFile(Ini(f), "Altro=1\r\n");
  }
};

TEST_F(EditorSettings, ArchiveChoicesAreReadIntoTheArchiveFolderDialog) {
  WriteGrid("Set.pxs", {"+++"});
  // Read when the editor is built. "x3" is not a number, so CBDY leaves the Y list's index at 0.
  WriteFile(Ini("PAROLIX1.Ini"), "InitialDir=" + SchemiFolder() +
                                     "\r\nFilterIndex=2\r\nInitialSch=Set.pxs\r\nCBDX=2\r\n"
                                     "CBParInvX=1\r\nCBParSchX=0\r\nCBParTroncX=1\r\nCBDY=x3\r\n"
                                     "CBParInvY=0\r\nCBParSchY=1\r\nCBParTroncY=0\r\n");
  editor = std::make_unique<px::TFrmSch>();
  const auto& d = px::DirArch();
  EXPECT_EQ(d.ItemIndexX(), 2);
  EXPECT_EQ(d.ItemIndexY(), 0);  // not a number: the list keeps its choice
  EXPECT_TRUE(d.SaveCBParInvX);
  EXPECT_FALSE(d.SaveCBParSchX);
  EXPECT_TRUE(d.SaveCBParTroncX);
  EXPECT_TRUE(d.SaveCBParSchY);
  EXPECT_FALSE(d.SaveCBParTroncY);
  EXPECT_EQ(editor->FilterIndex, 2);
  EXPECT_EQ(editor->Caption(), "Set.pxs");
}

TEST_F(EditorSettings, Program1WritesItsChoicesAndCopiesThemToTheOthers) {
  OtherSettingsFiles();
  Open("Uno.pxs", {"+++"});
  auto& d = px::DirArch();
  d.SetItemIndexX(3);
  d.SetItemIndexY(5);
  d.SetTicked(px::DirArchBox::CBParSchY, true);
  editor->NomeSchema = "Altro.pxs";
  // Destroying the editor writes program 1's file and copies the choices. PAROLIX2 gets only CBDX;
  // PAROLIX4 gets both.
  editor.reset();
  EXPECT_EQ(Value("PAROLIX1.Ini", "CBDX"), "3");
  EXPECT_EQ(Value("PAROLIX1.Ini", "CBDY"), "5");
  EXPECT_EQ(Value("PAROLIX1.Ini", "CBParSchY"), "1");
  EXPECT_EQ(Value("PAROLIX1.Ini", "CBParInvX"), "0");
  // Only program 2 writes the grid folder and name.
  EXPECT_EQ(Value("PAROLIX1.Ini", "InitialSch"), "Uno.pxs");
  EXPECT_EQ(Value("PAROLIX2.Ini", "CBDX"), "3");
  EXPECT_EQ(Value("PAROLIX2.Ini", "CBDY"), "");
  EXPECT_EQ(Value("PAROLIX4.Ini", "CBDX"), "3");
  EXPECT_EQ(Value("PAROLIX4.Ini", "CBDY"), "5");
  EXPECT_EQ(Value("PAROLIX2.Ini", "Altro"), "1");
}

TEST_F(EditorSettings, Program2WritesTheGridAndCopiesBothChoices) {
  Install("Parolix2", "PAROLIX2.Ini");
  OtherSettingsFiles();
  Open("Due.pxs", {"+++"});
  editor->FilterIndex = 3;
  auto& d = px::DirArch();
  d.SetItemIndexX(1);
  d.SetItemIndexY(4);
  std::filesystem::create_directories(dir.path + "Altrove");
  // The folder of the grid shown, whatever the grid folder of the moment.
  px::FD().GridFolder = dir.path + "Altrove/";
  const std::string shownFrom = editor->Document(0).folder;
  editor.reset();
  EXPECT_EQ(Value("PAROLIX2.Ini", "InitialDir"), shownFrom);
  EXPECT_NE(shownFrom, dir.path + "Altrove/");
  EXPECT_EQ(Value("PAROLIX2.Ini", "FilterIndex"), "3");
  EXPECT_EQ(Value("PAROLIX2.Ini", "InitialSch"), "Due.pxs");
  EXPECT_EQ(Value("PAROLIX1.Ini", "CBDX"), "1");
  EXPECT_EQ(Value("PAROLIX1.Ini", "CBDY"), "4");
  EXPECT_EQ(Value("PAROLIX4.Ini", "CBDY"), "4");
  // The settings file is written whole, with CR LF line ends.
  EXPECT_NE(ReadFile(Ini("PAROLIX1.Ini")).find("Altro=1\r\nCBDX=1\r\nCBDY=4\r\n"),
            std::string::npos);
}

TEST_F(EditorSettings, Program2KeepsTheStartGridWhileAGroupIsShown) {
  Install("Parolix2", "PAROLIX2.Ini");
  OtherSettingsFiles();
  Open("Due.pxs", {"+++"});
  // A group's name is shown in place of a grid, so InitialSch keeps the grid that was opened.
  editor->SetCaption("PxGrSchI[3]");
  editor->NomeSchema = "PxGrSchI[3]";
  editor.reset();
  EXPECT_EQ(Value("PAROLIX2.Ini", "InitialSch"), "Due.pxs");
}

// This host records each side value the editor applies and reports "17" as the current text of the
// field.
struct Program4SettingsHost : TestHostWindow {
  void SetEMaxScheLXL(int v) override { side.push_back(v); }
  std::string EMaxScheLXLText() const override { return "17"; }
  std::vector<int> side;
};

TEST_F(EditorSettings, Program4SavesItsKindsUntickedAndKeepsTheTruncatedGridSide) {
  Install("Parolix4", "PAROLIX4.Ini");
  Program4SettingsHost host4;
  host4.Register();
  OtherSettingsFiles();
  WriteGrid("Quattro.pxs", {"+++"});
  WriteFile(Ini("PAROLIX4.Ini"), "InitialDir=" + SchemiFolder() +
                                     "\r\nInitialSch=Quattro.pxs\r\nEMaxScheLXL=12\r\n");
  editor = std::make_unique<px::TFrmSch>();
  // The side of 12 from the file is applied once, when the editor is built.
  EXPECT_EQ(host4.side, std::vector<int>{12});
  auto& d = px::DirArch();
  d.SetItemIndexX(2);
  d.SetItemIndexY(1);
  d.SetTicked(px::DirArchBox::CBParSchX, true);
  d.SetTicked(px::DirArchBox::CBParTroncY, true);
  editor.reset();
  // Program 4 saves these two boxes unticked even though both were ticked.
  EXPECT_EQ(Value("PAROLIX4.Ini", "CBParSchX"), "0");
  EXPECT_EQ(Value("PAROLIX4.Ini", "CBParTroncY"), "0");
  // The saved side comes from the host's text, not from the file's 12.
  EXPECT_EQ(Value("PAROLIX4.Ini", "EMaxScheLXL"), "17");
  EXPECT_EQ(Value("PAROLIX1.Ini", "CBDX"), "2");
  EXPECT_EQ(Value("PAROLIX1.Ini", "CBDY"), "1");
  EXPECT_EQ(Value("PAROLIX2.Ini", "CBDX"), "2");
  EXPECT_EQ(Value("PAROLIX2.Ini", "CBDY"), "");
  // Restores the default test host, since host4 goes out of scope.
  host.Register();
}

TEST_F(EditorSettings, SidesOutsideTheListAreNotApplied) {
  Install("Parolix4", "PAROLIX4.Ini");
  Program4SettingsHost host4;
  host4.Register();
  OtherSettingsFiles();
  WriteGrid("Quattro.pxs", {"+++"});
  WriteFile(Ini("PAROLIX4.Ini"), "InitialDir=" + SchemiFolder() +
                                     "\r\nInitialSch=Quattro.pxs\r\nEMaxScheLXL=36\r\n");
  editor = std::make_unique<px::TFrmSch>();
  EXPECT_TRUE(host4.side.empty());
  editor.reset();
  host.Register();
}

TEST_F(EditorSettings, AMissingSettingsFileIsReportedOnceEachWay) {
  Open("Prima.pxs", {"+++"});
  OtherSettingsFiles();
  // Only program 1's file is removed; the other two remain.
  std::filesystem::remove(Ini("PAROLIX1.Ini"));
  {
    MessageRecorder boxes;
    // Reading reports the missing file once.
    editor->LeggiFileIni();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.last().text.find("PAROLIX1.Ini"), std::string::npos);
  }
  MessageRecorder boxes;
  // Destroying the editor reports it once more, when writing; the copies to the other files are
  // still written.
  editor.reset();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.last().text.find("PAROLIX1.Ini"), std::string::npos);
  EXPECT_EQ(Value("PAROLIX2.Ini", "CBDX"), "0");
}

}  // namespace
}  // namespace pxtest
