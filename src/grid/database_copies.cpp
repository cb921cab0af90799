#include "grid/database_copies.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "grid/db_connection.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

namespace px {

bool IsWholeDefinitionsDatabase(const std::string& path, const std::string& table, std::string* error) {
  const QString name = QStringLiteral("PxCopyCheck");
  std::string why;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QString::fromStdString(path));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
      why = DatabaseErrorText(db.lastError().text().toStdString());
    } else {
      QSqlQuery q(db);
      if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
        why = DatabaseErrorText(q.lastError().text().toStdString());
      } else if (!q.next() || q.value(0).toString() != QLatin1String("ok")) {
        why = DatabaseErrorText("database disk image is malformed: " + q.value(0).toString().toStdString());
      } else if (!db.tables().contains(QString::fromStdString(table), Qt::CaseInsensitive)) {
        why = DatabaseErrorText("no such table: " + table);
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  if (error) *error = why;
  return why.empty();
}

std::string FileDateForName(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).lastModified().toString("dd-MM-yyyy HH.mm").toStdString();
}

std::string SetAsideDatabaseCopy(const std::string& file, const std::string& backupFolder,
                                 const std::string& name, std::string* error, bool* made) {
  namespace fs = std::filesystem;
  if (made) *made = false;
  const auto bytes = ReadWholeFile(file);
  std::string folder = backupFolder + name + "/";
  for (int n = 2; FileExistsAnyCase(folder + kDefinitionsDatabaseFile); ++n) {
    if (bytes && ReadWholeFile(folder + kDefinitionsDatabaseFile) == bytes)
      return FindFileAnyCase(folder + kDefinitionsDatabaseFile);
    folder = backupFolder + name + " (" + std::to_string(n) + ")/";
  }
  const std::string kept = folder + kDefinitionsDatabaseFile;
  if (!MakeDirs(folder)) {
    if (error) *error = WriteErrorText(errno, "Cannot create file " + folder);
    return {};
  }
  std::error_code ec;
  const auto date = fs::last_write_time(file, ec);
  try {
    CopyFileBlocks(file, kept);
  } catch (const EInOutError& e) {
    // A full disk: the file itself goes, so no later copy writes over it.
    if (std::rename(file.c_str(), kept.c_str()) != 0) {
      if (error) *error = e.text;
      return {};
    }
  }
  if (!ec) fs::last_write_time(kept, date, ec);
  if (made) *made = true;
  return kept;
}

}  // namespace px
