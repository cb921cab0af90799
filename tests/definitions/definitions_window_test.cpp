#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <map>
#include <optional>
#include <QGroupBox>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "archive_query/default_archives.h"
#include "definitions/grid_definitions.h"
#include "grid/database_copies.h"
#include "definitions/ui/definitions_window.h"
#include "definitions/ui/statistics_dialog.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/slot_fixture.h"
#include "platform/program_state.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "definitions_fixture.h"
#include "test_support.h"

using namespace px;

namespace {

class DefinitionsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    auto& f = FD();
    f.DatabaseFolder = tmp.path + "DB/";
    f.WorkFolder = tmp.path + "DW/";
    f.FolderDI = tmp.path + "DI/";
    f.DefinitionFilesFolder = tmp.path + "DD/";
    // The activity log too: never where the tests run.
    f.ProgramFolder = tmp.path;
    for (const auto& d : {f.DatabaseFolder, f.WorkFolder, f.FolderDI, f.DefinitionFilesFolder}) MakeDirs(d);
    OpenSeededWindow();
  }
  // The window on a database of four records, made anew.
  void OpenSeededWindow() {
    win.reset();
    const auto& f = FD();
    std::filesystem::remove(f.DatabaseFolder + "PxDBDefPar.mdb");
    {
      DefinitionsDatabase db("PxSeed");
      ASSERT_TRUE(db.OpenSqliteFile(f.DatabaseFolder + "PxDBDefPar.mdb"));
      ASSERT_TRUE(db.InsertMany({{"CASA", "Dimora", {}},
                                 {"CASTELLO", "Maniero\r\nFortezza", {}},
                                 {"RE", "Sovrano\r\nNota musicale", {}},
                                 {"ROMA", "La capitale: 100% \"eterna\"", {}}}));
    }
    links.markWordInEditor = [this](const std::string& w) { marked.push_back(w); };
    win = std::make_unique<TFrmDBP2>(links);
    ASSERT_TRUE(win->OpenTable("")) << win->OpeningErrorText();
  }
  void TearDown() override {
    win.reset();
    ResetProgramState();
  }
  std::string Memo() const { return win->DBMemo1->toPlainText().toStdString(); }
  // The folder of the file dialog that a click on button opens (the dialog
  // is then cancelled).
  static std::string FolderShownBy(QPushButton* button) {
    std::string shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        shown = d->directory().absolutePath().toStdString() + "/";
        answer.stop();
        d->reject();
      }
    });
    answer.start(20);
    button->click();
    answer.stop();
    return shown;
  }
  // Keys go where the display sends them: to the focus widget after a
  // click in the word box.
  void ClickWordBox() {
    if (!win->isActiveWindow()) {
      win->show();
      win->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    }
    QTest::mouseClick(win->CBParDaIns, Qt::LeftButton);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
  }
  void Type(const QString& text) {
    win->CBParDaIns->setEditText("");
    ClickWordBox();
    QTest::keyClicks(QApplication::focusWidget(), text);
  }
  void Enter() {
    ClickWordBox();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  void ClickGridRow(int row) {
    QTest::mouseClick(win->DBGrid1->viewport(), Qt::LeftButton, {},
                      win->DBGrid1->visualRect(win->DBGrid1->model()->index(row, 0)).center());
  }
  void ClickListRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }

  // Real message boxes, each answered as on a real display: the key is
  // pressed in the box and released where the focus is once the box has
  // gone. Past a few boxes the window is quietened (mode without look-ups,
  // empty word box), so that a box that keeps coming back ends.
  void AnswerBoxesWithKey(Qt::Key key) {
    px::SetMessageResponder({});
    auto* t = new QTimer(win.get());
    QObject::connect(t, &QTimer::timeout, [this, key] {
      QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QWidget* f = QApplication::focusWidget();
      if (!box || !box->isVisible() || !f || f->window() != box || box->property("answered").toBool()) return;
      box->setProperty("answered", true);
      realBoxes.push_back(box->text().toStdString());
      if (realBoxes.size() > 4) {
        win->SetMode(DefinitionsMode::Search);
        win->CBDefinDB->setChecked(false);
        win->CBParDaIns->clearEditText();
        box->reject();
        return;
      }
      QTest::keyPress(f, key);
      auto* release = new QTimer(win.get());
      QObject::connect(release, &QTimer::timeout, [this, release, box, key] {
        if (box) return;
        // The window manager gives the window back its activation (the
        // offscreen platform leaves that to us), and the focus with it.
        if (!QApplication::activeWindow()) win->activateWindow();
        QWidget* now = QApplication::focusWidget();
        if (!now) return;
        release->deleteLater();
        release->stop();
        QTest::keyRelease(now, key);
      });
      release->start(5);
    });
    t->start(10);
  }

  pxtest::TempDir tmp;
  pxtest::MessageRecorder messages;
  std::vector<std::string> realBoxes;
  DefinitionsWindowLinks links;
  std::vector<std::string> marked;
  std::unique_ptr<TFrmDBP2> win;
};

TEST_F(DefinitionsWindowTest, TypingPositionsOnTheWordAndItsPrefix) {
  EXPECT_EQ(win->CurrentWord(), "CASA");
  EXPECT_EQ(win->StateText(), "Lettura");
  Type("cast");
  EXPECT_EQ(win->CBParDaIns->currentText(), "CAST");
  EXPECT_EQ(win->CurrentWord(), "CASTELLO");
  EXPECT_EQ(Memo(), "Maniero\nFortezza");
  Type("ro1");  // only letters are taken
  EXPECT_EQ(win->CBParDaIns->currentText(), "RO");
  EXPECT_EQ(win->CurrentWord(), "ROMA");
  EXPECT_EQ(marked.back(), "RO");
  win->CtrlParInDB("casz");  // the longest stored prefix: "CAS"
  EXPECT_EQ(win->CurrentWord(), "CASA");
}

TEST_F(DefinitionsWindowTest, InsertedRecordKeepsItsPlaceholderUntilWrittenTidy) {
  win->SetMode(DefinitionsMode::InsertRecords);
  EXPECT_EQ(win->GBParDaIns->title(), "Parola da Inserire");
  Type("casa");
  Enter();
  EXPECT_EQ(messages.last().text, "Chiave duplicata");
  Type("tetto");
  Enter();
  EXPECT_EQ(win->CurrentWord(), "TETTO");
  EXPECT_EQ(Memo(), kDefinitionPlaceholder);
  EXPECT_EQ(win->Db().Find("TETTO")->DefPar, kDefinitionPlaceholder);
  EXPECT_EQ(win->DBMemo1->textCursor().selectedText(), kDefinitionPlaceholder);
  const long beeps = BeepCount();
  EXPECT_FALSE(win->close());  // the placeholder holds the window
  EXPECT_GT(BeepCount(), beeps);

  win->DBMemo1->setPlainText("copertura\n tegole\ncopertura\n\n\u201Cil\u201D sopra\u2026");
  EXPECT_EQ(win->StateText(), "Modifica");
  ASSERT_TRUE(win->PostRecord());
  EXPECT_EQ(win->Db().Find("TETTO")->DefPar, "\"il\" sopra...\r\ncopertura\r\ntegole");
  EXPECT_EQ(win->StateText(), "Lettura");
  EXPECT_TRUE(win->close());
}

TEST_F(DefinitionsWindowTest, DeleteModeRemovesTypedWords) {
  win->SetMode(DefinitionsMode::DeleteRecords);
  Type("TETTO");
  Enter();
  EXPECT_EQ(messages.last().text, "Chiave non trovata");
  Type("ROMA");
  Enter();
  EXPECT_FALSE(win->Db().Contains("ROMA"));
  EXPECT_EQ(win->DBGrid1->model()->rowCount(), 3);
  EXPECT_TRUE(win->CBParDaIns->currentText().isEmpty());
  EXPECT_GE(win->CBParDaIns->findText("ROMA"), 0);  // kept in the history
}

