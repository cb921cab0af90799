#pragma once
// Whole-file copies of the definitions database: the backup made at program
// end, the export and the import. Each copy is written beside its target and
// renamed over it, so a failure midway leaves the old file whole. They apply
// to an SQLite file; a server database has no file to copy.
#include <set>
#include <string>

#include "definitions/definitions_database.h"

namespace px {

// A fingerprint of the file's content (empty when it cannot be read): the
// backup at program end is made when it changed.
std::string DatabaseFingerprint(const std::string& file);

// Copies file onto backupFolder + "PxDBDefPar.mdb". A backup there that
// holds words of `table` the file lacks, other than those in `removed` (taken
// out by this run), is first set aside (SetAsideDatabaseCopy) and *kept
// names the copy when this call made it. False with *error set (also when
// the file's words cannot be read: a damaged file never replaces the
// backup). A backup whose words cannot be read is set aside too. The new
// copy is whole before the old backup is touched: a failure leaves the old
// one in place. *error is in Italian and names the path.
bool BackUpDefinitionsDatabase(const std::string& file, const std::string& backupFolder,
                               const std::string& table, const std::set<std::string>& removed,
                               std::string* kept, std::string* error);

// The database file named "PxDBDefPar.mdb" in the folder of a chosen path:
// the export and the import use only the folder of the user's choice.
std::string DatabaseFileInFolderOf(const std::string& chosenPath);

// Whether the folder of chosenPath holds the database file in use: no copy
// is made onto it. The refusal's text.
bool IsDatabaseInUse(const DefinitionsDatabase& db, const std::string& chosenPath);
std::string DatabaseInUseText(const DefinitionsDatabase& db);

// Closes the table, copies its file to the folder of chosenPath and opens
// the table again (also after a failure). Refused onto the file in use.
bool ExportDefinitionsDatabase(DefinitionsDatabase& db, const std::string& chosenPath,
                               std::string* error);

// What "Importa DB" lists: a whole database holding the table, named as
// the suite names its copies ("PxDBDefPar.mdb", any case). A copy a kill
// left half written is none.
bool IsImportableDatabaseCopy(const std::string& path, const std::string& table);

// Replaces the database with the file chosenPath: it must be a whole
// database holding the table and not the file in use; the current file is
// set aside in backupFolder (*kept names it) once the chosen one is copied
// whole beside it. The table is opened again in any case. *error is in
// Italian and names the path.
bool ImportDefinitionsDatabase(DefinitionsDatabase& db, const std::string& chosenPath,
                               const std::string& backupFolder, std::string* kept, std::string* error);

}  // namespace px
