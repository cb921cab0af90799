// The start-up database check against real SQLite files.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "grid/database_copies.h"
#include "grid/db_connection.h"
#include "grid/database_check.h"
#include "grid/folders.h"
#include "grid/missing_data.h"
#include "platform/process.h"
#include "test_support.h"

namespace {

// An SQLite file, with the table of placed words when `withTable`, and the
// definitions table unless told otherwise.
void MakeDatabase(const std::string& path, bool withTable, bool withDefinitions = true) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
    db.setDatabaseName(QString::fromStdString(path));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    if (withDefinitions) ASSERT_TRUE(q.exec("CREATE TABLE PxDefPar (Parola VARCHAR(35))"));
    else ASSERT_TRUE(q.exec("CREATE TABLE Altro (Parola VARCHAR(35))"));
    if (withTable) ASSERT_TRUE(q.exec("CREATE TABLE PxTParSch (Parola VARCHAR(35) PRIMARY KEY)"));
  }
  QSqlDatabase::removeDatabase("fixture");
}

class DatabaseCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    px::ResetFolders();
    std::filesystem::create_directories(dir.path + "EXE");
    px::SetExecutablePathForTests(dir.path + "EXE/Parolix1");
    pxtest::WriteFile(dir.path + "EXE/PAROLIX.Ini", "InstallDirDati=" + dir.path + "data/\r\n");
    px::InitDataPaths();
    std::filesystem::create_directories(px::FD().PerGridFolder);
    std::filesystem::create_directories(px::FD().DatabaseFolder);
    db = px::FD().DatabaseFolder + "PxDBDefPar.mdb";
    repair = dir.path + "Ripara/PxDBDefPar.mdb";
    px::SetProgramEndForTests([this] { ++ends; });
  }
  void TearDown() override {
    px::CloseConnection(px::kPlacedWordsAlias);
    px::SetProgramEndForTests(nullptr);
  }
  std::string Log() { return pxtest::ReadFile(dir.path + "PxLogFile.txt"); }
  // A file's time as the boxes show it.
  static std::string Date(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).lastModified().toString("dd/MM/yyyy HH:mm").toStdString();
  }

  pxtest::TempDir dir;
  pxtest::MessageRecorder boxes;
  std::string db, repair;
  int ends = 0;
};

TEST_F(DatabaseCheck, AGoodDatabasePassesSilently) {
  MakeDatabase(db, true);
  EXPECT_TRUE(px::CheckDatabaseAtStart());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(Log(), "");
}

TEST_F(DatabaseCheck, UnrepairableFailuresReportA004AndEnd) {
  struct Case {
    const char* name;
    bool makeFile, placedWords, definitions;
    const char* errorStart;
    const char* table;  // named in the box and the report
    bool advice;        // where a copy of the definitions database is
  } cases[] = {
      {"missing file", false, false, false, "File non trovato: ", "PxTParSch", true},
      {"no table of placed words", true, false, true, "Tabella non trovata nel database.\n\r/", "PxTParSch",
       false},
      {"no definitions table", true, true, false, "Tabella non trovata nel database.\n\r/", "PxDefPar", true},
  };
  MakeDatabase(repair, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    px::CloseConnection(px::kPlacedWordsAlias);
    std::filesystem::remove(db);
    std::filesystem::remove(dir.path + "PxLogFile.txt");
    boxes.boxes.clear();
    ends = 0;
    if (c.makeFile) MakeDatabase(db, c.placedWords, c.definitions);
    const std::string before = pxtest::ReadFile(db);

    EXPECT_FALSE(px::CheckDatabaseAtStart());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const std::string& text = boxes.boxes[0].text;
    EXPECT_EQ(text.rfind(c.errorStart, 0), 0u) << text;
    // SQLite's English words go to the report only.
    EXPECT_EQ(text.find("no such table"), std::string::npos) << text;
    // The database once, whether or not the error names it.
    EXPECT_NE(text.find(db + "\n\r" + c.table), std::string::npos) << text;
    EXPECT_EQ(text.find(db), text.rfind(db)) << text;
    // No backup here: the repair copy is the one named.
    EXPECT_EQ(text.find("Ripara\"):\n\r" + repair) != std::string::npos, c.advice) << text;
    EXPECT_EQ(text.find("DB BackUp/"), std::string::npos) << text;
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(std::filesystem::exists(db), c.makeFile);  // never created, never replaced
    EXPECT_EQ(pxtest::ReadFile(db), before);
    const std::string log = Log();
    EXPECT_NE(log.find("Temp--->--->-->-->: A004"), std::string::npos) << log;
    EXPECT_NE(log.find("CommonProgramFile: " + db + "-"), std::string::npos) << log;
    EXPECT_NE(log.find("ProgramFiles--->--->: -" + std::string(c.table) + "-"), std::string::npos) << log;
    if (c.makeFile) EXPECT_NE(log.find("no such table"), std::string::npos) << log;
  }
  // Without any copy the box says there is none.
  std::filesystem::remove(repair);
  std::filesystem::remove(db);
  boxes.boxes.clear();
  EXPECT_FALSE(px::CheckDatabaseAtStart());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("non ci sono copie"), std::string::npos) << boxes.boxes[0].text;
}

