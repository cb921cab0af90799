#pragma once
// An independent complete search in the fixed-grid engine's candidate order:
// across segments by processing position, left to right; each takes the
// words of its length in word order (every letter for a single cell, every
// pair for two cells); a placement stands while every down word's known
// letters match some word of its length. Its first fill is the first in that
// order, which the engine must find too. With `lookAhead` a placement also
// stands only while every cell keeps a letter that some word of each of its
// slots (three letters or more) can take, all cells' letters narrowed
// together to a fixed point: that drops only branches with no fill, so the
// fills and their order stay, and far fewer branches are tried. Random grids
// for comparing them. Without the look-ahead the area may be part of the
// grid: a segment of a word that crosses the area's edge then takes, in order,
// the distinct letters its words (those that fit the letters outside the
// area) hold inside it, as the engine reads them.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "fill_fixture.h"

namespace pxtest {

struct FirstFillSearch {
  enum class Outcome { Filled, NoFill, GaveUp };
  struct Result {
    Outcome outcome = Outcome::GaveUp;
    px::TMatr2020 grid{};
    uint64_t placements = 0;
  };

  // in: cells "+" or black, and (without `lookAhead`) "?" in words left
  // empty; with `lookAhead` the whole grid is the area.
  FirstFillSearch(const px::FixedGridInput& in, const std::set<std::string>& words, bool noDuplicates,
                  bool lookAhead = true)
      : in_(in), noDuplicates_(noDuplicates), lookAhead_(lookAhead) {
    n_ = in.Extent.RigMax;
    m_ = in.Extent.ColMax;
    for (const auto& w : words) byLength_[w.size()].push_back(w);
    for (auto& [len, list] : byLength_) std::sort(list.begin(), list.end());
    auto barLeft = [&](int r, int c) { return in.BarsGrid && (in.Bars[r][c] == '1' || in.Bars[r][c] == '3'); };
    auto barTop = [&](int r, int c) { return in.BarsGrid && (in.Bars[r][c] == '2' || in.Bars[r][c] == '3'); };
    for (int p = 1; p <= n_; ++p) {
      const int r = in.VOR[p];
      for (int c = 1; c <= m_;) {
        if (Black(r, c)) {
          ++c;
          continue;
        }
        int e = c;
        while (e + 1 <= m_ && !Black(r, e + 1) && !barLeft(r, e + 1)) ++e;
        across_.push_back({r, c, e - c + 1});
        const px::TS& a = in.Extent;
        const int lo = std::max(c, int(a.ColParzMin)), hi = std::min(e, int(a.ColParzMax));
        // A word whose cells inside the area are "?" is left empty.
        if (p >= a.RigParzMin && p <= a.RigParzMax && lo <= hi && in.Grid[r][lo] != '?')
          search_.push_back({r, c, e - c + 1, lo, hi});
        c = e + 1;
      }
    }
    downOf_.assign(size_t(px::kMatrixSide * px::kMatrixSide), -1);
    for (int c = 1; c <= m_; ++c)
      for (int r = 1; r <= n_;) {
        if (Black(r, c)) {
          ++r;
          continue;
        }
        int e = r;
        while (e + 1 <= n_ && !Black(e + 1, c) && !barTop(e + 1, c)) ++e;
        for (int k = r; k <= e; ++k) downOf_[size_t(k * px::kMatrixSide + c)] = int(down_.size());
        down_.push_back({r, c, e - r + 1});
        r = e + 1;
      }
    if (lookAhead_) SetUpLookAhead();
  }

  Result Run(uint64_t maxPlacements) {
    Result res;
    max_ = maxPlacements;
    wanted_ = 1;
    fills_.clear();
    g_ = in_.Grid;
    const int found = Start();
    res.placements = placements_;
    res.outcome = found > 0 ? Outcome::Filled : found == 0 ? Outcome::NoFill : Outcome::GaveUp;
    if (found > 0) res.grid = g_;
    return res;
  }

