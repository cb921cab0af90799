// Program 2's solve window on a small puzzle and its archive search by
// letter pattern on a small archive, driven through the main window.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QComboBox>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/own_archives_record.h"
#include "definitions/letter_pattern_search.h"
#include "definitions/ui/pattern_dialogs.h"
#include "definitions/ui/pattern_result_window.h"
#include "definitions/ui/solve_window.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "grid/slot_fixture.h"
#include "paint_recorder.h"
#include "platform/ui/window_placement.h"
#include "program2_fixture.h"

namespace pxtest {
namespace {

std::vector<std::string> Items(const QListWidget* l) {
  std::vector<std::string> out;
  for (int k = 0; k < l->count(); ++k) out.push_back(l->item(k)->text().toStdString());
  return out;
}

class SolveWindow : public Program2 {
 protected:
  // CAT / A#O / ROD, to be solved from an empty grid.
  void WritePuzzle() {
    const std::string schemi = dir.path + "Schemi/";
    WriteFile(schemi + "PxR001.pxs", "+++|1\r\n+\x7f+|2\r\n+++|3\r\n||||0\r\n");
    WriteFile(schemi + "PxS001.pxs", "CAT|1\r\nA\x7fO|2\r\nROD|3\r\n||||0\r\n");
    fs::create_directories(px::FD().DefinitionFilesFolder + "Def");
    WriteFile(definitions(), "ORIZZONTALI:\r\n 1. Felino\r\n 3. Verga\r\nVERTICALI:\r\n"
                             " 1. Veicolo\r\n 2. Morto, in inglese\r\n");
    main().OpenGridPath(schemi + "PxR001.pxs");
  }
  std::string definitions() const { return px::FD().DefinitionFilesFolder + "Def/PxD001.txt"; }
};

TEST_F(SolveWindow, ListsTheDefinitionsFollowsTheCursorAndChecksTheTypedWords) {
  Start();
  WritePuzzle();
  auto& m = main();
  px::TFrm8P2* w = m.Frm8P2;
  m.MIRisolviSchemaClick();
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(Items(w->LBDefOriz), (std::vector<std::string>{" 1. Felino", " 3. Verga"}));
  EXPECT_EQ(w->LBDefVert->count(), 2);
  EXPECT_FALSE(m.MIApri->isEnabled());
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 2 - .Risolvi Schema"),
            std::string::npos);

  // The definition of the word under the cursor, in the active tab's list.
  px::FrmSch()->SelectCell(3, 2);
  w->TrovaDefOrizVert();
  EXPECT_EQ(w->LBDefOriz->currentRow(), 1);
  px::FrmSch()->SelectCell(2, 1);  // a one-letter across word: no line
  w->TrovaDefOrizVert();
  EXPECT_EQ(w->LBDefOriz->currentRow(), -1);
  w->PageControl1->setCurrentIndex(1);
  EXPECT_FALSE(px::FrmSch()->TypingAcross());
  px::FrmSch()->SelectCell(2, 3);
  w->TrovaDefOrizVert();
  EXPECT_EQ(w->LBDefVert->currentRow(), 1);

  // Row 3 typed with a wrong letter: one box across, none down.
  auto& g = px::GS().CurrentGrid;
  g[3][1] = 'R', g[3][2] = 'X', g[3][3] = 'D';
  w->ControlloOrizzontaliClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.last().kind, px::MsgKind::Error);
  EXPECT_EQ(boxes.last().text, "[R=  3 C=  1]  Parola: RXD\n\rLa parola non è esatta");
  w->ControlloVerticaliClick();
  EXPECT_EQ(boxes.boxes.size(), 1u);

  w->close();
  EXPECT_TRUE(m.MIApri->isEnabled());
}

TEST_F(SolveWindow, MissingDefinitionsAreReportedAndTheWindowStaysHidden) {
  Start();
  WritePuzzle();
  fs::remove(definitions());
  main().MIRisolviSchemaClick();
  EXPECT_FALSE(main().Frm8P2->isVisible());
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.last().text.find("PxD001.txt"), std::string::npos);
  EXPECT_TRUE(main().MIApri->isEnabled());
}

