/*
 * Snapshots copy the shared grid state out of GS and write it back field by field, and the
 * paste-undo stack keeps them newest last. Comparing letters apart from structure lets the editor
 * choose how much to refresh after an undo.
 */
#include "grid/ui/editor/paste_undo.h"

#include <cstring>

#include "grid/grid_state.h"
#include "grid/letter_code.h"

namespace px {

bool GridSnapshot::StructureDiffers(const GridSnapshot& o) const {
  if (bars != o.bars || vor != o.vor || vori != o.vori || barsGrid != o.barsGrid) return true;
  // The extent is compared byte for byte.
  if (std::memcmp(&extent, &o.extent, sizeof extent) != 0) return true;
  // Only whether a cell is black counts here, so a change of letters alone is not structural.
  for (int r = 0; r < kMatrixSide; ++r)
    for (int c = 0; c < kMatrixSide; ++c)
      if ((grid[r][c] == kBlack) != (o.grid[r][c] == kBlack)) return true;
  return false;
}

bool GridSnapshot::operator==(const GridSnapshot& o) const {
  // Ignores the work copy and the clear marks.
  return grid == o.grid && !StructureDiffers(o);
}

GridSnapshot TakeGridSnapshot() {
  const auto& g = GS();
  GridSnapshot s;
  s.grid = g.CurrentGrid;
  s.bars = g.Bars;
  s.extent = g.GridExtent;
  s.vor = g.VOR;
  s.vori = g.VORI;
  s.barsGrid = g.BarsGrid;
  return s;
}

void RestoreGridSnapshot(const GridSnapshot& s) {
  auto& g = GS();
  g.CurrentGrid = s.grid;
  g.Bars = s.bars;
  g.GridExtent = s.extent;
  g.VOR = s.vor;
  g.VORI = s.vori;
  g.BarsGrid = s.barsGrid;
}

bool PasteUndoStack::Pop(GridSnapshot& s) {
  if (entries_.empty()) return false;
  s = entries_.back();
  entries_.pop_back();
  return true;
}

bool WordFitsSlotLetters(const std::string& word, const std::string& pattern) {
  for (size_t i = 0; i < word.size() && i < pattern.size(); ++i) {
    char p = pattern[i];
    // Places outside A..Z in the pattern accept any letter. The word is encoded before comparing
    // because the pattern is in internal code, and only the shorter of the two lengths is checked.
    if (p < 'A' || p > 'Z') continue;
    if (EncodeLetter(word[i]) != p) return false;
  }
  return true;
}

}  // namespace px
