/*
 * Writes fixed-length word records through one buffer. The constructor opens either a
 * ReplacingFile beside the final name or a file it creates itself. Append copies each record into
 * the buffer and flushes it by blocks, and Commit (Replacing) or Finish (Direct) ends the output.
 * The destructor unlinks a Direct file this writer made unless Finish ran. WriteWordArchive chains
 * these steps for a whole archive, and SortWordsByKey puts words in the order of a given sort
 * position.
 */
#include "archive_query/archive_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

ArchiveWriter::ArchiveWriter(const std::string& path, int length, bool dropRepeats, Output output)
    : path_(path), length_(length), dropRepeats_(dropRepeats) {
  if (length < 1 || length > 35) throw std::invalid_argument("word length outside 1..35");
  if (output == Output::Replacing) {
    file_.emplace(path);
    fd_ = file_->fd();
  } else {
    // A fresh file: never written through a link left in its place.
    ::unlink(path.c_str());
    // O_EXCL makes the open fail if any entry reappeared under the name after the unlink, so the
    // file written is one this call created; the failure reaches CannotCreateFile below.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (fd_ < 0) CannotCreateFile(path);
  // made_ is true only for a Direct output, so the destructor removes nothing of a Replacing one.
  made_ = !file_;
}

ArchiveWriter::~ArchiveWriter() {
  if (!made_ || finished_) return;
  // errno is saved and restored so that the close and unlink, which may run during unwinding,
  // leave the errno a caller may still read.
  const int e = errno;
  if (fd_ >= 0) ::close(fd_);
  ::unlink(path_.c_str());
  errno = e;
}

void ArchiveWriter::Append(std::string_view record) {
  if (int(record.size()) != length_) throw std::invalid_argument("record of another length");
  if (fd_ < 0) throw std::logic_error("archive already finished");
  // Only the record just before is compared, so only adjacent repeats are dropped, as in sorted
  // input: A, A, B writes 2 records and discards 1.
  if (dropRepeats_ && haveLast_ && std::memcmp(last_, record.data(), size_t(length_)) == 0) {
    ++discarded_;
    return;
  }
  std::memcpy(buffer_ + used_, record.data(), size_t(length_));
  std::memcpy(last_, record.data(), size_t(length_));
  haveLast_ = true;
  used_ += length_;
  ++written_;
  // A record beginning with "]" forces a flush so the high sentinel reaches the file at once; with
  // L = 7 a full block is 8192 div 7 x 7 = 8183 bytes.
  if (used_ >= ArchiveBlockBytes(length_) || record[0] == ']') Flush();
}

void ArchiveWriter::Flush() {
  if (roomFor && used_ > 0 && !roomFor(path_, size_t(used_)))
    throw EInOutError(Format("Disk write error: %s", path_.c_str()), path_);
  int off = 0;
  while (off < used_) {
    ssize_t n = ::write(fd_, buffer_ + off, size_t(used_ - off));
    // EINTR retries the same write, a short write advances off and writes the rest, and 0 or any
    // other error throws.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw EInOutError(Format("Disk write error: %s", path_.c_str()), path_);
    off += int(n);
  }
  used_ = 0;
}

void ArchiveWriter::Finish(bool sync) {
  if (file_) throw std::logic_error("Finish is for a direct output");
  if (finished_) return;
  Flush();
  // Without a flush now, the disk starts writing at once, so that the
  // caller's flush of many files later waits for little.
  if (!sync) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  bool ok = !sync || ::fsync(fd_) == 0;
  // close runs even when fsync failed; either failure ends in CannotCreateFile, and fd_ is -1
  // afterwards so a later Append throws.
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (!ok) CannotCreateFile(path_);
  finished_ = true;
}

void ArchiveWriter::Commit() {
  if (!file_) throw std::logic_error("Commit is for a replacing output");
  Flush();
  // fd_ came from file_, so it is dropped here and further Appends throw; the rename is left to
  // file_->Commit.
  fd_ = -1;
  if (!file_->Commit()) CannotCreateFile(path_);
}

void SortWordsByKey(std::vector<std::string>& words, int p) {
  if (p <= 1) {
    std::sort(words.begin(), words.end());
    return;
  }
  for (auto& w : words) w = SortKey(w, p);
  std::sort(words.begin(), words.end());
  for (auto& k : words) k = KeyToWord(k, p);
}

int64_t WriteWordArchive(const std::string& path, int length, const std::vector<std::string>& words,
                         const std::string& highSentinel, bool dropRepeats) {
  ArchiveWriter out(path, length, dropRepeats);
  out.AppendLowSentinel();
  for (const auto& w : words) out.Append(w);
  out.Append(highSentinel);
  out.Commit();
  // RecordsWritten counts both sentinels, hence the 2 subtracted; discarded repeats are not in it.
  return out.RecordsWritten() - 2;
}

}  // namespace px
