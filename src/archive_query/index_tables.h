#pragma once
// Index and count tables of the word archives. Each table is one file of one
// fixed-size record, little-endian integers; letters index "A".."Z" = 0..25
// in the internal letter code, every other dimension counts from 1.
//
// Start tables ("PxTabInd.IDX", "PxTabInO.Idx", "PxTabInV.Idx") hold groups
// of 26 letter end values: E(c) is the record number of the last word whose
// key begins with a letter up to c. Entries "A".."J" hold E(c), entries
// "K".."Z" hold E(c) - E("J"); a reader adds the "J" entry back.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"

namespace px {

enum class StartTableKind {
  Base,        // "PxTabInd.IDX": [word length 1..99][sort position 1..35][letter]
  GridAcross,  // "PxTabInO.Idx": [across definition number][sort position][letter]
  GridDown,    // "PxTabInV.Idx": [down definition number][letter]
};

// "PxTabInd.IDX", "PxTabInO.Idx" or "PxTabInV.Idx".
const char* StartTableFileName(StartTableKind kind);

constexpr int kStartTableKeys = 99;
constexpr int kLetterJ = 9;

class ArchiveStartTable {
 public:
  explicit ArchiveStartTable(StartTableKind kind = StartTableKind::Base);

  StartTableKind Kind() const { return kind_; }
  // 35 sort positions per key, or 1 for the down table.
  int Positions() const { return positions_; }
  // 360,360 or 10,296 bytes.
  size_t RecordBytes() const { return entries_.size() * 4; }

  // The 26 entries of a group; key 1..99, p 1..Positions().
  int32_t* Group(int key, int p = 1);
  const int32_t* Group(int key, int p = 1) const;

  // Throws EInOutError ("File not found", "Read beyond end of file").
  static ArchiveStartTable Read(const std::string& path, StartTableKind kind);
  // Throws EInOutError "Cannot create file %s".
  void Write(const std::string& path) const;

 private:
  StartTableKind kind_;
  int positions_;
  std::vector<int32_t> entries_;
};

// E(c) of a group in stored form; c -1 (before "A") gives 0.
int64_t StartEnd(const int32_t* group, int c);

// Records of a letter's run: first = E(c - 1) + 1, last = E(c); the run is
// empty when last < first.
struct RecordRange {
  int64_t first = 1;
  int64_t last = 0;
};
RecordRange LetterRange(const int32_t* group, int c);

// Whether every end value of a group points inside an archive of wordCount
// words. A table that does not fit its archive is a file error.
bool StartGroupFits(const int32_t* group, int64_t wordCount);
// Ends the job with the file error "File non valido" for the table (a
// JobError its frame shows) when the group does not fit.
void CheckStartGroupFits(const int32_t* group, int64_t wordCount, const std::string& tablePath);

// Builds one group from the key letters of an archive's words, in archive
// order. An archive without words gives a group of zeros.
class StartGroupBuilder {
 public:
  // The key letter of the next word. False when it is below the letter
  // before it or not a letter: the archive is not sorted.
  bool Add(char keyLetter);
  // The group in stored form.
  void Finish(int32_t group[26]) const;
  int64_t Words() const { return words_; }

 private:
  std::array<int64_t, 26> ends_{};
  int current_ = -1;
  int64_t words_ = 0;
};

// Builds the group of an archive sorted at p (key letter: the letter at p).
// Returns the number of backward steps met (0 for a sorted archive).
int64_t BuildStartGroup(const WordArchive& archive, int p, int32_t group[26]);

// "PxTabNLP.DAT": unsigned 16-bit counts [length 10..35][position 10..35]
// [letter], the number of words of that length with that letter there.
class PositionLetterCountTable {
 public:
  static constexpr size_t kRecordBytes = 35152;
  PositionLetterCountTable();
  uint16_t Get(int length, int position, int letter) const;
  // Adds one; false (and nothing added) when the count would pass 65,535.
  bool Add(int length, int position, int letter);
  // Stores a count, 65,535 for any larger one (the file holds 16 bits).
  void Set(int length, int position, int letter, int64_t count);
  // Zeroes positions 10..length of a length.
  void ClearLength(int length);

  static PositionLetterCountTable Read(const std::string& path);
  void Write(const std::string& path) const;

 private:
  size_t Index(int length, int position, int letter) const;
  std::vector<uint16_t> counts_;
};

// "PxTabNPO.DAT" / "PxTabNPV.DAT": Int32 [line 1..35][word 1..8].
class RowWordCountTable {
 public:
  static constexpr size_t kRecordBytes = 1120;
  RowWordCountTable();
  int32_t Get(int line, int k) const;
  void Set(int line, int k, int32_t value);

  static RowWordCountTable Read(const std::string& path);
  void Write(const std::string& path) const;

 private:
  size_t Index(int line, int k) const;
  std::vector<int32_t> counts_;
};

// Prefix index of an archive (its name with the extension "IDX"): unsigned
// 16-bit entries [c1][c2][c3], the record number of the last word whose first
// three key letters are up to that triple.
class PrefixIndex {
 public:
  static constexpr size_t kRecordBytes = 35152;
  PrefixIndex();
  uint16_t Entry(int c1, int c2, int c3) const;
  // Records whose key begins with prefix (1 to 3 letters "A".."Z").
  RecordRange Range(const std::string& prefix) const;
  // From an archive of length 3 or more sorted at p; false when the archive
  // holds more than 65,535 words, a word with another character or is not
  // sorted on its first three key letters.
  bool Build(const WordArchive& archive, int p);

  static PrefixIndex Read(const std::string& path);
  void Write(const std::string& path) const;

 private:
  std::vector<uint16_t> entries_;
};

// Tables read once and kept while their file does not change. Each call
// costs one stat. Throws EInOutError as the Read functions do.
std::shared_ptr<const ArchiveStartTable> CachedStartTable(const std::string& path,
                                                          StartTableKind kind);
std::shared_ptr<const PositionLetterCountTable> CachedPositionLetterCounts(const std::string& path);

}  // namespace px
