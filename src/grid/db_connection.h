#pragma once
// Connection definitions of the suite's databases. A definition is a name
// resolved from keys of "PAROLIX.Ini":
//   <name>_Driver    Qt SQL driver, default "QSQLITE"
//   <name>_Database  database (for SQLite the file), default DatabaseFolder +
//                    "PxDBDefPar.mdb" (an SQLite file under its old name)
//   <name>_Host, <name>_User, <name>_Password  for a server driver
// Each definition is one named Qt SQL connection, opened once and kept open.
#include <QSqlDatabase>
#include <string>

namespace px {

inline constexpr char kDefinitionsAlias[] = "PxAlias1_18";   // the definitions database
inline constexpr char kPlacedWordsAlias[] = "PxAlias2_18";   // the table of placed words
inline constexpr char kDefinitionsDatabaseFile[] = "PxDBDefPar.mdb";
inline constexpr char kDefaultDefinitionsTable[] = "PxDefPar";
// The automatic backup of the definitions database, under the database folder.
inline constexpr char kDefinitionsBackupFolder[] = "DB BackUp/";

struct ConnectionDefinition {
  std::string Driver;
  std::string Database;
  std::string Host;
  std::string User;
  std::string Password;
};

// The settings of a definition, defaults filled in.
ConnectionDefinition ReadConnectionDefinition(const std::string& name);

// Opens the connection of a definition, or returns it when already open.
// An SQLite file that does not exist is created only with createIfMissing;
// otherwise, as on any failure, the result is not open and *error (when
// given) holds the reason. Nothing of the password reaches the error text.
QSqlDatabase OpenConnection(const std::string& name, bool createIfMissing = false,
                            std::string* error = nullptr);

// Whether a definition's database is the definitions database file: that
// file is the user's, and nothing makes an empty one in its place.
bool IsDefinitionsDatabaseFile(const std::string& name);

// What the user reads of a database engine's error: the suite's Italian
// sentence for the failure, then the engine's own (English) text as its
// detail, so that a search for the engine's words still finds them.
std::string DatabaseErrorText(const std::string& engineText);
// A box's part of such a text: the suite's sentence alone where it is one
// of its own (the engine's words go to the report); the whole text where
// the sentence says no more than "Errore del database.".
std::string DatabaseErrorSentence(const std::string& errorText);
// Whether SQLite's text says the file is no sound database (damaged header,
// schema or pages): such a file goes the repair way.
bool IsDamagedDatabaseText(const std::string& engineText);

// Closes and forgets the connection of a definition (before its file is
// replaced, and between tests).
void CloseConnection(const std::string& name);

}  // namespace px
