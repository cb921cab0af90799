#include "filling/free_grid_completion.h"

#include <algorithm>
#include <array>

#include "filling/free_grid_candidates.h"

namespace px {

namespace {

struct Run {
  int start = 0;  // 1-based; 0 none
  int length = 0;
};

// The run of letters a segment is searched by: the first run, replaced only
// by a strictly longer one that starts where an archive is sorted.
Run BestRun(const std::string& s) {
  Run best;
  for (int k = 0; k < int(s.size());) {
    if (!IsCodeLetter(s[size_t(k)])) {
      ++k;
      continue;
    }
    int e = k;
    while (e < int(s.size()) && IsCodeLetter(s[size_t(e)])) ++e;
    const Run run{k + 1, e - k};
    if (best.start == 0 || (run.length > best.length && run.start <= kMaxSearchPosition)) best = run;
    k = e;
  }
  return best;
}

class SlotCut {
 public:
  SlotCut(const std::string& cells, const std::string& folder, const WordMatcher* matcher)
      : text_(char(kBlack) + cells + char(kBlack)), folder_(folder), matcher_(matcher) {
    bounds_.push_back(1);
    for (int k = 0; k < int(cells.size()); ++k)
      if (cells[size_t(k)] == '+') bounds_.push_back(k + 2);
    bounds_.push_back(int(cells.size()) + 2);
  }

  bool Search(std::string& cells, std::string& lastSegment) {
    const int P = int(bounds_.size()) - 2;
    for (int i = 1; i <= P + 1; ++i) {
      if (!Check(1, i, lastSegment)) continue;
      for (int j = P + 2; j >= i + 1; --j) {
        if (!Check(i, j, lastSegment)) continue;
        if (j == P + 2) return Commit(cells, {i});
        for (int k = P + 2; k >= j + 1; --k)
          if (Check(j, k, lastSegment) && Check(k, P + 2, lastSegment)) return Commit(cells, {i, j, k});
      }
    }
    return false;
  }

 private:
  int Place(int boundary) const { return bounds_[size_t(boundary - 1)]; }

  // The segment between two boundaries; on a single agreeing word, that
  // word goes into the work copy.
  bool Check(int a, int b, std::string& lastSegment) {
    work_ = text_;
    const int L = Place(b) - Place(a) - 1;
    if (L <= 2) return true;
    const std::string s = text_.substr(size_t(Place(a)), size_t(L));
    lastSegment = s;
    const Run r = BestRun(s);
    if (r.start > kMaxSearchPosition) return false;
    if (r.length == 0) return true;
    // The first word, and whether a second follows; one capture keeps the
    // function object off the heap.
    struct {
      int matches = 0;
      std::array<char, kMaxWord> first;
    } seen;
    const std::function<bool(const char*)> count = [&seen, L](const char* w) {
      if (++seen.matches == 1) std::copy(w, w + L, seen.first.begin());
      return seen.matches == 1;
    };
    if (matcher_ && *matcher_) (*matcher_)(folder_, L, s, r.start, count);
    else ForEachArchiveMatch(folder_, L, s, r.start, count);
    if (seen.matches == 0) return false;
    if (seen.matches == 1) work_.replace(size_t(Place(a)), size_t(L), seen.first.data(), size_t(L));
    return true;
  }

  bool Commit(std::string& cells, std::initializer_list<int> cuts) {
    for (int k : cuts) work_[size_t(Place(k) - 1)] = char(kBlack);
    cells = work_.substr(1, cells.size());
    return true;
  }

  std::string text_, work_;
  std::vector<int> bounds_;  // places of the opening end, the "+" cells, the closing end
  const std::string& folder_;
  const WordMatcher* matcher_;
};

}  // namespace

bool CompleteSlotCells(std::string& cells, const std::string& folder, std::string& lastSegment,
                       const WordMatcher* matcher) {
  lastSegment = cells;
  if (BestRun(cells).length == 0) return true;  // nothing to agree with yet
  return SlotCut(cells, folder, matcher).Search(cells, lastSegment);
}

int CompleteSlots(TMatr2020& g, const TS& e, char d, const CompletionPass& pass) {
  int missing = 0;
  // Slots found before the pass: a commit only cuts the slot it completes,
  // and the cut pieces wait for the next pass.
  for (const FreeGridSlot& slot : GridSlots(g, e, d)) {
    if (pass.Pump && !pass.Pump()) break;
    if (pass.Marks[size_t(slot.Row)][size_t(d == 'O' ? slot.Col - 1 : slot.Col)]) continue;
    std::string cells = SlotCells(g, slot), last;
    if (CompleteSlotCells(cells, pass.Folder, last, pass.Matcher)) {
      for (int k = 0; k < slot.Length; ++k)
        (d == 'O' ? g[slot.Row][slot.Col + k] : g[slot.Row + k][slot.Col]) = Byte(cells[size_t(k)]);
      continue;
    }
    ++missing;
    if (pass.Missing) pass.Missing->push_back({slot.Row, slot.Col, d, last});
  }
  return missing;
}

}  // namespace px
