/*
 * Per-cell tries over patterns, one place per level; nodes sit in one vector referenced by index
 * plus one and are charged to the arena singly, all returned at Reset.
 */
#include "filling/cell_letter_trie.h"

namespace px {

void CellLetterTrie::Reset(int cells) {
  // Gives back every node's bytes before dropping them, so the arena's count matches what the trie
  // holds.
  arena_.Give(int64_t(nodes_.size()) * kNodeBytes);
  nodes_.clear();
  roots_.assign(size_t(cells > 0 ? cells : 0), 0);
}

uint32_t CellLetterTrie::NewNode() {
  if (!arena_.Take(kNodeBytes)) return 0;
  nodes_.emplace_back();
  return uint32_t(nodes_.size());
}

std::optional<uint32_t> CellLetterTrie::Find(int cell, const char* pattern, int length) const {
  if (cell < 0 || size_t(cell) >= roots_.size()) return std::nullopt;
  uint32_t at = roots_[size_t(cell)];
  for (int k = 0; k < length && at; ++k) at = nodes_[at - 1].child[Slot(pattern[k])];
  // A prefix of a longer stored pattern reaches a node without leaf set and misses too.
  if (!at || !nodes_[at - 1].leaf) return std::nullopt;
  return nodes_[at - 1].letters;
}

bool CellLetterTrie::Store(int cell, const char* pattern, int length, uint32_t letters) {
  if (cell < 0 || size_t(cell) >= roots_.size()) return false;
  uint32_t& root = roots_[size_t(cell)];
  if (!root && !(root = NewNode())) return false;
  uint32_t at = root;
  for (int k = 0; k < length; ++k) {
    const int s = Slot(pattern[k]);
    uint32_t next = nodes_[at - 1].child[s];
    if (!next) {
      next = NewNode();  // may move nodes_: index again below
      if (!next) return false;
      nodes_[at - 1].child[s] = next;
    }
    at = next;
  }
  // Storing the same pattern again overwrites its letters.
  nodes_[at - 1].letters = letters;
  nodes_[at - 1].leaf = true;
  return true;
}

}  // namespace px
