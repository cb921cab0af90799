// Program 2's start and its main window: the start state, the enabling
// rules, the grid file commands, closing with a stale index, help.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "archive_builder/ui/step_dialog.h"
#include "definitions/ui/pattern_dialogs.h"
#include "definitions/ui/solve_window.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/database_copies.h"
#include "group_open_commands.h"
#include "key_in_window.h"
#include "program2_fixture.h"

namespace pxtest {
namespace {

TEST_F(Program2, StartCreatesTheWindowsAndSetsTheStartState) {
  Start();
  auto& m = main();
  EXPECT_EQ(&px::Host(), &m);
  EXPECT_EQ(m.windowTitle().toStdString(), "Frm1P2 - Parolix 2  -  2018 -");
  for (QWidget* w : std::initializer_list<QWidget*>{px::FrmSch(), px::DlgDirArch(), px::DlgNewSch(),
                                                    px::AboutBox()})
    EXPECT_NE(w, nullptr);
  const struct {
    const char* name;
    bool enabled;
  } commands[] = {
      {"MISalva", false},           {"SBSave", false},           {"MIStampa", false},
      {"SBStampa", false},          {"MIDatiElab", false},       {"SBDatiElab", false},
      {"MIVisualSchePiuDef", false}, {"SBVisualSchePiuDef", false}, {"MINuovo", true},
      {"MIApri", true},             {"SBCercaDefParSch", true},  {"SBSchema", true},
      {"MIRisolviSchema", true},    {"MIEsci", true},
  };
  for (const auto& c : commands) EXPECT_EQ(Enabled(m, c.name), c.enabled) << c.name;
  EXPECT_EQ(px::P2().Prog, px::TProg::PxU97401_);
  EXPECT_TRUE(px::FrmSch()->isVisible());
  EXPECT_TRUE(m.MISchema->isChecked());
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 2 - Inizio"), std::string::npos);
}

TEST_F(Program2, ADamagedDatabaseHeaderAtStartShowsOnlyTheChecksItalianBoxes) {
  const std::string db = data + "Dati/C/DB/PxDBDefPar.mdb";
  fs::create_directories(dir.path + "Ripara");
  fs::copy_file(db, dir.path + "Ripara/PxDBDefPar.mdb");
  std::string bytes = ReadFile(db);
  bytes[47] = 9;  // a schema format of a later SQLite
  WriteFile(db, bytes);
  int ends = 0;
  px::SetProgramEndForTests([&ends] { ++ends; });
  Start();
  EXPECT_EQ(ends, 1);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text.rfind("Il file del database è danneggiato.\n\r" + db, 0), 0u) << boxes.boxes[0].text;
  EXPECT_EQ(boxes.boxes[0].text.find("unsupported"), std::string::npos) << boxes.boxes[0].text;
  EXPECT_NE(boxes.boxes[1].text.find("Al suo posto ora c'è la copia di riparazione dell'installazione"),
            std::string::npos)
      << boxes.boxes[1].text;
}

// A damaged database, the user answers "No" to the newer automatic backup:
// the repair copy goes in place and the backup is kept where no automatic
// backup writes. Two runs of program 2 after it, each looking a grid's
// definitions up and writing one (the backup at the end then runs), leave
// the user's earlier words in the copy the box named.
TEST_F(Program2, TheBackupARepairDidNotUseOutlivesTheNextTwoRuns) {
  const std::string db = data + "Dati/C/DB/PxDBDefPar.mdb";
  const std::string backups = data + "Dati/C/DB/DB BackUp/";
  const auto now = fs::file_time_type::clock::now();
  fs::create_directories(dir.path + "Ripara");
  fs::copy_file(db, dir.path + "Ripara/PxDBDefPar.mdb");  // the shipped definitions only
  fs::last_write_time(dir.path + "Ripara/PxDBDefPar.mdb", now - std::chrono::hours(48));
  {
    px::DefinitionsDatabase d;
    ASSERT_TRUE(d.Open(""));
    ASSERT_TRUE(d.Insert({"ABATE", "Priore, superiore", QDate(2020, 1, 2)}));
  }
  px::CloseConnection(px::kDefinitionsAlias);
  px::CloseConnection(px::kPlacedWordsAlias);
  fs::create_directories(backups);
  fs::copy_file(db, backups + "PxDBDefPar.mdb");
  fs::last_write_time(backups + "PxDBDefPar.mdb", now - std::chrono::hours(1));
  const std::string kept =
      backups + "Copia automatica del " + px::FileDateForName(backups + "PxDBDefPar.mdb") + "/PxDBDefPar.mdb";
  WriteFile(db, std::string(4096, 'x'));
  auto holdsAbate = [](const std::string& file) {
    bool holds = false;
    {
      QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "PxKeptCheck");
      d.setDatabaseName(QString::fromStdString(file));
      QSqlQuery q(d);
      holds = d.open() && q.exec("SELECT 1 FROM PxDefPar WHERE Parola = 'ABATE'") && q.next();
    }
    QSqlDatabase::removeDatabase("PxKeptCheck");
    return holds;
  };

