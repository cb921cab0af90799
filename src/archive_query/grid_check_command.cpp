#include "archive_query/grid_check_command.h"

#include "archive_query/grid_word_check.h"
#include "grid/grid_state.h"

namespace px {
namespace {
// No cell is narrowed by marks or fixed letters: both work grids are all black.
TMatr2020 AllBlack() {
  TMatr2020 black;
  for (auto& row : black) row.fill(kBlack);
  return black;
}
}  // namespace

bool CheckGridAgainstArchives() {
  auto& w = WordCheck();
  CheckGridWords(w.GridCheck, true, GS().CurrentGrid, false, true);
  if (!w.GridWordsOk || w.CellCheck.WordCheckActive == 0) return false;
  const TMatr2020 black = AllBlack();
  CheckCellWords(w.CellCheck, true, GS().CurrentGrid, black, black, false, true, true, false);
  return true;
}

void CheckPlacedWords(bool onlyWhenActive) {
  auto& w = WordCheck();
  if (onlyWhenActive && w.CellCheck.WordCheckActive == 0) return;
  const TMatr2020 black = AllBlack();
  CheckCellWords(w.CellCheck, true, GS().CurrentGrid, black, black, true, true, true, false);
}

}  // namespace px