TEST_F(DefinitionsWindowTest, TextSearchGoesFromRecordToRecord) {
  win->SetMode(DefinitionsMode::Search);
  win->CBDefinDB->setChecked(true);
  Type("100% \"");
  Enter();
  EXPECT_EQ(win->CurrentWord(), "ROMA");
  EXPECT_EQ(win->DBMemo1->textCursor().selectedText(), "100% \"");
  win->CtrlParInDB("CASA");
  Type("a");
  ASSERT_EQ(win->CBParDaIns->currentText(), "a");
  ASSERT_EQ(win->CurrentWord(), "CASA");
  Enter();
  EXPECT_EQ(win->CurrentWord(), "CASTELLO");  // "Maniero"
  Enter();
  EXPECT_EQ(win->CurrentWord(), "RE");
}

TEST_F(DefinitionsWindowTest, GridLookupFillsTheListsAndTheChosenDefinitionReachesTheFile) {
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  win->SetMode(DefinitionsMode::GridLookup, "Schema");
  ASSERT_TRUE(win->RunGridLookup());
  EXPECT_EQ(win->ListWords(win->LBParInsCan),
            (std::vector<std::string>{"CASA", "RE", "no", "cane", "sr", "or"}));
  EXPECT_EQ(win->ListWords(win->LBParNoDef), (std::vector<std::string>{"no", "cane", "sr", "or"}));
  EXPECT_EQ(win->ListWords(win->LBParConDef), (std::vector<std::string>{"CASA", "RE"}));
  EXPECT_EQ(win->LPercParInDB->text(), "33%");
  EXPECT_EQ(win->LCtrR->text(), "2/8");
  const std::string file = win->GridDefinitionsFile();
  EXPECT_NE(pxtest::ReadFile(file).find("01. Dimora\r\n04. Manca definiz"), std::string::npos);

  win->PageControl1->setCurrentIndex(2);
  win->LBParConDef->setCurrentRow(1);
  EXPECT_EQ(win->CurrentWord(), "RE");
  EXPECT_EQ(win->ParInArch, "RE");
  QTextCursor c(win->DBMemo1->document());
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);  // "Sovrano"
  win->DBMemo1->setTextCursor(c);
  messages.answers = {mrNo};
  win->ChooseSelectedDefinition();
  EXPECT_EQ(messages.last().text, "\" Sovrano\"");
  EXPECT_NE(pxtest::ReadFile(file).find("04. Manca definiz"), std::string::npos);
  messages.answers = {mrYes};
  win->ChooseSelectedDefinition();
  EXPECT_NE(pxtest::ReadFile(file).find("04. Sovrano\r\n"), std::string::npos) << pxtest::ReadFile(file) << messages.boxes.size() << messages.last().text;
  EXPECT_EQ(pxtest::ReadFile(file), pxtest::ReadFile(FD().DefinitionFilesFolder + "FDefSche.Txt"));
  EXPECT_EQ(win->ListWords(win->LBParConDef), (std::vector<std::string>{"CASA"}));
  EXPECT_TRUE(win->ParInArch.empty());
  // Two lines selected: nothing.
  const size_t boxes = messages.boxes.size();
  win->CtrlParInDB("RE");
  win->DBMemo1->selectAll();
  win->ChooseSelectedDefinition();
  EXPECT_EQ(messages.boxes.size(), boxes);
}