// Definitions recorded for the puzzle's solution are listed; recorded for
// another grid, or for a solution that is not this puzzle's, they are not,
// and the box says how to make the right ones.
TEST_F(SolveWindow, DefinitionsRecordedForAnotherGridAreNotListed) {
  Start();
  WritePuzzle();
  const std::string schemi = dir.path + "Schemi/";
  const std::string record = definitions() + ".pxs";
  const struct {
    const char* what;
    const char* recorded;
    const char* solution;
    bool listed;
  } cases[] = {
      {"the solution's", "CAT|\r\nA\x7fO|\r\nROD|\r\n||||\r\n", "CAT|1\r\nA\x7fO|2\r\nROD|3\r\n||||0\r\n", true},
      {"another grid's", "COT|\r\nA\x7fO|\r\nROD|\r\n||||\r\n", "CAT|1\r\nA\x7fO|2\r\nROD|3\r\n||||0\r\n", false},
      {"a solution with other black cells", "CAT|\r\nAO\x7f|\r\nROD|\r\n||||\r\n",
       "CAT|1\r\nAO\x7f|2\r\nROD|3\r\n||||0\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(record, c.recorded);
    WriteFile(schemi + "PxS001.pxs", c.solution);
    boxes.boxes.clear();
    main().MIRisolviSchemaClick();
    EXPECT_EQ(main().Frm8P2->isVisible(), c.listed);
    if (c.listed) {
      EXPECT_EQ(main().Frm8P2->LBDefOriz->count(), 2);
      main().Frm8P2->close();
      continue;
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.last().text, "Le definizioni del file \"" + definitions() +
                                     "\" sono di un altro schema, o di questo com'era prima.\n\r"
                                     "Per quelle di questo schema eseguire in Parolix 2:\n\r"
                                     "File > Apri \"PxS001.pxs\", poi Cerca Definizioni Parole Schema, poi Salva "
                                     "con nome... con lo stesso nome.");
    EXPECT_TRUE(main().MIApri->isEnabled());
  }
}

// However a puzzle comes into work (opened, saved under its name from its
// solution, the grid the program starts on), its black cells stay black.
TEST_F(SolveWindow, APuzzlesBlackCellsAreLockedHoweverItCame) {
  const std::string schemi = dir.path + "Schemi/";
  auto blackStaysBlack = [](const char* how) {
    SCOPED_TRACE(how);
    px::TFrmSch* e = px::FrmSch();
    EXPECT_TRUE(e->FlgSchLock);
    EXPECT_TRUE(e->MIBloccaSch->isChecked());
    e->SelectCell(2, 2);
    QTest::keyClick(e->SenderSG, Qt::Key_A);
    EXPECT_EQ(px::GS().CurrentGrid[2][2], px::kBlack);
  };
  Start();
  WritePuzzle();
  blackStaysBlack("opened");
  px::FrmSch()->MIBloccaSchClick();
  ASSERT_FALSE(px::FrmSch()->FlgSchLock);
  main().OpenGridPath(schemi + "PxS001.pxs");
  px::FrmSch()->MIElimLetCasClick();
  main().chooseFile = [&schemi](px::FileDialogSettings&, bool) { return schemi + "PxR002.pxs"; };
  ASSERT_EQ(main().MISalvaConNomeClick(), 6);
  blackStaysBlack("saved as");
  windows.reset();
  Start();
  ASSERT_EQ(px::FrmSch()->Caption(), "PxR002.pxs");
  blackStaysBlack("started on");
}

// A new grid saved under a name takes none of the previous grid's
// definitions; once looked up, its own go with it to the puzzle's solver.
TEST_F(SolveWindow, ANewGridKeepsOnlyItsOwnDefinitions) {
  Start();
  auto& m = main();
  const std::string schemi = dir.path + "Schemi/";
  const std::string saved = px::FD().DefinitionFilesFolder + "Def/PxD002.txt";
  for (const auto& [word, definition] : {std::pair{"ARA", "Altare, tempio"}, {"ERA", "Epoca"},
                                         {"CASA", "Dimora"}, {"MARE", "Distesa d'acqua"}})
    ASSERT_TRUE(m.FrmDBP2->Db().Insert({word, definition, QDate(2024, 5, 1)}));
  Lay({"ARA", "###", "ERA"});
  ASSERT_TRUE(px::SaveGridText(schemi, "PxS009.pxs", false, px::GS().VORI));
  m.OpenGridPath(schemi + "PxS009.pxs");
  m.MICercaDefParSchema->trigger();
  m.FrmDBP2->BChiudiClick();

  px::TDlgNewSch* d = px::DlgNewSch();
  QTimer::singleShot(0, [d] {
    d->CBRigMax->setCurrentText("4");
    d->CBColMax->setCurrentText("4");
    d->accept();
  });
  m.MINuovoClick();
  Lay({"CASA", "ORSO", "MARE", "ARTE"});
  m.chooseFile = [&schemi](px::FileDialogSettings&, bool) { return schemi + "PxS002.pxs"; };
  ASSERT_EQ(m.MISalvaConNomeClick(), 6);
  EXPECT_FALSE(fs::exists(saved));
  m.MICercaDefParSchema->trigger();
  m.FrmDBP2->BChiudiClick();
  boxes.answers = {px::mrYes};
  ASSERT_EQ(m.MISalvaConNomeClick(), 6);
  const std::string own = ReadFile(saved);
  EXPECT_NE(own.find("01. Dimora"), std::string::npos) << own;
  EXPECT_NE(own.find("Distesa d'acqua"), std::string::npos) << own;

  // Started again: the puzzle saved from the grid lists its own definitions.
  windows.reset();
  Start();
  main().OpenGridPath(schemi + "PxS002.pxs");
  px::FrmSch()->MIElimLetCasClick();
  main().chooseFile = [&schemi](px::FileDialogSettings&, bool) { return schemi + "PxR002.pxs"; };
  ASSERT_EQ(main().MISalvaConNomeClick(), 6);
  EXPECT_EQ(ReadFile(saved), own);
  main().MIRisolviSchemaClick();
  px::TFrm8P2* w = main().Frm8P2;
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(Items(w->LBDefOriz).front(), "01. Dimora");
  for (const QListWidget* list : {w->LBDefOriz, w->LBDefVert})
    for (const std::string& line : Items(list)) EXPECT_EQ(line.find("Altare"), std::string::npos) << line;
}

class PatternSearchWindow : public Program2 {
 protected:
  void WriteArchive() {
    std::string bytes = "@@@@@";
    for (const char* w : kWords) bytes += w;
    bytes += "]ZZZZ";
    WriteFile(px::FD().AcrossArchiveFolder + px::BaseArchiveName(5, 1), bytes);
  }
  static constexpr const char* kWords[] = {"ABETE", "CASAL", "CASTA", "COSTA", "PESCA"};
};

TEST_F(PatternSearchWindow, SearchListsTheFittingWordsAndSavesThem) {
  Start();
  WriteArchive();
  auto& m = main();
  px::TDlg2P2* dlg = m.Dlg2P2;
  px::TFrm6P2* res = m.Frm6P2;
  QTimer::singleShot(0, dlg, [dlg] {
    dlg->SetLengths(5, 5);
    dlg->BCancLetClick();
    dlg->Memo[0]->SetLines({"C"});
    dlg->Memo[3]->SetLines({"T", "A"});
    dlg->accept();
  });
  m.MICercaParoleInArchivioClick();
  EXPECT_EQ(res->Words(), (std::vector<std::string>{"CASAL", "CASTA", "COSTA"}));
  EXPECT_EQ(res->LParTrov->text(), "3");
  EXPECT_EQ(res->LCtrR->text(), "5");
  EXPECT_TRUE(res->isVisible());
  EXPECT_TRUE(res->BSalvaSuFile->isEnabled());
  EXPECT_FALSE(res->BInterrompi->isEnabled());
  EXPECT_TRUE(m.MIApri->isEnabled());
  EXPECT_TRUE(m.MIDatiElab->isChecked());
  EXPECT_EQ(res->ProposedFileName(), "_PxParoleAZD1(3).txt");

  const std::string out = dir.path + "parole.txt";
  res->BSalvaSuFileClick(out);
  EXPECT_EQ(ReadFile(out), "CASAL\r\nCASTA\r\nCOSTA\r\n");
  boxes.answers = {px::mrNo};
  res->ListBox1->setCurrentRow(0);
  QTest::keyClick(res->ListBox1, Qt::Key_Delete);
  res->BSalvaSuFileClick(out);
  EXPECT_EQ(boxes.last().kind, px::MsgKind::Question);
  EXPECT_EQ(ReadFile(out), "CASAL\r\nCASTA\r\nCOSTA\r\n");
  EXPECT_EQ(res->Words().size(), 2u);

  // A missing length is reported after the search ends (the lists were
  // preset from the editor's empty word: every word fits).
  QTimer::singleShot(0, dlg, [dlg] {
    dlg->SetLengths(5, 6);
    dlg->accept();
  });
  m.MICercaParoleInArchivioClick();
  EXPECT_EQ(res->Words().size(), 5u);
  EXPECT_EQ(boxes.last().kind, px::MsgKind::Error);
  EXPECT_NE(boxes.last().text.find("Cannot open file"), std::string::npos);
  EXPECT_TRUE(m.MIApri->isEnabled());
}

// The grid-word dialog answered with the across word at (row, col), and the
// search dialog after it accepted as preset.
// Acts on a dialog once it shows: the search may run the event loop before
// it (closing the archives' grid pumps messages), where a zero timer would
// find the dialog hidden.
void WhenShown(QDialog* d, std::function<void()> act) {
  auto* t = new QTimer(d);
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [t, d, act] {
    if (!d->isVisible()) return;
    t->stop();
    t->deleteLater();
    act();
  });
  t->start();
}

