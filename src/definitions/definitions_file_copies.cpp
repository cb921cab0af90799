#include "definitions/definitions_file_copies.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

#include "grid/database_copies.h"
#include "grid/db_connection.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

bool Copy(const std::string& source, const std::string& target, std::string* error) {
  try {
    CopyFileBlocks(source, target);
    return true;
  } catch (const EInOutError& e) {
    if (error) *error = e.text;
    return false;
  }
}

bool SameFile(const std::string& a, const std::string& b) {
  QFileInfo fa(QString::fromStdString(a)), fb(QString::fromStdString(b));
  return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// The words of table in an SQLite file, read only; nullopt when it cannot
// be read.
std::optional<std::set<std::string>> StoredWords(const std::string& file, const std::string& table) {
  const QString conn = "PxBackupWords";
  std::optional<std::set<std::string>> words;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", conn);
    db.setDatabaseName(QString::fromStdString(file));
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (db.open()) {
      QSqlQuery q(db);
      q.setForwardOnly(true);
      if (q.exec("SELECT Parola FROM " + QString::fromStdString(table))) {
        words.emplace();
        while (q.next()) words->insert(q.value(0).toString().toStdString());
        if (q.lastError().isValid()) words.reset();
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(conn);
  return words;
}

// Whether the backup holds a word the file lacks, other than those removed;
// nullopt when the file's words cannot be read: no backup of it then.
std::optional<bool> BackupHoldsMore(const std::string& backup, const std::string& file,
                                    const std::string& table, const std::set<std::string>& removed) {
  const auto now = StoredWords(file, table);
  if (!now) return std::nullopt;
  const auto old = StoredWords(backup, table);
  if (!old) return false;  // a damaged backup: the new one replaces it
  for (const std::string& w : *old)
    if (!now->count(w) && !removed.count(w)) return true;
  return false;
}

}  // namespace

std::string DatabaseFingerprint(const std::string& file) {
  QFile f(QString::fromStdString(FindFileAnyCase(file)));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha1);
  if (!hash.addData(&f)) return {};
  return hash.result().toHex().toStdString();
}

bool BackUpDefinitionsDatabase(const std::string& file, const std::string& backupFolder,
                               const std::string& table, const std::set<std::string>& removed,
                               std::string* kept, std::string* error) {
  if (!MakeDirs(backupFolder)) {
    if (error) *error = "Cannot create file " + backupFolder;
    return false;
  }
  const std::string backup = FindFileAnyCase(backupFolder + kDefinitionsDatabaseFile);
  const auto more =
      FileExists(backup) ? BackupHoldsMore(backup, file, table, removed) : std::optional<bool>(false);
  if (!more) {
    if (error) *error = "Il file del database non si legge: " + file;
    return false;
  }
  if (*more) {
    bool made = false;
    const std::string aside =
        SetAsideDatabaseCopy(backup, backupFolder, kKeptBackupName + FileDateForName(backup), error, &made);
    if (aside.empty()) return false;
    if (kept && made) *kept = aside;
  }
  return Copy(file, backupFolder + kDefinitionsDatabaseFile, error);
}

std::string DatabaseFileInFolderOf(const std::string& chosenPath) {
  size_t slash = chosenPath.rfind('/');
  std::string folder = slash == std::string::npos ? "./" : chosenPath.substr(0, slash + 1);
  return folder + kDefinitionsDatabaseFile;
}

bool IsDatabaseInUse(const DefinitionsDatabase& db, const std::string& chosenPath) {
  const std::string file = db.DatabaseFile();
  return !file.empty() && SameFile(file, FindFileAnyCase(DatabaseFileInFolderOf(chosenPath)));
}

std::string DatabaseInUseText(const DefinitionsDatabase& db) {
  return "Il file scelto è l'archivio delle definizioni in uso:\n\r" + db.DatabaseFile() +
         "\n\rUn file non si copia su se stesso: scegliere un'altra cartella (per esempio \"DB BackUp\").";
}

bool ExportDefinitionsDatabase(DefinitionsDatabase& db, const std::string& chosenPath,
                               std::string* error) {
  const std::string file = db.DatabaseFile();
  const std::string table = db.TableName();
  const std::string target = DatabaseFileInFolderOf(chosenPath);
  bool ok;
  if (file.empty()) {
    ok = false;
    if (error) *error = "Il database non è un file";
  } else if (IsDatabaseInUse(db, chosenPath)) {
    ok = false;
    if (error) *error = DatabaseInUseText(db);
  } else {
    db.Close();
    ok = Copy(file, target, error);
  }
  if (!db.IsOpen() && !db.Open(table) && ok) {
    if (error) *error = db.LastError();
    ok = false;
  }
  return ok;
}

bool ImportDefinitionsDatabase(DefinitionsDatabase& db, const std::string& chosenPath,
                               const std::string& backupFolder, std::string* kept, std::string* error) {
  const std::string file = db.DatabaseFile();
  const std::string table = db.TableName();
  const std::string source = FindFileAnyCase(DatabaseFileInFolderOf(chosenPath));
  if (file.empty()) {
    if (error) *error = "Il database non è un file";
    return false;
  }
  if (!FileExists(source)) {
    if (error) *error = "File not found";
    return false;
  }
  if (IsDatabaseInUse(db, chosenPath)) {
    if (error) *error = DatabaseInUseText(db);
    return false;
  }
  if (!IsWholeDefinitionsDatabase(source, table, error)) return false;
  db.Close();
  bool ok = true;
  if (FileExists(file)) {
    const std::string name =
        kKeptBeforeImportName + QDateTime::currentDateTime().toString("dd-MM-yyyy HH.mm").toStdString();
    const std::string aside = SetAsideDatabaseCopy(file, backupFolder, name, error);
    ok = !aside.empty();
    if (ok && kept) *kept = aside;
  }
  ok = ok && Copy(source, file, error);
  if (!db.Open(table) && ok) {
    if (error) *error = db.LastError();
    ok = false;
  }
  return ok;
}

}  // namespace px