// A definition emptied in the memo and written leaves its word without one:
// the count and the lists take it as missing at once; a new record's
// placeholder is never chosen as a word's definition.
TEST_F(DefinitionsWindowTest, AnEmptiedDefinitionOrAPlaceholderIsNoDefinition) {
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  win->SetMode(DefinitionsMode::GridLookup, "Schema");
  win->show();
  win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
  ASSERT_TRUE(win->RunGridLookup());
  ASSERT_EQ(win->LCtrR->text().toStdString(), "2/8");
  win->CtrlParInDB("CASA");
  win->DBMemo1->setFocus();
  QTest::keyClick(win->DBMemo1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(win->DBMemo1, Qt::Key_Delete);
  QTest::mouseClick(win->NavPost, Qt::LeftButton);
  EXPECT_EQ(win->Db().Find("CASA")->DefPar, "");
  EXPECT_EQ(win->LCtrR->text().toStdString(), "1/8");
  EXPECT_EQ(win->LPercParInDB->text().toStdString(), "16%");
  EXPECT_EQ(win->ListWords(win->LBParInsCan).front(), "casa");
  EXPECT_EQ(win->ListWords(win->LBParNoDef).back(), "casa");

  // "no" opened from the word list, its line kept: a new record, listed
  // with definitions; its placeholder chosen there gives the word nothing.
  win->MICancellaRighe->setChecked(false);
  win->LBParInsCan->setCurrentRow(2);
  win->EditListedWordDefinition(win->LBParInsCan);
  ASSERT_EQ(Memo(), kDefinitionPlaceholder);
  win->PageControl1->setCurrentIndex(2);
  const auto no = win->LBParConDef->findItems("NO", Qt::MatchExactly);
  ASSERT_FALSE(no.isEmpty());
  win->LBParConDef->setCurrentItem(no.front());
  ASSERT_EQ(win->ParInArch, "NO");
  QTextCursor c(win->DBMemo1->document());
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  win->DBMemo1->setTextCursor(c);
  const size_t boxes = messages.boxes.size();
  win->ChooseSelectedDefinition();
  EXPECT_EQ(messages.boxes.size(), boxes);
  EXPECT_NE(pxtest::ReadFile(win->GridDefinitionsFile()).find("05. Manca definiz"), std::string::npos);
  EXPECT_EQ(win->LCtrR->text().toStdString(), "1/8");
}

TEST_F(DefinitionsWindowTest, AListedWordOpenedWithoutARecordTakesWhatIsTypedNext) {
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  win->SetMode(DefinitionsMode::GridLookup, "Schema");
  win->show();
  win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
  ASSERT_TRUE(win->RunGridLookup());
  ASSERT_EQ(win->ListWords(win->LBParInsCan),
            (std::vector<std::string>{"CASA", "RE", "no", "cane", "sr", "or"}));
  // The Insert key on the word list, then a double click: each opens a new
  // record whose placeholder the typing replaces.
  int found = 2;
  for (const char* word : {"NO", "CANE"}) {
    SCOPED_TRACE(word);
    const int row = win->LBParInsCan->row(
        win->LBParInsCan->findItems(QString(word).toLower(), Qt::MatchExactly).value(0));
    ASSERT_GE(row, 0);
    if (std::string(word) == "NO") {
      ClickListRow(win->LBParInsCan, row);
      Key(Qt::Key_Insert);
    } else {
      const QPoint at = win->LBParInsCan->visualItemRect(win->LBParInsCan->item(row)).center();
      QTest::mouseClick(win->LBParInsCan->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(win->LBParInsCan->viewport(), Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(win->CurrentWord(), word);
    EXPECT_EQ(Memo(), kDefinitionPlaceholder);
    // The count keeps the lookup's form, words with a definition over the
    // grid's words: the placeholder is none, the definition written is one
    // at once.
    EXPECT_EQ(win->LCtrR->text().toStdString(), std::to_string(found) + "/8");
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(win->DBMemo1));
    EXPECT_EQ(win->DBMemo1->textCursor().selectedText(), kDefinitionPlaceholder);
    QTest::keyClicks(QApplication::focusWidget(), "nuova");
    QTest::mouseClick(win->NavPost, Qt::LeftButton);
    EXPECT_EQ(win->Db().Find(word)->DefPar, "nuova");
    EXPECT_EQ(win->LCtrR->text().toStdString(), std::to_string(++found) + "/8");
  }
  // The words after them in the list keep what they had.
  EXPECT_FALSE(win->Db().Contains("SR"));
  EXPECT_EQ(win->Db().Find("CASA")->DefPar, "Dimora");
  EXPECT_EQ(win->Db().Find("RE")->DefPar, "Sovrano\r\nNota musicale");
  EXPECT_EQ(win->ListWords(win->LBParInsCan), (std::vector<std::string>{"CASA", "RE", "sr", "or"}));
}

TEST_F(DefinitionsWindowTest, ATableThatCannotBeReadIsToldAndLoggedEveryWhere) {
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  const std::string file = win->GridDefinitionsFile();
  pxtest::WriteFile(file, "earlier\r\n");
  pxtest::GarbleDatabasePages(FD().DatabaseFolder + "PxDBDefPar.mdb");
  auto told = [this](const std::string& word) {
    ASSERT_FALSE(messages.boxes.empty());
    const std::string text = messages.last().text;
    EXPECT_EQ(text.rfind("Errore di lettura del DB Definiz." + word + "\n\rIl file del database è danneggiato.\n\r", 0),
              0u) << text;
    EXPECT_NE(text.find("malformed"), std::string::npos) << text;
    messages.boxes.clear();
  };
  // The lookup stops at the first word and writes no definitions file.
  win->SetMode(DefinitionsMode::GridLookup, "Schema");
  win->FlgBackUp = true;
  EXPECT_FALSE(win->RunGridLookup());
  told(" Parola: CASA");
  EXPECT_FALSE(win->FlgBackUp);
  EXPECT_EQ(pxtest::ReadFile(file), "earlier\r\n");
  EXPECT_FALSE(FileExists(FD().DefinitionFilesFolder + "FDefSche.Txt"));
  EXPECT_NE(Cp1252ToUtf8(pxtest::ReadFile(tmp.file("PxLogFile.txt")))
                .find("Parolix 2 - Errore di lettura del DB Definiz. Parola: CASA - Il file del database è danneggiato. - "),
            std::string::npos);
  // The window's own reads: a word shown, a word typed in each mode, the
  // text search.
  win->CtrlParInDB("ROMA");
  told(" Parola: ROMA");
  win->SetMode(DefinitionsMode::DeleteRecords);
  Type("ROMA");  // each letter shows a record, which cannot be read
  EXPECT_TRUE(win->DBMemo1->isReadOnly());  // nothing typed replaces what was not read
  messages.boxes.clear();
  Enter();
  told(" Parola: ROMA");
  win->SetMode(DefinitionsMode::InsertRecords);
  Type("TETTO");
  messages.boxes.clear();
  Enter();
  told(" Parola: TETTO");
  win->SetMode(DefinitionsMode::Search);
  win->CBDefinDB->setChecked(true);
  Type("a");
  Enter();
  told("");
}

TEST_F(DefinitionsWindowTest, GridLookupWithTheListKeptRebuildsNothing) {
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  win->SetMode(DefinitionsMode::GridLookup, "Schema");
  ASSERT_TRUE(win->RunGridLookup());
  const std::string file = win->GridDefinitionsFile();
  const std::string written = pxtest::ReadFile(file);
  const auto listed = win->ListWords(win->LBParInsCan);
  win->MICancellaLista->setChecked(false);
  pxtest::Lay({"ROMA", "E#RE", "NO#+", "ERA+"});
  ASSERT_TRUE(win->RunGridLookup());
  EXPECT_EQ(win->ListWords(win->LBParInsCan), listed);
  EXPECT_TRUE(win->ListWords(win->LBParNoDef).empty());
  EXPECT_TRUE(win->ListWords(win->LBParConDef).empty());
  EXPECT_EQ(win->LCtrR->text(), "6");
  EXPECT_EQ(pxtest::ReadFile(file), written);
}

TEST_F(DefinitionsWindowTest, WordListLoadsFromAFileAndIsKeptForTheNextRun) {
  win->SetMode(DefinitionsMode::WordListInsert);
  win->MICancellaLista->setChecked(false);
  win->MICtrlParInDB->setChecked(true);
  pxtest::WriteFile(tmp.file("DI/parole.Txt"),
                    "casa\r\nnuova parola\r\n\r\n" + std::string(36, 'A') + "\r\nre1\r\n");
  win->LoadWordListFile(tmp.file("DI/parole.Txt"));
  EXPECT_EQ(win->ListWords(win->LBParInsCan), (std::vector<std::string>{"CASA", "nuovaparola", ""}));
  bool tooLong = false, badLetters = false;
  for (const auto& b : messages.boxes) {
    tooLong |= b.text.find("supera le 35 lettere") != std::string::npos;
    badLetters |= b.text.find("RE1") != std::string::npos;
  }
  EXPECT_TRUE(tooLong);
  EXPECT_TRUE(badLetters);
  win->LBParInsCan->setCurrentRow(1);
  QTest::keyClick(win->LBParInsCan, Qt::Key_Delete);
  EXPECT_EQ(win->ListWords(win->LBParInsCan), (std::vector<std::string>{"CASA", ""}));
  EXPECT_TRUE(win->close());
  win.reset();
  EXPECT_EQ(pxtest::ReadFile(tmp.file("DW/PxLista.Txt")), "CASA\r\n\r\n");
}

TEST_F(DefinitionsWindowTest, LoadingAWordListStartsInTheDataFoldersDI) {
  std::filesystem::remove_all(FD().FolderDI);
  win->SetMode(DefinitionsMode::WordListInsert);
  win->show();
  EXPECT_EQ(FolderShownBy(win->BLoadDaFile), FD().FolderDI);
  EXPECT_TRUE(DirExists(FD().FolderDI));
}

// On a tree without "DB BackUp", "Esporta DB" and "Importa DB" start
// there (made for them), never beside the file in use; the file in use is
// neither copied nor restored onto itself, and the box says so.
TEST_F(DefinitionsWindowTest, ExportAndImportStartInDBBackUpAndRefuseTheFileInUse) {
  const std::string backups = FD().DatabaseFolder + "DB BackUp/";
  std::filesystem::remove_all(backups);
  win->show();
  for (QPushButton* button : {win->BSalvaDB, win->BRestoreDB})
    EXPECT_EQ(FolderShownBy(button), backups) << button->text().toStdString();
  const std::string inUse = FD().DatabaseFolder + "PxDBDefPar.mdb";
  for (bool exporting : {true, false}) {
    messages.boxes.clear();
    if (exporting)
      win->ExportDatabase(inUse);
    else
      win->ImportDatabase(inUse);
    ASSERT_EQ(messages.boxes.size(), 1u);  // no question to replace it
    EXPECT_EQ(messages.boxes[0].text,
              std::string(exporting ? "Esporta DB: il file del DB Definiz. non è stato copiato."
                                    : "Importa DB: l'archivio delle definizioni non è stato sostituito, è "
                                      "rimasto com'era.") +
                  "\n\rIl file scelto è l'archivio delle definizioni in uso:\n\r" + inUse +
                  "\n\rUn file non si copia su se stesso: scegliere un'altra cartella (per esempio \"DB "
                  "BackUp\").");
    EXPECT_TRUE(win->Db().Find("CASA"));
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(backups), {}), 0);
}


// The copy is always PxDBDefPar.mdb in the folder chosen: a name typed
// otherwise is asked about, and written, as that one file; "No" keeps it.
TEST_F(DefinitionsWindowTest, ExportAsksAboutTheFileItWrites) {
  const std::string backups = FD().DatabaseFolder + "DB BackUp/";
  MakeDirs(backups);
  const std::string copy = backups + "PxDBDefPar.mdb";
  pxtest::WriteFile(copy, "older backup");
  const std::string typed = backups + "altro.mdb";
  struct Case {
    int answer;
    bool replaced;
  };
  for (const Case c : {Case{mrNo, false}, Case{mrYes, true}}) {
    messages.boxes.clear();
    messages.answers = {c.answer};
    win->ExportDatabase(typed);
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes[0].text.rfind(copy + "\n\rFile già esistene.\n\rSostituire il File?", 0), 0u)
        << messages.boxes[0].text;
    EXPECT_EQ(pxtest::ReadFile(copy) == "older backup", !c.replaced);
    EXPECT_FALSE(FileExists(typed));
  }
  EXPECT_NE(messages.boxes.back().text.find("La copia si chiama sempre PxDBDefPar.mdb"), std::string::npos);
  EXPECT_TRUE(IsWholeDefinitionsDatabase(copy, "PxDefPar"));
}
TEST_F(DefinitionsWindowTest, BackupOnlyAfterAScanAndAChange) {
  win->Db().UpdateDefinitions("CASA", "Abitazione");
  EXPECT_FALSE(win->BackupWanted());  // browsing and editing alone
  win->FlgBackUp = true;
  EXPECT_TRUE(win->BackupWanted());
  win.reset();
  EXPECT_TRUE(FileExists(FD().DatabaseFolder + "DB BackUp/PxDBDefPar.mdb"));
}

TEST_F(DefinitionsWindowTest, LeavingTheMemoWithThePlaceholderKeepsTheFocus) {
  win->show();
  win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
  win->SetMode(DefinitionsMode::InsertRecords);
  Type("TETTO");
  Enter();
  ASSERT_TRUE(win->DBMemo1->hasFocus());
  const long beeps = BeepCount();
  win->CBParDaIns->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(win->DBMemo1->hasFocus());
  EXPECT_GT(BeepCount(), beeps);
  EXPECT_EQ(win->DBMemo1->textCursor().selectedText(), kDefinitionPlaceholder);
  // A click on another word of the table or of the word list moves nothing:
  // the placeholder keeps the memo and the memo its record.
  win->LBParInsCan->addItem("ROMA");
  for (int k = 0; k < 2; ++k) {
    if (k == 0)
      ClickGridRow(0);
    else
      ClickListRow(win->LBParInsCan, 0);
    EXPECT_EQ(win->CurrentWord(), "TETTO");
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(win->DBMemo1));
    EXPECT_EQ(win->DBMemo1->textCursor().selectedText(), kDefinitionPlaceholder);
  }
  // Typing replaces the selected placeholder; leaving then straightens the
  // last line's signs.
  QTest::keyClicks(QApplication::focusWidget(), "tetto");
  win->DBMemo1->insertPlainText(QString::fromUtf8("\u2019s"));
  ClickGridRow(0);
  EXPECT_EQ(Memo(), "Dimora");
  EXPECT_EQ(win->Db().Find("TETTO")->DefPar, "tetto's");
  // Ctrl with plus and minus change the memo's font by 2 points.
  const int size = win->DBMemo1->font().pointSize();
  QTest::keyClick(win->DBMemo1, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(win->DBMemo1->font().pointSize(), size + 2);
  QTest::keyClick(win->DBGrid1, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(win->DBMemo1->font().pointSize(), size);
  // Deleting a new record lets the table move on.
  Type("TEGOLA");
  Enter();
  ASSERT_EQ(Memo(), kDefinitionPlaceholder);
  messages.answers = {mrYes};
  QTest::mouseClick(win->NavDelete, Qt::LeftButton);
  EXPECT_FALSE(win->Db().Contains("TEGOLA"));
  EXPECT_EQ(win->CurrentWord(), "TETTO");
  EXPECT_EQ(Memo(), "tetto's");
}

TEST_F(DefinitionsWindowTest, ALongDefinitionWrapsOnScreenAndStaysOneLine) {
  win->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
  win->DBMemo1->setPlainText(QString("parola ").repeated(60) + "\nbreve");
  QApplication::processEvents();
  EXPECT_GT(win->DBMemo1->document()->firstBlock().layout()->lineCount(), 1);
  EXPECT_EQ(win->DBMemo1->document()->blockCount(), 2);
  EXPECT_TRUE(win->DBMemo1->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(win->DBMemo1->verticalScrollBar()->isVisible());
  // A double click takes the whole definition, not the line on screen.
  const QRect first = win->DBMemo1->cursorRect(QTextCursor(win->DBMemo1->document()->firstBlock()));
  QTest::mouseDClick(win->DBMemo1->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(win->DBMemo1->textCursor().selectedText(), QString("parola ").repeated(60));
}

TEST_F(DefinitionsWindowTest, MovingOnInTheGridWritesTheEditedRecordFirst) {
  win->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
  EXPECT_EQ(win->CurrentWord(), "CASA");
  win->DBMemo1->setPlainText("Dimora\nAbitazione");
  EXPECT_EQ(win->StateText(), "Modifica");
  win->DBGrid1->setFocus();
  QTest::keyClick(win->DBGrid1, Qt::Key_Down);
  EXPECT_EQ(win->CurrentWord(), "CASTELLO");
  EXPECT_EQ(win->Db().Find("CASA")->DefPar, "Abitazione\r\nDimora");
  EXPECT_EQ(win->Db().Find("CASTELLO")->DefPar, "Maniero\r\nFortezza");
  EXPECT_EQ(Memo(), "Maniero\nFortezza");
  EXPECT_EQ(win->StateText(), "Lettura");
}

// Delete on a row of the words, with or without Ctrl, deletes its record
// once the user says so, as the navigator's "Elimina record" does.
TEST_F(DefinitionsWindowTest, DeleteOnARowOfTheWordsDeletesItsRecordAfterTheQuestion) {
  win->show();
  win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
  const struct {
    Qt::KeyboardModifiers modifiers;
    int answer;
    bool deleted;
  } cases[] = {{Qt::ControlModifier, px::mrNo, false},
               {Qt::ControlModifier, px::mrYes, true},
               {Qt::NoModifier, px::mrYes, true}};
  for (const auto& c : cases) {
    ClickGridRow(1);
    const std::string word = win->CurrentWord();
    messages.boxes.clear();
    messages.answers = {c.answer};
    QTest::keyClick(win->DBGrid1, Qt::Key_Delete, c.modifiers);
    ASSERT_EQ(messages.boxes.size(), 1u) << word;
    EXPECT_EQ(messages.last().text, "Eliminare il record " + word + "?");
    EXPECT_EQ(win->Db().Contains(word), !c.deleted) << word;
    EXPECT_EQ(win->DBGrid1->model()->index(1, 0).data().toString().toStdString() == word, !c.deleted);
  }
  EXPECT_EQ(win->Db().Count(), 2);
}

TEST_F(DefinitionsWindowTest, AWordTypedInTheGridRenamesItsRecord) {
  auto* model = win->DBGrid1->model();
  EXPECT_TRUE(model->setData(model->index(0, 0), "casolare"));
  QApplication::processEvents();
  EXPECT_FALSE(win->Db().Contains("CASA"));
  EXPECT_EQ(win->Db().Find("CASOLARE")->DefPar, "Dimora");
  EXPECT_EQ(model->index(1, 0).data().toString(), "CASTELLO");
  EXPECT_EQ(model->index(0, 0).data().toString(), "CASOLARE");
  EXPECT_FALSE(model->setData(model->index(1, 0), "RE"));
  EXPECT_EQ(messages.last().text, "Chiave duplicata");
}

// Enter ends the renaming in the grid on the renamed record, not on the
// word that takes its old row; what is typed next goes to that record.
TEST_F(DefinitionsWindowTest, RenamingAWordWithEnterStaysOnTheRenamedRecord) {
  win->show();
  win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
  ClickGridRow(0);
  ASSERT_EQ(win->CurrentWord(), "CASA");
  QTest::keyClick(win->DBGrid1, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, static_cast<QWidget*>(win->DBGrid1));
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, "rosa");
  QTest::keyClick(editor, Qt::Key_Return);
  // The editor commits, then the row moves, each after the event before.
  QTRY_VERIFY(win->Db().Contains("ROSA"));
  QTest::qWait(20);
  EXPECT_EQ(win->CurrentWord(), "ROSA");
  EXPECT_EQ(Memo(), "Dimora");
  win->DBMemo1->setPlainText("Dimora\nFiore");
  QTest::mouseClick(win->NavPost, Qt::LeftButton);
  EXPECT_EQ(win->Db().Find("ROSA")->DefPar, "Dimora\r\nFiore");
  EXPECT_EQ(win->Db().Find("ROMA")->DefPar, "La capitale: 100% \"eterna\"");
}

// The statistics count each length's stored words on the across archive's
// own words, so no share passes 100%.
TEST_F(DefinitionsWindowTest, StatisticsCountTheTableBesideTheArchive) {
  FD().AcrossArchiveFolder = tmp.path + "N/D1/";
  BuildDefaultArchives({"CASA", "ROSA", "MARE", "CASTELLO"}, {FD().AcrossArchiveFolder, tmp.path + "DS/", "", "D1"});
  links.archiveWordCounts = [] {
    std::array<int64_t, 36> counts{};
    counts[4] = 3;
    counts[8] = 1;
    return counts;
  };
  OpenSeededWindow();
  win->FlgBackUp = false;
  win->ShowStatistics();
  EXPECT_TRUE(win->FlgBackUp);
  const auto& lines = win->LastStatistics();
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[3], "N.ro parole di  4 lettere:     1/3(33%)");  // CASA, not ROMA
  EXPECT_EQ(lines[7], "N.ro parole di  8 lettere:     1/1(100%)");
  EXPECT_EQ(lines[37], "N.ro definizioni........:      6");
  EXPECT_EQ(lines[36].rfind("N.ro parole nel DB......:      4 (", 0), 0u) << lines[36];
}

TEST_F(DefinitionsWindowTest, DeleteInTheWordBoxRemovesOnlyAChosenHistoryEntry) {
  win->CBParDaIns->addItem("CASA");
  win->CBParDaIns->addItem("ROMA");
  win->CBParDaIns->setCurrentIndex(-1);
  Type("RO");
  Key(Qt::Key_Delete);
  EXPECT_EQ(win->CBParDaIns->count(), 2);
  win->CBParDaIns->setCurrentIndex(1);
  ClickWordBox();
  Key(Qt::Key_Delete);
  EXPECT_EQ(win->CBParDaIns->count(), 1);
  EXPECT_EQ(win->CBParDaIns->itemText(0), "CASA");
}



// A word list in UTF-8 (as made on Linux) or in the suite's code page: a
// refused word is told as it was written.
TEST_F(DefinitionsWindowTest, AWordListFileIsReadInUtf8OrInTheCodePage) {
  win->SetMode(DefinitionsMode::WordListInsert);
  const struct {
    const char* bytes;
  } files[] = {{"\xEF\xBB\xBF" "casa\r\ncitt\xC3\xA0\r\nre\r\n"}, {"casa\r\ncitt\xE0\r\nre\r\n"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.bytes);
    pxtest::WriteFile(tmp.file("DI/parole.Txt"), f.bytes);
    messages.boxes.clear();
    win->LoadWordListFile(tmp.file("DI/parole.Txt"));
    EXPECT_EQ(win->ListWords(win->LBParInsCan), (std::vector<std::string>{"CASA", "RE"}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.last().text, "Parola \"CITT\u00C0\" non corretta");
  }
}
// A box that reports a failed look-up is closed once, whatever closes it:
// the focus coming back to the word box looks nothing up again, and the
// key that closed the box does not act on the window behind it.
TEST_F(DefinitionsWindowTest, AMessageBoxClosedByAKeyIsToldOnceAndTheWindowGoesOn) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    win.reset();
    pxtest::WriteFile(FD().DatabaseFolder + "copy.mdb", pxtest::ReadFile(FD().DatabaseFolder + "PxDBDefPar.mdb"));
    win = std::make_unique<TFrmDBP2>(links);
    ASSERT_TRUE(win->OpenTable(""));
    win->SetMode(DefinitionsMode::WordListInsert);
    ClickWordBox();
    pxtest::GarbleDatabasePages(FD().DatabaseFolder + "PxDBDefPar.mdb");
    realBoxes.clear();
    AnswerBoxesWithKey(key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C);
    QTest::qWait(400);
    ASSERT_EQ(realBoxes.size(), 1u) << realBoxes.back();
    EXPECT_EQ(realBoxes[0].rfind("Errore di lettura del DB Definiz. Parola: CASA", 0), 0u) << realBoxes[0];
    EXPECT_EQ(win->LBParInsCan->count(), 0);  // the release of Enter added nothing
    EXPECT_EQ(win->CBParDaIns->currentText(), "C");
    // The window goes on: it closes.
    EXPECT_TRUE(win->close());
    win.reset();
    pxtest::WriteFile(FD().DatabaseFolder + "PxDBDefPar.mdb", pxtest::ReadFile(FD().DatabaseFolder + "copy.mdb"));
  }
  win = std::make_unique<TFrmDBP2>(links);
  ASSERT_TRUE(win->OpenTable(""));
  // Enter on the box of an Enter in the word box: one box each.
  const struct {
    DefinitionsMode mode;
    bool definitions;
    const char* typed;
    const char* told;
  } cases[] = {{DefinitionsMode::DeleteRecords, false, "ZZNONEX", "Chiave non trovata"},
               {DefinitionsMode::Search, true, "a", "Errore di lettura del DB Definiz."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    win->SetMode(c.mode);
    win->CBDefinDB->setChecked(c.definitions);
    Type(c.typed);
    if (c.definitions) pxtest::GarbleDatabasePages(FD().DatabaseFolder + "PxDBDefPar.mdb");
    realBoxes.clear();
    AnswerBoxesWithKey(Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(400);
    ASSERT_EQ(realBoxes.size(), 1u) << realBoxes.back();
    EXPECT_EQ(realBoxes[0].rfind(c.told, 0), 0u) << realBoxes[0];
  }
}

TEST_F(DefinitionsWindowTest, ADoubleClickInTheWordBoxSearchesTheDefinitions) {
  win->SetMode(DefinitionsMode::Search);
  win->CBDefinDB->setChecked(true);
  Type("musicale");
  QTest::mouseDClick(win->CBParDaIns->lineEdit(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(win->CurrentWord(), "RE");
  EXPECT_EQ(win->DBMemo1->textCursor().selectedText(), "musicale");
}

// Typing takes letters only, key by key; a paste is taken whole when it is
// a word, else refused with the word's message and the box left as it was.
TEST_F(DefinitionsWindowTest, APasteIntoTheWordBoxIsTakenWholeOrRefused) {
  win->SetMode(DefinitionsMode::WordListInsert);
  Type("ca1s-");
  EXPECT_EQ(win->CBParDaIns->currentText(), "CAS");
  const struct {
    const char* pasted;
    const char* box;
    const char* told;  // empty: no box
  } cases[] = {{"tello", "CASTELLO", ""}, {"perché", "CAS", "Parola \"CASPERCHÉ\" non corretta"},
               {"a bella", "CASABELLA", ""}, {"3", "CAS", "Parola \"CAS3\" non corretta"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    Type("cas");
    messages.boxes.clear();
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(win->CBParDaIns->currentText().toStdString(), c.box);
    if (*c.told) {
      ASSERT_EQ(messages.boxes.size(), 1u);
      EXPECT_EQ(messages.last().text, c.told);
    } else {
      EXPECT_TRUE(messages.boxes.empty());
    }
  }
  // Enter takes the box's word as it stands.
  Type("cas");
  QApplication::clipboard()->setText(QString::fromUtf8("perché"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  Enter();
  EXPECT_EQ(win->ListWords(win->LBParInsCan), (std::vector<std::string>{"CAS"}));
}

// A key the word box refuses (an accented letter) is told by its letter,
// and the box keeps what was typed: no entry of its history completes it.
TEST_F(DefinitionsWindowTest, ARefusedLetterIsToldAndTheTypedWordKept) {
  win->SetMode(DefinitionsMode::WordListInsert);
  win->CBParDaIns->addItem("QWZQWA");
  const struct {
    const char* typed;
    const char* box;
    const char* refused;
  } cases[] = {{"qwzqwé", "QWZQW", "é"}, {"vbnvbò", "VBNVB", "ò"}, {"ca3sa", "CASA", "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    win->StatusBar1->clearMessage();
    Type("");
    // Each key as the display sends it, the accented ones with their code.
    for (QChar ch : QString::fromUtf8(c.typed))
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(ch.toUpper().unicode()), QString(ch),
                          Qt::NoModifier);
    EXPECT_EQ(win->CBParDaIns->currentText().toStdString(), c.box);
    EXPECT_EQ(win->StatusBar1->currentMessage().toStdString().rfind(std::string("Carattere \"") + c.refused + "\"", 0),
              0u)
        << win->StatusBar1->currentMessage().toStdString();
    Enter();
  }
  EXPECT_EQ(win->ListWords(win->LBParInsCan), (std::vector<std::string>{"QWZQW", "VBNVB", "CASA"}));
}

// A word that begins an entry of the box's history is taken as typed, not
// completed into that entry: in the word list and as a new record.
TEST_F(DefinitionsWindowTest, TheWordBoxTakesTheWordAsTypedBesideLongerHistoryEntries) {
  win->SetMode(DefinitionsMode::WordListInsert);
  for (const char* typed : {"qwzqwa", "qwzqw", "qwz"}) {
    Type(typed);
    EXPECT_EQ(win->CBParDaIns->currentText(), QString(typed).toUpper());
    Enter();
  }
  EXPECT_EQ(win->ListWords(win->LBParInsCan), (std::vector<std::string>{"QWZQWA", "QWZQW", "QWZ"}));
  EXPECT_EQ(win->CBParDaIns->count(), 3);
  win->SetMode(DefinitionsMode::InsertRecords);
  Type("castello");
  Enter();
  EXPECT_EQ(messages.last().text, "Chiave duplicata");
  messages.boxes.clear();
  Type("cast");
  Enter();
  EXPECT_TRUE(messages.boxes.empty());
  EXPECT_EQ(win->CurrentWord(), "CAST");
  ASSERT_TRUE(win->Db().Contains("CAST"));
  EXPECT_EQ(win->Db().Find("CAST")->DefPar, kDefinitionPlaceholder);
}

// Ctrl+V on the word list pastes as the pop-up's "&Incolla" does.
TEST_F(DefinitionsWindowTest, CtrlVOnTheWordListPastesAWord) {
  win->SetMode(DefinitionsMode::WordListInsert);
  win->show();
  win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
  win->LBParInsCan->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(win->LBParInsCan));
  QApplication::clipboard()->setText("prato");
  QTest::keyClick(win->LBParInsCan, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(win->ListWords(win->LBParInsCan), (std::vector<std::string>{"PRATO"}));
  EXPECT_EQ(win->LCtrR->text(), "1");
}

// The navigator's "+" with an empty word box: a new row in the grid for the
// word, "Nuovo Record"; the word typed there makes the record, leaving the
// row without one cancels it.
TEST_F(DefinitionsWindowTest, TheNavigatorsNewRowTakesTheWordTypedInIt) {
  win->show();
  win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
  const int rows = win->DBGrid1->model()->rowCount();
  QTest::mouseClick(win->NavInsert, Qt::LeftButton);
  EXPECT_EQ(win->StateText(), "Nuovo Record");
  EXPECT_EQ(win->DBGrid1->model()->rowCount(), rows + 1);
  EXPECT_EQ(win->CurrentWord(), "");
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->parentWidget(), win->DBGrid1->viewport());
  QTest::keyClicks(QApplication::focusWidget(), "tet1to");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The editor hands its word over once closed.
  EXPECT_TRUE(QTest::qWaitFor([this] { return win->CurrentWord() == "TETTO"; }, 5000));
  EXPECT_EQ(win->DBGrid1->model()->rowCount(), rows + 1);
  ASSERT_TRUE(win->Db().Contains("TETTO"));
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(win->DBMemo1));
  EXPECT_EQ(win->DBMemo1->textCursor().selectedText(), kDefinitionPlaceholder);
  QTest::keyClicks(QApplication::focusWidget(), "copertura");
  QTest::mouseClick(win->NavPost, Qt::LeftButton);
  EXPECT_EQ(win->Db().Find("TETTO")->DefPar, "copertura");
  // A word already stored: "Chiave duplicata", the record shown.
  QTest::mouseClick(win->NavInsert, Qt::LeftButton);
  QTest::keyClicks(QApplication::focusWidget(), "roma");
  messages.boxes.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.boxes.empty(); }, 5000));
  EXPECT_EQ(messages.last().text, "Chiave duplicata");
  EXPECT_EQ(win->CurrentWord(), "ROMA");
  EXPECT_EQ(win->DBGrid1->model()->rowCount(), rows + 1);
  // Left without a word: gone.
  QTest::mouseClick(win->NavInsert, Qt::LeftButton);
  ASSERT_EQ(win->DBGrid1->model()->rowCount(), rows + 2);
  ClickGridRow(2);
  EXPECT_EQ(win->DBGrid1->model()->rowCount(), rows + 1);
  EXPECT_EQ(win->StateText(), "Lettura");
  EXPECT_EQ(win->CurrentWord(), "CASTELLO");
  EXPECT_EQ(Memo(), "Maniero\nFortezza");
}

// "+" puts the new row above the words; a click on a word below it gives
// the row up, and the words move up by one: the word clicked is the one
// highlighted, shown and written, also when the pointer moves a little
// before it is released, and a second click opens no other word.
TEST_F(DefinitionsWindowTest, AClickThatGivesUpTheNewRowHighlightsTheWordClicked) {
  enum After { Release, Jitter, DoubleClick };
  for (After after : {Release, Jitter, DoubleClick}) {
    for (int clicked : {1, 3, 4}) {
      SCOPED_TRACE("row " + std::to_string(clicked) + ", after " + std::to_string(after));
      OpenSeededWindow();
      win->show();
      win->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
      QTest::mouseClick(win->NavFirst, Qt::LeftButton);
      QTest::mouseClick(win->NavInsert, Qt::LeftButton);
      QAbstractItemModel* rows = win->DBGrid1->model();
      ASSERT_EQ(rows->rowCount(), 5);
      ASSERT_EQ(rows->index(0, 0).data().toString(), "");
      const std::string word = rows->index(clicked, 0).data().toString().toStdString();
      const QPoint at = win->DBGrid1->visualRect(rows->index(clicked, 0)).center();
      QWidget* view = win->DBGrid1->viewport();
      QTest::mousePress(view, Qt::LeftButton, {}, at);
      if (after == Jitter) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(1, 1)), view->mapToGlobal(QPointF(at + QPoint(1, 1))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
      }
      QTest::mouseRelease(view, Qt::LeftButton, {}, at);
      if (after == DoubleClick) QTest::mouseDClick(view, Qt::LeftButton, {}, at);
      for (int k = 0; k < 5; ++k) QApplication::processEvents();
      EXPECT_EQ(rows->rowCount(), 4);
      EXPECT_EQ(win->StateText(), "Lettura");
      EXPECT_EQ(win->CurrentWord(), word);
      const QModelIndexList lit = win->DBGrid1->selectionModel()->selectedRows();
      ASSERT_EQ(lit.size(), 1);
      EXPECT_EQ(lit[0].data().toString().toStdString(), word);
      EXPECT_EQ(Memo(), QString::fromStdString(win->Db().Find(word)->DefPar).replace("\r\n", "\n").toStdString());
      // No editor opened on the word now under the pointer.
      for (const QLineEdit* e : win->DBGrid1->viewport()->findChildren<QLineEdit*>()) EXPECT_FALSE(e->isVisible());
      QTest::mouseClick(win->DBMemo1->viewport(), Qt::LeftButton);
      QTest::keyClick(win->DBMemo1, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(win->DBMemo1, "scritta qui");
      QTest::mouseClick(win->NavPost, Qt::LeftButton);
      EXPECT_EQ(win->Db().Find(word)->DefPar, "scritta qui");
      EXPECT_EQ(win->Db().Count(), 4);
    }
  }
}

// A word typed in the new row makes its record whichever way the row is
// left but "✗" and Escape: the navigator's moves and "✓" take it as Enter,
// Tab and a click in the memo do, the memo then ready for the definition.
TEST_F(DefinitionsWindowTest, AWordTypedInTheNewRowIsStoredByEveryMove) {
  enum Move { First, Prior, Next, Last, Post, Enter, Tab, ClickMemo };
  for (Move move : {First, Prior, Next, Last, Post, Enter, Tab, ClickMemo}) {
    SCOPED_TRACE(move);
    OpenSeededWindow();
    win->show();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    ClickGridRow(2);
    QTest::mouseClick(win->NavInsert, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), "tetto");
    switch (move) {
      case First: QTest::mouseClick(win->NavFirst, Qt::LeftButton); break;
      case Prior: QTest::mouseClick(win->NavPrior, Qt::LeftButton); break;
      case Next: QTest::mouseClick(win->NavNext, Qt::LeftButton); break;
      case Last: QTest::mouseClick(win->NavLast, Qt::LeftButton); break;
      case Post: QTest::mouseClick(win->NavPost, Qt::LeftButton); break;
      case Enter: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
      case Tab: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); break;
      case ClickMemo: QTest::mouseClick(win->DBMemo1->viewport(), Qt::LeftButton); break;
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return win->CurrentWord() == "TETTO"; }, 5000));
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    EXPECT_EQ(win->Db().Find("TETTO")->DefPar, kDefinitionPlaceholder);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(win->DBMemo1));
    EXPECT_EQ(win->DBMemo1->textCursor().selectedText(), kDefinitionPlaceholder);
    QTest::keyClicks(win->DBMemo1, "copertura");
    QTest::mouseClick(win->NavPost, Qt::LeftButton);
    EXPECT_EQ(win->Db().Find("TETTO")->DefPar, "copertura");
    EXPECT_EQ(win->Db().Find("RE")->DefPar, "Sovrano\r\nNota musicale");
    EXPECT_EQ(win->DBGrid1->model()->rowCount(), 5);
  }
}