  // The first `wanted` fills in order (fewer when the search runs out);
  // GaveUp when the placements ran out first.
  Outcome Enumerate(uint64_t maxPlacements, size_t wanted, std::vector<px::TMatr2020>& fills) {
    max_ = maxPlacements;
    wanted_ = wanted;
    fills_.clear();
    g_ = in_.Grid;
    const int found = Start();
    fills = fills_;
    return found < 0 ? Outcome::GaveUp : fills.empty() ? Outcome::NoFill : Outcome::Filled;
  }

 private:
  struct Slot {
    int r, c, len;
    int lo = 0, hi = 0;  // the columns inside the area
  };
  bool Black(int r, int c) const { return in_.Grid[r][c] == px::kBlack; }

  int Start() {
    if (!lookAhead_) return Dfs(0);
    trail_.clear();
    for (Constraint& k : slots_) {
      const std::vector<std::string>& list = byLength_[size_t(k.len)];
      k.alive.assign((list.size() + 63) / 64, 0);
      k.count.assign(size_t(k.len) * 26, 0);
      k.left = 0;
      for (size_t w = 0; w < list.size(); ++w) {
        k.alive[w / 64] |= uint64_t(1) << (w % 64);
        ++k.left;
        for (int i = 0; i < k.len; ++i) ++k.count[size_t(i * 26 + (list[w][size_t(i)] - 'A'))];
      }
    }
    // A letter no word of a slot holds at a place goes from its cell.
    failed_ = false;
    for (size_t s = 0; s < slots_.size(); ++s)
      for (int i = 0; i < slots_[s].len; ++i)
        for (int l = 0; l < 26; ++l)
          if (slots_[s].count[size_t(i * 26 + l)] == 0) lost_.push_back({slots_[s].cells[size_t(i)], l, int(s)});
    for (Constraint& k : slots_) failed_ = failed_ || k.left == 0;
    return Settle() ? DfsLookAhead(0) : 0;
  }

  // ---- look-ahead: each slot of three letters or more keeps the words
  // that agree with some word of each crossing slot (arc consistency), each
  // place counting its words by letter; a letter counted 0 at a place goes
  // from the crossing slot too. ----
  struct Constraint {
    int len = 0;
    std::vector<int> cells;  // r * kMatrixSide + c
    std::vector<uint64_t> alive;
    std::vector<int> count;  // [place * 26 + letter]: alive words with that letter there
    size_t left = 0;
  };
  struct Lost {
    int cell, letter, slot;
  };

  void SetUpLookAhead() {
    slotsOf_.assign(size_t(px::kMatrixSide * px::kMatrixSide), {});
    auto add = [&](const Slot& s, bool across) {
      if (s.len < 3) return;
      Constraint k;
      k.len = s.len;
      for (int i = 0; i < s.len; ++i) k.cells.push_back(across ? s.r * px::kMatrixSide + s.c + i : (s.r + i) * px::kMatrixSide + s.c);
      for (int i = 0; i < s.len; ++i) slotsOf_[size_t(k.cells[size_t(i)])].push_back({int(slots_.size()), i});
      if (across) acrossSlot_[s.r * px::kMatrixSide + s.c] = int(slots_.size());
      slots_.push_back(k);
      std::vector<std::vector<int>>& index = withLetter_[s.len];
      if (!index.empty()) return;
      const std::vector<std::string>& list = byLength_[size_t(s.len)];
      index.assign(size_t(s.len) * 26, {});
      for (size_t w = 0; w < list.size(); ++w)
        for (int i = 0; i < s.len; ++i) index[size_t(i * 26 + (list[w][size_t(i)] - 'A'))].push_back(int(w));
    };
    for (const Slot& s : across_) add(s, true);
    for (const Slot& s : down_) add(s, false);
  }

  bool Alive(const Constraint& k, int w) const { return k.alive[size_t(w) / 64] >> (w % 64) & 1u; }

