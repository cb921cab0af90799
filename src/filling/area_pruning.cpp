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
void TCls1::SetUpStartLetters() {
  // A letter the grid holds in a cell to fill is where the search starts
  // from, on its first pass over that segment only; which of them are
  // cleared before the search reaches them depends on the branches it
  // explores. So a branch is cut only once no cell after the segment in work
  // still holds one (see StartLettersAhead). Fixed letters start nothing the
  // search would not try anyway.
  pruning_.startLetter.assign(size_t(rows_ + 2) * size_t(stride_), 0);
  pruning_.startLetters = 0;
  if (!opt_.Pruning) return;
  for (int p = S.RigParzMin; p <= S.RigParzMax; ++p)
    for (int c = S.ColParzMin; c <= S.ColParzMax; ++c) {
      const Byte ch = input_[VOR[p]][c];
      if (Fillable(p, c) && IsCodeLetter(char(ch)) && !(useFixed_ && fixed_[VOR[p]][c] == ch)) {
        pruning_.startLetter[size_t(Idx(p, c))] = 1;
        ++pruning_.startLetters;
      }
    }
}

// Made at the first candidate that fits once the grid's search has tried
// PruningAfter words (the options' default: none): it reads only
// what the search does not change (the grid as it came, the filters, the
// letter sets never made again).
void TCls1::SetUpPruning() {
  std::vector<int> cellOf(size_t(rows_ + 2) * size_t(stride_), -1);
  std::vector<uint32_t> domains;
  auto inArea = [&](int p, int c) {
    return p >= S.RigParzMin && p <= S.RigParzMax && c >= S.ColParzMin && c <= S.ColParzMax;
  };
  for (int p = S.RigParzMin; p <= S.RigParzMax; ++p)
    for (int c = S.ColParzMin; c <= S.ColParzMax; ++c) {
      if (input_[VOR[p]][c] == kBlack || input_[VOR[p]][c] == '?') continue;
      const int row = VOR[p];
      uint32_t d = filter_[size_t(row * kMatrixSide + c)] & kEveryCodeLetter;
      // Sets the search never makes again keep what they were made with.
      if (Down(p, c).first || p == S.RigParzMin) d &= rep_->Letters(row, c);
      cellOf[size_t(Idx(p, c))] = int(domains.size());
      domains.push_back(d);
    }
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
    slot.words = archives_->LetterBits(*a, int(cells.size()));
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
  pruning_.levelCell.clear();
  pruning_.segmentAt.assign(size_t(rows_ + 2) * size_t(stride_), -1);
  std::vector<std::vector<int>> segmentCells;
  for (int p = S.RigParzMin; p <= S.RigParzMax; ++p)
    for (int c = 1; c <= cols_; ++c) {
      if (Len(p, c) == 0 || Start(p, c) != c) continue;
      const int first = std::max(c, int(S.ColParzMin)), last = std::min(End(p, c), int(S.ColParzMax));
      std::vector<int> own;
      for (int k = first; k <= last; ++k)
        if (cellOf[size_t(Idx(p, k))] >= 0) own.push_back(cellOf[size_t(Idx(p, k))]);
      if (own.empty() || int(own.size()) != last - first + 1) continue;
      pruning_.segmentAt[size_t(Idx(p, c))] = int(segmentCells.size());
      for (int k = first; k <= last; ++k) pruning_.levelCell.push_back(&VMatr[VOR[p]][k]);
      segmentCells.push_back(std::move(own));
    }
  pruning_.propagation = std::make_unique<LetterSetPropagation>();
  pruning_.propagation->Reset(std::move(domains), std::move(slots), segmentCells);
  pruning_.seen.assign(pruning_.levelCell.size(), 0);
}

// Whether a cell after the segment in work, in the search's order, still
// holds a letter the grid came with (one the search neither wrote over nor
// cleared).
bool TCls1::StartLettersAhead() {
  if (pruning_.startLetters == 0) return false;
  for (int p = Rig; p <= S.RigParzMax; ++p)
    for (int c = p == Rig ? FineParOriz + 1 : int(S.ColParzMin); c <= S.ColParzMax; ++c)
      if (pruning_.startLetter[size_t(Idx(p, c))]) return true;
  return false;
}

void TCls1::ForgetStartLetter(int p, int c) {
  uint8_t& f = pruning_.startLetter[size_t(Idx(p, c))];
  if (f) {
    f = 0;
    --pruning_.startLetters;
  }
}

// The levels kept still hold the grid's letters up to where one differs;
// from there the letters of the segments up to this one are placed again,
// cell by cell: a candidate sharing its first letters with the one before
// reuses their levels.
bool TCls1::AreaStillFillable() {
  const int k = pruning_.segmentAt[size_t(Idx(Rig, InizParOr))];
  if (k < 0) return true;
  LetterSetPropagation& propagation = *pruning_.propagation;
  if (propagation.Dead()) return false;
  const int end = propagation.SegmentEnd(k);
  const int kept = std::min(end, propagation.Placed());
  // Each level placed holds the byte its cell held then; two bytes that are
  // no letter are the same open cell.
  const Byte* const* const cell = pruning_.levelCell.data();
  Byte* const seen = pruning_.seen.data();
  int j = 0;
  while (j < kept && (*cell[j] == seen[j] || (!IsCodeLetter(char(*cell[j])) && !IsCodeLetter(char(seen[j]))))) ++j;
  propagation.PopTo(j);
  for (; j < end; ++j) {
    const Byte ch = *cell[j];
    if (!propagation.Push(IsCodeLetter(char(ch)) ? char(ch) : '\0')) return false;
    seen[j] = ch;
  }
  return true;
}

}  // namespace px
