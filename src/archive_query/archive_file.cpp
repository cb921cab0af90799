/*
 * Reads and checks word archives: fixed-length records that open with a low sentinel of '@' and
 * may close with a high sentinel starting with ']'. Whole archives load through a process-wide
 * cache keyed by length and path. Each load works out which sort positions the records actually
 * follow. ArchiveBlockScanner instead streams an archive block by block. SortKey and KeyToWord
 * turn a word into its rotated key and back. The last helpers read and write one-record files and
 * report failures as EInOutError.
 */
#include "archive_query/archive_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "archive_query/archive_names.h"
#include "archive_query/file_cache.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

// Archives in memory at once; a job touches far less (the default base
// archives of every length and sort position make about 11 MB).
constexpr int64_t kArchiveCacheBytes = int64_t(512) << 20;

// A function-local static, so the cache is built on first use and shared by every caller.
StampedCache<WordArchive>& ArchiveCache() {
  static StampedCache<WordArchive> cache(kArchiveCacheBytes);
  return cache;
}

[[noreturn]] void CannotOpen(const std::string& path) {
  throw EInOutError(Format("Cannot open file %s", path.c_str()), path);
}

// Reads until `want` bytes or the end of the file.
int64_t ReadFull(int fd, char* out, int64_t want) {
  // Retries reads cut short by a signal. An error or end of file stops the loop, so a result below
  // want means the file ended or the read failed.
  int64_t got = 0;
  while (got < want) {
    ssize_t n = ::read(fd, out + got, size_t(want - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  return got;
}

int LeadingAt(std::string_view bytes) {
  int n = 0;
  while (n < int(bytes.size()) && n <= 35 && bytes[n] == '@') ++n;
  return n;
}

void CheckLength(int length) {
  if (length < 1 || length > 35) throw std::invalid_argument("word length outside 1..35");
}

}  // namespace

std::string SortKey(std::string_view word, int p) {
  // Rotates the word so it starts at position p: "CASA" with p = 3 gives "SA" + "CA" = "SACA". A p
  // of 1 or past the word's end returns the word unchanged.
  if (p <= 1 || p > int(word.size())) return std::string(word);
  std::string key(word.substr(p - 1));
  key.append(word.substr(0, p - 1));
  return key;
}

std::string KeyToWord(std::string_view key, int p) {
  int L = int(key.size());
  // Undoes SortKey: "SACA" with p = 3 (L = 4) takes "CA" from offset 2 and appends "SA", giving
  // "CASA".
  if (p <= 1 || p > L) return std::string(key);
  std::string word(key.substr(L - p + 1));
  word.append(key.substr(0, L - p + 1));
  return word;
}

std::string LowSentinel(int length) { return std::string(size_t(length), '@'); }

std::string ReadHighSentinel(const std::string& folder, int length) {
  CheckLength(length);
  std::string path = folder + kSentinelWordsFile;
  auto lines = ReadTextLines(path);
  if (!lines) throw EInOutError("File not found", path);
  if (int(lines->size()) < length) throw EInOutError("Read beyond end of file", path);
  // Zero-based line length-1 holds the sentinel for that length. Only its first length characters
  // are returned, so a longer line is accepted.
  const std::string& line = (*lines)[length - 1];
  if (int(line.size()) < length || line[0] != ']')
    throw EInOutError("Invalid file format", path);
  return line.substr(0, length);
}

BlockScanExtent ScanExtent(const char* bytes, int64_t size, int length) {
  BlockScanExtent e;
  const int64_t block = ArchiveBlockBytes(length);
  // Starts past the low sentinel, and tests only the last whole record of each block for ']'. For
  // example, with length 4, a 20-byte file and a larger block, the record at offset 16 is tested,
  // giving 3 words and a high sentinel.
  int64_t offset = length;
  while (offset < size) {
    int64_t k = std::min(block, size - offset);
    int64_t whole = k - k % length;
    if (whole >= length && bytes[offset + whole - length] == ']') {
      e.words += whole / length - 1;
      e.highSentinel = true;
      break;
    }
    e.words += whole / length;
    if (k < block) break;
    offset += k;
  }
  return e;
}

bool WholeHighSentinel(std::string_view record) {
  if (record.empty() || record[0] != ']') return false;
  // Every byte must be printable ASCII without space, 0x21 to 0x7E.
  for (char ch : record)
    if (static_cast<unsigned char>(ch) < 0x21 || static_cast<unsigned char>(ch) > 0x7E) return false;
  return true;
}

// Returns a mask whose bit p is set when the words between the sentinels are in order for sort
// position p. It returns 0 when the first record is not all '@', when a closing ']' record is not
// whole, or when any checked word holds a byte outside A..Z. A trailing partial record is ignored,
// and equal neighbours keep every position.
uint64_t ArchiveSortPositions(std::string_view bytes, int length, int declared, ArchiveOrder order) {
  CheckLength(length);
  const int L = length;
  const int64_t records = int64_t(bytes.size()) / L;
  if (records < 1 || bytes.substr(0, size_t(L)).find_first_not_of('@') != std::string_view::npos)
    return 0;
  const char* data = bytes.data();
  const int64_t last = records - 1;
  const bool high = last >= 1 && data[last * L] == ']';
  if (high && !WholeHighSentinel(bytes.substr(size_t(last * L), size_t(L)))) return 0;
  const int64_t words = high ? last - 1 : last;
  uint64_t all = 0;
  // A declared position 1..L tests only that bit. A declared 0 tests bits 1..L; for example, L = 3
  // gives 7 << 1 = 0b1110. Any other value leaves nothing to test, so the result is 0.
  if (declared >= 1 && declared <= L) all = uint64_t(1) << declared;
  else if (declared == 0) all = ((uint64_t(1) << L) - 1) << 1;
  // Positions 1 and 2 order the same either way; the two masks part from 3.
  uint64_t rotation = order == ArchiveOrder::BestWords ? 0 : all;
  // Rotation tests every position by the rotation rule. BestWords tests bits 1 and 2 by rotation
  // and bits 3 and up by the best-words rule. Any other order tests each position both ways.
  uint64_t best = order == ArchiveOrder::Rotation ? 0 : all & ~uint64_t(7);
  if (order == ArchiveOrder::BestWords) rotation = all & uint64_t(7);
  // The loop stops once no candidate is left, so words after that point are not letter-checked.
  for (int64_t r = 1; r <= words && (rotation | best) != 0; ++r) {
    const char* w = data + r * L;
    for (int k = 0; k < L; ++k)
      if (unsigned(static_cast<unsigned char>(w[k])) - 'A' > 25u) return 0;
    if (r == 1) continue;
    const char* prev = w - L;
    // A position stays while the key there does not go down.
    for (uint64_t m = rotation | best; m != 0; m &= m - 1) {
      const int p = std::countr_zero(m);
      const uint64_t bit = uint64_t(1) << p;
      const int c = std::memcmp(prev + p - 1, w + p - 1, size_t(L - p + 1));
      if (c > 0) {
        rotation &= ~bit;
        best &= ~bit;
        continue;
      }
      if (c < 0 || p == 1) continue;
      // When the tails are equal, the letters before p break the tie. Rotation compares them left
      // to right, as SortKey appends them; best-words compares them from p-1 back to 1. For p = 3,
      // prev "ABX" and w "BAX", rotation keeps the bit ("AB" < "BA") but best-words drops it ('B'
      // > 'A').
      if ((rotation & bit) && std::memcmp(prev, w, size_t(p - 1)) > 0) rotation &= ~bit;
      if (best & bit) {
        int k = p - 2;
        while (k >= 0 && prev[k] == w[k]) --k;
        if (k >= 0 && prev[k] > w[k]) best &= ~bit;
      }
    }
  }
  return rotation | best;
}

WordArchive::WordArchive(std::string path, std::string bytes, int length, uint64_t sortPositions)
    : path_(std::move(path)), bytes_(std::move(bytes)), length_(length),
      sortPositions_(sortPositions) {
  CheckLength(length);
  // records_ counts the sentinels too; the number of words between them comes from extent_.
  records_ = int64_t(bytes_.size()) / length_;
  extent_ = ScanExtent(bytes_.data(), int64_t(bytes_.size()), length_);
}

int WordArchive::SortPosition() const {
  for (int p = 1; p <= length_; ++p)
    if (SortedAt(p)) return p;
  return 1;
}

std::string_view WordArchive::Record(int64_t n) const {
  // Record 0 is the low sentinel; any index outside the file throws with the path.
  if (n < 0 || n >= records_) throw EMyException("Errore Seek\n\r" + path_);
  return std::string_view(bytes_).substr(size_t(n * length_), size_t(length_));
}

int64_t LowerBoundRecord(const WordArchive& archive, int64_t first, int64_t last, int at,
                         const char* key, int keyLength) {
  // Binary search over records first..last inclusive, which must be ordered by their keyLength
  // bytes at offset at. It returns the first record not below key, or last + 1 when every record
  // is below. For example, keys B, D, F at records 1..3 searched for D give 2.
  int64_t lo = first, hi = last + 1;
  while (lo < hi) {
    int64_t mid = lo + (hi - lo) / 2;
    if (std::memcmp(archive.RecordData(mid) + at, key, size_t(keyLength)) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

std::shared_ptr<const WordArchive> LoadWordArchive(const std::string& path, int length) {
  if (length != 0) CheckLength(length);
  // The length is part of the cache key, so a file loaded with length 0 and again with its real
  // length is cached twice.
  std::string key = std::to_string(length) + ':' + path;
  return ArchiveCache().Get(
      key, path,
      [&](const std::string& real, const FileStamp&) {
        auto bytes = ReadWholeFile(real);
        if (!bytes) CannotOpen(path);
        int L = length;
        if (L == 0) {
          // Length 0 takes the length from the run of leading '@'.
          L = LeadingAt(*bytes);
          if (L < 1 || L > 35) throw EInOutError("Invalid file format", path);
        }
        const DeclaredOrder declared = DeclaredArchiveOrder(path);
        uint64_t positions = ArchiveSortPositions(*bytes, L, declared.position, declared.order);
        return std::make_shared<const WordArchive>(path, std::move(*bytes), L, positions);
      },
      [&] { CannotOpen(path); },
      [](const WordArchive& a) { return int64_t(a.Bytes().size()) + 256; });
}

void ForgetCachedArchives() { ArchiveCache().Clear(); }

ArchiveBlockScanner::ArchiveBlockScanner(const std::string& path, int length)
    : path_(path), length_(length) {
  CheckLength(length);
  std::string real = FindFileAnyCase(path);
  fd_ = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) CannotOpen(path);
  low_.resize(size_t(length_));
  // Reads only the low sentinel; a file shorter than one record leaves nothing to scan.
  int64_t got = ReadFull(fd_, low_.data(), length_);
  low_.resize(size_t(got));
  if (got < length_) done_ = true;
}

ArchiveBlockScanner::~ArchiveBlockScanner() {
  if (fd_ >= 0) ::close(fd_);
}

bool ArchiveBlockScanner::Next(const char*& records, int64_t& count) {
  while (!done_) {
    const int64_t block = ArchiveBlockBytes(length_);
    int64_t k = ReadFull(fd_, buffer_, block);
    if (k < 0) k = 0;
    if (k < block) done_ = true;
    int64_t whole = k - k % length_;
    // As in ScanExtent, only the last whole record of a block is tested. A ']' there is kept in
    // high_, left out of the count, and ends the scan. Bytes past the last whole record are
    // dropped.
    if (whole >= length_ && buffer_[whole - length_] == ']') {
      high_.assign(buffer_ + whole - length_, size_t(length_));
      whole -= length_;
      done_ = true;
    }
    // A block holding only the high sentinel yields no records; the loop then ends because done_
    // is set.
    if (whole == 0) continue;
    // records points into buffer_, so it stays valid only until the next call.
    records = buffer_;
    count = whole / length_;
    wordsRead_ += count;
    return true;
  }
  return false;
}

std::string ReadOneRecordFile(const std::string& path, size_t recordBytes) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) throw EInOutError("File not found", path);
  if (bytes->size() < recordBytes) throw EInOutError("Read beyond end of file", path);
  bytes->resize(recordBytes);
  return std::move(*bytes);
}

void WriteOneRecordFile(const std::string& path, const std::string& bytes, bool durable) {
  if (!WriteFileAtomically(path, bytes, durable)) CannotCreateFile(path);
}

void CannotCreateFile(const std::string& path) {
  // A full disk is told as the write error it is, wherever the write failed.
  throw EInOutError(WriteErrorText(errno, Format("Cannot create file %s", path.c_str())), path);
}

void WriteTextFile(const std::string& path, const std::vector<std::string>& lines) {
  if (!WriteTextLines(path, lines)) CannotCreateFile(path);
}

void ShowInOutError(const EInOutError& e, int abort) { ShowFileError(e.path, e.text, 0, abort); }

}  // namespace px