// A click in the memo before the new row's word keeps the row and the memo
// empty: what is typed there goes into no record (it went into the first
// line of the record shown before "+").
TEST_F(DefinitionsWindowTest, TheMemoTakesNoTypingBeforeTheNewRowsWord) {
  for (int start : {0, 2, 3}) {
    SCOPED_TRACE(start);
    OpenSeededWindow();
    win->show();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    ClickGridRow(start);
    const std::string before = win->CurrentWord();
    QTest::mouseClick(win->NavInsert, Qt::LeftButton);
    QTest::mouseClick(win->DBMemo1->viewport(), Qt::LeftButton);
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    EXPECT_EQ(win->StateText(), "Nuovo Record");
    EXPECT_EQ(win->DBGrid1->model()->rowCount(), 5);
    EXPECT_EQ(Memo(), "");
    EXPECT_TRUE(win->DBMemo1->isReadOnly());
    QTest::keyClicks(QApplication::focusWidget(), "xx");
    EXPECT_EQ(Memo(), "");
    EXPECT_NE(win->StatusBar1->currentMessage().indexOf("prima la parola"), -1);
    QTest::mouseClick(win->NavPost, Qt::LeftButton);
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    EXPECT_EQ(win->StateText(), "Lettura");
    EXPECT_EQ(win->CurrentWord(), before);
    EXPECT_EQ(win->DBGrid1->model()->rowCount(), 4);
    EXPECT_EQ(win->Db().Find("CASA")->DefPar, "Dimora");
    EXPECT_EQ(win->Db().Find("CASTELLO")->DefPar, "Maniero\r\nFortezza");
    EXPECT_EQ(win->Db().Find("RE")->DefPar, "Sovrano\r\nNota musicale");
    EXPECT_EQ(win->Db().Find("ROMA")->DefPar, "La capitale: 100% \"eterna\"");
    // The row's word typed after all: its record, the memo ready for it.
    QTest::mouseClick(win->NavInsert, Qt::LeftButton);
    QTest::mouseClick(win->DBMemo1->viewport(), Qt::LeftButton);
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    ClickGridRow(win->DBGrid1->currentIndex().row());
    for (char ch : std::string("tetto")) QTest::keyClicks(QApplication::focusWidget(), QString(QChar(ch)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return win->CurrentWord() == "TETTO"; }, 5000));
    EXPECT_TRUE(win->Db().Contains("TETTO"));
  }
}

