// Letter-set pruning for the fixed-grid search: the area's open cells and
// the slots through them, as the search's own checks constrain them, and
// the check after each candidate that fits.
#include "filling/fixed_grid_engine.h"
#include "grid/letter_code.h"

namespace px {

// A slot constrains its cells only where every fill the search can make
// holds one of its archive's words there: an across word of three letters
// or more comes from its archive, and so do the letters of a down word; an
// across word of two letters (any pair in the first rows) only where the
// grid's check at the end reads it whole. Cells outside the area, which the
// search doesn't fill, are left free; a slot with a "?" cell is skipped.
void TCls1::SetUpPruning() {
  propagation_.reset();
  refusedDepth_ = -1;
  if (!opt_.Pruning) return;
  // A letter the grid holds in a cell to fill is where the search starts
  // from, on its first pass over that row only; which rows are cleared
  // before the search reaches them depends on the branches it explores, so
  // cutting branches could change the fill. Fixed letters start nothing
  // the search would not try anyway.
  for (int p = S.RigParzMin; p <= S.RigParzMax; ++p)
    for (int c = S.ColParzMin; c <= S.ColParzMax; ++c) {
      const Byte ch = input_[VOR[p]][c];
      if (Fillable(p, c) && IsCodeLetter(char(ch)) && !(useFixed_ && fixed_[VOR[p]][c] == ch)) return;
    }
  std::vector<int> cellOf(size_t(rows_ + 2) * size_t(stride_), -1);
  std::vector<uint32_t> domains;
  auto inArea = [&](int p, int c) {
    return p >= S.RigParzMin && p <= S.RigParzMax && c >= S.ColParzMin && c <= S.ColParzMax;
  };
  for (int p = S.RigParzMin; p <= S.RigParzMax; ++p)
    for (int c = S.ColParzMin; c <= S.ColParzMax; ++c) {
      if (!Fillable(p, c)) continue;
      const int row = VOR[p];
      uint32_t d = filter_[size_t(row * kMatrixSide + c)] & kEveryCodeLetter;
      // Sets the search never makes again keep what they were made with.
      if (Down(p, c).first || p == S.RigParzMin) d &= rep_->Letters(row, c);
      cellOf[size_t(Idx(p, c))] = int(domains.size());
      domains.push_back(d);
    }
  auto bitsOf = [&](const WordArchive* a, int len) {
    auto& b = letterBits_[a];
    if (!b || b->length != len) b = ArchiveLetterBits::Make(*a, len);
    return b;
  };
  std::vector<LetterSetPropagation::Slot> slots;
  // cells: (grid row, column) of each place, in the archive's order.
  auto addSlot = [&](const WordArchive* a, const std::vector<std::pair<int, int>>& cells, bool needWhole) {
    if (!a || cells.size() < 2) return;
    LetterSetPropagation::Slot slot;
    bool open = false;
    for (const auto& [r, c] : cells) {
      const int p = VORI[r];
      if (Question(p, c)) return;
      const int cell = inArea(p, c) ? cellOf[size_t(Idx(p, c))] : -1;
      if (cell < 0 && needWhole && !IsCodeLetter(char(input_[r][c]))) return;
      open = open || cell >= 0;
      slot.cells.push_back(cell);
    }
    if (!open) return;
    slot.words = bitsOf(a, int(cells.size()));
    slots.push_back(std::move(slot));
  };
  std::vector<std::pair<int, int>> cells;
  for (int p = S.RigParzMin; p <= S.RigParzMax; ++p)
    for (int c = 1; c <= cols_; ++c) {
      if (Len(p, c) < 2 || Start(p, c) != c) continue;
      cells.clear();
      for (int k = c; k <= End(p, c); ++k) cells.push_back({VOR[p], k});
      addSlot(archives_->Across(AcrossKey(p, c), 1), cells, Len(p, c) == 2 && !Own());
    }
  for (int c = S.ColParzMin; c <= S.ColParzMax; ++c)
    for (int r = 1; r <= rows_; ++r) {
      const DownCell& d = Down(VORI[r], c);
      if (d.len < 2 || d.top != r) continue;
      cells.clear();
      for (int k = 1; k <= d.len; ++k) cells.push_back({d.rows[size_t(k)], c});
      addSlot(archives_->Down(DownKey(d)), cells, false);
    }
  // The segments in the order the search fills them.
  segments_.clear();
  segmentAt_.assign(size_t(rows_ + 2) * size_t(stride_), -1);
  std::vector<std::vector<int>> segmentCells;
  for (int p = S.RigParzMin; p <= S.RigParzMax; ++p)
    for (int c = 1; c <= cols_; ++c) {
      if (Len(p, c) == 0 || Start(p, c) != c) continue;
      const int first = std::max(c, int(S.ColParzMin)), last = std::min(End(p, c), int(S.ColParzMax));
      std::vector<int> own;
      for (int k = first; k <= last; ++k)
        if (cellOf[size_t(Idx(p, k))] >= 0) own.push_back(cellOf[size_t(Idx(p, k))]);
      if (own.empty() || int(own.size()) != last - first + 1) continue;
      segmentAt_[size_t(Idx(p, c))] = int(segments_.size());
      segments_.push_back({p, first, last});
      segmentCells.push_back(std::move(own));
    }
  propagation_ = std::make_unique<LetterSetPropagation>();
  propagation_->Reset(std::move(domains), std::move(slots), std::move(segmentCells));
}

std::string TCls1::SegmentLetters(int k) const {
  const Segment& s = segments_[size_t(k)];
  std::string letters;
  for (int c = s.first; c <= s.last; ++c) {
    const char ch = char(CellAt(s.pos, c));
    letters += IsCodeLetter(ch) ? ch : '\0';
  }
  return letters;
}

// Whether the segment's cells hold the letters given (as SegmentLetters
// gives them), read in place: this runs for each earlier segment at every
// candidate that fits.
bool TCls1::SegmentHolds(int k, const std::string& letters) const {
  const Segment& s = segments_[size_t(k)];
  if (int(letters.size()) != s.last - s.first + 1) return false;
  for (int c = s.first; c <= s.last; ++c) {
    const char ch = char(CellAt(s.pos, c));
    if ((IsCodeLetter(ch) ? ch : '\0') != letters[size_t(c - s.first)]) return false;
  }
  return true;
}

// The frames kept for the segments before this one still hold the grid's
// letters up to where one differs; from there they are placed again, then
// the candidate's.
bool TCls1::AreaStillFillable() {
  const int k = segmentAt_[size_t(Idx(Rig, InizParOr))];
  if (k < 0) return true;
  if (propagation_->Dead()) return false;
  int j = 0;
  const int kept = std::min(k, propagation_->Depth());
  while (j < kept && SegmentHolds(j, propagation_->Placed(j))) ++j;
  // A refusal holds only over the frames it was found on.
  if (j < refusedDepth_) refusedDepth_ = -1;
  propagation_->PopTo(j);
  for (; j < k; ++j) {
    const std::string letters = SegmentLetters(j);
    if (j == refusedDepth_ && letters == refusedLetters_) return false;
    if (!propagation_->Push(letters)) {
      refusedDepth_ = j;
      refusedLetters_ = letters;
      return false;
    }
  }
  return propagation_->Push(SegmentLetters(k));
}

}  // namespace px