  void Remove(int s, int w) {
    Constraint& k = slots_[size_t(s)];
    k.alive[size_t(w) / 64] &= ~(uint64_t(1) << (w % 64));
    if (--k.left == 0) failed_ = true;
    trail_.push_back({s, w});
    const std::string& word = byLength_[size_t(k.len)][size_t(w)];
    for (int i = 0; i < k.len; ++i) {
      const int l = word[size_t(i)] - 'A';
      if (--k.count[size_t(i * 26 + l)] == 0) lost_.push_back({k.cells[size_t(i)], l, s});
    }
  }

  // Takes the letters lost out of the crossing slots, to a fixed point;
  // false when a slot keeps no word.
  bool Settle() {
    while (!lost_.empty() && !failed_) {
      const Lost x = lost_.back();
      lost_.pop_back();
      for (const auto& [t, place] : slotsOf_[size_t(x.cell)]) {
        if (t == x.slot) continue;
        const Constraint& k = slots_[size_t(t)];
        for (int w : withLetter_[k.len][size_t(place * 26 + x.letter)])
          if (Alive(k, w)) Remove(t, w);
      }
    }
    lost_.clear();
    return !failed_;
  }

  void Undo(size_t to) {
    while (trail_.size() > to) {
      const auto [s, w] = trail_.back();
      trail_.pop_back();
      Constraint& k = slots_[size_t(s)];
      k.alive[size_t(w) / 64] |= uint64_t(1) << (w % 64);
      ++k.left;
      const std::string& word = byLength_[size_t(k.len)][size_t(w)];
      for (int i = 0; i < k.len; ++i) ++k.count[size_t(i * 26 + (word[size_t(i)] - 'A'))];
    }
    failed_ = false;
  }

  // Whether the letter can stand in the cell: every slot of three letters
  // or more through it still has a word with it there.
  bool Supports(int cell, int letter) const {
    for (const auto& [t, place] : slotsOf_[size_t(cell)])
      if (slots_[size_t(t)].count[size_t(place * 26 + letter)] == 0) return false;
    return true;
  }

  // A grid every across word is placed in: a fill when its down words are
  // words (and none twice).
  int Completed() {
    if (!Valid()) return 0;
    fills_.push_back(g_);
    return fills_.size() >= wanted_ ? 1 : 0;
  }

  int DfsLookAhead(size_t k) {
    if (k == across_.size()) return Completed();
    const Slot& s = across_[k];
    const int first = s.r * px::kMatrixSide + s.c;
    const auto own = acrossSlot_.find(first);
    const std::vector<std::string>& list = Candidates(s.len);
    for (size_t w = 0; w < list.size(); ++w) {
      const std::string& word = list[w];
      if (own != acrossSlot_.end()) {
        if (!Alive(slots_[size_t(own->second)], int(w))) continue;
      } else {
        bool fits = true;
        for (int i = 0; i < s.len && fits; ++i) fits = Supports(first + i, word[size_t(i)] - 'A');
        if (!fits) continue;
      }
      if (++placements_ > max_) return -1;
      const size_t mark = trail_.size();
      for (int i = 0; i < s.len; ++i) g_[s.r][s.c + i] = px::Byte(word[size_t(i)]);
      if (own != acrossSlot_.end()) {
        const Constraint& a = slots_[size_t(own->second)];
        for (size_t j = 0; j < a.alive.size(); ++j)
          for (uint64_t bits = a.alive[j]; bits; bits &= bits - 1) {
            const int u = int(j * 64 + size_t(__builtin_ctzll(bits)));
            if (u != int(w)) Remove(own->second, u);
          }
      } else {
        // Each cell's letter: the other letters go from its slots.
        for (int i = 0; i < s.len; ++i)
          for (int l = 0; l < 26; ++l)
            if (l != word[size_t(i)] - 'A') lost_.push_back({first + i, l, -1});
      }
      bool ok = Settle();
      if (ok && noDuplicates_) ok = NoDuplicateYet();
      if (ok) {
        const int sub = DfsLookAhead(k + 1);
        if (sub != 0) return sub;
      }
      lost_.clear();
      Undo(mark);
    }
    for (int i = 0; i < s.len; ++i) g_[s.r][s.c + i] = '+';
    return 0;
  }