// A record left holding only a new record's placeholder (the program ended
// while it was being made) would hold the window on it: it is gone when
// the window opens, and the log says so; a record with a definition beside
// the placeholder stays.
TEST_F(DefinitionsWindowTest, ARecordLeftWithOnlyThePlaceholderIsGoneWhenTheWindowOpens) {
  win.reset();
  {
    DefinitionsDatabase db("PxSeed");
    ASSERT_TRUE(db.OpenSqliteFile(FD().DatabaseFolder + "PxDBDefPar.mdb"));
    ASSERT_TRUE(db.Insert({"ORSO", kDefinitionPlaceholder, {}}));
    ASSERT_TRUE(db.Insert({"LUPO", std::string(kDefinitionPlaceholder) + "\r\nCanide", {}}));
  }
  win = std::make_unique<TFrmDBP2>(links);
  ASSERT_TRUE(win->OpenTable("")) << win->OpeningErrorText();
  EXPECT_FALSE(win->Db().Contains("ORSO"));
  EXPECT_TRUE(win->Db().Contains("LUPO"));
  EXPECT_EQ(win->Db().Count(), 5);
  EXPECT_EQ(win->DBGrid1->model()->rowCount(), 5);
  EXPECT_NE(pxtest::ReadFile(tmp.path + "PxLogFile.txt").find("Record senza definizione cancellato: ORSO"),
            std::string::npos);
  // The browser goes from record to record, past LUPO, with no refusal.
  win->show();
  win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
  for (int row = 0; row < 5; ++row) {
    ClickGridRow(row);
    EXPECT_EQ(win->DBGrid1->currentIndex().row(), row);
  }
  win->BChiudiClick();
  EXPECT_FALSE(win->isVisible());
}

