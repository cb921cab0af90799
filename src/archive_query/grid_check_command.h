#pragma once
// The part of the grid editor's "Controlla schema" that needs the word
// archives: every word of the grid looked up in the archives and, when all
// were found, every word checked against the words that cross it. The editor
// runs it after its duplicate check.

#include <functional>
#include <memory>

#include "archive_query/best_word_search.h"
#include "grid/grid_types.h"

namespace px {

struct WordCheckJob;  // archive_query/word_check_job.h

// 1,369 black cells: the work grids of a check whose cells no mark or fixed
// letter narrows.
TMatr2020 AllBlackGrid();

// The step itself: returns whether every word was found while the word
// check is still active (the editor's check of incompatible words follows).
bool CheckGridAgainstArchives(WordCheckJob& job);

// The word search's check of a candidate written over its slot, at the
// levels "Alto" and "Medio" (none at "Basso"): the words the level chooses
// must each keep a word of the archives that fits. Its notices gather in
// job, to be shown after the search.
std::function<bool(const BestWordSlot&)> CandidateWordCheck(WordCheckLevel level,
                                                            std::shared_ptr<WordCheckJob> job);

// The check after a word was placed in the grid: every word against the
// archives and the words that cross it; onlyWhenActive (word insertion) skips
// it once the user switched the word check off. The programs install it as
// the editor's placement check (InstallEditorArchiveCommands).
void CheckPlacedWords(bool onlyWhenActive, WordCheckJob& job);

}  // namespace px
