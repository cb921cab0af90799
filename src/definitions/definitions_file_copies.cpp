#include "definitions/definitions_file_copies.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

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

// Whether file is an SQLite database holding table.
bool HoldsTable(const std::string& file, const std::string& table, std::string* error) {
  const QString conn = "PxImportCheck";
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", conn);
    db.setDatabaseName(QString::fromStdString(file));
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (db.open()) {
      QSqlQuery q(db);
      ok = q.exec("SELECT count(*) FROM " + QString::fromStdString(table));
      if (!ok && error) *error = DatabaseErrorText(q.lastError().text().toStdString());
    } else if (error) {
      *error = DatabaseErrorText(db.lastError().text().toStdString());
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(conn);
  return ok;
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
                               std::string* error) {
  if (!MakeDirs(backupFolder)) {
    if (error) *error = "Cannot create file " + backupFolder;
    return false;
  }
  return Copy(file, backupFolder + kDefinitionsDatabaseFile, error);
}

std::string DatabaseFileInFolderOf(const std::string& chosenPath) {
  size_t slash = chosenPath.rfind('/');
  std::string folder = slash == std::string::npos ? "./" : chosenPath.substr(0, slash + 1);
  return folder + kDefinitionsDatabaseFile;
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
  } else if (SameFile(file, target)) {
    ok = true;  // the database itself: nothing to copy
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
                               const std::string& backupFolder, std::string* error) {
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
  if (SameFile(file, source)) return true;
  if (!HoldsTable(source, table, error)) return false;
  db.Close();
  bool ok = !FileExists(file) ||
            (MakeDirs(backupFolder) && Copy(file, backupFolder + kPreImportBackupFile, error));
  ok = ok && Copy(source, file, error);
  if (!db.Open(table) && ok) {
    if (error) *error = db.LastError();
    ok = false;
  }
  return ok;
}

}  // namespace px