  int ends = 0;
  px::SetProgramEndForTests([&ends] { ++ends; });
  boxes.answers = {px::mrOk, px::mrNo};
  windows = std::make_unique<px::Program2Windows>("");
  windows.reset();
  ASSERT_GE(ends, 1);
  ASSERT_GE(boxes.boxes.size(), 3u);
  EXPECT_NE(boxes.boxes[2].text.find("come:\n\r" + kept + "\n\rPer usarla"), std::string::npos)
      << boxes.boxes[2].text;
  px::SetProgramEndForTests([] { ADD_FAILURE() << "the program was ended"; });
  px::CloseConnection(px::kDefinitionsAlias);
  px::CloseConnection(px::kPlacedWordsAlias);

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    boxes.boxes.clear();
    Start();
    ASSERT_TRUE(windows->Opened());
    main().OpenGridPath(dir.path + "Schemi/PxSche9x9Parole.Esm");
    main().MICercaDefParSchema->trigger();
    // A definition written after the repair: the file changes.
    ASSERT_TRUE(main().FrmDBP2->Db().Insert({"MARE" + std::string(size_t(run), 'X'), "Acqua", QDate(2026, 12, 15)}));
    EXPECT_TRUE(main().FrmDBP2->FlgBackUp);
    EXPECT_TRUE(main().FrmDBP2->close());
    windows.reset();  // File > Esci: the automatic backup
    for (const auto& b : boxes.boxes)
      for (const char* said : {"tenuta da parte", "File del DB Definiz."})
        EXPECT_EQ(b.text.find(said), std::string::npos) << b.text;
    px::CloseConnection(px::kDefinitionsAlias);
    px::CloseConnection(px::kPlacedWordsAlias);
    // The backup ran, from the repaired file; the user's words are in the
    // kept copy, the only one.
    EXPECT_FALSE(holdsAbate(backups + "PxDBDefPar.mdb"));
    EXPECT_TRUE(holdsAbate(kept));
    EXPECT_EQ(std::distance(fs::directory_iterator(backups), {}), 2);
  }
}

// The user's file, when it comes back, is used as it is.
TEST_F(Program2, WithoutItsDefinitionsDatabaseTheProgramSaysWhereACopyIsAndEnds) {
  const std::string db = data + "Dati/C/DB/PxDBDefPar.mdb";
  {
    px::DefinitionsDatabase d;
    ASSERT_TRUE(d.Open(""));
    ASSERT_TRUE(d.Insert({"ABATE", "Priore, superiore", QDate(2020, 1, 2)}));
  }
  const std::string mine = dir.path + "mio.mdb";
  fs::copy_file(db, mine);
  ExpectNoDefinitionsDatabaseMadeAtStart(db, dir.path, boxes, [this] {
    windows.reset();
    windows = std::make_unique<px::Program2Windows>("");
    EXPECT_FALSE(windows->Opened());
    windows.reset();
  });
  fs::remove(db);
  fs::copy_file(mine, db);
  boxes.boxes.clear();
  Start();
  EXPECT_TRUE(windows->Opened());
  EXPECT_TRUE(boxes.boxes.empty());
  auto record = main().FrmDBP2->Db().Find("ABATE");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->DefPar, "Priore, superiore");
}

TEST_F(Program2, MissingStartGridLeavesTheGridCommandsOff) {
  fs::remove(dir.path + "Schemi/PxSche00.pxs");
  Start();
  auto& m = main();
  EXPECT_FALSE(m.MIEsegui->menuAction()->isEnabled());
  EXPECT_FALSE(m.MIModifica->menuAction()->isEnabled());
  EXPECT_FALSE(m.SBSchema->isEnabled());
  EXPECT_FALSE(m.SBCercaDefParSch->isEnabled());
  EXPECT_TRUE(m.MINuovo->isEnabled());
}

TEST_F(Program2, AbilitaRestoresTheGridViewButtonOnlyWhenItWasOn) {
  Start();
  auto& m = main();
  for (bool wasOn : {false, true}) {
    m.SBVisualSchePiuDef->setEnabled(wasOn);
    m.DisableCommands();
    for (const char* c : {"MIApri", "SBApri", "MINuovo", "SBCercaParInArc", "SBVisualSchePiuDef",
                          "MIAggiornaIndiceArchivio", "MICercaParEDefinInArch"})
      EXPECT_FALSE(Enabled(m, c)) << c;
    EXPECT_FALSE(m.MIEsegui->menuAction()->isEnabled());
    m.Abilita();
    EXPECT_EQ(m.SBVisualSchePiuDef->isEnabled(), wasOn);
    EXPECT_TRUE(m.MIVisualSchePiuDef->isEnabled());
    EXPECT_TRUE(m.SBApri->isEnabled());
    EXPECT_TRUE(m.MIEsegui->menuAction()->isEnabled());
  }
}

