#pragma once
// Letter-triple trie of the across start cells: for a slot whose candidates
// are checked at three crossing places, the candidate words that carry each
// triple of letters at those places. When every triple the crossing cells
// allow now is known, the slot's list is rebuilt from the trie instead of
// reading the archive. Nodes are tagged by kind (inner, last inner, element
// table), charged to the run's memo arena; an element is stored whole or not
// at all, so a store the cap cuts short leaves no partial answer behind.
#include <cstdint>
#include <string>
#include <vector>

#include "filling/memo_arena.h"

namespace px {

class CellTripleTrie {
 public:
  static constexpr int64_t kNodeBytes = 104;     // 26 pointer-sized slots
  static constexpr int64_t kElementBytes = 4;    // one element of a table
  static constexpr int64_t kWordNodeBytes = 8;   // a list node, besides its text
  static constexpr uint64_t kMaxNodes = 100000;  // no store past this many nodes

  // One slot at one moment: its start cell (numbered by the caller), its
  // length, the three crossing places (1-based, ascending, at most 9) and
  // the letters (bit k = 'A' + k) its cells allow there.
  struct Query {
    int cell = 0;
    int length = 0;
    int place[3] = {0, 0, 0};
    uint32_t letters[3] = {0, 0, 0};
  };

  explicit CellTripleTrie(MemoArena& arena) : arena_(arena) {}

  void Reset(int cells);
  bool HasRoot(int cell) const;
  // The words of every allowed triple, element by element in letter order;
  // false (and nothing in out) when a triple has no entry yet.
  bool Lookup(const Query& q, std::vector<const std::string*>& out) const;
  // Fills the triples that have no entry from texts (the slot's list: any
  // text whose letters at the three places are the triple belongs to it).
  // False when the cap or the node limit cut the store short.
  bool Store(const Query& q, const std::vector<std::string>& texts);

  // The header and terminator texts of the list the cell's first store was
  // made from (empty when the list had none); a rebuilt list takes them.
  const std::string& Header(int cell) const { return ends_[size_t(cell)].header; }
  const std::string& Terminator(int cell) const { return ends_[size_t(cell)].terminator; }

  // Roots, inner nodes and element tables held.
  uint64_t Nodes() const { return nodes_; }
  // The number of a position triple among the C(n, 3) triples of places
  // 1..n (n = min(length, 9)): greater first places first, then by second
  // and third place; 0 when the places do not form such a triple.
  static int TripleIndex(int n, int p1, int p2, int p3);
  static int Elements(int length);  // C(min(length, 9), 3)

 private:
  enum class Kind : uint8_t { Inner, LastInner };
  struct Node {
    Kind kind = Kind::Inner;
    uint32_t child[26] = {};  // Inner: node + 1; LastInner: table + 1; 0 none
  };
  // Element values: 0 no entry yet, -1 no word, else list + 1.
  using Table = std::vector<int32_t>;

  uint32_t NewNode(Kind kind);  // 0 when the arena refuses
  const int32_t* Element(const Query& q, int l1, int l2, int l3) const;

  MemoArena& arena_;
  struct Ends {
    std::string header, terminator;
  };
  std::vector<uint32_t> roots_;  // per cell, node + 1; 0 none
  std::vector<Ends> ends_;       // per cell
  std::vector<Node> nodes_list_;
  std::vector<Table> tables_;
  std::vector<std::vector<std::string>> lists_;
  uint64_t nodes_ = 0;
  int64_t held_ = 0;
};

}  // namespace px