TEST_F(DatabaseCheck, ADamagedFileIsReplacedByTheRepairCopyAndKept) {
  MakeDatabase(repair, true);
  std::filesystem::create_directories(px::FD().DatabaseFolder);
  const std::string garbage(4096, 'x');
  pxtest::WriteFile(db, garbage);

  EXPECT_FALSE(px::CheckDatabaseAtStart());
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].kind, px::MsgKind::Error);
  EXPECT_NE(boxes.boxes[0].text.find("\n\r" + db + "\n\rPxTParSch"), std::string::npos);
  EXPECT_EQ(boxes.boxes[1].kind, px::MsgKind::Error);
  // Which copy, of when, and where the user's file went; nothing "corretto".
  EXPECT_EQ(boxes.boxes[1].text,
            "Il file del database danneggiato è stato tenuto da parte come:\n\r" + db +
                ".danneggiato\n\r\n\rAl suo posto ora c'è la copia di riparazione dell'installazione del " +
                Date(repair) +
                " (cartella \"Ripara\"): ha solo le definizioni fornite con Parolix, non quelle aggiunte "
                "dall'utente.\n\r\n\rIl programma termina; poi riavviare Parolix.");
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(pxtest::ReadFile(db), pxtest::ReadFile(repair));
  EXPECT_EQ(pxtest::ReadFile(db + ".danneggiato"), garbage);
  const std::string log = Log();
  EXPECT_NE(log.find("Temp--->--->-->-->: A003"), std::string::npos) << log;
  EXPECT_NE(log.find("tenuto da parte come:"), std::string::npos) << log;
  EXPECT_EQ(log.find("corretto"), std::string::npos) << log;

  // The next start finds a good database; a second damage keeps both copies.
  boxes.boxes.clear();
  EXPECT_TRUE(px::CheckDatabaseAtStart());
  EXPECT_TRUE(boxes.boxes.empty());
  px::CloseConnection(px::kPlacedWordsAlias);
  pxtest::WriteFile(db, "again damaged, longer than a header of a database file........");
  EXPECT_FALSE(px::CheckDatabaseAtStart());
  EXPECT_EQ(pxtest::ReadFile(db + ".danneggiato"), garbage);
  EXPECT_EQ(pxtest::ReadFile(db + ".danneggiato2").substr(0, 14), "again damaged,");
}

// The copies of the repair cannot be written (a full disk): the box names
// the file left as it was, the folder and what to do, in Italian only.
TEST_F(DatabaseCheck, ARepairThatCannotCopySaysWhereAndWhatToDo) {
  MakeDatabase(repair, true);
  const std::string garbage(256 * 1024, 'x');
  pxtest::WriteFile(db, garbage);
  {
    pxtest::DiskFullAfter full(128 * 1024);
    EXPECT_FALSE(px::CheckDatabaseAtStart());
  }
  EXPECT_EQ(ends, 1);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, "Il file del database è danneggiato.\n\r" + db + "\n\rPxTParSch");
  const std::string& text = boxes.boxes[1].text;
  EXPECT_EQ(text.rfind("Il file del database danneggiato non è stato sostituito, è rimasto com'era:\n\r" + db +
                           "\n\r\n\rIl disco della cartella \"" + px::FD().DatabaseFolder.substr(0, px::FD().DatabaseFolder.size() - 1) +
                           "\" è pieno",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("riavviare Parolix."), std::string::npos) << text;
  EXPECT_EQ(pxtest::ReadFile(db), garbage);
  EXPECT_FALSE(std::filesystem::exists(db + ".danneggiato"));
  EXPECT_NE(Log().find("stato sostituito"), std::string::npos);  // the log is in the code page
}

