/*
 * Caches, per cell, the texts of a down pattern split by the letters at three of its first nine
 * places. Two node levels pick the first two letters, the third picks a table, and the table holds
 * one element per place triple: 0 unknown, -1 no text fits, else lists_ index plus one. Everything
 * made is charged to the arena, summed in held_ and given back at Reset.
 */
#include "filling/cell_triple_trie.h"

#include <algorithm>

namespace px {
namespace {

// Binomial k choose 3, e.g. 5 gives 10; fewer than 3 places give no triple.
int Choose3(int k) { return k < 3 ? 0 : k * (k - 1) * (k - 2) / 6; }

}  // namespace

int CellTripleTrie::Elements(int length) { return Choose3(std::min(length, 9)); }

int CellTripleTrie::TripleIndex(int n, int p1, int p2, int p3) {
  if (!(1 <= p1 && p1 < p2 && p2 < p3 && p3 <= n)) return 0;
  // Triples with a later first place come first (C(n-p1,3) of them), each earlier second place
  // adds its n-p1-i triples, then p3-p2 counts within; for n=4, (1,3,4) gives 1+2+1=4 and (2,3,4)
  // gives 1, an invalid triple 0.
  int index = Choose3(n - p1);
  for (int i = 1; i <= p2 - p1 - 1; ++i) index += n - p1 - i;
  return index + (p3 - p2);
}

void CellTripleTrie::Reset(int cells) {
  arena_.Give(held_);
  held_ = 0;
  nodes_ = 0;
  nodes_list_.clear();
  tables_.clear();
  lists_.clear();
  roots_.assign(size_t(cells > 0 ? cells : 0), 0);
  ends_.assign(roots_.size(), Ends{});
}

bool CellTripleTrie::HasRoot(int cell) const {
  return cell >= 0 && size_t(cell) < roots_.size() && roots_[size_t(cell)] != 0;
}

uint32_t CellTripleTrie::NewNode(Kind kind) {
  if (nodes_ >= kMaxNodes || !arena_.Take(kNodeBytes)) return 0;
  held_ += kNodeBytes;
  ++nodes_;
  Node n;
  n.kind = kind;
  nodes_list_.push_back(n);
  return uint32_t(nodes_list_.size());
}

const int32_t* CellTripleTrie::Element(const Query& q, int l1, int l2, int l3) const {
  const int index = TripleIndex(std::min(q.length, 9), q.place[0], q.place[1], q.place[2]);
  if (index == 0 || !HasRoot(q.cell)) return nullptr;
  uint32_t at = roots_[size_t(q.cell)];
  for (int l : {l1, l2}) {
    const Node& n = nodes_list_[at - 1];
    at = n.child[l];
    if (!at) return nullptr;
  }
  const Node& last = nodes_list_[at - 1];
  // Only a LastInner node's children index tables_, not nodes_; any missing step means the element
  // was never made.
  if (last.kind != Kind::LastInner || !last.child[l3]) return nullptr;
  const Table& t = tables_[last.child[l3] - 1];
  return &t[size_t(index - 1)];
}

bool CellTripleTrie::Lookup(const Query& q, std::vector<const std::string*>& out) const {
  out.clear();
  for (int l1 = 0; l1 < 26; ++l1) {
    if (!(q.letters[0] >> l1 & 1u)) continue;
    for (int l2 = 0; l2 < 26; ++l2) {
      if (!(q.letters[1] >> l2 & 1u)) continue;
      for (int l3 = 0; l3 < 26; ++l3) {
        if (!(q.letters[2] >> l3 & 1u)) continue;
        const int32_t* e = Element(q, l1, l2, l3);
        // One unknown combination makes the whole answer unknown so the caller must scan; with no
        // letter bit set the answer is an empty true.
        if (!e || *e == 0) {
          out.clear();
          return false;
        }
        if (*e > 0)
          for (const std::string& w : lists_[size_t(*e - 1)]) out.push_back(&w);
      }
    }
  }
  return true;
}

bool CellTripleTrie::Store(const Query& q, const std::vector<std::string>& texts) {
  const int n = std::min(q.length, 9);
  const int index = TripleIndex(n, q.place[0], q.place[1], q.place[2]);
  // True here means nothing to store, not a refusal: the triple has no index or the cell no root
  // slot.
  if (index == 0 || q.cell < 0 || size_t(q.cell) >= roots_.size()) return true;
  uint32_t& root = roots_[size_t(q.cell)];
  if (!root) {
    Ends ends;
    // A cell's first store keeps a leading text starting with '?' and a trailing one starting with
    // ']', charged to the arena before its root is made.
    if (!texts.empty() && !texts.front().empty() && texts.front()[0] == '?') ends.header = texts.front();
    if (!texts.empty() && !texts.back().empty() && texts.back()[0] == ']') ends.terminator = texts.back();
    const int64_t bytes = int64_t(ends.header.size() + ends.terminator.size());
    if (!arena_.Take(bytes)) return false;
    held_ += bytes;
    if (!(root = NewNode(Kind::Inner))) return false;
    ends_[size_t(q.cell)] = std::move(ends);
  }
  // The texts by their letters at the three places.
  auto letterAt = [&](const std::string& t, int place) {
    // A place beyond the text's end reads as a blank, so that text is not keyed.
    const char c = size_t(place) <= t.size() ? t[size_t(place - 1)] : ' ';
    return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
  };
  std::vector<std::pair<int, const std::string*>> keyed;
  for (const std::string& t : texts) {
    const int a = letterAt(t, q.place[0]), b = letterAt(t, q.place[1]), c = letterAt(t, q.place[2]);
    // Letters A,B,C give (0*26+1)*26+2=28, the same order as the combination key below.
    if (a >= 0 && b >= 0 && c >= 0) keyed.emplace_back((a * 26 + b) * 26 + c, &t);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (int l1 = 0; l1 < 26; ++l1) {
    if (!(q.letters[0] >> l1 & 1u)) continue;
    for (int l2 = 0; l2 < 26; ++l2) {
      if (!(q.letters[1] >> l2 & 1u)) continue;
      for (int l3 = 0; l3 < 26; ++l3) {
        if (!(q.letters[2] >> l3 & 1u)) continue;
        // The path, making what is missing (nodes_list_ may move: index anew).
        uint32_t at = root;
        for (int depth = 0; depth < 2; ++depth) {
          const int l = depth == 0 ? l1 : l2;
          uint32_t next = nodes_list_[at - 1].child[l];
          if (!next) {
            next = NewNode(depth == 0 ? Kind::Inner : Kind::LastInner);
            if (!next) return false;
            nodes_list_[at - 1].child[l] = next;
          }
          at = next;
        }
        uint32_t table = nodes_list_[at - 1].child[l3];
        if (!table) {
          const int64_t bytes = kElementBytes * Elements(q.length);
          if (nodes_ >= kMaxNodes || !arena_.Take(bytes)) return false;
          held_ += bytes;
          ++nodes_;
          tables_.emplace_back(size_t(Elements(q.length)), 0);
          table = uint32_t(tables_.size());
          nodes_list_[at - 1].child[l3] = table;
        }
        int32_t& element = tables_[table - 1][size_t(index - 1)];
        // A stored element is never rebuilt, so overlapping stores keep the first answer.
        if (element != 0) continue;  // a known element stays as it is
        const int key = (l1 * 26 + l2) * 26 + l3;
        auto lo = std::lower_bound(keyed.begin(), keyed.end(), key,
                                   [](const auto& x, int k) { return x.first < k; });
        auto hi = lo;
        while (hi != keyed.end() && hi->first == key) ++hi;
        if (lo == hi) {
          // -1 records a combination known to have no text, which Lookup counts as known but
          // empty.
          element = -1;
          continue;
        }
        int64_t bytes = 0;
        // Each text is charged its bytes plus kWordNodeBytes before any copy, so a refusal leaves
        // this element unknown and ends the store.
        for (auto it = lo; it != hi; ++it) bytes += kWordNodeBytes + int64_t(it->second->size());
        if (!arena_.Take(bytes)) return false;
        held_ += bytes;
        std::vector<std::string> list;
        list.reserve(size_t(hi - lo));
        for (auto it = lo; it != hi; ++it) list.push_back(*it->second);
        lists_.push_back(std::move(list));
        element = int32_t(lists_.size());
      }
    }
  }
  return true;
}

}  // namespace px
