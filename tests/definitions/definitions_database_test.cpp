/*
 * Tests the definitions database, an SQLite file reached through Qt's QSQLITE driver, together
 * with the helpers built on it. It covers adding, finding, editing and removing records, literal
 * text search, and tidying and cleaning definition lines. It also covers errors when opening a
 * locked or damaged file, export, import and backup copies and how they fail, which copies are
 * listed for import, statistics, and stored words missing from the archive. Each test runs in the
 * DefinitionsTest fixture, whose database folder lies in a temporary folder and whose db is open
 * on entry. Tests that copy, damage or back up the file itself close db first and open it again
 * before they end.
 */
#include <sys/stat.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "archive_query/default_archives.h"
#include "definitions/definition_lines.h"
#include "definitions/missing_words.h"
#include "definitions/definitions_file_copies.h"
#include "definitions/definitions_statistics.h"
#include "grid/database_copies.h"
#include "definitions_fixture.h"
#include "platform/files.h"

using namespace px;
using pxtest::DefinitionsTest;

TEST_F(DefinitionsTest, RecordsAreAddedFoundEditedAndDeleted) {
  Add("CASA", "Abitazione\r\nDimora");
  Add("CANE", "Animale domestico");
  // A repeated key is refused instead of overwriting the first record.
  EXPECT_FALSE(db.Insert({"CASA", "x", {}}));
  EXPECT_EQ(db.LastError(), "Chiave duplicata");

  auto r = db.Find("CASA");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DefPar, "Abitazione\r\nDimora");
  // Data holds the date that Add stores, QDate(2024, 5, 1) for every record of this fixture.
  EXPECT_EQ(r->Data, QDate(2024, 5, 1));
  EXPECT_FALSE(db.Find("casa"));  // keys are capitals: callers upper-case

  ASSERT_TRUE(db.UpdateDefinitions("CASA", "Dimora"));
  EXPECT_EQ(db.Find("CASA")->DefPar, "Dimora");
  // Updating a key that has no record returns false rather than adding one.
  EXPECT_FALSE(db.UpdateDefinitions("TETTO", "x"));

  // Words lists the keys in ascending order, whatever the order of insertion.
  EXPECT_EQ(db.Words(), (std::vector<std::string>{"CANE", "CASA"}));
  // FirstWordFrom returns the first key not less than its argument, not only one starting with it:
  // "A" gives CANE, and "CAT" sorts after both keys, so nothing is found.
  EXPECT_EQ(db.FirstWordFrom("CAS"), "CASA");
  EXPECT_EQ(db.FirstWordFrom("CAT"), std::nullopt);
  EXPECT_EQ(db.FirstWordFrom("A"), "CANE");

  ASSERT_TRUE(db.Remove("CANE"));
  // A second removal of the same key fails, and the count drops to one.
  EXPECT_FALSE(db.Remove("CANE"));
  EXPECT_EQ(db.Count(), 1);
}

TEST_F(DefinitionsTest, TextSearchTakesTheUsersTextLiterally) {
  Add("AAA", "Sconto del 50% sul prezzo");
  Add("BBB", "Sconto del 50 sul prezzo");
  Add("CCC", "L'uomo \"forte\"; DROP TABLE PxDefPar; --");
  Add("DDD", "Città più bella");
  Add("EEE", "città minore");
  Add("FFF", "Prezzo_pieno");

  // Gives the key of the first record after `after` whose text holds `text`, or "-" when none
  // does; an empty `after` starts from the first record.
  auto next = [&](const std::string& after, const std::string& text) {
    auto r = db.FindTextAfter(after, text);
    return r ? r->Parola : std::string("-");
  };
  EXPECT_EQ(next("", "50%"), "AAA");
  // BBB reads "50 sul", so a literal "50%" has no further match; a LIKE wildcard would have
  // matched it.
  EXPECT_EQ(next("AAA", "50%"), "-");
  // A lone "%" is found only in AAA, where it stands as a character, not as match-anything.
  EXPECT_EQ(next("", "%"), "AAA");
  EXPECT_EQ(next("", "o_p"), "FFF");  // '_' is no wildcard
  // Quotes and a semicolon are searched as plain text.
  EXPECT_EQ(next("", "\"forte\"; DROP"), "CCC");
  EXPECT_EQ(next("", "L'uomo"), "CCC");
  EXPECT_EQ(next("", "Città"), "DDD");
  EXPECT_EQ(next("DDD", "Città"), "-");  // letter case counts
  EXPECT_EQ(next("DDD", "città"), "EEE");
  EXPECT_EQ(next("FFF", "Prezzo"), "-");  // from the last record nothing is found
  // All six records remain after searching for the text that holds DROP TABLE.
  EXPECT_EQ(db.Count(), 6);
}

