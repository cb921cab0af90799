#include "grid/database_check.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>

#include "grid/db_connection.h"
#include "grid/error_mail.h"
#include "grid/folders.h"
#include "grid/placed_words_table.h"
#include "grid/shared_utils.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

std::function<void()>& ProgramEnd() {
  static std::function<void()> end;
  return end;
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

// Replaces the damaged database by the repair copy, keeping the damaged file
// and its journals beside it. False (after the file-error message) when the
// repair copy cannot be put in place.
bool RepairDatabase(const std::string& database) {
  const std::string repair = FD().ProgramFolder + kRepairFolder + kDefinitionsDatabaseFile;
  if (!FileExistsAnyCase(repair)) {
    ShowFileError(repair, "File not found", 0, 0);
    return false;
  }
  // The connections would keep writing to the damaged file.
  CloseConnection(kPlacedWordsAlias);
  CloseConnection(kDefinitionsAlias);
  const std::string damaged = DamagedName(database);
  try {
    CopyFileBlocks(database, damaged);
  } catch (const EInOutError&) {
    ShowFileError(damaged, "I/O error 103", 0, 0);
    return false;
  }
  // A journal left beside would be played back into the repair copy.
  for (const char* suffix : {"-journal", "-wal", "-shm"})
    if (FileExists(database + suffix))
      std::rename((database + suffix).c_str(), (damaged + suffix).c_str());
  try {
    CopyFileBlocks(repair, database);
  } catch (const EInOutError&) {
    ShowFileError(database, "I/O error 103", 0, 0);
    return false;
  }
  return true;
}

}  // namespace

void EndProgramNow() {
  if (ProgramEnd()) {
    ProgramEnd()();
    return;
  }
  CloseConnection(kPlacedWordsAlias);
  CloseConnection(kDefinitionsAlias);
  std::exit(EXIT_FAILURE);
}

void SetProgramEndForTests(std::function<void()> end) { ProgramEnd() = std::move(end); }

bool IsRepairableDatabaseError(const std::string& text, const std::string& nativeCode) {
  return text.find(kTemporaryKeyError) != std::string::npos || nativeCode == kSqliteCorrupt ||
         nativeCode == kSqliteNotADatabase;
}

bool CheckDatabaseAtStart() {
  std::string error;
  std::string nativeCode;
  {
    QSqlDatabase db = OpenConnection(kPlacedWordsAlias, false, &error);
    if (db.isOpen()) {
      // Opening the table reads it: a damaged file shows here, not at open.
      QSqlQuery q(db);
      q.setForwardOnly(true);
      if (q.exec(QStringLiteral("SELECT Parola FROM ") + QLatin1String(kPlacedWordTable))) {
        q.next();
        return true;
      }
      error = q.lastError().text().toStdString();
      nativeCode = q.lastError().nativeErrorCode().toStdString();
    }
  }
  const ConnectionDefinition def = ReadConnectionDefinition(kPlacedWordsAlias);
  const bool fileDatabase = def.Driver == "QSQLITE";
  const std::string database = fileDatabase ? FindFileAnyCase(def.Database) : def.Database;

  Beep();
  std::string code = "A004";
  ShowPlainMessage(error + "\n\r" + database + "\n\r" + kPlacedWordTable);
  if (fileDatabase && FileExists(database) && IsRepairableDatabaseError(error, nativeCode)) {
    Beep();
    code = "A003";
    if (RepairDatabase(database)) {
      error += "\n\rErrore corretto a RunTime\n\r";
      ShowErrorBox(error);
    }
  }
  InviaEMailDiErrore2(error, database + "-", std::string("-") + kPlacedWordTable + "-", code, "");
  EndProgramNow();
  return false;
}

}  // namespace px