TEST_F(Program2, WithAGroupOpenTheOpenButtonStillOpens) {
  Start();
  ExpectTheOpenButtonOpensWithAGroupOpen(main(), dir.path + "Schemi/");
}

// A file of neither kind opened while a group is open, its toolbar shown or
// closed by the window manager: the group stays open and the record on
// screen still saves into it.
TEST_F(Program2, AFileOfNeitherKindLeavesAnOpenGroupOpen) {
  Start();
  auto& m = main();
  const std::string schemi = dir.path + "Schemi/";
  WriteFile(schemi + "lista.doc", "x");
  for (bool toolbarClosed : {false, true}) {
    SCOPED_TRACE(toolbarClosed ? "toolbar closed" : "toolbar shown");
    WriteFile(schemi + "PxGrSchI.pxs", EmptyGridGroup(3));
    m.OpenGridPath(schemi + "PxGrSchI.pxs");
    if (toolbarClosed) px::DlgApriGrSch()->close();
    const bool apri = m.MIApri->isEnabled();
    boxes.boxes.clear();
    m.OpenGridPath(schemi + "lista.doc");
    EXPECT_EQ(m.MIApri->isEnabled(), apri);
    px::GS().CurrentGrid[1][1] = 'A';
    m.SetSaveEnabled(true);
    m.MISalvaClick();
    for (const auto& b : boxes.boxes)
      for (const char* said : {"tenuta da parte", "File del DB Definiz."})
        EXPECT_EQ(b.text.find(said), std::string::npos) << b.text;
    EXPECT_EQ(ReadFile(schemi + "PxGrSchI.pxs")[38], 'A');
  }
}

TEST_F(Program2, AGridSavedFromAGroupOpensAgainAsASingleGrid) {
  Start();
  ExpectASavedGridOpensAgainAsItIs(main(), dir.path + "Schemi/", boxes);
}

TEST_F(Program2, OpeningAGridToSolveLocksItAndAnUnknownNameChangesNothing) {
  Start();
  auto& m = main();
  const std::string schemi = dir.path + "Schemi/";
  fs::copy_file(schemi + "PxSche00.pxs", schemi + "PxR001.pxs");
  fs::copy_file(schemi + "PxSche00.pxs", schemi + "PxS001.pxs");
  m.OpenGridPath(schemi + "PxR001.pxs");
  EXPECT_EQ(px::FrmSch()->Caption(), "PxR001.pxs");
  EXPECT_TRUE(px::FrmSch()->FlgSchLock);
  EXPECT_EQ(px::P2().Prog, px::TProg::Niente);
  // The lock follows the grid in work both ways.
  m.OpenGridPath(schemi + "PxS001.pxs");
  EXPECT_FALSE(px::FrmSch()->FlgSchLock);
  EXPECT_FALSE(px::FrmSch()->MIBloccaSch->isChecked());
  m.OpenGridPath(schemi + "PxR001.pxs");
  ASSERT_TRUE(px::FrmSch()->MIBloccaSch->isChecked());
  m.OpenGridPath(schemi + "PxSche00.pxs");
  EXPECT_FALSE(px::FrmSch()->FlgSchLock);
  EXPECT_FALSE(px::FrmSch()->MIBloccaSch->isChecked());
  m.OpenGridPath(schemi + "PxR001.pxs");
  px::TDlgNewSch* d = px::DlgNewSch();
  QTimer::singleShot(0, [d] { d->accept(); });
  m.MINuovoClick();
  ASSERT_EQ(px::FrmSch()->Caption(), "Senza nome.pxs");
  EXPECT_FALSE(px::FrmSch()->FlgSchLock);
  m.OpenGridPath(schemi + "PxS001.pxs");
  EXPECT_TRUE(m.MIApri->isEnabled());
  EXPECT_TRUE(m.MIEsegui->menuAction()->isEnabled());

  const std::string before = px::FD().GridFolder;
  fs::create_directories(dir.path + "altro");
  m.OpenGridPath(dir.path + "altro/lista.doc");
  EXPECT_EQ(px::FD().GridFolder, before);
  EXPECT_EQ(px::FrmSch()->Caption(), "PxS001.pxs");
  EXPECT_TRUE(m.SBApri->isEnabled());
}

