#pragma once
// An independent complete search in the fixed-grid engine's candidate order:
// across segments by processing position, left to right; each takes the
// words of its length in word order (every letter for a single cell, every
// pair for two cells); a placement stands while every down word's known
// letters match some word of its length. Its first fill is the first in that
// order, which the engine must find too. Random grids for comparing them.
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

  // in: the whole grid is the area, cells "+" or black, no "?".
  FirstFillSearch(const px::FixedGridInput& in, const std::set<std::string>& words, bool noDuplicates)
      : in_(in), noDuplicates_(noDuplicates) {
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
  }

  Result Run(uint64_t maxPlacements) {
    Result res;
    max_ = maxPlacements;
    g_ = in_.Grid;
    const int found = Dfs(0);
    res.placements = placements_;
    res.outcome = found > 0 ? Outcome::Filled : found == 0 ? Outcome::NoFill : Outcome::GaveUp;
    if (found > 0) res.grid = g_;
    return res;
  }

 private:
  struct Slot {
    int r, c, len;
  };
  bool Black(int r, int c) const { return in_.Grid[r][c] == px::kBlack; }

  // 1: a fill, 0: none under this branch, -1: out of placements.
  int Dfs(size_t k) {
    if (k == across_.size()) return Valid() ? 1 : 0;
    const Slot& s = across_[k];
    const std::vector<std::string>& list = Candidates(s.len);
    for (const std::string& w : list) {
      if (++placements_ > max_) return -1;
      for (int i = 0; i < s.len; ++i) g_[s.r][s.c + i] = px::Byte(w[size_t(i)]);
      bool ok = true;
      for (int i = 0; i < s.len && ok; ++i) ok = DownMatches(down_[size_t(downOf_[size_t(s.r * px::kMatrixSide + s.c + i)])]);
      if (ok && noDuplicates_) ok = NoDuplicateYet();
      if (!ok) continue;
      const int sub = Dfs(k + 1);
      if (sub != 0) return sub;
    }
    for (int i = 0; i < s.len; ++i) g_[s.r][s.c + i] = '+';
    return 0;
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
    for (const Slot& d : down_)
      if (d.len >= 3 && !std::binary_search(byLength_[size_t(d.len)].begin(), byLength_[size_t(d.len)].end(), Read(d, false)))
        return false;
    return !noDuplicates_ || NoDuplicateYet();
  }

  px::FixedGridInput in_;
  bool noDuplicates_;
  int n_ = 0, m_ = 0;
  std::map<size_t, std::vector<std::string>> byLength_;
  std::map<int, std::vector<std::string>> every_;
  std::vector<Slot> across_, down_;
  std::vector<int> downOf_;
  std::unordered_map<std::string, bool> matches_;
  px::TMatr2020 g_{};
  uint64_t placements_ = 0, max_ = 0;
};

// A random grid of the kinds the engine meets, and words that fill it.
struct RandomGridCase {
  std::string name;
  px::FixedGridInput input;
  std::set<std::string> words;
};

enum class GridKind { Blocked, Italian, Bars };

// side x side; blocked: symmetric black cells, every word of three letters
// or more; Italian: scattered black cells, words of one and two letters
// too; bars: no black cell, bars between words. The words: those of a
// planted fill over a few letters (unless `fillable` is false) and `extra`
// more of each length over the same letters, so that the search meets many
// dead ends before its first fill. order: 0 natural, 1 reversed, 2 shuffled.
inline RandomGridCase MakeRandomGridCase(std::mt19937& rng, GridKind kind, int side, int order, int extra,
                                         bool fillable, const std::string& letters) {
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
    if (kind == GridKind::Blocked) {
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
  static const char* kKinds[] = {"blocked", "italian", "bars"};
  static const char* kOrders[] = {"natural", "reversed", "shuffled"};
  out.name = std::string(kKinds[int(kind)]) + " " + std::to_string(side) + "x" + std::to_string(side) + " " +
             kOrders[order] + (fillable ? "" : " unplanted");
  return out;
}

}  // namespace pxtest
