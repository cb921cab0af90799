#pragma once
// Letter trie of the down words: for each cell, the letters its down word
// allows, keyed by the letters known in that word (a free place is a key of
// its own). It saves the archive scan of a down pattern seen before in the
// same run. Its nodes are charged to the run's memo arena; a store that would
// pass the cap is skipped, so a lookup then misses and the scan runs again.
#include <cstdint>
#include <optional>
#include <vector>

#include "filling/memo_arena.h"

namespace px {

class CellLetterTrie {
 public:
  static constexpr int kFree = 26;            // a place without a letter
  static constexpr int64_t kNodeBytes = 112;  // 27 child refs, the letters, a flag

  explicit CellLetterTrie(MemoArena& arena) : arena_(arena) {}

  // One root per cell of the grid (cells numbered by the caller).
  void Reset(int cells);
  // The letters stored for the pattern (length places; 'A'..'Z' known, any
  // other byte free); nothing when the pattern was not stored.
  std::optional<uint32_t> Find(int cell, const char* pattern, int length) const;
  // False when the cap left no room for it.
  bool Store(int cell, const char* pattern, int length, uint32_t letters);
  int64_t Nodes() const { return int64_t(nodes_.size()); }

 private:
  struct Node {
    uint32_t child[27] = {};  // index into nodes_ + 1; 0 none
    uint32_t letters = 0;
    bool leaf = false;
  };
  static int Slot(char ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' : kFree; }
  uint32_t NewNode();  // 0 when the arena refuses

  MemoArena& arena_;
  std::vector<uint32_t> roots_;  // per cell, index + 1; 0 none
  std::vector<Node> nodes_;
};

}  // namespace px
