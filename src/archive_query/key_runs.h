#pragma once
// The runs of an archive's keys at its sort position: for every letter, and
// for every pair of letters from there, the first and last record that hold
// it. In an archive sorted there a run is contiguous, so its first record is
// where a key of one or two letters begins; a longer key lies within the run
// of its first two letters. Built at an archive's first search and kept
// while the archive is held in memory.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "archive_query/archive_file.h"

namespace px {

struct ArchiveKeyRuns {
  using Run = std::pair<int32_t, int32_t>;  // first > last: none
  int place = 0;                            // the sort position, 0-based
  Run letters[26];
  std::vector<Run> pairs;  // [letter * 26 + next letter]; empty for words of one letter

  explicit ArchiveKeyRuns(const WordArchive& a);
  const Run& Pair(char first, char next) const { return pairs[size_t(first - 'A') * 26 + size_t(next - 'A')]; }
  static bool Empty(const Run& r) { return r.first > r.second; }

  // The runs of an archive, built once per archive object on each thread.
  static const ArchiveKeyRuns& Of(const std::shared_ptr<const WordArchive>& a);
};

}  // namespace px