void AnswerGridWordAt(px::TFrm1P2& m, int row, int col) {
  WhenShown(m.Dlg4P2, [&m, row, col] {
    m.Dlg4P2->RBParOr->setChecked(true);
    m.Dlg4P2->CBRigIP->setCurrentText(QString::number(row));
    m.Dlg4P2->CBColIP->setCurrentText(QString::number(col));
    WhenShown(m.Dlg2P2, [&m] { m.Dlg2P2->accept(); });
    m.Dlg4P2->accept();
  });
}

TEST_F(PatternSearchWindow, GridOwnArchivesSearchTheWordAtTheChosenCell) {
  Start();
  auto& m = main();
  const std::string schemi = dir.path + "Schemi/";
  m.OpenGridPath(schemi + "PxSche9x9Parole.Esm");  // MARE#CASA in row 1
  fs::copy_file(schemi + "PxSche9x9Parole.Esm", schemi + "PxSche09.pxs");
  px::FD().ArchiveCodeX = "DS";
  const px::GridWordArchive word = px::GridWordArchiveOf(true, 1, 7);
  ASSERT_EQ(word.length, 4);
  WriteFile(word.path, "@@@@" "CASA" "COSA" "RISO" "]ZZZ");
  auto answer = [&m](int row, int col) { AnswerGridWordAt(m, row, col); };
  // The grid of the archives shows in the editor for a moment; the
  // editor's cell stays where the user left it.
  px::TFrmSch* editor = px::FrmSch();
  ASSERT_TRUE(editor->isVisible());
  editor->SelectCell(1, 8);
  std::vector<std::string> captions;
  PaintRecorder painted([&] {
    if (captions.empty() || captions.back() != editor->Caption()) captions.push_back(editor->Caption());
  });
  answer(1, 7);
  m.MICercaParoleInArchivioClick();
  EXPECT_NE(std::find(captions.begin(), captions.end(), "PxSche09.pxs"), captions.end());
  EXPECT_EQ(editor->Caption(), "PxSche9x9Parole.Esm");
  int row = 0, col = 0;
  editor->SelectedCell(row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 8);
  // The lists come preset with the word's letters and its length is fixed.
  EXPECT_EQ(m.Frm6P2->Words(), std::vector<std::string>{"CASA"});
  EXPECT_EQ(m.Frm6P2->LCtrR->text(), "3");
  EXPECT_FALSE(m.Dlg2P2->CBLRecLDa->isEnabled());

  // A grid other than the one its archives were made for is not searched.
  px::GS().CurrentGrid[2][1] = px::kBlack;
  const size_t before = boxes.boxes.size();
  answer(1, 7);
  m.MICercaParoleInArchivioClick();
  EXPECT_GT(boxes.boxes.size(), before);
  EXPECT_EQ(m.Frm6P2->Words(), std::vector<std::string>{"CASA"});  // left as it was
  // The archives' grid is shown beside it.
  EXPECT_EQ(px::FrmSch()->Caption(), "PxSche09.pxs");
  EXPECT_NE(px::GS().CurrentGrid[2][1], px::kBlack);
  // Save there writes nothing (a job's file, read-only), and the first tab
  // gives back the grid as the user left it.
  const std::string grid09 = ReadFile(schemi + "PxSche09.pxs");
  m.MISalvaClick();
  EXPECT_EQ(ReadFile(schemi + "PxSche09.pxs"), grid09);
  EXPECT_NE(boxes.last().text.find("PxSche09.pxs\" è uno schema di lavoro dei programmi"), std::string::npos)
      << boxes.last().text;
  editor->PageControl1->setCurrentIndex(0);
  EXPECT_EQ(editor->Caption(), "PxSche9x9Parole.Esm");
  EXPECT_EQ(editor->NomeSchSave, "PxSche9x9Parole.Esm");
  EXPECT_EQ(px::GS().CurrentGrid[2][1], px::kBlack);
}

