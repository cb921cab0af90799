#pragma once
// The archives and start tables a search job reads, held in memory for the
// whole job. While an ArchiveJob object lives, each archive or table is
// looked up on disk once and then served from memory, so that a job's
// millions of searches open no file and ask the disk nothing. Outside a job
// every request checks that the file has not changed (one stat).
//
// A job that writes an archive and then searches it must not hold an
// ArchiveJob across the write.
#include <memory>
#include <string>

#include "archive_query/archive_file.h"
#include "archive_query/index_tables.h"

namespace px {

class ArchiveJob {
 public:
  ArchiveJob();
  ~ArchiveJob();
  ArchiveJob(const ArchiveJob&) = delete;
  ArchiveJob& operator=(const ArchiveJob&) = delete;
};

bool ArchiveJobRunning();

// LoadWordArchive for a job's readers: a file that is no valid archive ends
// the job with the shared file error ("File non valido: " and its path, a
// JobError the job's frame shows); a missing one throws as LoadWordArchive
// does.
std::shared_ptr<const WordArchive> LoadJobArchive(const std::string& path, int length);

// The archive at path with records of `length` bytes. A missing file throws
// EInOutError "Cannot open file %s" (path).
std::shared_ptr<const WordArchive> JobArchive(const std::string& path, int length);
// The same, or null when the file does not exist.
std::shared_ptr<const WordArchive> JobArchiveIfExists(const std::string& path, int length);
// The base archive folder + "FParT" LL p ".Dat", or null when it does not
// exist.
std::shared_ptr<const WordArchive> JobBaseArchive(const std::string& folder, int length, int p);

// A missing archive of a search: short words (up to 4 letters) are typed
// files, whose absence ends the job with the shared file error (a JobError);
// longer ones are opened by handle, whose absence throws EInOutError "Cannot
// open file %s".
[[noreturn]] void ArchiveNotFound(const std::string& path, int length);

// The start table of a kind in folder (StartTableFileName); a missing or
// short file throws EInOutError.
std::shared_ptr<const ArchiveStartTable> JobStartTable(const std::string& folder,
                                                       StartTableKind kind);

}  // namespace px
