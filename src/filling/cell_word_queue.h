#pragma once
// Cell word queue memo: for each across start cell, the candidate lists its
// verification made, keyed by everything that verification reads (the sort
// place, the crossing columns, the pattern and the letters its cells allow).
// A hit restores the list, the column mark and the counters as the
// verification would have made them, without reading the archive. Lists of
// `limit` or more entries are not kept.
//
// Entries lie flat in blocks of the memo's own (cell, key, counters, the
// pattern and the texts padded to the slot length), found through one open
// hash table; what the memo holds is what it charges to the run's memo
// arena: its blocks and its table, whole. A store that would pass the cap is
// skipped.
//
// A cell whose lookups rarely hit costs more than it saves (the key, the
// probe and the stored copy for each miss, against a verification that may
// be cheap), so each cell watches its own hit rate: a window of lookups that
// hits less than a quarter of the time sends the cell to rest, skipping the
// memo for a number of verifications that doubles with each poor window in a
// row. A rest changes no answer, only which lists are kept.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "filling/memo_arena.h"

namespace px {

// One kept list, as stored or as found (the pointers stay valid until the
// memo is reset).
struct QueueMemoView {
  const char* texts = nullptr;  // count texts of `width` bytes: header, words, terminator
  size_t count = 0;
  int width = 0;
  const char* word = nullptr;  // the pattern after the verification (`width` bytes)
  int ReachCol = 0;
  uint64_t CtrParTot = 0;
  bool FlgParTrov = false;
};

class CellWordQueue {
 public:
  // Blocks grow from kFirstBlockBytes to one huge page, so that a short run
  // pays little to start the memo and a long one, on a system with
  // transparent huge pages, a page fault per block, not per 4 KB.
  static constexpr size_t kBlockBytes = size_t(2) << 20;
  static constexpr size_t kFirstBlockBytes = size_t(64) << 10;

  CellWordQueue(MemoArena& arena, size_t limit) : arena_(arena), limit_(limit) {}
  ~CellWordQueue() { Reset(0); }
  CellWordQueue(const CellWordQueue&) = delete;
  CellWordQueue& operator=(const CellWordQueue&) = delete;

  // Drops every entry and gives the memo's bytes back to the arena.
  void Reset(int cells);
  // hash, when given, receives the key's hash for the Store that follows a
  // miss.
  bool Find(int cell, std::string_view key, QueueMemoView& out, uint32_t* hash = nullptr) const;
  // Keeps a list under a key the cell does not hold yet (the caller looked
  // it up first; hash: what that lookup gave, or 0 to compute it).
  bool Store(int cell, std::string_view key, const QueueMemoView& entry, uint32_t hash = 0);
  // Whether the memo serves this cell's next verification (false while it
  // rests), and the outcome of a lookup it served.
  bool Awake(int cell) {
    if (size_t(cell) >= gates_.size()) return true;
    Gate& g = gates_[size_t(cell)];
    if (g.rest == 0) return true;
    --g.rest;
    return false;
  }
  void Count(int cell, bool hit);
  size_t Limit() const { return limit_; }
  uint64_t Entries() const { return entries_; }
  // What the memo holds and has charged: blocks and table.
  int64_t Bytes() const { return held_; }

 private:
  struct Head {
    uint32_t ctr;    // CtrParTot (a verification counts the words of one archive)
    uint16_t cell;
    uint16_t count;  // texts
    uint8_t keyLen;
    uint8_t width;
    int8_t reach;
    uint8_t found;
  };
  // Lookups per window, and the longest rest (in windows: 2^kMaxStrikes).
  static constexpr uint32_t kWindow = 256;
  static constexpr uint8_t kMaxStrikes = 8;
  struct Gate {
    uint32_t queries = 0, hits = 0;
    uint32_t rest = 0;     // verifications left to skip
    uint8_t strikes = 0;   // poor windows in a row
  };
  std::vector<Gate> gates_;
  struct Slot {
    uint32_t hash;  // the key's hash, low bits: the table place and the first test
    uint32_t ref;   // block * kBlockBytes + offset, plus 1; 0: empty
  };
  static uint64_t Hash(int cell, std::string_view key);
  const char* At(uint32_t ref) const { return blocks_[(ref - 1) / kBlockBytes].get() + (ref - 1) % kBlockBytes; }
  bool Matches(const char* at, int cell, std::string_view key) const;
  bool Grow();

  MemoArena& arena_;
  size_t limit_;
  int64_t held_ = 0;
  uint64_t entries_ = 0;
  struct FreeBlock {
    void operator()(char* p) const;
  };
  std::vector<std::unique_ptr<char[], FreeBlock>> blocks_;
  size_t used_ = 0;       // bytes taken in the last block
  size_t blockSize_ = 0;  // the last block's size
  // The table comes zeroed from its own mapping, in huge pages once it
  // spans one: a lookup is a random read of it, and with small pages most of
  // them would also miss the address cache.
  static Slot* MapTable(size_t slots);
  static void UnmapTable(Slot* table, size_t slots);
  Slot* table_ = nullptr;
  size_t tableSize_ = 0;
};

}  // namespace px
