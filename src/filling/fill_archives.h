#pragma once
// The archives and the start table of one fixed-grid run, held in memory for
// the whole run: across archives of each used length at the sort positions
// the verification reads, down archives sorted at place 1, and the across
// folder's start table. Missing files throw EInOutError before the search.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "archive_query/archive_file.h"
#include "archive_query/index_tables.h"

namespace px {

class RunArchives {
 public:
  static constexpr int kMaxSortPlace = 9;

  // lengths: flags 1..35 of the across and the down words of the grid.
  RunArchives(const std::string& acrossFolder, const std::string& downFolder,
              const std::array<bool, 36>& acrossLengths, const std::array<bool, 36>& downLengths);

  // Across archive of length L sorted at p (1..9; lengths 1 and 2 only at 1).
  const WordArchive* Across(int length, int p) const;
  // Down archive of length L sorted at place 1.
  const WordArchive* Down(int length) const;
  // The across start table group of (length, place): 26 end values.
  const int32_t* StartGroup(int length, int place) const { return start_->Group(length, place); }
  // Number of across words of length L with letter c (0..25) at place p.
  int64_t CountLetterWords(int length, int place, int c) const;

 private:
  std::array<std::array<std::shared_ptr<const WordArchive>, kMaxSortPlace + 1>, 36> across_;
  std::array<std::shared_ptr<const WordArchive>, 36> down_;
  std::shared_ptr<const ArchiveStartTable> start_;
};

}  // namespace px