// A damaged file with an automatic backup: one that is whole is offered
// first whatever its date (a repair copy dated after it, after a reinstall
// or a clock set back, still lacks the user's definitions), and each answer
// puts in place what it says ("Annulla" nothing); one that is not whole (cut
// short by one byte it still passes a quick check) is not offered and the
// box says so. A backup not used is kept where no automatic backup writes,
// and the box names that copy and how to put it back.
TEST_F(DatabaseCheck, AWholeAutomaticBackupIsOfferedFirstWhateverItsDate) {
  namespace fs = std::filesystem;
  const std::string backup = px::FD().DatabaseFolder + "DB BackUp/PxDBDefPar.mdb";
  const std::string garbage(4096, 'z');
  const auto now = fs::file_time_type::clock::now();
  struct Case {
    const char* name;
    bool newer, opens;
    int answer;            // to the question, when there is one
    const char* inPlace;   // "backup", "repair" or "damaged"
    const char* notUsed;   // what the last box says of the backup not used
  } cases[] = {
      {"newer, Sì", true, true, px::mrYes, "backup", nullptr},
      {"newer, No", true, true, px::mrNo, "repair", "Non è stata usata la copia automatica"},
      {"newer, Annulla", true, true, px::mrCancel, "damaged", nullptr},
      {"older, Sì", false, true, px::mrYes, "backup", nullptr},
      {"older, No", false, true, px::mrNo, "repair", "Non è stata usata la copia automatica"},
      {"newer, damaged", true, false, 0, "repair", "è anch'essa danneggiata"},
      {"newer, cut by a byte", true, false, 0, "repair", "è anch'essa danneggiata"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    px::CloseConnection(px::kPlacedWordsAlias);
    fs::remove_all(px::FD().DatabaseFolder);
    fs::remove(repair);
    fs::remove(dir.path + "PxLogFile.txt");
    MakeDatabase(repair, true);
    MakeDatabase(backup, false);  // as the layout makes it: the definitions only
    {
      QSqlDatabase b = QSqlDatabase::addDatabase("QSQLITE", "backup");
      b.setDatabaseName(QString::fromStdString(backup));
      ASSERT_TRUE(b.open());
      QSqlQuery q(b);
      ASSERT_TRUE(q.exec("INSERT INTO PxDefPar VALUES ('ZZMIA')"));
      ASSERT_TRUE(q.exec("CREATE UNIQUE INDEX PxDefParParola ON PxDefPar (Parola)"));
      ASSERT_TRUE(q.exec("VACUUM"));  // the index's page last
    }
    QSqlDatabase::removeDatabase("backup");
    const bool cut = std::string(c.name).find("cut") != std::string::npos;
    if (!c.opens) {
      std::string bytes = pxtest::ReadFile(backup);
      pxtest::WriteFile(backup, cut ? bytes.substr(0, bytes.size() - 1) : std::string(16, 'x') + bytes.substr(16));
    }
    fs::last_write_time(repair, now - std::chrono::hours(c.newer ? 48 : 1));
    fs::last_write_time(backup, now - std::chrono::hours(c.newer ? 1 : 48));
    pxtest::WriteFile(db, garbage);
    const std::string backupBytes = pxtest::ReadFile(backup);
    boxes.boxes.clear();
    boxes.answers = {px::mrOk, c.answer};
    ends = 0;

    EXPECT_FALSE(px::CheckDatabaseAtStart());
    EXPECT_EQ(ends, 1);
    const bool asked = c.answer != 0;
    ASSERT_EQ(boxes.boxes.size(), asked && std::string(c.inPlace) != "damaged" ? 3u : 2u) << boxes.last().text;
    if (asked) {
      const auto& q = boxes.boxes[1];
      EXPECT_EQ(q.kind, px::MsgKind::Question);
      EXPECT_EQ(q.buttons, px::MsgButtons::YesNoCancel);
      EXPECT_NE(q.text.find("Si può mettere al suo posto la copia automatica fatta da Parolix 2 il " +
                            Date(backup) + " (cartella \"DB BackUp\"):\n\r" + backup),
                std::string::npos)
          << q.text;
      EXPECT_NE(q.text.find("No: si mette la copia di riparazione dell'installazione del " + Date(repair)),
                std::string::npos)
          << q.text;
    }
    const std::string inPlace = c.inPlace;
    if (inPlace == "damaged") {
      EXPECT_EQ(pxtest::ReadFile(db), garbage);
      EXPECT_FALSE(fs::exists(db + ".danneggiato"));
      EXPECT_NE(Log().find("Temp--->--->-->-->: A003"), std::string::npos);
      continue;
    }
    EXPECT_EQ(pxtest::ReadFile(db), pxtest::ReadFile(inPlace == "backup" ? backup : repair));
    EXPECT_EQ(pxtest::ReadFile(db + ".danneggiato"), garbage);
    EXPECT_EQ(pxtest::ReadFile(backup), backupBytes);
    // The backup not used, kept in a folder of its own with its date.
    const std::string keptFolder =
        px::FD().DatabaseFolder + "DB BackUp/Copia automatica del " + px::FileDateForName(backup) + "/";
    EXPECT_EQ(fs::exists(keptFolder), inPlace == "repair");
    if (inPlace == "repair") {
      EXPECT_EQ(pxtest::ReadFile(keptFolder + "PxDBDefPar.mdb"), backupBytes);
      EXPECT_EQ(fs::last_write_time(keptFolder + "PxDBDefPar.mdb"), fs::last_write_time(backup));
      EXPECT_NE(boxes.last().text.find("tenuta da parte, dove le copie automatiche non scrivono, come:\n\r" +
                                       keptFolder + "PxDBDefPar.mdb"),
                std::string::npos)
          << boxes.last().text;
    }
    const std::string& last = boxes.last().text;
    EXPECT_EQ(last.find("corretto"), std::string::npos) << last;
    EXPECT_NE(last.find("tenuto da parte come:\n\r" + db + ".danneggiato\n\r"), std::string::npos) << last;
    if (inPlace == "backup")
      EXPECT_NE(last.find("Al suo posto ora c'è la copia automatica fatta da Parolix 2 il " + Date(backup)),
                std::string::npos)
          << last;
    else
      EXPECT_NE(last.find("Al suo posto ora c'è la copia di riparazione dell'installazione del " + Date(repair)),
                std::string::npos)
          << last;
    if (c.notUsed) {
      EXPECT_NE(last.find(c.notUsed), std::string::npos) << last;
      EXPECT_EQ(last.find("chiudere Parolix e copiarla al posto di\n\r" + db) != std::string::npos, c.opens)
          << last;
    }
    // The copy put in place opens at the next start (the editor makes the
    // table of placed words before the check).
    px::CloseConnection(px::kPlacedWordsAlias);
    {
      QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "editor");
      d.setDatabaseName(QString::fromStdString(db));
      ASSERT_TRUE(d.open());
      ASSERT_TRUE(QSqlQuery(d).exec("CREATE TABLE IF NOT EXISTS PxTParSch (Parola VARCHAR(35))"));
    }
    QSqlDatabase::removeDatabase("editor");
    boxes.boxes.clear();
    EXPECT_TRUE(px::CheckDatabaseAtStart());
  }
}

