#pragma once
// Copies of the definitions database file kept beside the automatic backup:
// the check that a copy is whole before it is offered or put in place, and
// the copies set aside where no automatic backup writes, so that the next
// backup never replaces the only copy of the user's definitions.
#include <functional>
#include <string>

namespace px {

// Copies a database file onto target: written beside it and renamed over it
// only when whole, so a failure leaves what was there as it was.
// beforeReplace runs once the copy is whole, just before the rename; false
// from it drops the copy (its *error is the one returned). False with *error
// in Italian: the path, what went wrong (a full disk, a folder in the file's
// place, a missing folder, no permission) and what to do.
bool CopyDatabaseFile(const std::string& source, const std::string& target, std::string* error,
                      const std::function<bool(std::string*)>& beforeReplace = {});
// The text of a copy failure with errno err: reading the source, or writing
// the target.
std::string DatabaseCopyReadErrorText(const std::string& source, int err);
std::string DatabaseCopyWriteErrorText(const std::string& target, int err);
// The backup folder cannot be made: what holds its name, and what to do.
std::string BackupFolderErrorText(const std::string& folder, int err);

// Whether an SQLite file opens, PRAGMA integrity_check finds nothing and it
// holds `table`. quick_check misses a file cut short by a few bytes, whose
// key index then lacks rows. Read only; *error (when given) says why not.
bool IsWholeDefinitionsDatabase(const std::string& path, const std::string& table,
                                std::string* error = nullptr);

// The folder names, before their date, of the copies set aside in the
// backup folder: an automatic backup not used by a repair or holding what the
// file in use lacks, and the file an import replaces.
inline constexpr char kKeptBackupName[] = "Copia automatica del ";
inline constexpr char kKeptBeforeImportName[] = "Prima di Importa DB del ";

// A file's date as the names of the kept copies show it: "dd-MM-yyyy HH.mm".
std::string FileDateForName(const std::string& path);

// Keeps a copy of `file` as backupFolder + name + "/PxDBDefPar.mdb" (a
// folder of its own, so that "Importa DB" takes it back), with the file's
// date; when that folder holds another file, name + " (2)" and on. A kept
// copy with the same bytes is taken as it is. When the copy cannot be
// written, the file itself is moved there. Returns the kept path, or ""
// with *error set; *made tells whether this call wrote it.
std::string SetAsideDatabaseCopy(const std::string& file, const std::string& backupFolder,
                                 const std::string& name, std::string* error = nullptr,
                                 bool* made = nullptr);

}  // namespace px