// Writes that a kill cut short leave temporary files beside the grids'
// definitions and beside the length flags of the archives: the next start
// removes them, and leaves every whole file and every file of the user's,
// whatever its name; a FIFO under a temporary file's name holds it up in
// no folder.
TEST_F(Program2, TheStartRemovesWhatKilledWritesLeft) {
  const std::string def = data + "Dati/C/DD/Def/", ds = data + "Dati/C/DS/", d1 = data + "Dati/N/D1/";
  const std::vector<std::string> left = {def + "PxD001.txt.~pxeiL1nP", def + "PxD001 (altro schema).txt.pxs.~pxx2bD5f",
                                         ds + "PxVetFFO.Dat.~pxAb12Cd", data + "Dati/N/G1/PxVetFFO.Dat.~pxZz98Yy",
                                         d1 + "PxVetFFM.Dat.~pxq1w2e3", d1 + "FParT051.Dat.~pxq1w2e3"};
  const std::vector<std::string> whole = {def + "PxD001.txt", def + "PxD001.txt.pxs"};
  const std::vector<std::string> users = {
      def + "PxD001.txt.backup", def + "Note.txt.backup", def + "PxD002.txt.bozza1",
      def + "Definizioni.2024.agosto", def + "mio.schema.pxs", def + "Copia.PxS001.pxs",
      d1 + "PxTabInd.IDX.backup", d1 + "PxNote.txt.2024ag", d1 + "FParT051.Dat.copia1",
      d1 + "PxVetFFM.Dat.backup", ds + "PxVetFFO.Dat.backup"};
  const std::vector<std::string> fifos = {def + "PxD001.txt.fifo01", def + "PxD001.txt.~pxfifo01",
                                          d1 + "PxTabInd.IDX.fifo01", d1 + "PxTabInd.IDX.~pxfifo01",
                                          d1 + "PxVetFFM.Dat.~pxfifo01", ds + "PxVetFFO.Dat.~pxfifo01"};
  fs::create_directories(def);
  fs::create_directories(ds);
  fs::create_directories(data + "Dati/N/G1");
  for (const std::string& f : left) WriteFile(f, "x");
  for (const std::string& f : whole) WriteFile(f, "x");
  for (const std::string& f : users) WriteFile(f, "mio");
  for (const std::string& f : fifos) ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0) << f;
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const auto* list : {&left, &users, &fifos})
    for (const std::string& f : *list) fs::last_write_time(f, old);
  Start();
  for (const std::string& f : left) EXPECT_FALSE(fs::exists(f)) << f;
  for (const std::string& f : whole) EXPECT_TRUE(fs::exists(f)) << f;
  for (const std::string& f : users) EXPECT_EQ(ReadFile(f), "mio") << f;
  for (const std::string& f : fifos) EXPECT_TRUE(fs::is_fifo(f)) << f;
}

