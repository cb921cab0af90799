#pragma once
// The archives and start tables of one fixed-grid run, held in memory for
// the whole run. Base archives are found by word length; the grid's own
// archives (folder DS, written by the grid archive job) by the word's
// definition number. Across archives come at the sort places the
// verification reads, down archives sorted at place 1 (a grid's own down
// archive is sorted again in memory; its letters follow the processing order
// of the word's cells). Missing, damaged or inconsistent files throw
// EInOutError before the search.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/index_tables.h"
#include "filling/letter_set_propagation.h"

namespace px {

struct FixedGridFolders;

class RunArchives {
 public:
  static constexpr int kMaxSortPlace = 9;
  static constexpr int kMaxKey = 99;

  struct Slot {
    int key = 0;  // word length (base archives) or definition number (own)
    int len = 0;
    bool operator==(const Slot&) const = default;
  };
  RunArchives(const FixedGridFolders& folders, const std::vector<Slot>& across,
              const std::vector<Slot>& down);

  bool OwnArchives() const { return own_; }
  // Across archive of a key sorted at p (1..9; base lengths 1 and 2 only at 1).
  const WordArchive* Across(int key, int p) const;
  // Down archive of a key sorted at place 1.
  const WordArchive* Down(int key) const;
  // The across start table group of (key, place): 26 end values.
  const int32_t* StartGroup(int key, int place) const { return start_->Group(key, place); }
  // Number of across words of a key with letter c (0..25) at place p.
  int64_t CountLetterWords(int key, int place, int c) const;
  // An archive's words as the letter-set pruning reads them, made on first
  // use and kept as long as the archives.
  std::shared_ptr<const ArchiveLetterBits> LetterBits(const WordArchive& archive, int length) const;

 private:
  bool own_ = false;
  std::vector<std::array<std::shared_ptr<const WordArchive>, kMaxSortPlace + 1>> across_;
  std::vector<std::shared_ptr<const WordArchive>> down_;
  static void CheckIndexFits(const int32_t* group, int64_t words, const std::string& table);
  std::shared_ptr<const ArchiveStartTable> start_;
  std::vector<std::shared_ptr<const WordArchive>> keep_;  // unsorted originals behind sorted copies
  // Words per [key][place 1..9][letter], from the start table.
  std::vector<std::array<std::array<int64_t, 26>, kMaxSortPlace + 1>> counts_;
  mutable std::unordered_map<const WordArchive*, std::shared_ptr<const ArchiveLetterBits>> letterBits_;
};

}  // namespace px
