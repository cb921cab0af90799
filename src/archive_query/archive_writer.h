#pragma once
// Writing word archives. Records are collected in an 8193-byte buffer that
// goes to the file each time it holds 8192 div L x L bytes, and at once after
// a record that begins with "]", so the high sentinel is always the last
// record written. The file is written beside its final name and renamed over
// it by Commit: a failure leaves the old archive whole, and a filter may
// write the archive it reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive_query/archive_file.h"
#include "platform/files.h"

namespace px {

class ArchiveWriter {
 public:
  // dropRepeats: a record equal to the one written just before it is not
  // written but counted as discarded (base and truncated-word archives hold
  // each word once). Throws EInOutError "Cannot create file %s".
  ArchiveWriter(const std::string& path, int length, bool dropRepeats = false);
  // An output not committed is removed.
  ~ArchiveWriter() = default;
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  // One record of exactly L bytes.
  void Append(std::string_view record);
  void AppendLowSentinel() { Append(LowSentinel(length_)); }
  // Flushes, closes and renames the file over its final name. Throws
  // EInOutError on a write error.
  void Commit();
  // Writes out the new file, still beside the archive; sync: on the disk
  // before the return (else the disk starts writing it, and the caller
  // flushes TemporaryPath() later, many files at once). Throws EInOutError
  // on a write error.
  void Finish(bool sync);
  const std::string& TemporaryPath() const { return file_.TempPath(); }
  // Replaces an archive that others rely on, after Finish (or it finishes
  // with sync): the old archive becomes backupPath by a rename in the same
  // folder, the new file takes the archive's name, the backup is removed
  // (ReplacingFile::CommitKeepingBackup). Throws EInOutError "Cannot create
  // file %s" when a rename fails; the caller flushes the folder afterwards.
  void CommitReplacing(const std::string& backupPath);

  int64_t RecordsWritten() const { return written_; }
  int64_t RecordsDiscarded() const { return discarded_; }
  int Length() const { return length_; }
  const std::string& Path() const { return path_; }

 private:
  void Flush();
  std::string path_;
  int length_;
  ReplacingFile file_;
  int fd_ = -1;
  bool finished_ = false;
  bool dropRepeats_;
  bool haveLast_ = false;
  int used_ = 0;
  int64_t written_ = 0, discarded_ = 0;
  char last_[36] = {};
  char buffer_[kArchiveBufferBytes];
};

// Sorts words of one length by their key at sort position p: rotate each
// word to its key, sort the keys bytewise, rotate them back.
void SortWordsByKey(std::vector<std::string>& words, int p);

// Writes a whole archive: the low sentinel, the words in the order given,
// the high sentinel. Returns the number of words written.
int64_t WriteWordArchive(const std::string& path, int length, const std::vector<std::string>& words,
                         const std::string& highSentinel, bool dropRepeats);

}  // namespace px