// The start removes a record of the definitions folder only when a save
// wrote it: named as a save names a record (a definitions file's name, "D"
// third and ".txt", or one set aside in any case) and holding one (cells
// without row keys), beside no entry of its file's name. A user's grid
// files named "X.txt.pxs" stay, whatever their age; so does a record whose
// file is a link to a drive not mounted or a FIFO.
TEST_F(Program2, TheStartRemovesOnlyTheRecordsASaveWrote) {
  const std::string def = data + "Dati/C/DD/Def/";
  fs::create_directories(def);
  const std::string grid = ReadFile(dir.path + "Schemi/PxSche00.pxs");
  std::string record;  // the same grid without its row keys
  for (const std::string& line : px::SplitLines(grid)) record += line.substr(0, line.find_last_of('|') + 1) + "\r\n";
  const std::vector<std::string> users = {
      "Modello.txt.pxs", "Indice.txt.pxs", "Addio.txt.pxs", "Ordine.txt.pxs", "Andrea 2024-06-01.txt.pxs",
      "Bidone.TXT.pxs", "PxD001 (copia).txt.pxs", "PxD001 - copia.txt.pxs", "PxD001 1.txt.pxs"};
  const std::vector<std::string> killed = {"PxD002.txt.pxs", "PxD004 (altro schema 2).txt.pxs",
                                           "pxd005 (Altro Schema).TXT.pxs"};
  // Records a save wrote, beside a file that is there in some form.
  const std::vector<std::string> kept = {"PxD006.txt.pxs", "PxD007.txt.pxs", "PxD008.txt.pxs"};
  for (const std::string& name : users) WriteFile(def + name, grid);
  for (const std::string& name : killed) WriteFile(def + name, record);
  for (const std::string& name : kept) WriteFile(def + name, record);
  fs::create_symlink("/media/non-montato/PxD006.txt", def + "PxD006.txt");
  ASSERT_EQ(::mkfifo((def + "PxD007.txt").c_str(), 0600), 0);
  WriteFile(def + "pxd008.TXT", "1 Casa\r\n");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const auto* list : {&users, &killed, &kept})
    for (const std::string& name : *list) fs::last_write_time(def + name, old);
  Start();
  for (const std::string& name : users) EXPECT_EQ(ReadFile(def + name), grid) << name;
  for (const std::string& name : killed) EXPECT_FALSE(fs::exists(def + name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(ReadFile(def + name), record) << name;
  EXPECT_TRUE(fs::is_symlink(def + "PxD006.txt"));
  EXPECT_TRUE(fs::is_fifo(def + "PxD007.txt"));
}

TEST_F(Program2, DefinitionsFileNameReplacesTheKindLetter) {
  const struct {
    const char* grid;
    const char* definitions;
  } cases[] = {{"PxSche01.pxs", "PxDche01.txt"}, {"PxR123.pxs", "PxD123.txt"},
               {"prova.pxs", "prDva.txt"},       {"PxS9.PXS", "PxD9.txt"},
               {"ab", ""},                        {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(px::TFrm1P2::DefinitionsFileNameOf(c.grid), c.definitions) << c.grid;
}

TEST_F(Program2, SaveAsWritesTheGridAndCopiesItsDefinitionsButNeverTheJobsGrids) {
  Start();
  auto& m = main();
  const std::string schemi = dir.path + "Schemi/";
  WriteFile(px::GridDefinitionsTempFile(), "1 ORIZZ.\r\n");
  // As a lookup of the grid in work leaves it.
  px::P2().DefinitionsInWorkGrid = px::GridInWorkKey();
  std::string chosen;
  m.chooseFile = [&chosen](px::FileDialogSettings&, bool) { return chosen; };

  chosen = schemi + "PxSche09.pxs";
  EXPECT_EQ(m.MISalvaConNomeClick(), 2);
  EXPECT_FALSE(fs::exists(schemi + "PxSche09.pxs"));
  EXPECT_TRUE(boxes.boxes.empty());

  chosen = schemi + "prova";
  EXPECT_EQ(m.MISalvaConNomeClick(), 6);
  EXPECT_TRUE(fs::exists(schemi + "prova.pxs"));
  EXPECT_EQ(px::FrmSch()->Caption(), "prova.pxs");
  EXPECT_EQ(ReadFile(px::FD().DefinitionFilesFolder + "Def/prDva.txt"), "1 ORIZZ.\r\n");

  // An existing file is replaced only with the user's Yes.
  boxes.answers = {px::mrNo};
  EXPECT_EQ(m.MISalvaConNomeClick(), 2);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.last().text.find("Sostituire il File?"), std::string::npos);
}

TEST_F(Program2, NewGridOffersFourToThirtyFour) {
  Start();
  auto& m = main();
  px::TDlgNewSch* d = px::DlgNewSch();
  QTimer::singleShot(0, [d] {
    for (QComboBox* list : {d->CBRigMax, d->CBColMax}) {
      EXPECT_EQ(list->count(), 31);
      EXPECT_EQ(list->itemText(0), "4");
      EXPECT_EQ(list->itemText(list->count() - 1), "34");
      EXPECT_EQ(list->currentText(), "13");
    }
    d->CBRigMax->setCurrentText("34");
    d->accept();
  });
  m.MINuovoClick();
  EXPECT_EQ(px::GS().GridExtent.RigMax, 34);
  EXPECT_EQ(px::FrmSch()->Caption(), "Senza nome.pxs");
  EXPECT_TRUE(m.SBSave->isEnabled());
}

// A new grid never saved, the program ended with "No" to saving it: the
// next start opens the grid shown before it, not "Senza nome.pxs".
TEST_F(Program2, AnUnsavedNewGridIsNotTheNextStartGrid) {
  Start();
  px::TDlgNewSch* d = px::DlgNewSch();
  QTimer::singleShot(0, [d] { d->accept(); });
  main().MINuovoClick();
  ASSERT_EQ(px::FrmSch()->Caption(), "Senza nome.pxs");
  boxes.answers = {px::mrNo};
  EXPECT_TRUE(main().close());
  windows.reset();
  EXPECT_NE(ReadFile(dir.path + "EXE/PAROLIX2.Ini").find("InitialSch=PxSche00.pxs\r\n"), std::string::npos);
  boxes.boxes.clear();
  Start();
  EXPECT_EQ(px::FrmSch()->Caption(), "PxSche00.pxs");
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
}

// The help's "Menu File" says what the program does: the sides a new grid
// may have, and Esci with a stale index keeping the program open.
TEST_F(Program2, TheHelpsFileMenuSaysWhatTheProgramDoes) {
  Start();
  std::string sides;
  px::TDlgNewSch* d = px::DlgNewSch();
  QTimer::singleShot(0, [d, &sides] {
    sides = "da " + d->CBRigMax->itemText(0).toStdString() + " a " +
            d->CBRigMax->itemText(d->CBRigMax->count() - 1).toStdString() + " righe e colonne";
    d->reject();
  });
  main().MINuovoClick();
  ASSERT_EQ(sides, "da 4 a 34 righe e colonne");
  const std::string page = ReadFile(Shipped("Help") + "Pxhelp02.html");
  const size_t from = page.find("<section id=\"1\">");
  ASSERT_NE(from, std::string::npos);
  const std::string menu = page.substr(from, page.find("</section>", from) - from);
  EXPECT_NE(menu.find(sides), std::string::npos) << menu;
  const std::string esci = menu.substr(menu.find("Esci"));
  EXPECT_NE(esci.find("Indice archivio non aggiornato!"), std::string::npos) << esci;
  EXPECT_NE(esci.find("resta aperto"), std::string::npos) << esci;
  EXPECT_EQ(esci.find("conferma"), std::string::npos) << esci;
}

// Esci reads the flags on disk, their owner: the base made anew (or its
// index updated) by another program meanwhile lets the window close.
TEST_F(Program2, AStaleIndexKeepsTheWindowOpen) {
  const std::string flagsFile = data + "Dati/N/D1/PxVetFFO.Dat";
  px::LengthFlags flags{};
  px::WriteLengthFlags(flagsFile, flags);
  Start();
  auto& m = main();
  flags[4] = 1;  // length 5, after the start
  px::WriteLengthFlags(flagsFile, flags);
  EXPECT_FALSE(m.close());
  EXPECT_TRUE(m.isVisible());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.last().kind, px::MsgKind::Notice);
  EXPECT_EQ(boxes.last().text, "Indice archivio non aggiornato!\n\rEseguire \"Aggiorna Indice Archivio\"");
  EXPECT_EQ(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 2 - Fine"), std::string::npos);
  EXPECT_TRUE(px::P2().Archives.ArchiveIndexStale);
  // Once the index is made again the window closes, whoever made it.
  px::WriteLengthFlags(flagsFile, px::LengthFlags{});
  EXPECT_TRUE(m.close());
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 2 - Fine"), std::string::npos);
}

TEST_F(Program2, DefinitionsCommandsShowTheDefinitionsWindowAndItsCloseEnablesAgain) {
  Start();
  auto& m = main();
  ASSERT_NE(m.FrmDBP2, nullptr);
  EXPECT_FALSE(m.FrmDBP2->isVisible());
  m.MICercaParEDefinInArch->trigger();
  EXPECT_TRUE(m.FrmDBP2->isVisible());
  EXPECT_EQ(m.FrmDBP2->windowTitle().toStdString(), "FrmDBP2-Cerca Definizioni in Archivio");
  EXPECT_EQ(px::P2().Prog, px::TProg::PxU975C_);
  EXPECT_FALSE(m.MIApri->isEnabled());
  EXPECT_TRUE(m.MIDatiElab->isChecked());
  m.FrmDBP2->BChiudiClick();
  EXPECT_FALSE(m.FrmDBP2->isVisible());
  EXPECT_TRUE(m.MIApri->isEnabled());
  // The job is over: "Dati Elab." is off and has nothing to show.
  auto jobOver = [&m] {
    EXPECT_EQ(px::P2().Prog, px::TProg::Niente);
    EXPECT_FALSE(m.MIDatiElab->isChecked());
    EXPECT_FALSE(m.MIDatiElab->isEnabled());
    EXPECT_FALSE(m.SBDatiElab->isChecked());
    EXPECT_FALSE(m.SBDatiElab->isEnabled());
  };
  jobOver();

  m.MICercaDefParSchema->trigger();
  EXPECT_TRUE(m.FrmDBP2->GridLookupMode());
  EXPECT_EQ(px::P2().Prog, px::TProg::Px940105_);
  EXPECT_TRUE(m.MIDatiElab->isChecked());
  // The close box does the same as "&Chiudi".
  EXPECT_TRUE(m.FrmDBP2->close());
  jobOver();
  EXPECT_TRUE(m.MIApri->isEnabled());
  m.MICercaDefParSchema->trigger();
  // The layout button comes back on when the window closes.
  EXPECT_TRUE(m.SBVisualSchePiuDefEraAbilit);
  EXPECT_NE(ReadFile(dir.path + "PxLogFile.txt").find("Parolix 2 - .Cerca definiz. parole schema"),
            std::string::npos);
}

// Ctrl+I and Ctrl+D open the word list with the keys in the word box
// ("Parola da Inserire", "Parola da Cancellare"): the first word typed goes
// into the list.
TEST_F(Program2, TheWordListCommandsOpenWithTheKeysInTheWordBox) {
  Start();
  auto& m = main();
  for (Qt::Key key : {Qt::Key_I, Qt::Key_D}) {
    SCOPED_TRACE(key);
    px::TFrmDBP2* w = m.FrmDBP2;
    QWidget* focus = nullptr;
    std::vector<std::string> listed;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, w, [&] {
      if (!w->isVisible()) return;
      look.stop();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      focus = QApplication::focusWidget();
      if (focus) {
        QTest::keyClicks(focus, "prato");
        QTest::keyClick(focus, Qt::Key_Return);
      }
      listed = w->ListWords(w->LBParInsCan);
      w->close();  // the close box: the command ends before any step
    });
    look.start();
    ASSERT_TRUE(PressKeyInWindow(&m, key, Qt::ControlModifier));
    EXPECT_TRUE(focus == w->CBParDaIns || focus == w->CBParDaIns->lineEdit());
    EXPECT_EQ(listed, std::vector<std::string>{"PRATO"});
    EXPECT_FALSE(w->isVisible());
  }
}

TEST_F(Program2, DatiInizDuringAPatternSearchShowsItsDialogAgain) {
  Start();
  auto& m = main();
  px::P2().Prog = px::TProg::Px921101_;
  bool shown = false;
  QTimer::singleShot(0, m.Dlg2P2, [&m, &shown] {
    shown = m.Dlg2P2->isVisible();
    m.Dlg2P2->reject();
  });
  m.MIDatiIniz->setChecked(true);
  m.MIDatiInizClick();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(m.MIDatiIniz->isChecked());
}

TEST_F(Program2, TheGridsOwnAcrossArchiveTurnsTheDefinitionsWindowsSearchAndStatisticsOff) {
  Start();
  auto& m = main();
  ASSERT_NE(m.FrmDBP2, nullptr);
  QCheckBox* own = px::DlgDirArch()->CBParSchX;
  for (bool on : {true, false}) {
    own->setChecked(on);
    EXPECT_EQ(m.FrmDBP2->BCercaParNoDef->isEnabled(), !on);
    EXPECT_EQ(m.FrmDBP2->BStatist->isEnabled(), !on);
  }
}

TEST_F(Program2, ArchiveFolderCommandOffersTheAcrossSideOnly) {
  Start();
  auto& m = main();
  px::TDlgDirArch* d = px::DlgDirArch();
  ASSERT_GE(d->CBDY->count(), 1);
  bool shown = false;
  WhenDialogShows([&](QDialog* dlg) {
    shown = dlg == d;
    for (QWidget* w : std::initializer_list<QWidget*>{d->CBDY, d->CBParInvY, d->CBParSchY, d->CBParTroncY})
      EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(d->CBDY->currentText().trimmed().isEmpty());
    EXPECT_TRUE(d->CBDX->isEnabled());
    EXPECT_TRUE(d->CBParSchX->isEnabled());
    dlg->accept();
  });
  m.MIDirArchivi->trigger();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(m.SBDirArch->isChecked());
}

TEST_F(Program2, SolvingAGridNotToBeSolvedShowsTheMessageAndHelpOpensTheProgramsPage) {
  Start();
  auto& m = main();
  m.MIRisolviSchema->trigger();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.last().text.find("PxR*.*"), std::string::npos);
  m.ShowHelpContext(47);
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_NE(urls[0].find("Help/Pxhelp02.html#47"), std::string::npos);
  const std::string page = ReadFile(Shipped("Help") + "Pxhelp02.html");
  for (QAction* a : m.MIEsegui->actions())
    if (!a->isSeparator())
      EXPECT_NE(page.find("id=\"" + std::to_string(a->data().toInt()) + "\""), std::string::npos)
          << a->text().toStdString();
  // The windows' own pages: new grid, editor and its menu, grid
  // properties, word list, pattern dialogs, solve window.
  for (int context : {12, 31, 311, 3111, 43, 461, 462, 4111})
    EXPECT_NE(page.find("<section id=\"" + std::to_string(context) + "\">"), std::string::npos)
        << context;
}

