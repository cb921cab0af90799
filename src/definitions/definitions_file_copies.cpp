#include "definitions/definitions_file_copies.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "grid/database_copies.h"
#include "grid/db_connection.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

bool SameFile(const std::string& a, const std::string& b) {
  QFileInfo fa(QString::fromStdString(a)), fb(QString::fromStdString(b));
  return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// The words of table in an SQLite file, read only; nullopt when it cannot
// be read. Read from the table itself, not through its key index: a copy
// whose index is damaged still tells its words.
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
      if (q.exec("SELECT Parola FROM " + QString::fromStdString(table) + " NOT INDEXED")) {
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
// nullopt when the file's words cannot be read: no backup of it then. A
// backup whose words cannot be read cannot be compared: it is kept too.
std::optional<bool> BackupHoldsMore(const std::string& backup, const std::string& file,
                                    const std::string& table, const std::set<std::string>& removed) {
  const auto now = StoredWords(file, table);
  if (!now) return std::nullopt;
  const auto old = StoredWords(backup, table);
  if (!old) return true;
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
    if (error) *error = BackupFolderErrorText(backupFolder, errno);
    return false;
  }
  const std::string target = backupFolder + kDefinitionsDatabaseFile;
  const std::string backup = FindFileAnyCase(target);
  const auto more =
      FileExists(backup) ? BackupHoldsMore(backup, file, table, removed) : std::optional<bool>(false);
  if (!more) {
    if (error)
      *error = "L'archivio delle definizioni " + file + " non si legge: la copia automatica non si fa, per "
               "non sostituire quella che c'è con un file danneggiato.";
    return false;
  }
  // The new copy is written whole beside the old backup before that is set
  // aside (moved, on a full disk): a copy that fails leaves the old one
  // where it was.
  std::string aside;
  bool ok = CopyDatabaseFile(file, backup, error, [&](std::string* err) {
    if (!*more) return true;
    bool made = false;
    aside = SetAsideDatabaseCopy(backup, backupFolder, kKeptBackupName + FileDateForName(backup), err, &made);
    if (aside.empty()) return false;
    if (kept && made) *kept = aside;
    return true;
  });
  // The rename failed after the old backup was moved aside: it goes back.
  if (!ok && !aside.empty() && !FileExists(backup)) std::rename(aside.c_str(), backup.c_str());
  return ok;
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
    ok = CopyDatabaseFile(file, target, error);
  }
  if (!db.IsOpen() && !db.Open(table) && ok) {
    if (error) *error = db.LastError();
    ok = false;
  }
  return ok;
}

bool IsImportableDatabaseCopy(const std::string& path, const std::string& table) {
  const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  // SQLite would wait for ever on a FIFO so named: only a file is opened.
  struct stat st;
  return UpperAscii(name) == UpperAscii(kDefinitionsDatabaseFile) && ::stat(path.c_str(), &st) == 0 &&
         S_ISREG(st.st_mode) && IsWholeDefinitionsDatabase(path, table);
}

bool ImportDefinitionsDatabase(DefinitionsDatabase& db, const std::string& chosenPath,
                               const std::string& backupFolder, std::string* kept, std::string* error) {
  const std::string file = db.DatabaseFile();
  const std::string table = db.TableName();
  const std::string source = FindFileAnyCase(chosenPath);
  if (file.empty()) {
    if (error) *error = "Il database non è un file";
    return false;
  }
  struct stat st;
  const int found = ::stat(source.c_str(), &st) == 0 ? 0 : errno;
  if (found != 0 || !S_ISREG(st.st_mode)) {
    const int why = found != 0 ? found : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (error) *error = DatabaseCopyReadErrorText(chosenPath, why);
    return false;
  }
  if (SameFile(file, source)) {
    if (error) *error = DatabaseInUseText(db);
    return false;
  }
  std::string why;
  if (!IsWholeDefinitionsDatabase(source, table, &why)) {
    if (error)
      *error = "Il file " + source + " non è un archivio delle definizioni intero, e non si importa:\n\r" + why +
               "\n\rScegliere un'altra copia (per esempio nella cartella \"DB BackUp\").";
    return false;
  }
  db.Close();
  // The database in use is set aside only once the chosen file is copied
  // whole beside it: a copy that fails leaves it where it was.
  std::string aside;
  bool ok = CopyDatabaseFile(source, file, error, [&](std::string* err) {
    if (!FileExists(file)) return true;
    const std::string name =
        kKeptBeforeImportName + QDateTime::currentDateTime().toString("dd-MM-yyyy HH.mm").toStdString();
    aside = SetAsideDatabaseCopy(file, backupFolder, name, err);
    return !aside.empty();
  });
  if (ok && kept) *kept = aside;
  if (!ok && !aside.empty() && !FileExists(file)) std::rename(aside.c_str(), file.c_str());
  if (!db.Open(table) && ok) {
    if (error) *error = db.LastError();
    ok = false;
  }
  return ok;
}

}  // namespace px
