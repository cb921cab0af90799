/*
 * Checks what the grid programs tell the user: each routine's exact Italian text, box kind and
 * title, its beep, the editor cell it selects, and whether it ends the job by throwing SilentAbort
 * and clearing EngineState. The tests run on FoundationTest, whose messages recorder keeps every
 * box and hands out scripted answers. A RecordingEditor, registered in SetUp, logs calls such as
 * "SelectCell r,c". Letters reach the routines through EncodeLetter and EncodeWord under a
 * permuted letter order, so the routines must decode them to show them. Further tests cover
 * file-error texts, the clipboard pattern, raising the editor, saving changes, the activity log
 * and the launcher.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <functional>
#include <regex>

#include "foundation_fixture.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/activity_log.h"
#include "grid/grid_text_file.h"
#include "grid/folders.h"
#include "platform/start_launcher.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

using namespace px;
using namespace pxtest;

namespace {

// The 26 letters in a permuted order; encoded letters then differ from their plain codes, so a
// routine that printed raw bytes would fail the text checks.
const char kPermuted[] = "EAIOULNRSTCDMPBGVFHZQJKWXY";

class UserMessages : public FoundationTest {
 protected:
  // The editor must be registered and the letter order installed before any case runs, since the
  // routines read the editor's caption and names and decode letters through that order.
  void SetUp() override {
    FoundationTest::SetUp();
    RegisterEditor(&editor);
    editor.caption = "PxSche00.pxs";
    editor.NomeSchema = "Mio.pxs";
    // Row 3 is shown as row 7 in the editor's row list.
    GS().VORI[3] = 7;
    ASSERT_TRUE(InstallLetterOrder(kPermuted));
  }
  RecordingEditor editor;
};

// selected names the exact editor call expected; when it is nullptr, the loop requires that no
// "SelectCell" call was made at all. aborts means a SilentAbort is expected and EngineState must
// then be 0.
struct MessageCase {
  const char* name;
  std::function<void()> call;
  std::string text;
  MsgKind kind;
  bool aborts;
  const char* selected;  // the editor cell chosen, or nullptr
};

TEST_F(UserMessages, EveryRoutineShowsItsExactText) {
  const std::string sep = "- - - - - - - - - - - - - - - - - - - - - - \n\r";
  // These folders and archive labels appear in the path and folder messages below.
  FD().GridFolder = "/px/Schemi/mie/";
  FD().SchemiFolder = "/px/Schemi/";
  FD().ArchiveLabelX = "IT";
  FD().ArchiveLabelY = "DS";
  const char C = EncodeLetter('C'), Q = EncodeLetter('Q');
  // Rules shown by these cases: row and column are padded to three places. Only the "? or letter"
  // and "word all ?" routines show row 3 as 7 through VORI. ShowOnlyCharsAllowed lists its fifth
  // argument before its fourth. ShowCellsDiffer00And07 shows its fourth argument for PxSche00 and
  // its third for PxSche07. ShowGridMismatch adds different advice for PxSche05 and PxSche0B than
  // for PxSche09.
  const std::vector<MessageCase> cases = {
      {"too many down", [] { ShowTooManyDownDefinitions(120); },
       "Schema grande, Num.Definz.Vert(120) > 99", MsgKind::Error, false, nullptr},
      {"too many across", [] { ShowTooManyAcrossDefinitions(5); },
       "Schema grande, Num.Definiz.Oriz( 5) > 99", MsgKind::Error, false, nullptr},
      {"only chars, fifth argument first", [] { ShowOnlyCharsAllowed(3, 4, '!', "+", "?"); },
       "[R=  3 C=  4]  Carattere: !\n\rLo schema può contenere solo ? e/o +", MsgKind::Error, false,
       "SelectCell 3,4"},
      {"no letters", [=] { ShowNoLettersAllowed(12, 5, Q); },
       "[R= 12 C=  5]  Lettera: Q\n\rLo schema non può contenere lettere.", MsgKind::Error, false,
       "SelectCell 12,5"},
      {"char must be replaced", [=] { ShowCharMustBeReplaced(1, 2, C, "PxSche07.pxs", '?'); },
       "[R=  1 C=  2] PxSche07.pxs\n\rLo schema non può contenere il carattere 'C'\n\r"
       "Il carattere 'C' può essere sostituito con '?'",
       MsgKind::Error, false, "SelectCell 1,2"},
      {"? or letter, shown row", [] { ShowCellMustBeQuestionOrLetter(3, 2, '+'); },
       "[R=  7 C=  2]  Carattere: +\n\rLa casella può contenere solo ? o lettera", MsgKind::Error, true,
       "SelectCell 3,2"},
      {"?, ! or letter", [] { ShowCellMustBeQuestionBangOrLetter(3, 2, '+'); },
       "[R=  3 C=  2]  Carattere: +\n\rLa casella può contenere solo ?,! o lettera", MsgKind::Error, true,
       "SelectCell 3,2"},
      {"word too long", [] { ShowWordTooLong(3, 35); },
       "[R=  3 C= 35]\n\rLa parola supera i 35 caratteri", MsgKind::Error, false, "SelectCell 3,35"},
      {"00 and 07 differ", [=] { ShowCellsDiffer00And07(2, 3, EncodeLetter('B'), EncodeLetter('A')); },
       "PxSche00[R=  2 C=  3]  Carattere: 'A'\n\rPxSche07[R=  2 C=  3]  Carattere: 'B'\n\r"
       "I due caratteri non sono uguali.\n\rSostituire uno dei due caratteri.",
       MsgKind::Error, true, "SelectCell 2,3"},
      {"word all ?, shown row", [] { ShowWordAllQuestion(3, 1, "???"); },
       "[R=  7 C=  1]  Parola: ???\n\rLe caselle della parola contengono tutti \"?\".\n\r"
       "Selezionare una nuova casella.\n\r",
       MsgKind::Error, true, "SelectCell 3,1"},
      {"pattern: ? inside", [] { ShowWordPatternError(9, 1, EncodeWord("CA?A"), true); },
       "[R=  9 C=  1]  Parola: CA?A\n\rLa parola contiene più gruppi di \"+\" o di lettere\n\r",
       MsgKind::Error, true, "SelectCell 9,1"},
      {"pattern: row in the filled part", [] { ShowWordPatternError(2, 1, EncodeWord("?ASA"), false); },
       "[R=  2 C=  1]  Parola: ?ASA\n\rLa parola deve contenere tutti o nessun ?\n\r", MsgKind::Error,
       true, "SelectCell 2,1"},
      {"grid not processable", [] { ShowGridNotProcessable(); },
       "Lo schema PxSche00.pxs non può essere elaborato.\n\rEseguire File | Apri per aprire uno Schema\n\r"
       "memorizzato nel file PxGrSchI.pxs o PxSche00.pxs",
       MsgKind::Notice, false, nullptr},
      {"grid to process", [] { ShowGridToProcessNotProcessable("PxGrSchI.pxs", "PxSche00.pxs"); },
       "/px/Schemi/mie/PxGrSchI.pxs\n\rnon può essere elaborato.\n\rSchema da elaborare: \n\r"
       "/px/Schemi/PxSche00.pxs",
       MsgKind::Notice, false, nullptr},
      {"folders incompatible", [] { ShowFoldersIncompatible(0); },
       "Dati X: IT         Dati Y: DS\n\rLe due cartelle non sono compatibili.\n\r"
       "Dal menu File|Cartella archivi\n\rselezionare una nuova cartella.",
       MsgKind::Notice, false, nullptr},
      {"folders incompatible, abort", [] { ShowFoldersIncompatible(1); },
       "Dati X: IT         Dati Y: DS\n\rLe due cartelle non sono compatibili.\n\r"
       "Dal menu File|Cartella archivi\n\rselezionare una nuova cartella.",
       MsgKind::Notice, true, nullptr},
      {"row order mismatch", [] { ShowRowOrderMismatch("PxSche09.pxs"); },
       "L'ordine delle righe dello schema PxSche09.pxs\n\rnon corrisponde all'ordine delle \n\r"
       "righe dello schema in elaborazione",
       MsgKind::Notice, false, nullptr},
      {"grid mismatch 09", [] { ShowGridMismatch("PxSche09.pxs"); },
       "Lo schema PxSche09.pxs non corrisponde\n\rallo schema in elaborazione Mio.pxs.\n\r"
       "Dal menu File|Cartella archivi\n\rdeselezionare 'Parole Schema' oppure\n\r"
       "creare gli archivi relativi allo\n\rschema in elaborazione.",
       MsgKind::Notice, false, nullptr},
      {"grid mismatch 05 on 00", [] { ShowGridMismatch("PxSche05.pxs"); },
       "Lo schema PxSche05.pxs non corrisponde\n\rallo schema in elaborazione Mio.pxs.\n\r" + sep +
           "Aprire PxGrSchI.pxs. Per aprire PxGrSchI.pxs\n\r"
           "scegliere File, quindi Apri. Nell'elenco dei file fare\n\r"
           "clic su PxGrSchI.pxs, quindi scegliere Apri.",
       MsgKind::Notice, false, nullptr},
      {"grid mismatch 0B", [] { ShowGridMismatch("PxSche0B.pxs"); },
       "Lo schema PxSche0B.pxs non corrisponde\n\rallo schema in elaborazione Mio.pxs.\n\r" + sep +
           "Scegliere File, quindi Apri: aprire PxSche00.pxs\n\r"
           "e salvarlo con nome PxSche04.pxs. Nel programma 4\n\r"
           "aprire PxSche04.pxs, scegliere Esegui, quindi fare\n\r"
           "clic su 'Crea archivi per schema 2'. Nella finestra\n\r"
           "togliere il segno da 'FlgLetFis', quindi segnare\n\r"
           "'Cerca solo i nomi dei file'. Poi, nel programma 1,\n\r"
           "aprire PxSche00.pxs e scegliere 'Elabora Schema libero'.",
       MsgKind::Notice, false, nullptr},
  };
  // Rows 1 to 4 form the filled part; ShowWordPatternError chooses its text by its last argument,
  // and row 2 lies inside this range while row 9 lies outside.
  GS().GridExtent.RigParzMin = 1;
  GS().GridExtent.RigParzMax = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.boxes.clear();
    editor.calls.clear();
    // EngineState is set to a nonzero value before each case, so an abort can be seen resetting
    // it.
    GS().EngineState = 64;
    long beeps = BeepCount();
    if (c.aborts)
      EXPECT_THROW(c.call(), SilentAbort);
    else
      EXPECT_NO_THROW(c.call());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.last().text, c.text);
    EXPECT_EQ(messages.last().kind, c.kind);
    EXPECT_EQ(messages.last().title, c.kind == MsgKind::Error ? "Errore!!" : "Informazione");
    // Exactly one beep per box.
    EXPECT_EQ(BeepCount(), beeps + 1);
    if (c.aborts) EXPECT_EQ(GS().EngineState, 0);
    if (c.selected) {
      EXPECT_TRUE(editor.Called(c.selected));
    } else {
      // rfind with position 0 is a prefix test, so any "SelectCell r,c" call fails here.
      for (const auto& call : editor.calls) EXPECT_NE(call.rfind("SelectCell", 0), 0u) << call;
    }
  }
  // Outside the filled part a pattern problem only pauses.
  messages.boxes.clear();
  EXPECT_NO_THROW(ShowWordPatternError(9, 1, "?ASA", false));
  EXPECT_TRUE(messages.boxes.empty());
  // The word-too-long message stops the job without the abort.
  GS().EngineState = 64;
  ShowWordTooLong(1, 1);
  EXPECT_EQ(GS().EngineState, 0);
}

// Yes clears the flag and No leaves it true; either answer sets EngineState to 0. The no-match
// text shows row 3 as 7, and the incompatible question makes no editor call.
TEST_F(UserMessages, WordCheckQuestionsClearTheFlagOnYesAndStopTheJob) {
  const std::string noMatch =
      "[R=  7 C=  4] - Lung Parola= 4\n\rParola: CASA                       \n\r"
      "Non è stata individuata nessuna  \n\rparola in archivio che abbia     \n\r"
      "queste lettere e che si incrocia.\n\r\rDisattivare il controllo delle parole?";
  const std::string incompatible =
      "Parole dello schema non compatibili:\n\rCASA - ASSE\n\rGruppo lettere in comune: AS\n\r\r"
      "Disattivare il controllo delle parole?";
  for (int answer : {mrYes, mrNo}) {
    SCOPED_TRACE(answer);
    bool flag = true;
    messages.answers = {answer};
    GS().EngineState = 64;
    AskDisableWordCheckNoMatch(3, 4, EncodeWord("CASA"), 4, flag);
    EXPECT_EQ(messages.last().text, noMatch);
    EXPECT_EQ(messages.last().kind, MsgKind::Question);
    EXPECT_EQ(messages.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(flag, answer == mrNo);
    EXPECT_EQ(GS().EngineState, 0);

    flag = true;
    messages.answers = {answer};
    GS().EngineState = 64;
    editor.calls.clear();
    AskDisableWordCheckIncompatible(EncodeWord("CASA"), EncodeWord("ASSE"), EncodeWord("AS"), flag);
    EXPECT_EQ(messages.last().text, incompatible);
    EXPECT_EQ(flag, answer == mrNo);
    EXPECT_EQ(GS().EngineState, 0);
    EXPECT_TRUE(editor.calls.empty());
  }
}

// ShowFileError picks its prefix from the error text: "I/O error 32" becomes "already open" and
// 103 "not open". A "Cannot create file" text is recognised even though it carries the path. An
// unknown error such as "Disk full" shows the bare path.
TEST_F(UserMessages, FileErrorsAreTranslatedIntoItalian) {
  const std::string path = "/dati/Dati/N/IT/PxArch.Dat";
  const struct {
    const char* error;
    const char* prefix;
  } cases[] = {
      {"Invalid filename", "Impossibile aprire il file: \n\r"},
      {"Read beyond end of file", "Read beyond end of file: \n\r"},
      {"File not found", "File non trovato: \n\r"},
      {"I/O error 32", "File già aperto: \n\r"},
      {"I/O error 103", "File non aperto: \n\r"},
      {"File empty", "File vuoto: \n\r"},
      {"Invalid file format", "File non valido: \n\r"},
      // The writers' own text, which holds the path.
      {"Cannot create file /dati/Dati/N/IT/PxArch.Dat", "Impossibile creare il file: \n\r"},
      {"Disk full", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    messages.boxes.clear();
    long beeps = BeepCount();
    // With mode 0 and last argument 0, no case is expected to throw; the box always ends with the
    // path.
    ShowFileError(path, c.error, 0, 0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.last().title, "Errore!!");
    EXPECT_EQ(messages.last().text, c.prefix + path);
    EXPECT_GE(BeepCount(), beeps + 1);
  }
}

// With last argument 1, ShowFileError throws SilentAbort and clears EngineState. In mode 1 it adds
// a hint, and for an FPa file name it also adds the pattern, taken from the name, and copies that
// pattern to the clipboard: "FPa3062" gives three "?", six "+" and two "?". In mode 0, or for
// another name, the clipboard keeps "prima".
TEST_F(UserMessages, AMissingTruncatedArchiveShowsItsPatternAndPutsItOnTheClipboard) {
  const std::string hint = "\n\rEseguire \"Crea Archivi parole troncate\" per creare il file.";
  const struct {
    const char* path;
    int mode;
    std::string pattern;
    std::string tail;
  } cases[] = {
      {"/d/Dati/N/IT/FPa3062.Dat", 1, "???++++++??", hint + "\n\r???++++++?? ( 3, 6, 2)"},
      // Counts of 10 or more are written as letters.
      {"/d/Dati/N/IT/FPaA12B.Dat", 1, std::string(10, '?') + std::string(12, '+') + std::string(11, '?'),
       hint + "\n\r" + std::string(10, '?') + std::string(12, '+') + std::string(11, '?') + " (10,12,11)"},
      {"/d/Dati/N/IT/PxArch.Dat", 1, "", hint},
      {"/d/Dati/N/IT/FPa3062.Dat", 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    messages.boxes.clear();
    QGuiApplication::clipboard()->setText("prima");
    GS().EngineState = 64;
    EXPECT_THROW(ShowFileError(c.path, "File not found", c.mode, 1), SilentAbort);
    EXPECT_EQ(GS().EngineState, 0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.last().text, std::string("File non trovato: \n\r") + c.path + c.tail);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.pattern.empty() ? "prima" : c.pattern);
  }
}

// The identity computed from the executable path decides the branch. Parolix1, 2 or 4 with a
// hidden editor show the main window once, while a visible editor or a renamed program shows it no
// time. Each case then sees ShowNormal followed by SelectCell.
TEST_F(UserMessages, TheGridEditorIsBroughtUpThroughTheRunningProgram) {
  const struct {
    const char* exe;
    bool visible;
    int clicks;
  } cases[] = {
      {"/px/EXE/Parolix1", false, 1},
      {"/px/EXE/Parolix2", false, 1},
      {"/px/EXE/Parolix4", false, 1},
      {"/px/EXE/Parolix1", true, 0},
      {"/px/EXE/Copia1", false, 0},  // a renamed program takes no branch
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe);
    ComputeProgramIdentity(c.exe);
    editor.mainWindowShows = 0;
    editor.visible = c.visible;
    editor.minimized = true;
    editor.calls.clear();
    ShowGridEditorAt(4, 5);
    EXPECT_EQ(editor.mainWindowShows, c.clicks);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"ShowNormal", "SelectCell 4,5"}));
  }
  editor.minimized = false;
  editor.calls.clear();
  // With a zero row or a zero column the editor gets no call at all.
  ShowGridEditorAt(0, 0);
  ShowGridEditorAt(0, 3);
  EXPECT_TRUE(editor.calls.empty());
}

// Adds a RecordingHost that answers the program's save-as, saves into the temporary folder and
// lays a 2x2 grid to save.
class AskSave : public UserMessages {
 protected:
  void SetUp() override {
    UserMessages::SetUp();
    RegisterHost(&host);
    ComputeProgramIdentity("/px/EXE/Parolix1");
    FD().GridFolder = tmp.path;
    LayGrid({"AB", "CD"});
  }
  RecordingHost host;
};

// A plain name is saved to GridFolder on Yes. "Senza nome.pxs" or a bracketed group name goes to
// the host's save-as, whose answer is returned. An unrecognised program gets mrCancel with no
// save-as. "Unmodified" is called exactly when the result is not mrCancel.
TEST_F(AskSave, TheAnswerDecidesWhatIsSavedAndWhetherThePageStaysModified) {
  const struct {
    const char* name;
    const char* exe;
    const char* saveName;
    int answer;      // the user's
    int hostAnswer;  // the program's save-as
    int expected;
    bool savedFile;
    int saveAs;
  } cases[] = {
      {"named, yes", "/px/EXE/Parolix1", "Mio.pxs", mrYes, 0, mrYes, true, 0},
      {"named, no", "/px/EXE/Parolix1", "Mio.pxs", mrNo, 0, mrNo, false, 0},
      {"named, cancel", "/px/EXE/Parolix1", "Mio.pxs", mrCancel, 0, mrCancel, false, 0},
      {"unnamed, saved as", "/px/EXE/Parolix2", "Senza nome.pxs", mrYes, 6, 6, false, 1},
      {"unnamed, save-as given up", "/px/EXE/Parolix4", "Senza nome.pxs", mrYes, 2, 2, false, 1},
      {"group name, save-as", "/px/EXE/Parolix1", "PxGrSchI[3]", mrYes, 6, 6, false, 1},
      {"unnamed, no program to save it", "/px/EXE/Copia", "Senza nome.pxs", mrYes, 6, mrCancel, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ComputeProgramIdentity(c.exe);
    std::remove(tmp.file("Mio.pxs").c_str());
    editor.NomeSchSave = c.saveName;
    editor.calls.clear();
    messages.boxes.clear();
    messages.answers = {c.answer};
    host.saveAsAnswer = c.hostAnswer;
    host.saveAsClicks = 0;
    EXPECT_EQ(AskSaveGridChanges(1), c.expected);
    EXPECT_EQ(messages.boxes.front().text,
              std::string("Lo schema \"") + c.saveName +
                  "\"\n\rè stato modificato.\n\rSalvare le modifiche apportate?");
    EXPECT_EQ(messages.boxes.front().buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(FileExists(tmp.file("Mio.pxs")), c.savedFile);
    EXPECT_EQ(host.saveAsClicks, c.saveAs);
    EXPECT_EQ(editor.Called("Unmodified"), c.expected != mrCancel);
  }
}

// GridFolder points to a missing folder, so the write fails with a second box; the answer becomes
// mrCancel and the page stays modified.
TEST_F(AskSave, AFailedSaveLeavesThePageModified) {
  FD().GridFolder = tmp.path + "manca/";
  editor.NomeSchSave = "Mio.pxs";
  messages.answers = {mrYes};
  EXPECT_EQ(AskSaveGridChanges(1), mrCancel);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.last().text, "File non trovato: \n\r" + tmp.path + "manca/Mio.pxs");
  EXPECT_FALSE(editor.Called("Unmodified"));
}

// Group records are 1369 bytes each, and cell [1][1] sits at byte 37 + 1 of its record. With
// CtrTMR 1 and PiuOMenoUno 0, mode 0 rewrites the second record from the screen, while the first
// keeps the laid 'A'.
TEST_F(AskSave, ModeZeroRewritesTheGroupRecordOnScreen) {
  CreateOutputGridGroup();
  AppendOutputGrid(false);
  AppendOutputGrid(false);
  CloseGridGroups();
  int count = 0;
  OpenGridGroup(tmp.file(kOutputGroupFile), count);
  GS().CurrentGrid[1][1] = Byte(EncodeLetter('Z'));
  GroupState().CtrTMR = 1;
  GroupState().PiuOMenoUno = 0;
  messages.answers = {mrYes};
  EXPECT_EQ(AskSaveGridChanges(0), mrYes);
  CloseGridGroups();
  std::string bytes = ReadFile(tmp.file(kOutputGroupFile));
  ASSERT_EQ(bytes.size(), 2u * 1369);
  EXPECT_EQ(bytes[1369 + 37 + 1], EncodeLetter('Z'));
  EXPECT_EQ(bytes[37 + 1], EncodeLetter('A'));
}

// Each call appends one line with a 24-character date and time stamp. The first line, which had no
// line end, stays whole. Text goes to disk in Windows-1252, so "à" is written as one byte, and the
// file ends with CR LF.
TEST_F(UserMessages, TheActivityLogGrowsByOneLineAtATime) {
  FD().ProgramFolder = tmp.path;
  WriteFile(tmp.file("PxLogFile.txt"), "01/01/2020 - 10.00.00 - Parolix 1 - Inizio");
  AppendActivityLog("Parolix 1 - Elabora Schema fisso");
  AppendActivityLog("Parolix 1 - Città");
  auto lines = SplitLines(ReadFile(tmp.file("PxLogFile.txt")));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "01/01/2020 - 10.00.00 - Parolix 1 - Inizio");
  const std::regex stamp(R"(\d\d/\d\d/\d{4} - \d\d\.\d\d\.\d\d - )");
  EXPECT_TRUE(std::regex_search(lines[1], stamp));
  EXPECT_EQ(lines[1].substr(24), "Parolix 1 - Elabora Schema fisso");
  EXPECT_EQ(lines[2].substr(24), "Parolix 1 - Citt\xE0");
  EXPECT_EQ(ReadFile(tmp.file("PxLogFile.txt")).substr(ReadFile(tmp.file("PxLogFile.txt")).size() - 2), "\r\n");
  EXPECT_TRUE(messages.boxes.empty());
}

// StartLauncher looks for "Parolix" in the executable's folder. A missing file gives a plain box,
// and an existing one is passed by full path to the starter injected here.
TEST_F(UserMessages, TheLauncherIsStartedByItsFullPathBesideTheProgram) {
  MakeDirs(tmp.path + "EXE/");
  SetExecutablePathForTests(tmp.path + "EXE/Parolix1");
  std::vector<std::string> started;
  SetProgramStarterForTests([&](const std::string& p) {
    started.push_back(p);
    return true;
  });
  StartLauncher();
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.last().kind, MsgKind::Plain);
  EXPECT_EQ(messages.last().text, "Impossibile trovare il file specificato:\n\r" + tmp.path + "EXE/Parolix");

  WriteFile(tmp.path + "EXE/Parolix", "");
  messages.boxes.clear();
  StartLauncher();
  EXPECT_EQ(started, std::vector<std::string>{tmp.path + "EXE/Parolix"});
  EXPECT_TRUE(messages.boxes.empty());

  // The other failed starts, in the programs' own language.
  SetProgramStarterForTests([](const std::string&) { return false; });
  messages.boxes.clear();
  // A starter that fails gives the "not a valid program" text. A missing executable folder gives
  // the "path not found" text, which names the folder and not the file.
  StartLauncher();
  SetExecutablePathForTests(tmp.path + "Rimosso/EXE/Parolix1");  // the folder removed by the uninstall
  StartLauncher();
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[0].text, "Il file non è un programma valido:\n\r" + tmp.path + "EXE/Parolix");
  EXPECT_EQ(messages.boxes[1].text, "Impossibile trovare il percorso specificato:\n\r" + tmp.path + "Rimosso/EXE/");
}

}  // namespace