// F1 opens the page of what is in front: an open dialog (the step dialog's
// depends on its caption), a window with its own context, else the first
// page.
TEST_F(Program2, F1OpensTheHelpOfTheDialogOrWindowInFront) {
  Start();
  auto& m = main();
  auto f1In = [&](QDialog* d) {
    urls.clear();
    QTimer::singleShot(0, d, [d] {
      QTest::keyClick(d, Qt::Key_F1);
      d->reject();
    });
    d->exec();
    return urls.empty() ? std::string() : urls.back();
  };
  auto anchorOf = [](const std::string& url) {
    const size_t at = url.rfind('#');
    return at == std::string::npos ? url : url.substr(at);
  };
  EXPECT_EQ(anchorOf(f1In(m.Dlg2P2)), "#462");
  EXPECT_EQ(anchorOf(f1In(m.Dlg4P2)), "#461");
  px::TDlg4P4* step = px::Dlg4P4();
  step->SetCaption("Dlg4P4-Aggiorna Indice Archivio [1/3]");
  EXPECT_EQ(anchorOf(f1In(step)), "#410");
  step->SetCaption("Dlg4P4-Aggiorna Indice Archivio [2/3]");
  EXPECT_EQ(f1In(step), "");  // this step has no page
  // The shared dialogs answer F1 with their own pages too.
  EXPECT_EQ(anchorOf(f1In(px::DlgNewSch())), "#12");
  EXPECT_EQ(anchorOf(f1In(px::DlgDirArch())), "#11");

  QWidget* solve = m.Frm8P2;
  solve->show();
  solve->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(solve));
  urls.clear();
  QTest::keyClick(solve, Qt::Key_F1);
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(anchorOf(urls[0]), "#4111");
  solve->hide();

  // The editor's page, though the main window's F1 is application-wide.
  urls.clear();
  ASSERT_TRUE(PressKeyInWindow(px::FrmSch(), Qt::Key_F1));
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(anchorOf(urls[0]), "#31");

  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  urls.clear();
  QTest::keyClick(&m, Qt::Key_F1);
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(anchorOf(urls[0]), "#0");
}

