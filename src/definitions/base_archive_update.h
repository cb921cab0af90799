#pragma once
// Word lists into and out of the base archives. Step 1/2 sorts the list into
// one work file per length and sort position; step 2/2 merges each work
// file with its archive into a new archive that replaces the old one, after
// marking the lengths it touches as changed (their index tables are then
// stale until the rebuild).
#include <cstdint>
#include <string>
#include <vector>

#include "archive_query/control_files.h"
#include "definitions/archive_upkeep_job.h"

namespace px {

// What step 1/2 hands to step 2/2.
struct WordListRun {
  // Run flags: byte L - 1 is 1 when the list holds words of length L (3..35)
  // that step 1/2 wrote into work files.
  LengthFlags lengths{};
  int64_t inArchive = 0;     // words written to "FParInArchSi.txt"
  int64_t notInArchive = 0;  // words written to "FParInArchNo.txt"
  int64_t skipped = 0;       // words with a character other than a letter: never merged
};

// Step 1/2 for insertion and deletion. words: the list in display letters
// (the definitions window's list); lower-case letters count as capitals.
// Writes "FParInArchSi.txt" and "FParInArchNo.txt" into folders.lists (the
// word looked up exactly in the archive of its length) and, for every length
// 3..35 and sort position 1..min(L, 24), the work file "FPaWk" LL p ".Txt"
// into folders.work: the low sentinel, the words of length L in ascending
// order of their key at p (internal letter code), the high sentinel.
ArchiveUpkeepEnd PrepareArchiveWordList(const ArchiveUpkeepJob& job,
                                        const std::vector<std::string>& words, WordListRun& run);

struct ArchiveMergeOutcome {
  ArchiveUpkeepEnd end = ArchiveUpkeepEnd::Done;
  // The index tables no longer match the archives (ArchiveIndexStale): the
  // flags were set.
  bool indexStale = false;
  int filesReplaced = 0;
};

// Step 2/2: merges every work file of the run into its archive (insertion:
// the ordered union, each word once; deletion: the archive without the
// list's words). First of all the job's record is written
// (PendingWordList), then leftovers of an earlier interrupted job are put
// back (ReplaceArchiveResultFiles); just before the first archive changes
// the run's lengths are flagged (MarkLengthsChanged): a job that changed no
// archive sets no flag.
ArchiveMergeOutcome InsertWordListIntoArchive(const ArchiveUpkeepJob& job, const WordListRun& run);
ArchiveMergeOutcome DeleteWordListFromArchive(const ArchiveUpkeepJob& job, const WordListRun& run);

// The merge of one length and sort position: reads the archive and the work
// file, writes the new archive as the output file of the work folder and
// moves it over the archive once it is on the disk, the archive kept as the
// backup until then (MoveFileKeepingBackup). Counts as the progress page shows them:
// read1 archive records and read2 work lines (sentinels included), written
// records, dropped (insertion: records not written, sentinels included;
// deletion: words removed). Throws EInOutError (a file that cannot be
// opened or written, "Invalid file format" for an archive or work file that
// is not whole) and EMyException "Err. File Non Ordinato" with the
// archive's path (an archive out of order); the archive is then left as it
// was.
struct ArchiveMergeCounts {
  int64_t read1 = 0, read2 = 0, written = 0, dropped = 0;
};
struct ArchiveMergeFiles {
  // work: the sorted list of step 1/2; output: the merged archive, "Work" LL
  // p ".Dat" (insertion) or "WORK" LL p ".DAT" (deletion) of the work folder.
  std::string archive, backup, work, output;
  int length = 0;
  int position = 1;
};
ArchiveMergeCounts MergeWordsIntoArchiveFile(const ArchiveMergeFiles& files,
                                             const std::function<void()>& pump = {});
ArchiveMergeCounts MergeWordsOutOfArchiveFile(const ArchiveMergeFiles& files,
                                              const std::function<void()>& pump = {});

// The message of an archive out of order, and with its path, as the other
// file errors name theirs.
inline constexpr char kArchiveNotSortedText[] = "Err. File Non Ordinato";
std::string ArchiveNotSortedText(const std::string& path);

// Reports an exception of an upkeep step through the job's message sink.
void ReportUpkeepError(const ArchiveUpkeepJob& job, const std::exception& e);

}  // namespace px