// With the archives' grid shown and active beside the user's, the search
// is on the user's grid: the archives' grid goes first, and the word's place
// is the first tab's (there a letter, in the archives' grid shown a black cell).
TEST_F(PatternSearchWindow, WithTheArchivesGridActiveTheSearchIsOnTheUsersGrid) {
  Start();
  auto& m = main();
  const std::string schemi = dir.path + "Schemi/";
  m.OpenGridPath(schemi + "PxSche9x9Parole.Esm");  // MARE#CASA in row 1
  const std::string grid09 = ReadFile(schemi + "PxSche9x9Parole.Esm");
  std::string other09 = grid09;
  other09[6] = char(px::kBlack);  // row 1, column 7
  WriteFile(schemi + "PxSche09.pxs", other09);
  px::FD().ArchiveCodeX = "DS";
  const px::GridWordArchive word = px::GridWordArchiveOf(true, 1, 7);
  ASSERT_EQ(word.length, 4);
  WriteFile(word.path, "@@@@" "CASA" "COSA" "RISO" "]ZZZ");
  auto answer = [&m] { AnswerGridWordAt(m, 1, 7); };
  px::TFrmSch* editor = px::FrmSch();
  answer();
  m.MICercaParoleInArchivioClick();
  ASSERT_EQ(editor->ActiveTab(), 1);
  ASSERT_EQ(editor->Caption(), "PxSche09.pxs");
  // The archives' grid is the user's grid again on disk.
  WriteFile(schemi + "PxSche09.pxs", grid09);
  boxes.boxes.clear();
  answer();
  m.MICercaParoleInArchivioClick();
  EXPECT_FALSE(editor->PageControl1->isTabVisible(1));
  EXPECT_EQ(editor->Caption(), "PxSche9x9Parole.Esm");
  EXPECT_EQ(m.Frm6P2->Words(), std::vector<std::string>{"CASA"});
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
}

