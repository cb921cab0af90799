#pragma once
// What the fixed-grid search's back steps know beyond the grid itself: for
// each cell, the earlier positions its down word meets; for each position,
// whether those meetings run top to bottom, the positions a failure below it
// came back through, and the last column of its words that ran out; for each
// segment, whether it was tried and whether the search came back to it.
// Positions and columns are the search's (1-based, a border around them).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace px {

class BackStepState {
 public:
  // Empty tables for a grid of `rows` positions and `stride` columns a row
  // (border included); every position's down words meet top to bottom.
  void Reset(int rows, int stride);

  // ---- the grid's own shape, set once per grid ----
  // The down word through (p, c) holds a cell of the earlier position q.
  void AddEarlierRow(int p, int c, int q) { earlierRows_[At(p, c)] |= uint64_t(1) << q; }
  uint64_t EarlierRows(int p, int c) const { return earlierRows_[At(p, c)]; }
  // Some down word of position p meets the earlier positions elsewhere than
  // in the rows just above, in order (or the grid has bars).
  void MeetsEarlierOutOfOrder(int p) { localNatural_[size_t(p)] = false; }

  // ---- per position ----
  // The search enters position p from above: what its last visit learnt goes.
  void EnterRow(int p) {
    rowFailEnd_[size_t(p)] = 0;
    rowConflict_[size_t(p)] = 0;
  }
  // The search goes back word by word from position p: a down word of it
  // meets the earlier rows out of order, or a failure came back to it.
  bool WordByWord(int p) const {
    return p >= 1 && p <= rows_ && (!localNatural_[size_t(p)] || rowConflict_[size_t(p)] != 0);
  }
  // The positions a failure below p that came back to it depends on.
  uint64_t Conflict(int p) const { return rowConflict_[size_t(p)]; }
  // Position `from` ran out and the search goes back to `to`, the last of
  // the positions in `conflict`: `to` takes over the rest of them, and the
  // positions after it start afresh. After a completed grid every word of
  // `to` counts too, the area's first row included: `to` goes word by word
  // (its windows would release letters no word below needs and pass over
  // the grids that differ only there).
  void GoBackTo(int from, int to, uint64_t conflict) {
    const uint64_t self = uint64_t(1) << to;
    const uint64_t afterGrid = rowConflict_[size_t(from)] & kAfterGrid;
    rowConflict_[size_t(to)] |= (conflict & ~self) | (afterGrid ? self | afterGrid : 0);
    for (int p = to + 1; p <= rows_; ++p) rowConflict_[size_t(p)] = 0;
  }
  // The segment in work at position p was refused as a completed grid of a
  // group run.
  void AfterGrid(int p) { rowConflict_[size_t(p)] |= kAfterGrid; }
  // The segment in work at position p failed for a reason that may lie in
  // any word placed before it, from position `first` on: p's back steps go
  // word by word and, running out, back to the position just above.
  void DependOnEveryWord(int p, int first) {
    rowConflict_[size_t(p)] |= (((uint64_t(1) << p) - 1) & ~((uint64_t(1) << first) - 1)) | (uint64_t(1) << p);
  }
  // A word of position p ending at column `end` ran out.
  void RowFailed(int p, int end) {
    if (end > rowFailEnd_[size_t(p)]) rowFailEnd_[size_t(p)] = end;
  }
  // The last column of the words of position p that ran out since the
  // search last entered it (0: none); forgets them.
  int TakeRowFailEnd(int p) {
    const int end = rowFailEnd_[size_t(p)];
    rowFailEnd_[size_t(p)] = 0;
    return end;
  }

  // ---- per segment (position, start column) ----
  // The segment is tried; one tried before that still holds letters of its
  // last word (not cleared since) is one the search came back to.
  void MarkTried(int p, int start, bool holdsLetters) {
    uint8_t& state = wordState_[At(p, start)];
    if (holdsLetters && (state & kTried)) state |= kResumed;
    state |= kTried;
  }
  // The segment's word was refused for the words around it, not for the
  // letters above it: it counts as one the search came back to.
  void MarkResumed(int p, int start) { wordState_[At(p, start)] |= kResumed; }
  // A cell of the segment was cleared: its next word is a first fit again.
  void Cleared(int p, int start) { wordState_[At(p, start)] &= uint8_t(~kResumed); }
  // The segment's word is not the first that fitted there since it was
  // last cleared.
  bool Resumed(int p, int start) const { return wordState_[At(p, start)] & kResumed; }

 private:
  size_t At(int p, int c) const { return size_t(p) * size_t(stride_) + size_t(c); }

  static constexpr uint8_t kTried = 1, kResumed = 2;
  int rows_ = 0, stride_ = 0;
  std::vector<uint64_t> earlierRows_;  // [position][column]: bit per earlier position
  std::vector<bool> localNatural_;     // [position]
  std::vector<uint64_t> rowConflict_;  // [position]: bit per position
  // In rowConflict_ (no position's bit): the failure came from a completed
  // grid of a group run.
  static constexpr uint64_t kAfterGrid = uint64_t(1) << 63;
  std::vector<int> rowFailEnd_;        // [position]
  std::vector<uint8_t> wordState_;     // [position][start column]: kTried, kResumed
};

}  // namespace px
