#pragma once
// The editor's undo of placed words, the letter agreement test and the table
// in which word insertion records the letters it writes
// (grid/inserted_letters.h). No window code here.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "grid/grid_types.h"
#include "grid/inserted_letters.h"
#include "grid/ui/editor/work_copy.h"

namespace px {

// Everything a placement or its undo can change: a restore brings back the
// grid exactly as it was, whatever happened to it in between.
struct GridSnapshot {
  TMatr2020 grid{};
  TMatr2020 bars{};
  TS extent{};
  TVetB20 vor{};
  TVetB20 vori{};
  bool barsGrid = false;
  // The editor's clear commands in force and what they keep, which the
  // editor adds: an undo gives back what they would bring back.
  WorkCopy work;
  ClearMarks marks;

  // Compares the grid, not what the clear commands keep.
  bool operator==(const GridSnapshot& other) const;
  // Differs from other in anything but the cell letters.
  bool StructureDiffers(const GridSnapshot& other) const;
};

GridSnapshot TakeGridSnapshot();
void RestoreGridSnapshot(const GridSnapshot& s);

// Newest entry last.
class PasteUndoStack {
 public:
  void Push(const GridSnapshot& s) { entries_.push_back(s); }
  // False when empty.
  bool Pop(GridSnapshot& s);
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<GridSnapshot> entries_;
};

// The word (display letters) agrees with every letter A..Z of the pattern
// (internal code) at the same place. An empty word agrees.
bool WordFitsSlotLetters(const std::string& word, const std::string& pattern);


}  // namespace px
