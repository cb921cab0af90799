#pragma once
// Word archives: files of fixed-length records (the word length L, 1..35),
// record 0 the low sentinel (L times "@"), then the words in the internal
// letter code sorted on the key at one sort position, then the high sentinel
// (first byte "]"). Record n lies at byte n x L.
//
// Two ways to read the same bytes:
//  - WordArchive: the whole file in memory, cached while the file does not
//    change, for readers that jump around (bisection) or read the same
//    archive many times in one job;
//  - ArchiveBlockScanner: the block scan, one pass in blocks of
//    8192 div L x L bytes, for builders and filters.
// Both deliver the same words: the block scan decides where they end.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive_query/archive_names.h"
#include "platform/silent_abort.h"

namespace px {

constexpr int kArchiveBufferBytes = 8193;
// Bytes of one block of whole records: the largest multiple of L not above 8192.
inline constexpr int ArchiveBlockBytes(int length) { return 8192 / length * length; }

// Key of a word at sort position p: letters p..L, then 1..p-1.
std::string SortKey(std::string_view word, int p);
// The word back from its key at sort position p.
std::string KeyToWord(std::string_view key, int p);

// L times "@".
std::string LowSentinel(int length);
// High sentinel of length L: the first L characters of line L of folder +
// "PxTappoF.TXT". Throws EInOutError: "File not found", "Read beyond end of
// file" (fewer than L lines) or "Invalid file format" (a line shorter than L
// or not beginning with "]": it would write a record of the wrong size).
std::string ReadHighSentinel(const std::string& folder, int length);

// Where the block scan ends: the number of words after record 0, and whether
// a high sentinel closed them. A trailing part of a record is not a record.
struct BlockScanExtent {
  int64_t words = 0;
  bool highSentinel = false;
};
BlockScanExtent ScanExtent(const char* bytes, int64_t size, int length);

// The check of an archive read whole, in one pass: record 0 is L times "@";
// the words hold letters only; a record beginning with "]" stands only last
// and is whole: "]" then printable characters (a damaged byte there would be
// copied into every archive made from this one); the words ascend (equal
// neighbours allowed) in `order` at a sort position. Returns the positions at
// which they ascend (bit p for position p), only `declared` when it is given
// (1..35); 0 when the bytes are no valid archive. A file without a high
// sentinel or with a trailing part of a record passes, as the block scan
// reads it.
uint64_t ArchiveSortPositions(std::string_view bytes, int length, int declared,
                              ArchiveOrder order = ArchiveOrder::Rotation);
// Whether a record beginning with "]" is a whole high sentinel.
bool WholeHighSentinel(std::string_view record);

class WordArchive {
 public:
  // sortPositions: what ArchiveSortPositions found (every position unless
  // told; 0 for bytes that are no valid archive).
  WordArchive(std::string path, std::string bytes, int length, uint64_t sortPositions = ~0ull);

  const std::string& Path() const { return path_; }
  int Length() const { return length_; }
  // Whole records in the file, sentinels included.
  int64_t RecordCount() const { return records_; }
  // Words 1..WordCount() lie between the sentinels.
  int64_t WordCount() const { return extent_.words; }
  bool HasHighSentinel() const { return extent_.highSentinel; }
  // Whether the words ascend by their key at position p, and the first such
  // position: the archive's own.
  bool SortedAt(int p) const { return p >= 1 && p <= 35 && (sortPositions_ >> p & 1u); }
  int SortPosition() const;
  // Whether the bytes passed the check: the readers of a search refuse an
  // archive that did not (index builders read it to report its order).
  bool Valid() const { return sortPositions_ != 0; }
  // Valid, closed by its high sentinel, and nothing after it: as the writers
  // leave an archive.
  bool Whole() const {
    return Valid() && HasHighSentinel() && records_ == WordCount() + 2 &&
           int64_t(bytes_.size()) == records_ * length_;
  }
  // Record n (0 the low sentinel, WordCount() + 1 the high sentinel when
  // present). A record outside the file throws EMyException "Errore Seek".
  std::string_view Record(int64_t n) const;
  // Unchecked: the caller keeps 0 <= n < RecordCount().
  const char* RecordData(int64_t n) const { return bytes_.data() + n * length_; }
  std::string_view Bytes() const { return bytes_; }

 private:
  std::string path_;
  std::string bytes_;
  int length_;
  int64_t records_;
  BlockScanExtent extent_;
  uint64_t sortPositions_;
};

// First record of [first, last] whose bytes at..at + keyLength - 1 are not
// below key (last + 1 when none): the records must be sorted on those bytes.
int64_t LowerBoundRecord(const WordArchive& archive, int64_t first, int64_t last, int at,
                         const char* key, int keyLength);

// The archive at path, read whole, checked once (ArchiveSortPositions, at
// the position its name declares) and kept while it does not change. length
// 0 takes the length from the leading "@" of record 0. A missing or
// unreadable file throws EInOutError "Cannot open file %s" (path).
std::shared_ptr<const WordArchive> LoadWordArchive(const std::string& path, int length);
// Drops every cached archive (tests; a job that wants memory back).
void ForgetCachedArchives();

// The block scan of an archive file, opened for reading:
//   1. record 0 is read and kept (LowSentinel());
//   2. blocks of ArchiveBlockBytes(L) bytes are read after it;
//   3. a block whose last record begins with "]" ends with the high
//      sentinel, which is kept apart (HighSentinel()) and not delivered;
//   4. a block shorter than a full one ends the scan; a trailing part of a
//      record is dropped.
class ArchiveBlockScanner {
 public:
  // Throws EInOutError "Cannot open file %s" (path).
  ArchiveBlockScanner(const std::string& path, int length);
  ~ArchiveBlockScanner();
  ArchiveBlockScanner(const ArchiveBlockScanner&) = delete;
  ArchiveBlockScanner& operator=(const ArchiveBlockScanner&) = delete;

  // Next block of whole word records: `records` points at `count` records of
  // L bytes, valid until the next call. False when the scan has ended.
  bool Next(const char*& records, int64_t& count);

  int Length() const { return length_; }
  const std::string& LowSentinel() const { return low_; }
  // The high sentinel met by the scan, empty when the file had none.
  const std::string& HighSentinel() const { return high_; }
  int64_t WordsRead() const { return wordsRead_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  int length_;
  bool done_ = false;
  int64_t wordsRead_ = 0;
  std::string low_, high_;
  char buffer_[kArchiveBufferBytes];
};

// Tables and control files hold one fixed-size record. Reading throws
// EInOutError "File not found" or "Read beyond end of file" (a shorter file);
// bytes after the record are ignored. Writing replaces the file whole and
// throws EInOutError "Cannot create file %s".
std::string ReadOneRecordFile(const std::string& path, size_t recordBytes);
void WriteOneRecordFile(const std::string& path, const std::string& bytes, bool durable = false);

// The writers' error: EInOutError "Cannot create file %s" (path), or "Disk
// write error" when errno says the disk is full.
[[noreturn]] void CannotCreateFile(const std::string& path);
// WriteTextLines, with that error when it fails.
void WriteTextFile(const std::string& path, const std::vector<std::string>& lines);

// The shared file-error message for an input/output error (abort 1 ends the
// job with the silent abort).
void ShowInOutError(const EInOutError& e, int abort);

}  // namespace px