TEST_F(DatabaseCheck, AHeaderSqliteCannotReadIsRepairedToo) {
  MakeDatabase(repair, true);
  MakeDatabase(db, true);
  // The schema format number (bytes 44..47) of a later SQLite.
  std::string bytes = pxtest::ReadFile(db);
  bytes[47] = 9;
  pxtest::WriteFile(db, bytes);

  EXPECT_FALSE(px::CheckDatabaseAtStart());
  ASSERT_EQ(boxes.boxes.size(), 2u);
  // The Italian message in the box, SQLite's own text in the report.
  EXPECT_EQ(boxes.boxes[0].text, "Il file del database è danneggiato.\n\r" + db + "\n\rPxTParSch");
  EXPECT_NE(Log().find("unsupported file format"), std::string::npos);
  EXPECT_EQ(pxtest::ReadFile(db), pxtest::ReadFile(repair));
  EXPECT_EQ(pxtest::ReadFile(db + ".danneggiato"), bytes);
  EXPECT_NE(Log().find("Temp--->--->-->-->: A003"), std::string::npos);
  px::CloseConnection(px::kPlacedWordsAlias);
  boxes.boxes.clear();
  EXPECT_TRUE(px::CheckDatabaseAtStart());
}

TEST_F(DatabaseCheck, ADamagedFileWithoutRepairCopyStaysAndIsReported) {
  std::filesystem::create_directories(px::FD().DatabaseFolder);
  const std::string garbage(4096, 'y');
  pxtest::WriteFile(db, garbage);
  EXPECT_FALSE(px::CheckDatabaseAtStart());
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_NE(boxes.boxes[1].text.find("File non trovato: \n\r" + repair), std::string::npos)
      << boxes.boxes[1].text;
  EXPECT_EQ(pxtest::ReadFile(db), garbage);
  EXPECT_EQ(ends, 1);
  const std::string log = Log();
  EXPECT_NE(log.find("Temp--->--->-->-->: A003"), std::string::npos) << log;
  EXPECT_EQ(log.find("Errore corretto"), std::string::npos) << log;
}

