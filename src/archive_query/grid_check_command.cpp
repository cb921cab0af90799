/*
 * Runs the archive checks of the word check on the current grid: whole-grid lookup then crossing
 * check, the candidate check of the word search, and the check after a placement, each over
 * all-black work grids.
 */
#include "archive_query/grid_check_command.h"

#include "archive_query/grid_word_check.h"
#include "grid/grid_state.h"

namespace px {
TMatr2020 AllBlackGrid() {
  TMatr2020 black;
  for (auto& row : black) row.fill(kBlack);
  return black;
}

bool CheckGridAgainstArchives(WordCheckJob& job) {
  auto& w = WordCheck();
  CheckGridWords(w.GridCheck, true, GS().CurrentGrid, false, true, job);
  // A missing word, or a word check switched off (WordCheckActive 0), skips the crossing check and
  // returns false.
  if (!w.GridWordsOk || w.CellCheck.WordCheckActive == 0) return false;
  const TMatr2020 black = AllBlackGrid();
  CheckCellWords(w.CellCheck, true, GS().CurrentGrid, black, black, false, true, true, false, job);
  return true;
}

std::function<bool(const BestWordSlot&)> CandidateWordCheck(WordCheckLevel level,
                                                            std::shared_ptr<WordCheckJob> job) {
  if (level == WordCheckLevel::Basso) return {};
  // Length -1 matches no real slot, so the first call always applies the level.
  auto applied = std::make_shared<BestWordSlot>();
  applied->Length = -1;
  return [level, applied, job](const BestWordSlot& slot) {
    auto& w = WordCheck();
    // The level is applied again only when the slot differs from the last one, because
    // ApplyWordCheckLevel renumbers the grid and rebuilds its flag grid each time.
    if (applied->Length != slot.Length || applied->Row != slot.Row || applied->Col != slot.Col ||
        applied->Direction != slot.Direction) {
      ApplyWordCheckLevel(w, slot.Direction, Byte(slot.Row), Byte(slot.Col),
                          level == WordCheckLevel::Medio);
      *applied = slot;
    }
    const TMatr2020 black = AllBlackGrid();
    CheckCellWords(w.CellCheck, false, GS().CurrentGrid, black, black, false, false, false, true,
                   *job);
    // The check runs with stopAtFirstFailure set and no asking, so this is false as soon as one
    // chosen word has no fitting record.
    return w.CellCheck.AllWordsFit;
  };
}

void CheckPlacedWords(bool onlyWhenActive, WordCheckJob& job) {
  auto& w = WordCheck();
  if (onlyWhenActive && w.CellCheck.WordCheckActive == 0) return;
  const TMatr2020 black = AllBlackGrid();
  CheckCellWords(w.CellCheck, true, GS().CurrentGrid, black, black, true, true, true, false,
                 job);
}

}  // namespace px