// A grid opened from another folder is checked against the archives' grid
// where program 4 left it, the suite's "Schemi/", when its own folder has none.
TEST_F(PatternSearchWindow, AGridFromAnotherFolderIsCheckedAgainstTheArchivesGridInSchemi) {
  Start();
  auto& m = main();
  const std::string schemi = dir.path + "Schemi/";
  const std::string other = dir.path + "other/";
  fs::create_directories(other);
  fs::copy_file(schemi + "PxSche9x9Parole.Esm", other + "B.pxs");
  fs::copy_file(schemi + "PxSche9x9Parole.Esm", schemi + "PxSche09.pxs");
  m.OpenGridPath(other + "B.pxs");
  px::FD().ArchiveCodeX = "DS";
  const px::GridWordArchive word = px::GridWordArchiveOf(true, 1, 7);
  WriteFile(word.path, "@@@@" "CASA" "COSA" "RISO" "]ZZZ");
  boxes.boxes.clear();
  AnswerGridWordAt(m, 1, 7);
  m.MICercaParoleInArchivioClick();
  EXPECT_EQ(px::FrmSch()->Caption(), "B.pxs");
  EXPECT_EQ(m.Frm6P2->Words(), std::vector<std::string>{"CASA"});
  EXPECT_FALSE(fs::exists(other + "PxSche09.pxs"));
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
}

