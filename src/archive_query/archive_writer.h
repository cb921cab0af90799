#pragma once
// Writing word archives. Records are collected in an 8193-byte buffer that
// goes to the file each time it holds 8192 div L x L bytes, and at once after
// a record that begins with "]", so the high sentinel is always the last
// record written. The file is written beside its final name and renamed over
// it by Commit: a failure leaves the old archive whole, and a filter may
// write the archive it reads. A work file of the caller's own (one that is
// moved over an archive once finished) is written straight under its name.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive_query/archive_file.h"
#include "platform/files.h"

namespace px {

class ArchiveWriter {
 public:
  // Replacing: beside the file's name until Commit. Direct: the file itself,
  // made anew (a file of that name goes first); removed when the writer dies
  // before Finish.
  enum class Output { Replacing, Direct };
  // dropRepeats: a record equal to the one written just before it is not
  // written but counted as discarded (base and truncated-word archives hold
  // each word once). Throws EInOutError "Cannot create file %s".
  ArchiveWriter(const std::string& path, int length, bool dropRepeats = false,
                Output output = Output::Replacing);
  // An output not committed (Replacing) or not finished (Direct) is removed.
  ~ArchiveWriter();
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  // One record of exactly L bytes.
  void Append(std::string_view record);
  void AppendLowSentinel() { Append(LowSentinel(length_)); }
  // Flushes, closes and renames the file over its final name (Replacing).
  // Throws EInOutError on a write error.
  void Commit();
  // Writes out and closes a Direct file; sync: on the disk before the
  // return (else the disk starts writing it, and the caller flushes it
  // later, many files at once). Throws EInOutError on a write error.
  void Finish(bool sync);

  int64_t RecordsWritten() const { return written_; }
  int64_t RecordsDiscarded() const { return discarded_; }
  int Length() const { return length_; }
  const std::string& Path() const { return path_; }

  // Stands in for a small disk in tests: asked before each block is
  // written; false fails the write as a full disk does.
  std::function<bool(const std::string& path, size_t bytes)> roomFor;

 private:
  void Flush();
  std::string path_;
  int length_;
  std::optional<ReplacingFile> file_;  // Replacing only
  int fd_ = -1;
  bool made_ = false;  // a Direct file this writer made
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
