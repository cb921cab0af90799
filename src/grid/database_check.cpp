#include "grid/database_check.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "grid/database_copies.h"
#include "grid/db_connection.h"
#include "grid/error_mail.h"
#include "grid/folders.h"
#include "grid/missing_data.h"
#include "grid/placed_words_table.h"
#include "grid/settings_file.h"
#include "grid/shared_utils.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"
#include "platform/start_launcher.h"

namespace px {
namespace {

std::function<void()>& ProgramEnd() {
  static std::function<void()> end;
  return end;
}

std::string& NotedTableFailure() {
  static std::string error;
  return error;
}

// SQLite's result codes for a damaged file.
constexpr const char* kSqliteCorrupt = "11";
constexpr const char* kSqliteNotADatabase = "26";

// A free name beside the damaged file: "<name>.danneggiato", then
// "<name>.danneggiato2" and on.
std::string DamagedName(const std::string& path) {
  std::string name = path + ".danneggiato";
  for (int n = 2; FileExists(name); ++n) name = path + ".danneggiato" + std::to_string(n);
  return name;
}

// The box of a copy that could not be put in place: what stays as it was,
// the copy's own words (the path, the cause, what to do), and the end.
std::string NotReplacedText(const std::string& database, const std::string& why) {
  return "Il file del database danneggiato non è stato sostituito, è rimasto com'era:\n\r" + database +
         "\n\r\n\r" + why + "\n\r\n\rIl programma termina; dopo aver rimediato riavviare Parolix.";
}

// Replaces the damaged database by a copy, keeping the damaged file and its
// journals beside it (their name in *damaged). False (after the message,
// also in *error for the report) when the copy cannot be put in place.
bool ReplaceDatabase(const std::string& database, const std::string& copy, std::string* damaged,
                     std::string* error) {
  // The connections would keep writing to the damaged file.
  CloseConnection(kPlacedWordsAlias);
  CloseConnection(kDefinitionsAlias);
  *damaged = DamagedName(database);
  std::string why;
  bool ok = CopyDatabaseFile(database, *damaged, &why);
  if (ok) {
    // A journal left beside would be played back into the copy.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
      if (FileExists(database + suffix))
        std::rename((database + suffix).c_str(), (*damaged + suffix).c_str());
    ok = CopyDatabaseFile(copy, database, &why);
  }
  if (ok) return true;
  *error = NotReplacedText(database, why);
  Beep();
  ShowErrorBox(*error);
  return false;
}

std::string FileDateText(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).lastModified().toString("dd/MM/yyyy HH:mm").toStdString();
}

bool HasTable(const QSqlDatabase& db, const std::string& table) {
  return db.tables().contains(QString::fromStdString(table), Qt::CaseInsensitive);
}

// The copies a damaged definitions database can be replaced by.
struct DatabaseCopies {
  std::string repair;  // the installation's, "" when missing
  std::string backup;  // the automatic backup, "" when missing
  bool backupOpens = false;
  // A backup that opens is offered whatever the dates: the repair copy may
  // be dated after it (a reinstall, a clock set back) and still lacks every
  // definition of the user's.
  bool OfferBackup() const { return backupOpens; }
};

DatabaseCopies FindDatabaseCopies(bool definitionsFile) {
  DatabaseCopies c;
  const std::string repair = FD().ProgramFolder + kRepairFolder + kDefinitionsDatabaseFile;
  if (FileExistsAnyCase(repair)) c.repair = FindFileAnyCase(repair);
  const std::string backup = FD().DatabaseFolder + kDefinitionsBackupFolder + kDefinitionsDatabaseFile;
  if (definitionsFile && FileExistsAnyCase(backup)) {
    c.backup = FindFileAnyCase(backup);
    c.backupOpens = IsWholeDefinitionsDatabase(c.backup, DefinitionsTableSetting());
  }
  return c;
}

std::string BackupText(const std::string& backup) {
  return "la copia automatica fatta da Parolix 2 il " + FileDateText(backup) + " (cartella \"DB BackUp\")";
}

std::string RepairText(const std::string& repair) {
  return "la copia di riparazione dell'installazione del " + FileDateText(repair) + " (cartella \"Ripara\")";
}

// The question when the automatic backup opens: it first, the repair copy
// next; "Annulla" (or "No" without a repair copy) changes nothing.
std::string CopyQuestion(const std::string& database, const DatabaseCopies& c) {
  std::string text = "Il file del database delle definizioni è danneggiato:\n\r" + database +
                     "\n\r\n\rSi può mettere al suo posto " + BackupText(c.backup) + ":\n\r" + c.backup +
                     "\n\rcon le definizioni dell'utente fino a quel momento.\n\r\n\rSì: si mette la "
                     "copia automatica.";
  if (!c.repair.empty())
    text += "\n\rNo: si mette " + RepairText(c.repair) +
            ", che ha solo le definizioni fornite con Parolix; la copia automatica è tenuta da "
            "parte.\n\rAnnulla: non si cambia nulla.";
  else
    text += "\n\rNo: non si cambia nulla.";
  return text + (c.repair.empty() ? "\n\rCon Sì" : "\n\rCon Sì o No") +
         " il file danneggiato è tenuto da parte. Poi il programma termina.";
}

// What was put in place of the damaged database, where the damaged file is
// kept, and the automatic backup not used: where it is kept (`kept`, ""
// when it could not be, then `keptError`) and how to put it back.
std::string ReplacedText(const std::string& database, const std::string& damaged,
                         const std::string& copy, const DatabaseCopies& c, const std::string& kept,
                         const std::string& keptError) {
  std::string text = "Il file del database danneggiato è stato tenuto da parte come:\n\r" + damaged +
                     "\n\r\n\rAl suo posto ora c'è ";
  if (copy == c.backup)
    text += BackupText(c.backup) + ": le definizioni aggiunte o cambiate dopo quel momento non ci sono.";
  else
    text += RepairText(c.repair) + ": ha solo le definizioni fornite con Parolix, non quelle aggiunte "
                                   "dall'utente.";
  if (!c.backup.empty() && copy != c.backup) {
    if (c.backupOpens)
      text += "\n\r\n\rNon è stata usata " + BackupText(c.backup) + ".";
    else
      text += "\n\r\n\rLa copia automatica della cartella \"DB BackUp\" è anch'essa danneggiata: non è "
              "stata usata.";
    if (!kept.empty())
      text += "\n\rÈ tenuta da parte, dove le copie automatiche non scrivono, come:\n\r" + kept;
    else
      text += "\n\rNon si è potuta tenere da parte (" + keptError +
              "): prima di riavviare Parolix copiarla in un'altra cartella, perché la prossima copia "
              "automatica la sostituisce:\n\r" + c.backup;
    if (c.backupOpens)
      text += "\n\rPer usarla: chiudere Parolix e copiarla al posto di\n\r" + database +
              "\n\roppure, in Parolix 2, usare \"Importa DB\" e sceglierla.";
  }
  return text + "\n\r\n\rIl programma termina; poi riavviare Parolix.";
}

// The database of the placed-word connection, spelled as on disk.
std::string PlacedWordsDatabase() {
  const ConnectionDefinition def = ReadConnectionDefinition(kPlacedWordsAlias);
  return def.Driver == "QSQLITE" ? FindFileAnyCase(def.Database) : def.Database;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The error, the database and the table; the database once, also where the
// error already names it.
std::string DatabaseErrorBoxText(const std::string& error, const std::string& database,
                                 const std::string& table) {
  const bool named = !database.empty() && Contains(error, database.c_str());
  return error + "\n\r" + (named ? std::string() : database + "\n\r") + table;
}

// The database or its folder cannot be reached or written: the original
// engine's words and SQLite's.
bool IsAccessError(const std::string& error) {
  for (const char* part : {"Path not found", "Permission denied", "unable to open database file",
                           "readonly database", "File non trovato"})
    if (Contains(error, part)) return true;
  return false;
}

}  // namespace

std::string DefinitionsTableSetting() {
  std::string table;
  if (FileExistsAnyCase(SettingsFolder() + "PAROLIX2.Ini"))
    table = ReadIniValueAt(FindFileAnyCase(SettingsFolder() + "PAROLIX2.Ini"), "TabDefPar");
  return table.empty() ? kDefaultDefinitionsTable : table;
}

std::string DatabaseCopyAdvice(const std::string& database) {
  const std::string backup = FD().DatabaseFolder + kDefinitionsBackupFolder + kDefinitionsDatabaseFile;
  const std::string repair = FD().ProgramFolder + kRepairFolder + kDefinitionsDatabaseFile;
  // Each path on a line of its own: the box is made as wide as it, and the
  // text around wraps at its blanks, never inside a path.
  std::string copies;
  if (FileExistsAnyCase(backup))
    copies += "\n\r- la copia automatica fatta da Parolix 2 (cartella \"DB BackUp\"):\n\r" +
              FindFileAnyCase(backup);
  if (FileExistsAnyCase(repair))
    copies += "\n\r- la copia di riparazione dell'installazione (cartella \"Ripara\"):\n\r" +
              FindFileAnyCase(repair);
  std::string text =
      "\n\r\n\rParolix non crea un archivio delle definizioni vuoto al suo posto. Per rimediare: "
      "chiudere Parolix e rimettere il proprio file " + std::string(kDefinitionsDatabaseFile) +
      " nella cartella\n\r" + FolderOf(database) + "\n\r";
  if (copies.empty())
    text += "(non ci sono copie: né la copia automatica nella cartella \"DB BackUp\" né la copia "
            "di riparazione nella cartella \"Ripara\")";
  else
    text += "oppure copiarvi una di queste copie:" + copies;
  return text + "\n\rPoi riavviare Parolix.";
}

std::string ConnectionAdviceText() {
  const std::string alias = kPlacedWordsAlias;
  return " \n\r\n\rPer risolvere il problema: chiudere Parolix; nel file PAROLIX.Ini della "
         "cartella del programma, la chiave " +
         alias + "_Database deve indicare il file " + kDefinitionsDatabaseFile +
         " della cartella Dati/C/DB/ dei dati (oppure mancare: allora si usa quello), e la chiave " +
         alias + "_Driver deve mancare o valere QSQLITE; la cartella e il file devono poter essere "
         "scritti dall'utente. Poi riavviare Parolix.";
}

std::string PlacedWordTableErrorCode(const std::string& error) {
  if (!IsAccessError(error)) return "C003";
  // The original engine named the table's own file; here the database file
  // is the table's file.
  const std::string database = PlacedWordsDatabase();
  if (Contains(error, "PxParSch.DB") || (!database.empty() && Contains(error, database.c_str())))
    return "C002";
  return "C000";
}

void ReportPlacedWordTableFailure(const std::string& error, const std::string& tableSetting) {
  const std::string database = PlacedWordsDatabase();
  const std::string code = PlacedWordTableErrorCode(error);
  Beep();
  ShowErrorBox(DatabaseErrorBoxText(error, database, tableSetting));
  if (code != "C003") Beep();
  if (code == "C002") ShowErrorBox(error + ConnectionAdviceText());
  InviaEMailDiErrore2(error, code, std::string("-") + kPlacedWordTable + "-", database + "-", "");
  EndProgramNow();
}

void EndProgramNow() {
  // A data root that is gone is the likely cause: the last box says so.
  ShowMissingDataFolder();
  if (ProgramEnd()) {
    ProgramEnd()();
    return;
  }
  CloseConnection(kPlacedWordsAlias);
  CloseConnection(kDefinitionsAlias);
  // The launcher comes back, as after a normal end.
  StartLauncher();
  std::exit(EXIT_FAILURE);
}

void SetProgramEndForTests(std::function<void()> end) { ProgramEnd() = std::move(end); }

bool IsRepairableDatabaseError(const std::string& text, const std::string& nativeCode) {
  return text.find(kTemporaryKeyError) != std::string::npos || nativeCode == kSqliteCorrupt ||
         nativeCode == kSqliteNotADatabase || IsDamagedDatabaseText(text);
}

void NotePlacedWordTableFailure(const std::string& error) { NotedTableFailure() = error; }

bool CheckDatabaseAtStart() {
  std::string error;
  std::string nativeCode;
  std::string table = kPlacedWordTable;
  const std::string noted = std::exchange(NotedTableFailure(), std::string());
  const bool definitionsFile = IsDefinitionsDatabaseFile(kPlacedWordsAlias);
  {
    QSqlDatabase db = OpenConnection(kPlacedWordsAlias, false, &error);
    if (db.isOpen()) {
      // Opening the table reads it: a damaged file shows here, not at open.
      QSqlQuery q(db);
      q.setForwardOnly(true);
      if (q.exec(QStringLiteral("SELECT Parola FROM ") + QLatin1String(kPlacedWordTable))) {
        q.next();
        // A file without the definitions table is not the user's database,
        // whichever program starts on it.
        const std::string definitions = definitionsFile ? DefinitionsTableSetting() : std::string();
        if (definitionsFile && !HasTable(db, definitions)) {
          table = definitions;
          error = DatabaseErrorText("no such table: " + table);
        } else {
          if (!noted.empty()) {
            Beep();
            ShowErrorBox(noted);
          }
          return true;
        }
      } else {
        error = DatabaseErrorText(q.lastError().text().toStdString());
        nativeCode = q.lastError().nativeErrorCode().toStdString();
      }
    }
  }
  const bool fileDatabase = ReadConnectionDefinition(kPlacedWordsAlias).Driver == "QSQLITE";
  const std::string database = PlacedWordsDatabase();
  const bool missing = fileDatabase && !FileExists(database);

  Beep();
  std::string code = "A004";
  // The box in Italian; the engine's own words go with the report.
  std::string text = DatabaseErrorBoxText(DatabaseErrorSentence(error), database, table);
  // With the data folder gone the box after this one says what to do: no
  // advice to copy into a folder that is not there.
  if (definitionsFile && (missing || table != kPlacedWordTable) && MissingDataFolder().empty())
    text += DatabaseCopyAdvice(database);
  ShowErrorBox(text);
  if (fileDatabase && FileExists(database) && IsRepairableDatabaseError(error, nativeCode)) {
    Beep();
    code = "A003";
    const DatabaseCopies copies = FindDatabaseCopies(definitionsFile);
    std::string copy = copies.repair;
    if (copies.OfferBackup()) {
      const int answer = AskQuestion(CopyQuestion(database, copies),
                                     copies.repair.empty() ? MsgButtons::YesNo : MsgButtons::YesNoCancel);
      copy = answer == mrYes ? copies.backup : answer == mrNo ? copies.repair : std::string();
      if (copy.empty()) error += "\n\rFile del database non sostituito (scelta dell'utente)\n\r";
    } else if (copy.empty()) {
      ShowFileError(FD().ProgramFolder + kRepairFolder + kDefinitionsDatabaseFile, "File not found", 0, 0);
    }
    std::string damaged, notReplaced;
    if (!copy.empty() && !ReplaceDatabase(database, copy, &damaged, &notReplaced))
      error += "\n\r" + notReplaced + "\n\r";
    else if (!copy.empty()) {
      // The backup not used holds what the copy put in place lacks: the
      // next automatic backup must not write over it.
      std::string kept, keptError;
      if (!copies.backup.empty() && copy != copies.backup)
        kept = SetAsideDatabaseCopy(copies.backup, FolderOf(copies.backup),
                                    kKeptBackupName + FileDateForName(copies.backup), &keptError);
      const std::string replaced = ReplacedText(database, damaged, copy, copies, kept, keptError);
      error += "\n\r" + replaced + "\n\r";
      ShowErrorBox(replaced);
    }
  }
  InviaEMailDiErrore2(error, database + "-", "-" + table + "-", code, "");
  EndProgramNow();
  return false;
}

}  // namespace px
