/*
 * Resolves named connection definitions from the suite's settings file and opens, reuses and
 * closes them as named Qt SQL connections. It also puts SQLite's English errors into the suite's
 * Italian sentences. OpenConnection rereads the definition each time the named connection is not
 * already open. DatabaseErrorText puts the Italian sentence before the engine text, separated by
 * "\n\r", and DatabaseErrorSentence splits that sentence off again for a box.
 */
#include "grid/db_connection.h"

#include <QSqlError>

#include "grid/folders.h"
#include "grid/settings_file.h"
#include "platform/files.h"

namespace px {

ConnectionDefinition ReadConnectionDefinition(const std::string& name) {
  ConnectionDefinition d;
  // Without the settings file every key takes its default; the programs
  // report a missing settings file at start-up already.
  if (FileExistsAnyCase(SettingsFolder() + kSuiteIni)) {
    const SettingsFile ini(kSuiteIni);
    d.Driver = ini.Value(name + "_Driver");
    d.Database = ini.Value(name + "_Database");
    d.Host = ini.Value(name + "_Host");
    d.User = ini.Value(name + "_User");
    d.Password = ini.Value(name + "_Password");
  }
  // Defaults also fill keys that the settings file lacks or leaves empty.
  if (d.Driver.empty()) d.Driver = "QSQLITE";
  if (d.Database.empty()) d.Database = FD().DatabaseFolder + kDefinitionsDatabaseFile;
  return d;
}

bool IsDefinitionsDatabaseFile(const std::string& name) {
  const ConnectionDefinition d = ReadConnectionDefinition(name);
  if (d.Driver != "QSQLITE") return false;
  // The definitions alias itself needs no comparison once its driver is SQLite.
  if (name == kDefinitionsAlias) return true;
  // Files copied from Windows may differ in case only.
  const ConnectionDefinition defs = ReadConnectionDefinition(kDefinitionsAlias);
  // Any other definition counts when it points at the same file, with paths compared in upper
  // case.
  return defs.Driver == d.Driver && UpperAscii(defs.Database) == UpperAscii(d.Database);
}

bool IsDamagedDatabaseText(const std::string& engineText) {
  // SQLite's words for a file it cannot read as a database; a damaged header
  // or schema comes with the plain error code 1, so the words decide.
  for (const char* part : {"file is not a database", "database disk image is malformed",
                           "unsupported file format", "malformed database schema"})
    if (engineText.find(part) != std::string::npos) return true;
  return false;
}

namespace {

constexpr char kGenericDatabaseError[] = "Errore del database.";
constexpr char kDamagedDatabaseError[] = "Il file del database è danneggiato.";

// Searched in this order; the first engine phrase found in the text wins.
const struct {
  const char* engine;
  const char* text;
} kKnown[] = {
      {"unable to open database file", "Impossibile aprire il file del database."},
      {"database is locked", "Il database è in uso da un altro programma."},
      {"readonly database", "Il file del database non può essere scritto."},
      {"disk I/O error", "Errore di lettura o scrittura del file del database."},
      {"database or disk is full", "Il disco del database è pieno."},
      {"no such table", "Tabella non trovata nel database."},
};

}  // namespace

std::string DatabaseErrorText(const std::string& engineText) {
  std::string text = kGenericDatabaseError;
  // Damage is tested first, so a damaged file's text never takes a kKnown sentence.
  if (IsDamagedDatabaseText(engineText))
    text = kDamagedDatabaseError;
  else
    for (const auto& k : kKnown)
      if (engineText.find(k.engine) != std::string::npos) {
        text = k.text;
        break;
      }
  // An empty engine text gives the sentence alone, with no trailing separator.
  return engineText.empty() ? text : text + "\n\r" + engineText;
}

std::string DatabaseErrorSentence(const std::string& errorText) {
  // Without "\n\r", find gives npos and the whole text is taken as the sentence.
  const std::string first = errorText.substr(0, errorText.find("\n\r"));
  if (first == kDamagedDatabaseError) return first;
  for (const auto& k : kKnown)
    if (first == k.text) return first;
  // A text whose sentence is the generic one, or not the suite's, is returned whole so the
  // engine's words stay visible.
  return errorText;
}

QSqlDatabase OpenConnection(const std::string& name, bool createIfMissing, std::string* error) {
  const QString conn = QString::fromStdString(name);
  // A known but closed connection is configured again below under the same name instead of being
  // added twice.
  if (QSqlDatabase::contains(conn)) {
    QSqlDatabase db = QSqlDatabase::database(conn, false);
    if (db.isOpen()) return db;
  }
  ConnectionDefinition d = ReadConnectionDefinition(name);
  bool sqlite = d.Driver == "QSQLITE";
  std::string database = sqlite ? FindFileAnyCase(d.Database) : d.Database;
  // A missing file, or a folder where none can be made: told in the words
  // of the other file boxes, not in SQLite's English.
  const bool noFolder = sqlite && !DirExists(database.substr(0, database.find_last_of('/') + 1));
  // A missing folder fails even with createIfMissing, since SQLite could not create the file
  // there.
  if (sqlite && (noFolder || (!createIfMissing && !FileExists(database)))) {
    if (error) *error = "File non trovato: " + database;
    return {};
  }
  QSqlDatabase db = QSqlDatabase::contains(conn)
                        ? QSqlDatabase::database(conn, false)
                        : QSqlDatabase::addDatabase(QString::fromStdString(d.Driver), conn);
  if (!db.isValid()) {
    if (error) *error = "Driver di database non disponibile: " + d.Driver;
    return {};
  }
  db.setDatabaseName(QString::fromStdString(database));
  if (!d.Host.empty()) db.setHostName(QString::fromStdString(d.Host));
  if (!d.User.empty()) db.setUserName(QString::fromStdString(d.User));
  if (!d.Password.empty()) db.setPassword(QString::fromStdString(d.Password));
  if (!db.open()) {
    // The error names the database path only, never user or password.
    if (error) *error = DatabaseErrorText(db.lastError().text().toStdString() + " (" + database + ")");
    return {};
  }
  return db;
}

void CloseConnection(const std::string& name) {
  const QString conn = QString::fromStdString(name);
  if (!QSqlDatabase::contains(conn)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(conn, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(conn);
}

}  // namespace px
