#pragma once
// The grid archives of a grid whose rows are filled in another order than
// top to bottom: each down word's archive holds its words with the letters
// rearranged into the processing order of the word's rows, sorted and each
// once; each across word gets one archive per sort position, copied from the
// base archives and filtered by the grid's fixed letters.
#include "archive_builder/grid_job_context.h"
#include "grid/inserted_letters.h"

namespace px {

struct Schema3Options {
  // "Parole Schema" of folder X: the down inputs are the "FPaXV" archives
  // that schema 2 left in folder X (the grid's own folder), which are
  // removed at the end; otherwise the base archives of folder X, and the
  // grid archives of DS are cleared first.
  bool OwnAcross = false;
  // Letters the grid editor's insertions admit per cell (null: none).
  const InsertedLetterMatrix* Inserted = nullptr;
};

// The down pass, with the checks of the job: the grid in the editor must be
// "PxSche00.pxs" and its rows must not be in ascending order. Copies
// "PxSche00.pxs" to "PxSche09.pxs" in the grid folder.
StepOutcome BuildSchema3DownArchives(GridJobContext& ctx, const Schema3Options& options);
// The across pass: FParO nn d for d = 1 .. min(L, 24) (one-letter runs:
// "FPaO" RR CC).
StepOutcome BuildSchema3AcrossArchives(GridJobContext& ctx, const Schema3Options& options);

// The sort position of a down word from its cells in processing order: the
// place of the first cell that is not "?" when some are and some are not,
// else 1.
int Schema3DownSortPosition(const std::string& cellsInProcessingOrder);

}  // namespace px
