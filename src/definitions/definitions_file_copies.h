#pragma once
// Whole-file copies of the definitions database: the backup made at program
// end, the export and the import. Each copy is written beside its target and
// renamed over it, so a failure midway leaves the old file whole. They apply
// to an SQLite file; a server database has no file to copy.
#include <string>

#include "definitions/definitions_database.h"

namespace px {

// Where an import keeps the database it replaces.
inline constexpr char kPreImportBackupFile[] = "PxDBDefParPrimaImport.mdb";

// A fingerprint of the file's content (empty when it cannot be read): the
// backup at program end is made when it changed.
std::string DatabaseFingerprint(const std::string& file);

// Copies file onto backupFolder + "PxDBDefPar.mdb". False with *error set.
bool BackUpDefinitionsDatabase(const std::string& file, const std::string& backupFolder,
                               std::string* error);

// The database file named "PxDBDefPar.mdb" in the folder of a chosen path:
// the export and the import use only the folder of the user's choice.
std::string DatabaseFileInFolderOf(const std::string& chosenPath);

// Closes the table, copies its file to the folder of chosenPath and opens
// the table again (also after a failure).
bool ExportDefinitionsDatabase(DefinitionsDatabase& db, const std::string& chosenPath,
                               std::string* error);

// Replaces the database with "PxDBDefPar.mdb" of the folder of chosenPath:
// the file must be a database holding the table; the current file is first
// copied to backupFolder + kPreImportBackupFile. The table is opened again
// in any case. *error is "File not found" when the chosen file is missing.
bool ImportDefinitionsDatabase(DefinitionsDatabase& db, const std::string& chosenPath,
                               const std::string& backupFolder, std::string* error);

}  // namespace px