TEST_F(DefinitionsTest, TidyingSortsDropsEmptyAndRepeatedLines) {
  struct Case {
    std::vector<std::string> in, out;
    int repeats;
  };
  // Leading blanks are cut (" a" becomes "a"), empty lines are dropped and each repeat beyond the
  // first is counted: three x lines give one line and 2 repeats. Lines differing only in case are
  // both kept, lower case first, and àncora sorts between Ala and zeta.
  const Case cases[] = {
      {{"b", " a", "b", ""}, {"a", "b"}, 1},
      {{"x", "x", "x"}, {"x"}, 2},
      {{"b", "B", "a"}, {"a", "b", "B"}, 0},
      {{"zeta", "àncora", "Ala"}, {"Ala", "àncora", "zeta"}, 0},
      {{kDefinitionPlaceholder}, {kDefinitionPlaceholder}, 0},
      {{}, {}, 0},
  };
  for (const auto& c : cases) {
    TidyResult t = TidyDefinitionLines(c.in);
    // The input size in the failure message tells the cases apart.
    EXPECT_EQ(t.lines, c.out) << c.in.size();
    EXPECT_EQ(t.repeatsRemoved, c.repeats);
    EXPECT_FALSE(t.refused);
  }
  std::vector<std::string> many;
  // 256 lines are refused while 255, after pop_back, are accepted, which fixes where the limit
  // lies.
  for (int i = 0; i < 256; ++i) many.push_back("riga " + std::to_string(i));
  EXPECT_TRUE(TidyDefinitionLines(many).refused);
  many.pop_back();
  EXPECT_FALSE(TidyDefinitionLines(many).refused);
}

