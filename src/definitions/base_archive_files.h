#pragma once
// The files around a replacement of the base archives: the backups and
// temporary files a stopped or killed job leaves in the archive folder, the
// length flags that say which index tables are stale, and the check that
// program 2 makes at start.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archive_query/control_files.h"
#include "definitions/archive_upkeep_job.h"

namespace px {

using ArchiveMessageSink = std::function<void(const ArchiveUpkeepMessage&)>;

// Whether a base archive file is whole: a regular file of at least its two
// sentinels, whole records of L bytes, record 0 of "@", a last record
// beginning with "]".
bool IsWholeArchiveFile(const std::string& path, int length);

// Puts back or removes what an interrupted replacement left in a folder:
// every "FParT???.Bak" (any case, a regular file) goes back to its ".Dat"
// name when that is missing or not whole; next to a whole ".Dat" it is
// deleted with the notice
// "File \"%s\" cancellato.". A rename that fails gives the error
// "File \"%s\" non rinominato. CodErr: %d" and keeps the backup. Temporary
// files beside the archives, tables and flags are removed without a word. Returns the
// number of backups put back.
int ReplaceArchiveResultFiles(const std::string& folder, const ArchiveMessageSink& message);

// Gives the across folder's base archives, and the truncated-word folder's,
// a new version (the grid's archives of DS made from them are out of date),
// then sets the flags of the lengths given (flags already set stay set) in the
// across folder's "PxVetFFO.Dat" and in the truncated-word folder's, then
// copies the across folder's to DS (a truncated-word folder that does not
// exist has no archives to flag) ("PxVetFFO.Dat") and to the across
// folder's "PxVetFFM.Dat"; durable: each file on the disk before the
// return. Throws EInOutError when a flags file is missing, short or cannot
// be written.
void MarkLengthsChanged(const BaseArchiveFolders& folders, const LengthFlags& lengths,
                        bool durable = true, const std::string& acrossVersion = {});

// The record of a step 2/2 under way, in the work folder: written before
// anything else the job changes, each length added once all its sort positions
// are merged, removed when the whole list is in (or out). A kill, a stop or
// a failure leaves it, and the next start of program 2 tells it and offers
// to finish the merge from the work files of step 1/2, which stay as they
// are until then.
inline constexpr char kPendingWordListFile[] = "PxListaInCorso.Txt";
// The record is written under this one name and renamed over it: the start
// removes this file only, never a user's file beside the record.
inline constexpr char kPendingWordListTempFile[] = "PxListaInCorso.Tmp";
struct PendingWordList {
  bool deletion = false;
  LengthFlags lengths{};  // the run's lengths
  LengthFlags done{};     // those whose every sort position is merged
  // The work files of the lengths not done that are no longer there: the
  // job cannot be finished from them.
  std::vector<std::string> missingWorkFiles;
  // The version id of the across folder's base archives the list is merged
  // into ("" in a record of an older program), and the one the merge gives
  // them when it changes its first archive: a record made on archives made
  // anew since (any other version) is of no use.
  std::string version, nextVersion;
  bool MadeOn(const std::string& baseVersion) const;
  // The lengths not done: the run that finishes the job.
  LengthFlags Remaining() const;
};
// nullopt when no merge was left unfinished (or the record is unreadable:
// then it is not the program's own).
std::optional<PendingWordList> ReadPendingWordList(const std::string& workFolder);
// The record written (beside and renamed over; durable: on the disk before
// the return); throws EInOutError when it cannot be.
void WritePendingWordList(const std::string& workFolder, const PendingWordList& pending, bool durable);
void RemovePendingWordList(const std::string& workFolder, bool durable);
// The question at start (or before a new list): what stopped unfinished,
// which lengths are left, and what "Sì" and "No" do. With its work files
// gone: that it cannot be finished from them, how the words left still go
// in (or out), and whether to drop the record ("Sì" at start) or to go on
// with the new list dropping it ("Sì" before a new list).
std::string PendingWordListQuestion(const PendingWordList& pending, bool beforeNewList = false);
// The notice of a record made on base archives made anew since: it is
// dropped, and how the list's words still go in (or out).
std::string OtherBaseWordListText(bool deletion, const std::string& acrossFolder);

// What a killed job left in the work folder, removed at the next start: a
// merged archive not yet moved over its archive ("Work" LL p ".Dat", "WORK"
// LL p ".DAT", a regular file holding the start of an archive of that
// length) and the record's temporary file (kPendingWordListTempFile, a
// regular file); nothing else, and nothing but regular files is opened.
// When a kill came while the first record was written, before any archive
// changed, the notice says that none of the list's words went in (or out).
void RemoveKilledWordListLeftovers(const std::string& workFolder, const ArchiveMessageSink& message);

// Program 2 at start: puts back what a killed job left in the across
// folder and removes what it left in the work folder, then reads its
// length flags. stale[L - 1] is 1 for each length
// whose index tables do not match its archives.
struct BaseArchiveIndexState {
  LengthFlags stale{};
  bool any = false;  // ArchiveIndexStale
  int backupsRestored = 0;
};
// Throws EInOutError when the flags file cannot be read.
BaseArchiveIndexState CheckBaseArchiveIndex(const BaseArchiveFolders& folders,
                                            const ArchiveMessageSink& message);
// "Indice archivio non aggiornato!\n\rEseguire \"Aggiorna Indice Archivio\""
// followed by the stale lengths.
std::string StaleArchiveIndexText(const LengthFlags& stale);

// The lengths (3..35) whose sort positions hold different numbers of
// records: a merge of a word list that stopped between the positions of a
// length (a kill, a full disk) left some of them merged. Missing files are
// not compared.
std::vector<int> UnevenArchiveLengths(const std::string& acrossFolder);
// The notice for them; empty when there are none.
std::string UnevenArchiveLengthsText(const std::vector<int>& lengths);
// Tells the notice through the sink when the folder has such lengths.
void TellUnevenArchiveLengths(const std::string& acrossFolder, const ArchiveMessageSink& message);

// Removes the temporary files that a killed write of the length flags left
// in the archive folders (X, its truncated-word folder and DS).
void RemoveKilledLengthFlagsWrites(const BaseArchiveFolders& folders);

}  // namespace px