// A data root that is gone (renamed): after the database's own box, the last
// box names the first folder missing and the command that lays it out again;
// then the launcher comes back and the program ends.
TEST_F(DatabaseCheck, AMissingDataFolderIsNamedLastAndTheLauncherComesBack) {
  const std::string root = dir.path + "data/";
  struct Case {
    const char* gone;     // removed, under the data root
    std::string missing;  // named in the last box
  } cases[] = {{"", root}, {"Dati/C/DB/", root + "Dati/C/DB/"}, {"Dati/C/DS/", root + "Dati/C/DS/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    std::filesystem::create_directories(px::FD().PerGridFolder);
    std::filesystem::create_directories(px::FD().DatabaseFolder);
    std::filesystem::remove_all(root + c.gone);
    boxes.boxes.clear();
    ends = 0;
    EXPECT_EQ(px::MissingDataFolder(), c.missing);
    // The scratch table's connection, which makes a missing file, names the
    // file in Italian when its folder is gone.
    if (c.missing != root + "Dati/C/DS/") {
      std::string error;
      EXPECT_FALSE(px::OpenConnection(px::kPlacedWordsAlias, true, &error).isOpen());
      EXPECT_EQ(error, "File non trovato: " + db);
    }
    EXPECT_FALSE(px::CheckDatabaseAtStart());
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text.rfind("File non trovato: ", 0), 0u) << boxes.boxes[0].text;
    // An error box, with no advice to copy into a folder that is not there.
    EXPECT_EQ(boxes.boxes[0].kind, px::MsgKind::Error);
    EXPECT_EQ(boxes.boxes[0].text.find("copiarvi"), std::string::npos) << boxes.boxes[0].text;
    EXPECT_EQ(boxes.boxes[0].text.find("Parolix non crea"), std::string::npos) << boxes.boxes[0].text;
    EXPECT_EQ(boxes.boxes[1].kind, px::MsgKind::Error);
    EXPECT_EQ(boxes.boxes[1].text, px::MissingDataFolderText(c.missing));
    EXPECT_EQ(ends, 1);
  }
  const std::string text = px::MissingDataFolderText(root);
  EXPECT_NE(text.find("\n\r" + root + "\n\r"), std::string::npos) << text;
  EXPECT_NE(text.find("bash scripts/run.sh"), std::string::npos) << text;

  // Without the tests' end: the launcher beside the program starts, then the
  // program ends.
  pxtest::WriteFile(dir.path + "EXE/Parolix", "");
  EXPECT_EXIT(
      {
        px::SetProgramEndForTests(nullptr);
        px::SetProgramStarterForTests([](const std::string& path) {
          std::fprintf(stderr, "started %s\n", path.c_str());
          return true;
        });
        px::EndProgramNow();
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "started .*/EXE/Parolix\n");
}

TEST(DatabaseCheckErrors, WhichErrorsTheRepairCopyMends) {
  EXPECT_TRUE(px::IsRepairableDatabaseError(
      "[ODBC] Impossibile aprire la chiave Temporary della chiave sconosciuta.", ""));
  EXPECT_TRUE(px::IsRepairableDatabaseError("file is not a database", "26"));
  EXPECT_TRUE(px::IsRepairableDatabaseError("database disk image is malformed", "11"));
  EXPECT_TRUE(px::IsRepairableDatabaseError("unsupported file format", "1"));
  EXPECT_TRUE(px::IsRepairableDatabaseError("malformed database schema (x)", "1"));
  EXPECT_TRUE(px::IsRepairableDatabaseError("file is not a database", ""));
  EXPECT_FALSE(px::IsRepairableDatabaseError("no such table: PxTParSch", "1"));
  EXPECT_FALSE(px::IsRepairableDatabaseError("File non trovato: /x", ""));
}

TEST(DatabaseCheckErrors, EngineTextsComeAfterAnItalianMessage) {
  const struct {
    const char* engine;
    const char* shown;
  } cases[] = {
      {"database disk image is malformed", "Il file del database è danneggiato."},
      {"unable to open database file Error opening database", "Impossibile aprire il file del database."},
      {"database is locked Unable to fetch row", "Il database è in uso da un altro programma."},
      {"something new", "Errore del database."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(px::DatabaseErrorText(c.engine), std::string(c.shown) + "\n\r" + c.engine);
  EXPECT_EQ(px::DatabaseErrorText(""), "Errore del database.");
}

}  // namespace
