/*
 * Fixed-size lookup tables over word archives are built, bounds-checked, written to one-record
 * files and read back by raw byte copy. Start tables give, per key and sort position, the record
 * ranges of each first letter. Position letter counts, row word counts and the three-letter prefix
 * index are flat vectors addressed by computed indices. Any index outside its range throws
 * std::out_of_range. Start tables and letter counts are read through static per-function caches,
 * so repeated lookups of one path share one loaded table.
 */
#include "archive_query/index_tables.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "archive_query/archive_names.h"
#include "archive_query/file_cache.h"
#include "grid/job_errors.h"

namespace px {

// Tables are moved between memory and file with memcpy, with no byte swapping, so the host must
// match the file byte order.
static_assert(std::endian::native == std::endian::little,
              "the table files are little-endian and read by copying");

namespace {

// The vector must already have its final size; exactly out.size()*sizeof(T) bytes are copied, so
// the string must hold at least that many.
template <class T>
void FromBytes(std::vector<T>& out, const std::string& bytes) {
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
}

template <class T>
std::string ToBytes(const std::vector<T>& v) {
  return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
}

[[noreturn]] void OutOfTable() { throw std::out_of_range("table index"); }

// 64 MiB, passed to each cache separately.
constexpr int64_t kTableCacheBytes = int64_t(64) << 20;

}  // namespace

// ---------------------------------------------------------------- start tables

const char* StartTableFileName(StartTableKind kind) {
  switch (kind) {
    case StartTableKind::GridAcross: return kGridAcrossStartTableFile;
    case StartTableKind::GridDown: return kGridDownStartTableFile;
    default: return kBaseStartTableFile;
  }
}

ArchiveStartTable::ArchiveStartTable(StartTableKind kind)
    : kind_(kind), positions_(kind == StartTableKind::GridDown ? 1 : 35) {
  entries_.assign(size_t(kStartTableKeys) * positions_ * 26, 0);
}

// Keys and positions are 1-based; group (key, p) starts at ((key-1)*positions_ + (p-1))*26, e.g.
// key 2, p 1 with 35 positions gives entry 910.
int32_t* ArchiveStartTable::Group(int key, int p) {
  if (key < 1 || key > kStartTableKeys || p < 1 || p > positions_) OutOfTable();
  return entries_.data() + (size_t(key - 1) * positions_ + size_t(p - 1)) * 26;
}

const int32_t* ArchiveStartTable::Group(int key, int p) const {
  return const_cast<ArchiveStartTable*>(this)->Group(key, p);
}

ArchiveStartTable ArchiveStartTable::Read(const std::string& path, StartTableKind kind) {
  ArchiveStartTable t(kind);
  FromBytes(t.entries_, ReadOneRecordFile(path, t.RecordBytes()));
  return t;
}

void ArchiveStartTable::Write(const std::string& path) const {
  WriteOneRecordFile(path, ToBytes(entries_));
}

// Returns the last record of letter c's run; c below 0 means before the first record, so 0.
int64_t StartEnd(const int32_t* group, int c) {
  if (c < 0) return 0;
  if (c > 25) c = 25;
  // Entries after kLetterJ are stored relative to kLetterJ's end, so that end is added back here
  // and subtracted in Finish.
  return c <= kLetterJ ? int64_t(group[c]) : int64_t(group[c]) + group[kLetterJ];
}

// A letter's records run from the end of the previous letter plus one to its own end; with ends
// A=2, B=2, letter B gives 3..2, an empty range.
RecordRange LetterRange(const int32_t* group, int c) {
  return RecordRange{StartEnd(group, c - 1) + 1, StartEnd(group, c)};
}

// Checks only that every decoded end lies in 0..wordCount, not that the ends rise letter by
// letter.
bool StartGroupFits(const int32_t* group, int64_t wordCount) {
  for (int c = 0; c < 26; ++c) {
    int64_t e = StartEnd(group, c);
    if (e < 0 || e > wordCount) return false;
  }
  return true;
}

void CheckStartGroupFits(const int32_t* group, int64_t wordCount, const std::string& tablePath) {
  if (!StartGroupFits(group, wordCount))
    AbortJob(JobError({FileErrorBox(tablePath, "Invalid file format")}));
}

// Feed each record's key letter in record order; words_ counts every call, non-letters included.
// Trace A, A, C, D: C sets ends of A and B to 2, D sets C's end to 3, and Finish sets D..Z to 4.
bool StartGroupBuilder::Add(char keyLetter) {
  int c = keyLetter - 'A';
  ++words_;
  // A non-letter counts as a word but moves no run, and reports false like an out-of-order letter.
  if (c < 0 || c > 25) return false;
  if (current_ < 0) {
    current_ = c;
    return true;
  }
  if (c == current_) return true;
  // The run of the current letter ended with the word before this one; the
  // letters skipped in between end there too.
  for (int x = current_; x < c; ++x) ends_[x] = words_ - 1;
  bool forward = c > current_;
  // Going backward closes only the current letter's run; the loop above ran no iteration.
  if (!forward) ends_[current_] = words_ - 1;
  current_ = c;
  return forward;
}

void StartGroupBuilder::Finish(int32_t group[26]) const {
  std::array<int64_t, 26> e = ends_;
  // The last letter seen and every letter after it end at the final word.
  if (current_ >= 0)
    for (int x = current_; x < 26; ++x) e[x] = words_;
  for (int c = 0; c < 26; ++c)
    group[c] = int32_t(c <= kLetterJ ? e[c] : e[c] - e[kLetterJ]);
}

// Returns how many records broke letter order or had no letter at position p; the group is still
// written.
int64_t BuildStartGroup(const WordArchive& archive, int p, int32_t group[26]) {
  StartGroupBuilder b;
  int64_t backward = 0;
  const int64_t n = archive.WordCount();
  const int at = p - 1;
  if (p < 1 || p > archive.Length()) throw std::invalid_argument("sort position outside the word");
  for (int64_t r = 1; r <= n; ++r)
    if (!b.Add(archive.RecordData(r)[at])) ++backward;
  b.Finish(group);
  return backward;
}

// ------------------------------------------------------- position letter counts

PositionLetterCountTable::PositionLetterCountTable() : counts_(kRecordBytes / 2, 0) {}

// Length and position run 10..35 and letter 0..25, giving 26*26 = 676 entries per length; length
// 11, position 12, letter 3 is entry 676 + 52 + 3 = 731.
size_t PositionLetterCountTable::Index(int length, int position, int letter) const {
  if (length < 10 || length > 35 || position < 10 || position > 35 || letter < 0 || letter > 25)
    OutOfTable();
  return size_t(length - 10) * 676 + size_t(position - 10) * 26 + size_t(letter);
}

uint16_t PositionLetterCountTable::Get(int length, int position, int letter) const {
  return counts_[Index(length, position, letter)];
}

// Saturates at 65535 and returns false instead of wrapping.
bool PositionLetterCountTable::Add(int length, int position, int letter) {
  uint16_t& c = counts_[Index(length, position, letter)];
  if (c == 65535) return false;
  ++c;
  return true;
}

void PositionLetterCountTable::Set(int length, int position, int letter, int64_t count) {
  // Counts outside 0..65535 are clamped to fit the 16-bit entry.
  counts_[Index(length, position, letter)] = uint16_t(std::clamp<int64_t>(count, 0, 65535));
}

// Clears only positions 10..length of that length.
void PositionLetterCountTable::ClearLength(int length) {
  for (int i = 10; i <= length; ++i)
    for (int c = 0; c < 26; ++c) counts_[Index(length, i, c)] = 0;
}

PositionLetterCountTable PositionLetterCountTable::Read(const std::string& path) {
  PositionLetterCountTable t;
  FromBytes(t.counts_, ReadOneRecordFile(path, kRecordBytes));
  return t;
}

void PositionLetterCountTable::Write(const std::string& path) const {
  WriteOneRecordFile(path, ToBytes(counts_));
}

// ----------------------------------------------------------- row word counts

RowWordCountTable::RowWordCountTable() : counts_(kRecordBytes / 4, 0) {}

size_t RowWordCountTable::Index(int line, int k) const {
  if (line < 1 || line > 35 || k < 1 || k > 8) OutOfTable();
  return size_t(line - 1) * 8 + size_t(k - 1);
}

int32_t RowWordCountTable::Get(int line, int k) const { return counts_[Index(line, k)]; }

void RowWordCountTable::Set(int line, int k, int32_t value) { counts_[Index(line, k)] = value; }

RowWordCountTable RowWordCountTable::Read(const std::string& path) {
  RowWordCountTable t;
  FromBytes(t.counts_, ReadOneRecordFile(path, kRecordBytes));
  return t;
}

void RowWordCountTable::Write(const std::string& path) const {
  WriteOneRecordFile(path, ToBytes(counts_));
}

// -------------------------------------------------------------- prefix index

PrefixIndex::PrefixIndex() : entries_(kRecordBytes / 2, 0) {}

// The three letters 0..25 index a 26*26*26 table of cumulative record counts.
uint16_t PrefixIndex::Entry(int c1, int c2, int c3) const {
  if (c1 < 0 || c1 > 25 || c2 < 0 || c2 > 25 || c3 < 0 || c3 > 25) OutOfTable();
  return entries_[size_t(c1) * 676 + size_t(c2) * 26 + size_t(c3)];
}

// Letters missing from a shorter prefix span all of A..Z, so a prefix covers one contiguous block
// of triples.
RecordRange PrefixIndex::Range(const std::string& prefix) const {
  if (prefix.empty() || prefix.size() > 3) OutOfTable();
  int lo[3] = {0, 0, 0}, hi[3] = {25, 25, 25};
  for (size_t i = 0; i < prefix.size(); ++i) {
    int c = prefix[i] - 'A';
    if (c < 0 || c > 25) OutOfTable();
    lo[i] = hi[i] = c;
  }
  size_t first = size_t(lo[0]) * 676 + size_t(lo[1]) * 26 + size_t(lo[2]);
  size_t last = size_t(hi[0]) * 676 + size_t(hi[1]) * 26 + size_t(hi[2]);
  RecordRange r;
  // With "AB", first is entries_[25]+1 and last is entries_[51]; the cumulative count before index
  // 0 is 0.
  r.first = (first == 0 ? 0 : int64_t(entries_[first - 1])) + 1;
  r.last = entries_[last];
  return r;
}

// Returns false, leaving the table unchanged, unless every record's triple is a letter triple in
// nondecreasing order.
bool PrefixIndex::Build(const WordArchive& archive, int p) {
  const int L = archive.Length();
  const int64_t n = archive.WordCount();
  // At most 65535 words, so every cumulative count fits the 16-bit entries.
  if (L < 3 || p < 1 || p > L || n > 65535) return false;
  std::vector<uint32_t> count(entries_.size(), 0);
  size_t previous = 0;
  for (int64_t r = 1; r <= n; ++r) {
    const char* w = archive.RecordData(r);
    int c[3];
    for (int i = 0; i < 3; ++i) {
      // The triple wraps round the word: length 5, p 4 reads positions 4, 5, 1.
      c[i] = w[(p - 1 + i) % L] - 'A';
      if (c[i] < 0 || c[i] > 25) return false;
    }
    size_t t = size_t(c[0]) * 676 + size_t(c[1]) * 26 + size_t(c[2]);
    if (t < previous) return false;
    previous = t;
    ++count[t];
  }
  // Turns per-triple counts into running totals, so each entry is the last record of its triple.
  uint32_t sum = 0;
  for (size_t t = 0; t < entries_.size(); ++t) {
    sum += count[t];
    entries_[t] = uint16_t(sum);
  }
  return true;
}

PrefixIndex PrefixIndex::Read(const std::string& path) {
  PrefixIndex t;
  FromBytes(t.entries_, ReadOneRecordFile(path, kRecordBytes));
  return t;
}

void PrefixIndex::Write(const std::string& path) const { WriteOneRecordFile(path, ToBytes(entries_)); }

// -------------------------------------------------------------------- caches

std::shared_ptr<const ArchiveStartTable> CachedStartTable(const std::string& path,
                                                          StartTableKind kind) {
  // Keyed by kind and path, so one file read as two kinds gives two entries.
  static StampedCache<ArchiveStartTable> cache(kTableCacheBytes);
  return cache.Get(
      std::to_string(int(kind)) + ':' + path, path,
      [&](const std::string& real, const FileStamp&) {
        (void)real;
        // Reads from path itself; the resolved name and file stamp given by the cache are not
        // used.
        return std::make_shared<const ArchiveStartTable>(ArchiveStartTable::Read(path, kind));
      },
      [&] { throw EInOutError("File not found", path); },
      [](const ArchiveStartTable& t) { return int64_t(t.RecordBytes()); });
}

// A file the cache cannot find throws EInOutError with "File not found"; each table costs its
// fixed record size against the cache budget.
std::shared_ptr<const PositionLetterCountTable> CachedPositionLetterCounts(const std::string& path) {
  static StampedCache<PositionLetterCountTable> cache(kTableCacheBytes);
  return cache.Get(
      path, path,
      [&](const std::string&, const FileStamp&) {
        return std::make_shared<const PositionLetterCountTable>(
            PositionLetterCountTable::Read(path));
      },
      [&] { throw EInOutError("File not found", path); },
      [](const PositionLetterCountTable&) { return int64_t(PositionLetterCountTable::kRecordBytes); });
}

}  // namespace px