// Folder DS's record says whose archives it holds: another grid's (a tool
// built them since; "PxSche09.pxs" still names the open grid) or half built
// ones are refused with the job that builds them, and no word is listed;
// the open grid's whole archives are searched without "PxSche09.pxs".
TEST_F(PatternSearchWindow, GridOwnArchivesAreSearchedOnlyWhenFolderDSHoldsTheOpenGridsWholeArchives) {
  Start();
  auto& m = main();
  const std::string schemi = dir.path + "Schemi/";
  m.OpenGridPath(schemi + "PxSche9x9Parole.Esm");
  fs::copy_file(schemi + "PxSche9x9Parole.Esm", schemi + "PxSche09.pxs");
  px::FD().ArchiveCodeX = "DS";
  const px::GridWordArchive word = px::GridWordArchiveOf(true, 1, 7);
  WriteFile(word.path, "@@@@" "CASA" "COSA" "RISO" "]ZZZ");
  const auto& g = px::GS();
  const px::OwnArchivesGrid open{g.CurrentGrid, g.GridExtent.RigMax, g.GridExtent.ColMax, nullptr, g.VORI};
  px::TMatr2020 otherCells = g.CurrentGrid;
  otherCells[2][1] = otherCells[2][1] == px::kBlack ? px::Byte('+') : px::kBlack;
  const px::OwnArchivesGrid other{otherCells, g.GridExtent.RigMax, g.GridExtent.ColMax, nullptr, g.VORI};
  const std::string ds = px::FD().PerGridFolder;
  auto search = [&] {
    m.Frm6P2->BeginSearch();
    AnswerGridWordAt(m, 1, 7);
    boxes.boxes.clear();
    m.MICercaParoleInArchivioClick();
    return m.Frm6P2->Words();
  };
  const struct {
    const char* what;
    std::function<void()> make;
    const char* says;
  } cases[] = {
      {"another grid's", [&] { px::RecordOwnArchivesBuilding(ds, other, {}); px::RecordOwnArchivesState(ds, true); },
       "sono stati creati per un altro schema"},
      {"half built", [&] { px::RecordOwnArchivesBuilding(ds, open, {}); }, "non sono completi"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    k.make();
    EXPECT_TRUE(search().empty());
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_NE(boxes.last().text.find(k.says), std::string::npos) << boxes.last().text;
    EXPECT_NE(boxes.last().text.find("In Parolix 4"), std::string::npos) << boxes.last().text;
    EXPECT_EQ(boxes.last().text.find("Cannot open"), std::string::npos);
  }
  px::RecordOwnArchivesState(ds, true);
  fs::remove(schemi + "PxSche09.pxs");
  EXPECT_EQ(search(), std::vector<std::string>{"CASA"});
}

// "Cerca Parole in Archivio" takes its pattern, and with the grid's own
// archives its start cell, from the grid: both dialogs open beside the
// editor, at its top and right of it where the screen has room (the pattern
// dialog is wider than the tests' screen), not over the main bar or the grid.
TEST_F(PatternSearchWindow, ItsDialogsOpenBesideTheEditorsGrid) {
  const std::unique_ptr<QObject> placement(px::InstallWindowPlacement());
  Start();
  auto& m = main();
  const QWidget* editor = px::FrmSch();
  ASSERT_TRUE(editor->isVisible());
  std::vector<std::string> seen;
  auto lookThenCancel = [&](QDialog* d) {
    QTimer::singleShot(0, d, [&seen, d, editor] {
      QApplication::processEvents();
      SCOPED_TRACE(d->objectName().toStdString());
      if (d->isVisible()) seen.push_back(d->objectName().toStdString());
      const QRect e = editor->frameGeometry(), r = d->frameGeometry();
      EXPECT_GE(r.top(), e.top());
      if (e.right() + 1 + r.width() <= d->screen()->availableGeometry().right() + 1)
        EXPECT_FALSE(r.intersects(e));
      d->reject();
    });
  };
  lookThenCancel(m.Dlg2P2);
  m.MICercaParoleInArchivioClick();
  px::FD().ArchiveCodeX = "DS";
  lookThenCancel(m.Dlg4P2);
  m.MICercaParoleInArchivioClick();
  EXPECT_EQ(seen, (std::vector<std::string>{"Dlg2P2", "Dlg4P2"}));
}

TEST_F(PatternSearchWindow, PositionListsTakeOneLetterALineAndShift) {
  Start();
  px::TDlg2P2* dlg = main().Dlg2P2;
  dlg->show();
  dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
  dlg->BCancLetClick();
  dlg->CBSucc->setChecked(true);
  // Each letter goes into its own list when "Successivo" is ticked.
  for (char ch : {'a', 'b', 'c'}) QTest::keyClick(QApplication::focusWidget(), ch);
  EXPECT_EQ(dlg->Memo[0]->Lines(), std::vector<std::string>{"A"});
  EXPECT_EQ(dlg->Memo[2]->Lines(), std::vector<std::string>{"C"});
  EXPECT_EQ(QApplication::focusWidget(), dlg->Memo[3]);
  // A letter typed twice beeps and adds nothing, not even a blank.
  const long beeps = px::BeepCount();
  QTest::keyClick(dlg->Memo[0], 'a');
  QTest::keyClick(dlg->Memo[0], '5');
  EXPECT_EQ(px::BeepCount(), beeps + 1);
  EXPECT_EQ(dlg->Memo[0]->Lines(), std::vector<std::string>{"A"});
  QTest::keyClick(dlg->Memo[0], Qt::Key_Backspace);
  EXPECT_TRUE(dlg->Memo[0]->Lines().empty());

  dlg->Memo[0]->SetLines({"X"});
  dlg->Memo[23]->SetLines({"Z"});
  dlg->BSpostaAvClick();
  dlg->BSpostaAvClick();
  EXPECT_TRUE(dlg->Memo[0]->Lines().empty());
  EXPECT_TRUE(dlg->Memo[1]->Lines().empty());
  EXPECT_EQ(dlg->Memo[2]->Lines(), std::vector<std::string>{"X"});
  EXPECT_EQ(dlg->Memo[3]->Lines(), std::vector<std::string>{"B"});
  EXPECT_TRUE(dlg->Memo[23]->Lines().empty());  // lost past the last list
  dlg->BSpostaIndClick();
  EXPECT_EQ(dlg->Memo[1]->Lines(), std::vector<std::string>{"X"});

  // The length range keeps its lowest not above its highest.
  dlg->SetLengths(5, 5);
  dlg->CBLRecLA->setCurrentIndex(0);
  EXPECT_EQ(dlg->MinLength(), 1);
  dlg->CBLRecLDa->setCurrentIndex(6);
  EXPECT_EQ(dlg->MaxLength(), 7);

  // The letter files of the context menu; a missing one leaves the list.
  WriteFile(px::FD().PerGridFolder + "PxSoloVoc.Txt", "A\r\nE\r\nI\r\nO\r\nU\r\n");
  dlg->LoadLetterFile(dlg->Memo[4], "PxSoloVoc.Txt");
  EXPECT_EQ(dlg->Memo[4]->Lines().size(), 5u);
  dlg->LoadLetterFile(dlg->Memo[4], "PxSoloCons.Txt");
  EXPECT_EQ(dlg->Memo[4]->Lines().size(), 5u);
  EXPECT_EQ(boxes.last().kind, px::MsgKind::Error);
  dlg->hide();
}

TEST_F(PatternSearchWindow, PatternIsPresetFromTheGridWordAtTheCursor) {
  Start();
  main().OpenGridPath(dir.path + "Schemi/PxSche9x9Parole.Esm");
  px::TDlg2P2* dlg = main().Dlg2P2;
  dlg->PresetFromGrid(true, 1, 7);  // "CASA"
  EXPECT_EQ(dlg->MinLength(), 4);
  EXPECT_EQ(dlg->MaxLength(), 4);
  EXPECT_EQ(dlg->Memo[0]->Lines(), std::vector<std::string>{"C"});
  EXPECT_EQ(dlg->Memo[3]->Lines(), std::vector<std::string>{"A"});
  dlg->PresetFromGrid(false, 5, 1);  // down word of column 1: M + . . . . . . . O
  EXPECT_EQ(dlg->Memo[0]->Lines(), std::vector<std::string>{"M"});
  EXPECT_TRUE(dlg->Memo[1]->Lines().empty());
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

// PX_SCREENSHOT=<folder>: pictures of the windows as a user sees them
// (run under Xvfb with QT_QPA_PLATFORM=xcb).
TEST_F(SolveWindow, Screenshot) {
  const char* out = std::getenv("PX_SCREENSHOT");
  if (!out) GTEST_SKIP();
  Start();
  WritePuzzle();
  auto& m = main();
  m.MIRisolviSchemaClick();
  m.Frm8P2->move(480, 20);
  px::FrmSch()->move(20, 230);
  px::GS().CurrentGrid[1][1] = 'C';
  px::FrmSch()->SelectCell(1, 1);
  m.Frm8P2->TrovaDefOrizVert();
  QTest::qWait(400);
  m.screen()->grabWindow(0).save(QString(out) + "/p2_solve_screen.png");
  m.Frm8P2->grab().save(QString(out) + "/p2_solve.png");

  px::TDlg2P2* dlg = m.Dlg2P2;
  dlg->Panel25->setText(QString::fromStdString(px::FD().AcrossArchiveFolder));
  dlg->Memo[0]->SetLines({"C", "P"});
  dlg->Memo[2]->SetLines({"A", "E", "I", "O", "U"});
  dlg->show();
  QTest::qWait(300);
  dlg->grab().save(QString(out) + "/p2_pattern.png");
  dlg->hide();
  m.Dlg4P2->Fill({1, 2, 3}, 3, 1, 1);
  m.Dlg4P2->show();
  QTest::qWait(300);
  m.Dlg4P2->grab().save(QString(out) + "/p2_start_cell.png");
  m.Dlg4P2->hide();
  px::TFrm6P2* res = m.Frm6P2;
  res->BeginSearch();
  for (const char* w : {"CASAL", "CASTA", "COSTA", "PESCA", "PRECIPITEVOLISSIMEVOLMENTE"}) res->AddWord(w);
  res->EndSearch(12345, 5);
  res->show();
  QTest::qWait(300);
  res->grab().save(QString(out) + "/p2_words.png");
}

}  // namespace
}  // namespace pxtest
