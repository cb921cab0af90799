#pragma once
// Cell word queue memo: for each across start cell, the candidate lists its
// verification made, keyed by everything that verification reads (the sort
// place, the crossing columns, the pattern and the letters its cells allow).
// A hit restores the list, the column mark and the counters as the
// verification would have made them, without reading the archive. Lists of
// `limit` or more entries are not kept; each entry is charged to the run's
// memo arena at its size, and a store that would pass the cap is skipped.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "filling/memo_arena.h"

namespace px {

struct QueueMemoEntry {
  std::vector<std::string> texts;  // the list, header and terminator included
  std::string word;                // the pattern buffer after the verification
  int ReachCol = 0;
  uint64_t CtrParTot = 0;
  bool FlgParTrov = false;
};

class CellWordQueue {
 public:
  static constexpr int64_t kEntryBytes = 48;  // bookkeeping of one stored list

  CellWordQueue(MemoArena& arena, size_t limit) : arena_(arena), limit_(limit) {}

  void Reset(int cells);
  const QueueMemoEntry* Find(int cell, const std::string& key) const;
  bool Store(int cell, const std::string& key, const QueueMemoEntry& entry);
  size_t Limit() const { return limit_; }
  uint64_t Entries() const { return entries_; }

 private:
  static int64_t Bytes(const std::string& key, const QueueMemoEntry& e);

  MemoArena& arena_;
  size_t limit_;
  int64_t held_ = 0;
  uint64_t entries_ = 0;
  std::vector<std::unordered_map<std::string, QueueMemoEntry>> cells_;
};

}  // namespace px