  // 1: the fills wanted, 0: none (or not all) under this branch, -1: out of
  // placements.
  int Dfs(size_t k) {
    if (k == search_.size()) return Completed();
    const Slot& s = search_[k];
    const std::vector<std::string>& list = Spans(s);
    for (const std::string& w : list) {
      if (++placements_ > max_) return -1;
      for (int c = s.lo; c <= s.hi; ++c) g_[s.r][c] = px::Byte(w[size_t(c - s.lo)]);
      bool ok = true;
      for (int c = s.lo; c <= s.hi && ok; ++c) ok = DownMatches(down_[size_t(downOf_[size_t(s.r * px::kMatrixSide + c)])]);
      if (ok && noDuplicates_) ok = NoDuplicateYet();
      if (!ok) continue;
      const int sub = Dfs(k + 1);
      if (sub != 0) return sub;
    }
    for (int c = s.lo; c <= s.hi; ++c) g_[s.r][c] = '+';
    return 0;
  }

  // The segment's texts inside the area, in order: the words themselves
  // when the segment is the whole word, else the distinct spans of the
  // words that fit the letters outside the area.
  const std::vector<std::string>& Spans(const Slot& s) {
    const std::vector<std::string>& words = Candidates(s.len);
    if (s.lo == s.c && s.hi == s.c + s.len - 1) return words;
    std::string outside;
    for (int i = 0; i < s.len; ++i) outside += char(in_.Grid[s.r][s.c + i]);
    const std::string key = std::to_string(s.lo - s.c) + "," + std::to_string(s.hi - s.c) + "," + outside;
    auto hit = spans_.find(key);
    if (hit != spans_.end()) return hit->second;
    std::set<std::string> spans;
    for (const std::string& w : words) {
      bool fits = true;
      for (int i = 0; i < s.len && fits; ++i)
        fits = (s.c + i >= s.lo && s.c + i <= s.hi) || !px::IsCodeLetter(outside[size_t(i)]) || outside[size_t(i)] == w[size_t(i)];
      if (fits) spans.insert(w.substr(size_t(s.lo - s.c), size_t(s.hi - s.lo + 1)));
    }
    return spans_[key] = std::vector<std::string>(spans.begin(), spans.end());
  }

  const std::vector<std::string>& Candidates(int len) {
    if (len <= 2 && !every_.count(len)) {
      std::vector<std::string>& all = every_[len];
      for (char a = 'A'; a <= 'Z'; ++a) {
        if (len == 1) all.push_back(std::string(1, a));
        else
          for (char b = 'A'; b <= 'Z'; ++b) all.push_back(std::string{a, b});
      }
    }
    return len <= 2 ? every_[len] : byLength_[size_t(len)];
  }

  std::string Read(const Slot& s, bool across) const {
    std::string w;
    for (int i = 0; i < s.len; ++i) w += char(across ? g_[s.r][s.c + i] : g_[s.r + i][s.c]);
    return w;
  }

  bool DownMatches(const Slot& d) {
    if (d.len <= 2) return true;
    const std::string pattern = std::to_string(d.len) + Read(d, false);
    auto hit = matches_.find(pattern);
    if (hit != matches_.end()) return hit->second;
    bool any = false;
    for (const std::string& w : byLength_[size_t(d.len)]) {
      bool fits = true;
      for (int i = 0; i < d.len && fits; ++i) {
        const char ch = char(g_[d.r + i][d.c]);
        fits = !px::IsCodeLetter(ch) || ch == w[size_t(i)];
      }
      if (fits) {
        any = true;
        break;
      }
    }
    return matches_[pattern] = any;
  }