// No sequence of the navigator, the word grid and the memo writes one
// word's text into another's record: the memo always shows the record the
// table stands on (or takes no typing), and what is typed lands there.
TEST_F(DefinitionsWindowTest, NavigatorSequencesWriteOnlyTheRecordShown) {
  enum Step { Insert, Post, Cancel, DeleteNo, DeleteYes, First, Prior, Next, Last, TypeMemo, GridWord, Escape };
  const std::vector<std::vector<Step>> sequences = {
      {Insert, Post, TypeMemo, Post},      {Insert, Cancel, TypeMemo, Post},
      {Insert, Escape, TypeMemo, Post},    {Insert, TypeMemo, Post, TypeMemo, Post},
      {Insert, Next, TypeMemo, Post},      {Insert, Prior, TypeMemo, Post},
      {Insert, First, TypeMemo, Post},     {Insert, Last, TypeMemo, Post},
      {Insert, Insert, Post, TypeMemo, Post}, {Insert, GridWord, TypeMemo, Post},
      {Insert, GridWord, TypeMemo, Next, TypeMemo, Prior, Post},
      {TypeMemo, Next, TypeMemo, Post},    {TypeMemo, Cancel, Prior, TypeMemo, Post},
      {TypeMemo, Insert, Post, TypeMemo, Last},
      {DeleteNo, TypeMemo, Post},          {DeleteYes, TypeMemo, Post},
      {DeleteYes, Insert, Cancel, TypeMemo, Post},
  };
  const std::map<std::string, std::string> seeded = {{"CASA", "Dimora"},
                                                     {"CASTELLO", "Maniero\r\nFortezza"},
                                                     {"RE", "Sovrano\r\nNota musicale"},
                                                     {"ROMA", "La capitale: 100% \"eterna\""}};
  auto stored = [this] {
    std::map<std::string, std::string> all;
    for (const auto& w : win->Db().Words()) all[w] = win->Db().Find(w)->DefPar;
    return all;
  };
  auto settle = [] {
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
  };
  for (int start : {0, 2, 3}) {
    for (size_t n = 0; n < sequences.size(); ++n) {
      SCOPED_TRACE("start row " + std::to_string(start) + ", sequence " + std::to_string(n));
      OpenSeededWindow();
      win->show();
      win->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
      ClickGridRow(start);
      std::map<std::string, std::string> expected = seeded;
      std::optional<std::pair<std::string, std::string>> typed;  // not yet written
      int typing = 0;
      for (Step step : sequences[n]) {
        // Moving on or posting writes what was typed into its record.
        const bool writes = step != Cancel && step != TypeMemo && step != Escape && step != GridWord;
        if (writes && typed) expected[typed->first] = typed->second;
        if (step == Cancel) typed.reset();
        if (step != TypeMemo && writes) typed.reset();
        switch (step) {
          case Insert: QTest::mouseClick(win->NavInsert, Qt::LeftButton); break;
          case Post: QTest::mouseClick(win->NavPost, Qt::LeftButton); break;
          case Cancel: QTest::mouseClick(win->NavCancel, Qt::LeftButton); break;
          case First: QTest::mouseClick(win->NavFirst, Qt::LeftButton); break;
          case Prior: QTest::mouseClick(win->NavPrior, Qt::LeftButton); break;
          case Next: QTest::mouseClick(win->NavNext, Qt::LeftButton); break;
          case Last: QTest::mouseClick(win->NavLast, Qt::LeftButton); break;
          case DeleteNo:
          case DeleteYes: {
            messages.answers = {step == DeleteYes ? px::mrYes : px::mrNo};
            const std::string word = win->CurrentWord();
            QTest::mouseClick(win->NavDelete, Qt::LeftButton);
            if (step == DeleteYes) expected.erase(word);
            break;
          }
          case Escape: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
          case GridWord:
            QTest::keyClicks(QApplication::focusWidget(), "tetto");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            expected["TETTO"] = kDefinitionPlaceholder;
            break;
          case TypeMemo: {
            QTest::mouseClick(win->DBMemo1->viewport(), Qt::LeftButton);
            settle();
            const std::string before = Memo();
            const std::string text = "Test riga " + std::to_string(++typing);
            if (!win->DBMemo1->isReadOnly()) QTest::keyClick(win->DBMemo1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(win->DBMemo1, QString::fromStdString(text));
            if (win->DBMemo1->isReadOnly()) {
              EXPECT_EQ(Memo(), before);
              EXPECT_NE(win->StateText(), "Modifica");
            } else {
              typed = {win->CurrentWord(), text};
            }
            break;
          }
        }
        settle();
        if (step == TypeMemo) continue;
        // Between the user's steps the memo shows the record the table is
        // on, or nothing and takes no typing.
        const std::string on = win->CurrentWord();
        if (on.empty() || win->StateText() == "Nuovo Record") {
          EXPECT_TRUE(win->DBMemo1->isReadOnly()) << "after step " << step;
          EXPECT_EQ(Memo(), "") << "after step " << step;
        } else if (win->StateText() == "Lettura") {
          auto r = win->Db().Find(on);
          ASSERT_TRUE(r) << on;
          EXPECT_EQ(Memo(), QString::fromStdString(r->DefPar).replace("\r\n", "\n").toStdString())
              << "after step " << step << " on " << on;
          EXPECT_FALSE(win->DBMemo1->isReadOnly());
        }
      }
      EXPECT_EQ(stored(), expected);
    }
  }
}
}  // namespace