// The editor is a window of its own: the main bar's keys work there too, as
// its own keys do, and in the group toolbar that takes the focus after a step.
TEST_F(Program2, TheMainBarsKeysWorkWhereTheUserTypes) {
  Start();
  auto& m = main();
  px::TFrmSch* editor = px::FrmSch();
  EXPECT_EQ(KeysNotReachingTheirItems(m.menuBar(), editor), "");
  // Ctrl+S in the editor saves the changed grid.
  const std::string path = dir.path + "Schemi/PxSche00.pxs";
  const std::string before = ReadFile(path);
  ASSERT_TRUE(PressKeyInWindow(editor, Qt::Key_Q));
  ASSERT_TRUE(m.SBSave->isEnabled());
  ASSERT_TRUE(PressKeyInWindow(editor, Qt::Key_S, Qt::ControlModifier));
  EXPECT_FALSE(m.SBSave->isEnabled());
  EXPECT_NE(ReadFile(path), before);

  ExpectTheOpenButtonOpensWithAGroupOpen(m, dir.path + "Schemi/");
  EXPECT_EQ(KeysNotReachingTheirItems(m.menuBar(), px::DlgApriGrSch()), "");
}

// Pictures of program 2's main window and editor for a look under a real
// display: PX_SCREENSHOT=DIR QT_QPA_PLATFORM=xcb xvfb-run ... (skipped
// otherwise).
TEST_F(Program2, Screenshot) {
  const char* out = std::getenv("PX_SCREENSHOT");
  if (!out) GTEST_SKIP();
  Start();
  main().move(20, 20);
  px::FrmSch()->move(20, 230);
  main().OpenGridPath(dir.path + "Schemi/PxSche13x13.Esm");
  for (QWidget* w : {static_cast<QWidget*>(&main()), static_cast<QWidget*>(main().FrmDBP2)}) {
    w->show();
    w->raise();
    QTest::qWait(300);
  }
  main().screen()->grabWindow(0).save(QString(out) + "/p2_screen.png");
  main().grab().save(QString(out) + "/p2_main.png");
}