  bool Complete(const std::string& w) const {
    return std::all_of(w.begin(), w.end(), [](char ch) { return px::IsCodeLetter(ch); });
  }

  // The complete words of three letters or more, none twice.
  bool NoDuplicateYet() const {
    std::set<std::string> seen;
    for (bool across : {true, false})
      for (const Slot& s : across ? across_ : down_) {
        if (s.len < 3) continue;
        const std::string w = Read(s, across);
        if (Complete(w) && !seen.insert(w).second) return false;
      }
    return true;
  }

  bool Valid() {
    for (const Slot& d : down_) {
      if (d.len < 3) continue;
      const std::string w = Read(d, false);
      // One that crosses the area's edge fits some word.
      if (Complete(w) ? !std::binary_search(byLength_[size_t(d.len)].begin(), byLength_[size_t(d.len)].end(), w)
                      : !DownMatches(d))
        return false;
    }
    return !noDuplicates_ || NoDuplicateYet();
  }

  px::FixedGridInput in_;
  bool noDuplicates_;
  bool lookAhead_;
  std::vector<Constraint> slots_;
  std::vector<std::vector<std::pair<int, int>>> slotsOf_;  // per cell: (slot, place)
  std::map<int, int> acrossSlot_;                          // start cell -> slot
  std::map<int, std::vector<std::vector<int>>> withLetter_;  // per length, [place * 26 + letter]: words
  std::vector<std::pair<int, int>> trail_;                 // (slot, word) taken out
  std::vector<Lost> lost_;
  bool failed_ = false;
  int n_ = 0, m_ = 0;
  std::map<size_t, std::vector<std::string>> byLength_;
  std::map<int, std::vector<std::string>> every_;
  std::vector<Slot> across_, down_;
  std::vector<Slot> search_;  // the across segments the search fills, in its order
  std::map<std::string, std::vector<std::string>> spans_;
  std::vector<int> downOf_;
  std::unordered_map<std::string, bool> matches_;
  px::TMatr2020 g_{};
  uint64_t placements_ = 0, max_ = 0;
  size_t wanted_ = 1;
  std::vector<px::TMatr2020> fills_;
};

// A random grid of the kinds the engine meets, and words that fill it.
struct RandomGridCase {
  std::string name;
  px::FixedGridInput input;
  std::set<std::string> words;
};

enum class GridKind { Blocked, Italian, Bars, American };

// side x side; blocked: symmetric black cells, every word of three letters
// or more; Italian: scattered black cells, words of one and two letters
// too; bars: no black cell, bars between words; American: about `extra`
// black cells a half turn apart, every slot of three to `maxSlot` letters.
// The words: those of a planted fill over a few letters (unless `fillable`
// is false) and `extra` more of each length over the same letters, so that
// the search meets many dead ends before its first fill. order: 0 natural,
// 1 reversed, 2 shuffled.
inline RandomGridCase MakeRandomGridCase(std::mt19937& rng, GridKind kind, int side, int order, int extra,
                                         bool fillable, const std::string& letters, int maxSlot = 7) {
  RandomGridCase out;
  std::vector<std::string> rows;
  px::TMatr2020 bars{};
  for (auto& r : bars) r.fill('0');
  auto slotsOk = [&](const std::vector<std::string>& g) {
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < side; ++i) {
        int run = 0;
        for (int j = 0; j <= side; ++j) {
          const bool open = j < side && (pass == 0 ? g[size_t(i)][size_t(j)] : g[size_t(j)][size_t(i)]) != '#';
          if (open) {
            ++run;
            continue;
          }
          if (run > 0 && run < 3) return false;
          run = 0;
        }
      }
    return true;
  };
  for (;;) {
    rows.assign(size_t(side), std::string(size_t(side), '+'));
    if (kind == GridKind::American) {
      // Pairs of black cells a half turn apart, each kept while every slot
      // stays of three letters or more, up to about `extra` black cells and
      // no slot longer than maxSlot.
      auto longest = [&](const std::vector<std::string>& g) {
        int most = 0;
        for (int pass = 0; pass < 2; ++pass)
          for (int i = 0; i < side; ++i)
            for (int j = 0, run = 0; j < side; ++j) {
              run = (pass == 0 ? g[size_t(i)][size_t(j)] : g[size_t(j)][size_t(i)]) == '#' ? 0 : run + 1;
              most = std::max(most, run);
            }
        return most;
      };
      int blacks = 0;
      for (int tries = 0; tries < 4000 && (blacks < extra || longest(rows) > maxSlot); ++tries) {
        const int r = int(rng() % unsigned(side)), c = int(rng() % unsigned(side));
        if (rows[size_t(r)][size_t(c)] == '#') continue;
        std::vector<std::string> next = rows;
        next[size_t(r)][size_t(c)] = '#';
        next[size_t(side - 1 - r)][size_t(side - 1 - c)] = '#';
        if (!slotsOk(next)) continue;
        rows = next;
        blacks += (r == side - 1 - r && c == side - 1 - c) ? 1 : 2;
      }
      if (blacks > extra + 8 || longest(rows) > maxSlot) continue;
    } else if (kind == GridKind::Blocked) {
      const int blacks = side * side / 7;
      for (int k = 0; k < blacks / 2; ++k) {
        const int r = int(rng() % unsigned(side)), c = int(rng() % unsigned(side));
        rows[size_t(r)][size_t(c)] = '#';
        rows[size_t(side - 1 - r)][size_t(side - 1 - c)] = '#';
      }
      if (!slotsOk(rows)) continue;
    } else if (kind == GridKind::Italian) {
      const int blacks = side * side / 8;
      for (int k = 0; k < blacks; ++k) rows[rng() % unsigned(side)][rng() % unsigned(side)] = '#';
    } else {
      for (int r = 1; r <= side; ++r)
        for (int c = 1; c <= side; ++c) {
          const unsigned x = rng() % 12;
          bars[r][c] = x == 0 ? '1' : x == 1 ? '2' : x == 2 ? '3' : '0';
        }
    }
    break;
  }
  std::vector<int> positions(static_cast<size_t>(side), 0);
  for (int r = 0; r < side; ++r) positions[size_t(r)] = order == 1 ? side - r : r + 1;
  if (order == 2) std::shuffle(positions.begin(), positions.end(), rng);
  out.input = GridFromRows(rows, positions);
  if (kind == GridKind::Bars) {
    out.input.BarsGrid = true;
    out.input.Bars = bars;
  }
  // The planted fill's words.
  px::TMatr2020 plant = out.input.Grid;
  for (int r = 1; r <= side; ++r)
    for (int c = 1; c <= side; ++c)
      if (plant[r][c] != px::kBlack) plant[r][c] = px::Byte(letters[rng() % letters.size()]);
  std::map<size_t, int> lengths;
  for (const auto& w : GridWords(out.input, plant)) {
    if (w.size() < 3) continue;
    ++lengths[w.size()];
    if (fillable) out.words.insert(w);
  }
  for (const auto& [len, count] : lengths)
    for (int k = 0; k < extra; ++k) {
      std::string w(len, ' ');
      for (char& ch : w) ch = letters[rng() % letters.size()];
      out.words.insert(w);
    }
  static const char* kKinds[] = {"blocked", "italian", "bars", "American"};
  static const char* kOrders[] = {"natural", "reversed", "shuffled"};
  out.name = std::string(kKinds[int(kind)]) + " " + std::to_string(side) + "x" + std::to_string(side) + " " +
             kOrders[order] + (fillable ? "" : " unplanted");
  return out;
}

}  // namespace pxtest