namespace {

// With PX_SCREENSHOT set to a folder (and a real display), saves how the
// window looks in the lookup mode, for a look under Xvfb.
TEST_F(DefinitionsWindowTest, Screenshot) {
  const char* dir = std::getenv("PX_SCREENSHOT");
  if (!dir) GTEST_SKIP();
  // PX_SCREENSHOT_DB: a database to look at in place of the small one.
  if (const char* other = std::getenv("PX_SCREENSHOT_DB")) {
    win.reset();
    pxtest::WriteFile(FD().DatabaseFolder + "PxDBDefPar.mdb", pxtest::ReadFile(other));
    win = std::make_unique<TFrmDBP2>(links);
    ASSERT_TRUE(win->OpenTable(""));
  }
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  win->SetMode(DefinitionsMode::GridLookup, "Schema PxSche01.pxs");
  win->show();
  win->RunGridLookup();
  win->PageControl1->setCurrentIndex(2);
  win->LBParConDef->setCurrentRow(1);
  QTest::qWait(300);
  win->grab().save(QString(dir) + "/definitions_window.png");
  win->resize(win->minimumSize());
  QTest::qWait(300);
  win->grab().save(QString(dir) + "/definitions_window_small.png");
  TDlg3P2 dlg({"N.ro parole di  2 lettere:     1/4(25%)", "N.ro parole totali......:      4/8(50%)",
               "N.ro definizioni........:      5"}, win.get());
  dlg.show();
  QTest::qWait(200);
  dlg.grab().save(QString(dir) + "/statistics.png");
}

}  // namespace