TEST(DefinitionLinesTest, TypedSignsOfTheLastLineBecomePlain) {
  // Curly double quotes, the right single quote and the ellipsis become plain signs, except that
  // the ellipsis ending the line is kept.
  EXPECT_EQ(CleanUpTypedLine("\u201Cdi\u201D l\u2019anno\u2026 poi\u2026"),
            "\"di\" l'anno... poi\u2026");
  // È becomes É, guillemets become plain double quotes, curly single quotes become apostrophes,
  // the dash becomes "..." and ¬ is dropped.
  EXPECT_EQ(CleanUpTypedLine("\u00C8 \u00ABvero\u00BB \u2018x\u2019 a\u2014b\u00AC"),
            "\u00C9 \"vero\" 'x' a...b");
  // DefinitionLines splits on CRLF and on bare LF; a final break opens no line, an empty line
  // between breaks is kept, and empty text gives no line at all.
  EXPECT_EQ(DefinitionLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(DefinitionLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(DefinitionLines("").empty());
}

TEST_F(DefinitionsTest, ALockedOrDamagedFileIsReportedAtOpen) {
  Add("CASA", "Dimora");
  db.Close();
  {
    // A second connection named "other" holds an exclusive transaction, so db.Open meets a locked
    // file.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
    other.setDatabaseName(QString::fromStdString(DbFile()));
    ASSERT_TRUE(other.open());
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(db.Open(""));
    EXPECT_NE(db.LastError().find("locked"), std::string::npos) << db.LastError();
    q.exec("ROLLBACK");
    other.close();
  }
  // removeDatabase comes after the block so that no QSqlDatabase or QSqlQuery for "other" is still
  // alive when the connection is removed.
  QSqlDatabase::removeDatabase("other");
  // With the lock released, the same Open succeeds again.
  ASSERT_TRUE(db.Open(""));
  db.Close();

  // 4096 bytes of 'x' are no SQLite file: the message starts with the Italian damage notice and
  // still carries SQLite's own text.
  pxtest::WriteFile(DbFile(), std::string(4096, 'x'));
  EXPECT_FALSE(db.Open(""));
  EXPECT_EQ(db.LastError().rfind("Il file del database è danneggiato.\n\r", 0), 0u) << db.LastError();
  EXPECT_NE(db.LastError().find("file is not a database"), std::string::npos) << db.LastError();
  // An Open argument holding a semicolon is refused with a message saying it is not valid.
  EXPECT_FALSE(db.Open("Px;DefPar"));
  EXPECT_NE(db.LastError().find("non valido"), std::string::npos);
}

TEST_F(DefinitionsTest, ExportAndImportRoundTripKeepingABackup) {
  Add("CASA", "Dimora");
  const std::string backup = FD().DatabaseFolder + kDefinitionsBackupFolder;
  std::string error;
  MakeDirs(tmp.path + "out/");
  ASSERT_TRUE(ExportDefinitionsDatabase(db, tmp.path + "out/qualsiasi.mdb", &error)) << error;
  EXPECT_TRUE(db.IsOpen());
  EXPECT_TRUE(FileExists(tmp.path + "out/PxDBDefPar.mdb"));  // only the folder counts

  // Each import keeps the database it replaces in a folder of its own, also
  // two in the same minute.
  std::vector<std::string> kept;
  // Trace: the exported copy holds only CASA, so adding TETTO and importing leaves CASA alone,
  // while the copy set aside holds CASA and TETTO; the second pass does the same with TEGOLA.
  for (const char* word : {"TETTO", "TEGOLA"}) {
    Add(word, "Copertura");
    std::string aside;
    ASSERT_TRUE(ImportDefinitionsDatabase(db, tmp.path + "out/PxDBDefPar.mdb", backup, &aside, &error)) << error;
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.Find("CASA"));
    EXPECT_FALSE(db.Find(word));
    EXPECT_EQ(aside.rfind(backup + kKeptBeforeImportName, 0), 0u) << aside;
    // The set-aside copy is opened as a database of its own to show that it still holds the word
    // just lost.
    DefinitionsDatabase before("PxBeforeImport");
    ASSERT_TRUE(before.OpenSqliteFile(aside));
    EXPECT_TRUE(before.Find(word));
    before.Close();
    kept.push_back(aside);
  }
  // Two imports in a row give two different set-aside paths, and the first is still on disk.
  EXPECT_NE(kept[0], kept[1]);
  EXPECT_TRUE(FileExists(kept[0]));

  // The file picked is the one read, whatever its name.
  std::filesystem::copy_file(kept[1], tmp.path + "out/PxDBDefPar.vecchio");
  std::string aside;
  ASSERT_TRUE(ImportDefinitionsDatabase(db, tmp.path + "out/PxDBDefPar.vecchio", backup, &aside, &error)) << error;
  EXPECT_TRUE(db.Find("TEGOLA"));
  ASSERT_TRUE(db.Remove("TEGOLA"));
}

// Every copy that fails ("Esporta DB", the backup at the end, "Importa
// DB") says in Italian which path and what to do, and leaves what was there
// as it was: the old backup in its place, the database in use whole, no
// temporary file beside them.
TEST_F(DefinitionsTest, ACopyThatFailsSaysWhereAndLeavesTheOldFileInPlace) {
  Add("CASA", "Dimora");
  // Sixty more records, named like PAROLAB27 for k = 27, make the file large enough that every
  // copy outgrows the few pages a full disk allows.
  for (int k = 0; k < 60; ++k) Add("PAROLA" + std::string(1, char('A' + k % 26)) + std::to_string(k), "x");
  const std::string folder = FD().DatabaseFolder + kDefinitionsBackupFolder;
  const std::string backup = folder + "PxDBDefPar.mdb";
  db.Close();
  std::string kept, error;
  // Makes the backup that every case starts from; it still holds CASA.
  ASSERT_TRUE(BackUpDefinitionsDatabase(DbFile(), folder, "PxDefPar", {}, &kept, &error)) << error;
  ASSERT_TRUE(db.Open(""));
  ASSERT_TRUE(db.Remove("CASA"));  // the old backup then holds a word the file lacks
  // TETTO's 20000-character text makes the file in use differ from the backup; finding TETTO after
  // each case shows that the file in use was left whole.
  ASSERT_TRUE(db.Insert({"TETTO", std::string(20000, 'c'), QDate(2024, 5, 1)}));
  db.Close();
  // Snapshots both files so that each case can restore the backup and compare the file in use byte
  // for byte.
  const auto oldBackup = ReadWholeFile(backup);
  const auto inUse = ReadWholeFile(DbFile());
  MakeDirs(tmp.path + "whole/");
  // A whole copy outside the database folder, used as the source for the full-disk import.
  std::filesystem::copy_file(backup, tmp.path + "whole/PxDBDefPar.mdb");

  enum Copy { Export, Backup, Import };
  struct Case {
    const char* what;
    Copy copy;
    std::function<void()> make;   // the fault
    std::string chosen;           // the path picked (export, import)
    std::string named;            // a path the message names
    std::string says;             // part of what to do
    bool fullDisk = false;
  };
  const std::string outFolder = tmp.path + "out/";
  const Case cases[] = {
      {"export, full disk", Export, [&] { MakeDirs(outFolder); }, outFolder + "PxDBDefPar.mdb",
       outFolder + "PxDBDefPar.mdb", "Liberare spazio sul disco", true},
      {"export, a folder in the file's place", Export, [&] { MakeDirs(outFolder + "PxDBDefPar.mdb/"); },
       outFolder + "x", outFolder + "PxDBDefPar.mdb", "c'è una cartella"},
      {"export, no such folder", Export, [] {}, tmp.path + "manca/PxDBDefPar.mdb", tmp.path + "manca",
       "scegliere un'altra cartella"},
      {"backup, full disk", Backup, [] {}, "", backup, "Liberare spazio sul disco", true},
      {"backup, a folder in the backup's place", Backup,
       [&] {
         // Moves the backup aside to saved.mdb and puts a folder at its path; the loop moves it
         // back after the checks.
         std::filesystem::rename(backup, tmp.path + "saved.mdb");
         MakeDirs(backup + "/");
       },
       "", backup, "c'è una cartella"},
      {"backup, \"DB BackUp\" a plain file", Backup,
       [&] {
         // Dropping the trailing slash names the backup folder itself, which is replaced by a
         // plain file of the same name.
         std::filesystem::remove_all(folder.substr(0, folder.size() - 1));
         pxtest::WriteFile(folder.substr(0, folder.size() - 1), "x");
       },
       "", folder.substr(0, folder.size() - 1), "c'è un file"},
      {"import, full disk", Import, [] {}, tmp.path + "whole/PxDBDefPar.mdb", tmp.path + "DB\" è pieno",
       "Liberare spazio sul disco", true},
      {"import, \"DB BackUp\" a plain file", Import,
       [&] {
         std::filesystem::remove_all(folder.substr(0, folder.size() - 1));
         pxtest::WriteFile(folder.substr(0, folder.size() - 1), "x");
       },
       tmp.path + "whole/PxDBDefPar.mdb", folder.substr(0, folder.size() - 1) + "\" c'è un file", "spostarlo"},
      {"import, no such file", Import, [] {}, tmp.path + "manca/PxDBDefPar.mdb",
       tmp.path + "manca/PxDBDefPar.mdb", "scegliere un altro file"},
      {"import, a copy cut short", Import,
       [&] {
         MakeDirs(tmp.path + "cut/");
         // Half of the backup's bytes: a copy cut short.
         pxtest::WriteFile(tmp.path + "cut/PxDBDefPar.mdb", oldBackup->substr(0, oldBackup->size() / 2));
       },
       tmp.path + "cut/PxDBDefPar.mdb", tmp.path + "cut/PxDBDefPar.mdb", "Scegliere un'altra copia"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts alike: the backup folder recreated holding the old backup, and no output
    // folder.
    std::filesystem::remove_all(folder.substr(0, folder.size() - 1));
    std::filesystem::remove_all(outFolder);
    MakeDirs(folder);
    pxtest::WriteFile(backup, *oldBackup);
    c.make();
    // The backup case closes db, so a later case may begin with it closed.
    if (!db.IsOpen()) ASSERT_TRUE(db.Open(""));
    std::string error, kept;
    bool ok;
    {
      // A full disk: no file grows past a few pages.
      std::optional<pxtest::DiskFullAfter> full;
      // Emplaced inside the block, so it is destroyed before the checks below run.
      if (c.fullDisk) full.emplace(4096);
      if (c.copy == Export) {
        ok = ExportDefinitionsDatabase(db, c.chosen, &error);
      } else if (c.copy == Import) {
        ok = ImportDefinitionsDatabase(db, c.chosen, folder, &kept, &error);
      } else {
        db.Close();
        ok = BackUpDefinitionsDatabase(DbFile(), folder, "PxDefPar", {}, &kept, &error);
      }
    }
    EXPECT_FALSE(ok);
    // No English system text and no ":0" may appear in the message.
    for (const char* english : {"Disk write error", "Cannot create", "Cannot open", "File not found", ":0"})
      EXPECT_EQ(error.find(english), std::string::npos) << error;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(DbFile()), inUse);
    // Undoes the folder put in the backup's place and brings back saved.mdb.
    if (c.copy == Backup && DirExists(backup + "/")) {
      std::filesystem::remove(backup);
      std::filesystem::rename(tmp.path + "saved.mdb", backup);
    }
    // When the backup folder has been turned into a plain file, there is no backup to compare.
    if (DirExists(folder)) EXPECT_EQ(ReadWholeFile(backup), oldBackup);
    // Nothing set aside, nothing half written left.
    for (const std::string& dir : {folder, FD().DatabaseFolder, outFolder}) {
      std::error_code ec;
      // The error_code form turns a missing folder, such as an output folder never made, into an
      // empty listing instead of an exception.
      for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        EXPECT_FALSE(IsTemporaryFileName(e.path().filename().string()) ||
                     e.path().filename().string().rfind(kKeptBackupName, 0) == 0 ||
                     e.path().filename().string().rfind(kKeptBeforeImportName, 0) == 0)
            << e.path();
    }
    if (!db.IsOpen()) ASSERT_TRUE(db.Open(""));
    EXPECT_TRUE(db.Find("TETTO"));
  }
}

// "Importa DB" lists only whole copies named as the suite names them.
TEST_F(DefinitionsTest, OnlyWholeCopiesAreListedForImport) {
  Add("CASA", "Dimora");
  db.Close();
  const auto bytes = *ReadWholeFile(DbFile());
  // Only an exact copy is listed, whatever the letter case of its name; a copy one byte short, an
  // extra suffix, another extension or 4096 bytes that are no database are not listed.
  const struct {
    const char* name;
    std::string content;
    bool listed;
  } cases[] = {
      {"a/PxDBDefPar.mdb", bytes, true},
      {"b/pxdbdefpar.MDB", bytes, true},
      {"c/PxDBDefPar.mdb", bytes.substr(0, bytes.size() - 1), false},
      {"d/PxDBDefPar.mdb.Xy12ab", bytes, false},
      {"e/PxDBDefPar.vecchio", bytes, false},
      {"f/PxDBDefPar.mdb", std::string(4096, 'z'), false},
  };
  for (const auto& c : cases) {
    const std::string path = tmp.path + c.name;
    MakeDirs(FolderOf(path));
    pxtest::WriteFile(path, c.content);
    EXPECT_EQ(IsImportableDatabaseCopy(path, "PxDefPar"), c.listed) << c.name;
  }
  // A FIFO so named is no copy, and nothing waits on it.
  MakeDirs(tmp.path + "g/");
  // mkfifo returns 0 on success; mode 0600 gives read and write to the owner alone.
  ASSERT_EQ(::mkfifo((tmp.path + "g/PxDBDefPar.mdb").c_str(), 0600), 0);
  EXPECT_FALSE(IsImportableDatabaseCopy(tmp.path + "g/PxDBDefPar.mdb", "PxDefPar"));
  ASSERT_TRUE(db.Open(""));
}

// The backup at the end never writes over the only copy of a word: a backup
// holding words the file lacks, other than those this run removed, is set
// aside first (once); a file that does not read never replaces it.
TEST_F(DefinitionsTest, ABackupHoldingWordsTheFileLacksIsSetAsideFirst) {
  Add("CASA", "Dimora");
  Add("TETTO", "Copertura");
  db.Close();
  const std::string folder = FD().DatabaseFolder + kDefinitionsBackupFolder;
  const std::string backup = folder + "PxDBDefPar.mdb";
  auto backUp = [&](const std::string& file, const std::set<std::string>& removed) {
    std::string kept, error;
    EXPECT_TRUE(BackUpDefinitionsDatabase(file, folder, "PxDefPar", removed, &kept, &error)) << error;
    return kept;
  };
  // No backup exists yet, so nothing is set aside and the kept path is empty.
  EXPECT_EQ(backUp(DbFile(), {}), "");
  ASSERT_TRUE(db.Open(""));
  ASSERT_TRUE(db.Remove("TETTO"));
  db.Close();
  // The backup holds TETTO, which the file lacks, but this run removed it, so the backup is
  // replaced without being set aside.
  EXPECT_EQ(backUp(DbFile(), db.RemovedWords()), "");  // removed by this run
  EXPECT_EQ(ReadWholeFile(backup), ReadWholeFile(DbFile()));

  // The file replaced by one without CASA.
  const auto withCasa = ReadWholeFile(backup);
  // The kept name is built from the backup's file date before the backup is replaced, since the
  // replacement gives it a new date.
  const std::string keptName = folder + kKeptBackupName + FileDateForName(backup) + "/PxDBDefPar.mdb";
  ASSERT_TRUE(db.Open(""));
  ASSERT_TRUE(db.Remove("CASA"));
  db.Close();
  // The backup now holds CASA, which the file lacks and no run removed, so it is moved to keptName
  // before being replaced.
  EXPECT_EQ(backUp(DbFile(), {}), keptName);
  EXPECT_EQ(ReadWholeFile(keptName), withCasa);
  EXPECT_EQ(ReadWholeFile(backup), ReadWholeFile(DbFile()));
  // Kept once: the same backup set aside again is the same copy.
  pxtest::WriteFile(backup, *withCasa);
  // Giving the restored backup the kept copy's time yields the same kept name, so it is not kept
  // twice: the folder holds just the backup and the one kept folder.
  std::filesystem::last_write_time(backup, std::filesystem::last_write_time(keptName));
  std::string again, error;
  EXPECT_TRUE(BackUpDefinitionsDatabase(DbFile(), folder, "PxDefPar", {}, &again, &error));
  EXPECT_EQ(again, "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);

  pxtest::WriteFile(tmp.path + "bad.mdb", std::string(4096, 'z'));
  const auto before = ReadWholeFile(backup);
  // A source of 4096 'z' bytes does not read, and the backup stays as it was.
  EXPECT_FALSE(BackUpDefinitionsDatabase(tmp.path + "bad.mdb", folder, "PxDefPar", {}, &again, &error));
  EXPECT_EQ(ReadWholeFile(backup), before);
  ASSERT_TRUE(db.Open(""));
}

// An old backup whose key index is damaged while its table reads is read
// without the index: its words are compared, and one the file lacks keeps it
// aside. A backup that does not read at all is set aside too.
TEST_F(DefinitionsTest, ABackupWithADamagedIndexIsComparedAndKept) {
  Add("CASA", "Dimora");
  Add("TETTO", "Copertura");
  db.Close();
  const std::string folder = FD().DatabaseFolder + kDefinitionsBackupFolder;
  const std::string backup = folder + "PxDBDefPar.mdb";
  std::string kept, error;
  ASSERT_TRUE(BackUpDefinitionsDatabase(DbFile(), folder, "PxDefPar", {}, &kept, &error)) << error;
  int indexPage = 0, pageSize = 0;
  {
    QSqlDatabase b = QSqlDatabase::addDatabase("QSQLITE", "damage");
    b.setDatabaseName(QString::fromStdString(backup));
    ASSERT_TRUE(b.open());
    QSqlQuery q(b);
    // The root page of the first index listed in sqlite_master, together with the page size,
    // locates the bytes to damage.
    ASSERT_TRUE(q.exec("SELECT rootpage FROM sqlite_master WHERE type = 'index'") && q.next());
    indexPage = q.value(0).toInt();
    ASSERT_TRUE(q.exec("PRAGMA page_size") && q.next());
    pageSize = q.value(0).toInt();
  }
  QSqlDatabase::removeDatabase("damage");
  std::string bytes = pxtest::ReadFile(backup);
  // Page 1 holds the schema, so the index page must lie after it for the table to stay readable.
  ASSERT_GT(indexPage, 1);
  // SQLite numbers pages from 1, so page n spans bytes (n - 1) * size up to n * size; filling that
  // range with 0xFF damages the index alone.
  std::fill(bytes.begin() + (indexPage - 1) * pageSize, bytes.begin() + indexPage * pageSize, char(0xFF));
  ASSERT_TRUE(db.Open(""));
  ASSERT_TRUE(db.Remove("TETTO"));
  db.Close();
  // First a backup with a damaged index, then 4096 bytes that do not read at all: TETTO is missing
  // from the file and not passed as removed, so each backup is set aside whole and replaced by the
  // file.
  for (const std::string& damaged : {bytes, std::string(4096, 'z')}) {
    std::filesystem::remove_all(folder);
    MakeDirs(folder);
    pxtest::WriteFile(backup, damaged);
    kept.clear();
    ASSERT_TRUE(BackUpDefinitionsDatabase(DbFile(), folder, "PxDefPar", {}, &kept, &error)) << error;
    EXPECT_TRUE(ReadWholeFile(kept) == damaged) << kept;
    EXPECT_TRUE(ReadWholeFile(backup) == ReadWholeFile(DbFile()));
  }
  // TETTO removed by this run, CASA still there: read without its index,
  // the damaged backup holds nothing the file lacks and is replaced.
  std::filesystem::remove_all(folder);
  MakeDirs(folder);
  pxtest::WriteFile(backup, bytes);
  kept.clear();
  std::set<std::string> removed = {"TETTO"};
  // With TETTO passed as removed, the damaged backup holds nothing the file lacks, so it is
  // replaced without a kept copy.
  ASSERT_TRUE(BackUpDefinitionsDatabase(DbFile(), folder, "PxDefPar", removed, &kept, &error)) << error;
  EXPECT_EQ(kept, "");
  ASSERT_TRUE(db.Open(""));
}

TEST_F(DefinitionsTest, BackupFollowsTheContentNotTheSize) {
  Add("CASA", "Dimora");
  db.Close();
  // The fingerprint is taken with db closed, before and after an edit of the same size.
  std::string before = DatabaseFingerprint(DbFile());
  ASSERT_TRUE(db.Open(""));
  ASSERT_TRUE(db.UpdateDefinitions("CASA", "Dimorb"));  // same size, other content
  db.Close();
  EXPECT_NE(DatabaseFingerprint(DbFile()), before);
  std::string kept, error;
  ASSERT_TRUE(BackUpDefinitionsDatabase(DbFile(), FD().DatabaseFolder + kDefinitionsBackupFolder, "PxDefPar",
                                        {}, &kept, &error));
  // The backup matches the edited file, so the same-size change was noticed.
  EXPECT_EQ(ReadWholeFile(FD().DatabaseFolder + "DB BackUp/PxDBDefPar.mdb"), ReadWholeFile(DbFile()));
  // A source file that does not exist makes the backup fail.
  EXPECT_FALSE(BackUpDefinitionsDatabase(tmp.path + "missing.mdb", tmp.path + "b/", "PxDefPar", {}, &kept,
                                         &error));
  ASSERT_TRUE(db.Open(""));
}

TEST_F(DefinitionsTest, StatisticsCountWordsByLengthAndLines) {
  Add("RE", "Sovrano");
  Add("CASA", "Dimora\r\nAbitazione");
  Add("TETTO", "Copertura");
  Add("A", "Lettera");  // too short for a length counter, still a record
  DefinitionsStatistics s = CountDefinitions(db);
  EXPECT_TRUE(s.completed);
  EXPECT_EQ(s.records, 4);
  // Five lines: one each for RE, TETTO and A, and two for CASA's CRLF-separated text.
  EXPECT_EQ(s.definitionLines, 5);
  EXPECT_EQ(s.wordsByLength[2], 1);
  EXPECT_EQ(s.wordsByLength[4], 1);
  {
    // Lines are counted as the memo shows them: a final break opens no
    // line, an empty text has none, a bare LF breaks too.
    DefinitionsDatabase more("PxMoreLines");
    ASSERT_TRUE(more.OpenSqliteFile(tmp.file("more.mdb")));
    const std::vector<std::string> texts = {"Acqua\r\n", "", "\r\n\r\nx", "a\nb", "\r\n", "uno\r\ndue"};
    int64_t lines = 0;
    for (size_t k = 0; k < texts.size(); ++k) {
      // Keys MARE, MAREX up to MAREXXXXX run from 4 to 9 letters, one of each length.
      ASSERT_TRUE(more.Insert({"MARE" + std::string(k, 'X'), texts[k], QDate(2024, 5, 1)}));
      // The expected count comes from DefinitionLines itself, so the statistics and the memo agree
      // on every text above.
      lines += int64_t(DefinitionLines(texts[k]).size());
    }
    const DefinitionsStatistics m = CountDefinitions(more);
    EXPECT_EQ(m.definitionLines, lines);
    EXPECT_EQ(m.records, 6);
    EXPECT_EQ(m.wordsByLength[4], 1);
    EXPECT_EQ(m.wordsByLength[9], 1);
  }
  {
    // A new record's placeholder is no definition: alone, no word either.
    DefinitionsDatabase more("PxPlaceholders");
    ASSERT_TRUE(more.OpenSqliteFile(tmp.file("placeholders.mdb")));
    ASSERT_TRUE(more.Insert({"ORSO", kDefinitionPlaceholder, QDate(2024, 5, 1)}));
    ASSERT_TRUE(more.Insert({"LUPO", std::string(kDefinitionPlaceholder) + "\r\nCanide", QDate(2024, 5, 1)}));
    ASSERT_TRUE(more.Insert({"CERVO", "Ungulato", QDate(2024, 5, 1)}));
    const DefinitionsStatistics m = CountDefinitions(more);
    // ORSO's text is the placeholder alone, so ORSO is no record; LUPO counts with its one line
    // "Canide" and CERVO with "Ungulato".
    EXPECT_EQ(m.records, 2);
    EXPECT_EQ(m.definitionLines, 2);
    EXPECT_EQ(m.wordsByLength[4], 1);
    EXPECT_EQ(m.wordsByLength[5], 1);
  }

  // Each length counts the archive's words that have a record, beside all
  // of the archive's words: the archive holds RE and CASA, not TETTO.
  s = CountDefinitions(db, {}, [](const std::string& w) { return w == "RE" || w == "CASA" || w == "OCA"; });
  std::array<int64_t, 36> archive{};
  archive[2] = 4;
  archive[4] = 3;
  archive[5] = 1;
  auto lines = StatisticsReport(s, archive);
  // 38 lines: the heading, one line per length from 2 to 35, then the totals, the stored words and
  // the definitions.
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[0], kStatisticsHeading);
  EXPECT_EQ(lines[1], "N.ro parole di  2 lettere:     1/4(25%)");
  // One of three is shown as 33%, cut down to a whole number.
  EXPECT_EQ(lines[3], "N.ro parole di  4 lettere:     1/3(33%)");
  EXPECT_EQ(lines[4], "N.ro parole di  5 lettere:     0/1(0%)");
  // A length without archive words has no share to show.
  EXPECT_EQ(lines[5], "N.ro parole di  6 lettere:     0/0(0%)");
  // The total adds the stored archived words, 1 + 1 = 2, over all archive words, 4 + 3 + 1 = 8,
  // giving 25%.
  EXPECT_EQ(lines[35], "N.ro parole totali......:      2/8(25%)");
  // Four records, two of them (TETTO and A) not in the archive.
  EXPECT_EQ(lines[36], "N.ro parole nel DB......:      4 (2 non nell'archivio)");
  EXPECT_EQ(lines[37], "N.ro definizioni........:      5");
  // With no archive words at all, the total share shows 0%.
  EXPECT_EQ(StatisticsReport(s, {})[35], "N.ro parole totali......:      2/0(0%)");
  // Many more stored words of a length than the archive has: the share is
  // of the archive's words, never past 100%.
  DefinitionsStatistics many;
  many.records = 16;
  many.wordsByLength[19] = 16;
  many.archiveWordsByLength[19] = 4;
  std::array<int64_t, 36> few{};
  few[19] = 4;
  lines = StatisticsReport(many, few);
  // The report takes archiveWordsByLength as the numerator, so 16 stored words of 19 letters show
  // as 4/4.
  EXPECT_EQ(lines[18], "N.ro parole di 19 lettere:     4/4(100%)");
  // 16 records, of which 16 - 4 = 12 are not in the archive.
  EXPECT_EQ(lines[36], "N.ro parole nel DB......:     16 (12 non nell'archivio)");

  int seen = 0;
  // The callback answers true on its second call, which stops the counting: completed is false and
  // the partial record count is kept.
  s = CountDefinitions(db, [&] { return ++seen == 2; });
  EXPECT_FALSE(s.completed);
  EXPECT_EQ(s.records, 2);

  EXPECT_EQ(ShareWithDefinitions(0, 0), 0.0);
  // ShareWithDefinitions(2, 1) shows as 66%, cut down from two thirds rather than rounded, and (3,
  // 0) shows as 100%.
  EXPECT_EQ(ShareText(ShareWithDefinitions(2, 1)), "66%");
  EXPECT_EQ(ShareText(ShareWithDefinitions(3, 0)), "100%");
}

TEST_F(DefinitionsTest, StoredWordsMissingFromTheArchiveLeaveOutShortWords) {
  const std::string folder = tmp.path + "N/D1/";
  BuildDefaultArchives({"CASA", "TETTO", "ROSSO"}, {folder, tmp.path + "DS/", "", "D1"});
  for (const char* w : {"RE", "CASA", "CASE", "TETTO", "ZZZZZZZZZZZZZZZZZZZZ", "OCA"}) Add(w, "x");
  // The archive holds CASA, TETTO and ROSSO: RE is left out for having two letters, CASA and TETTO
  // are archived, and CASE, OCA and the 20-letter word come back sorted.
  MissingWordsResult res = StoredWordsMissingFromArchive(db, folder);
  EXPECT_TRUE(res.completed);
  EXPECT_EQ(res.words, (std::vector<std::string>{"CASE", "OCA", "ZZZZZZZZZZZZZZZZZZZZ"}));
}
