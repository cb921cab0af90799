#pragma once
// The slots of a piazza grid: a core of "+" cells and letters, with free
// cells ("?" or "!") before and after it through which a longer word may run.
// A pattern says how many letters a word may have in front of the core and
// behind it; each accepted way (i letters in front, b behind) names one
// truncated-word archive that feeds the slot.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/inserted_letters.h"

namespace px {

struct SlotPattern {
  int Lead = 0;   // free cells before the first core cell
  int Trail = 0;  // free cells after the last core cell
  int Core = 0;   // cells from the first to the last core cell
  // Position j (0-based): whether j letters may stand in front of (behind)
  // the core: "?" or a letter accepts.
  std::string Front, Back;
  // The same shape, used when the slot has fixed letters.
  std::string FrontMarks, BackMarks;
  // A free cell between two core cells: the slot cannot be worked.
  bool SeveralGroups = false;
  // The slot's characters from the last cell to the first (for the message).
  std::string Reversed;
  // 0-based index of the first cell that is neither "+", a letter, "?" nor
  // "!"; -1 when there is none. Such a cell counts as neither free nor core.
  int BadCell = -1;
};

// cells: the slot's characters in order ("+", "A".."Z", "?", "!").
SlotPattern AnalyseSlotPattern(std::string_view cells);

// Cells of the slot that are "+" or a letter (0: no core, the slot is skipped).
int CountSlotCoreCells(std::string_view cells);

// The combinations (i, b) the pattern takes, i outer and b inner, both
// ascending. fixedLetters: the slot has letters fixed by the reference grid,
// and the marks must accept too.
std::vector<std::pair<int, int>> SlotCombinations(const SlotPattern& pattern, bool fixedLetters);

// Whether a record of the core's length agrees with the fixed letters of the
// slot's core (letters of `core`, one per core cell; other characters fix
// nothing): where both hold different letters the record is kept only when
// the cell's entry of the inserted-letter table admits the record's letter.
// cells[k]: the grid cell (row, column) of core place k.
bool CheckFixedLetters(std::string_view record, std::string_view core,
                       const std::vector<std::pair<int, int>>& cells,
                       const InsertedLetterMatrix& inserted);

// The most combinations a slot may have ((Lead + 1) x (Trail + 1)).
inline constexpr int kMaxSlotCombinations = 180;

}  // namespace px