// The end-of-run backup that fails ("DB BackUp" a plain file) says so in
// Italian, naming the file in the way, before the launcher starts: the
// launcher would otherwise open over the box.
TEST_F(Program2, TheEndOfRunBackupBoxComesBeforeTheLauncher) {
  WriteFile(dir.path + "EXE/Parolix", "");
  const std::string folder = data + "Dati/C/DB/DB BackUp";
  fs::remove_all(folder);
  WriteFile(folder, "x");
  Start();
  px::TFrmDBP2* w = main().FrmDBP2;
  ASSERT_TRUE(w->Db().Insert({"CASA", "Dimora", QDate(2024, 5, 1)}));
  w->FlgBackUp = true;
  std::vector<std::string> started;
  size_t boxesAtStart = 0;
  px::SetProgramStarterForTests([&](const std::string& path) {
    started.push_back(path);
    boxesAtStart = boxes.boxes.size();
    return true;
  });
  boxes.boxes.clear();
  EXPECT_TRUE(main().close());
  px::SetProgramStarterForTests(nullptr);
  // Starting the launcher ended the application's loops (as the program
  // ends): a loop of the application's own runs once, so that the next
  // dialog of another test starts anew.
  windows.reset();
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
  ASSERT_EQ(started.size(), 1u);
  ASSERT_EQ(boxesAtStart, 1u);
  const std::string& text = boxes.boxes[0].text;
  EXPECT_EQ(text.rfind("Copia automatica dell'archivio delle definizioni non fatta.", 0), 0u) << text;
  EXPECT_NE(text.find("Al posto della cartella \"" + folder + "\" c'è un file"), std::string::npos) << text;
  for (const char* english : {"Cannot create", "non copiati:0"}) EXPECT_EQ(text.find(english), std::string::npos);
}

}  // namespace
}  // namespace pxtest
