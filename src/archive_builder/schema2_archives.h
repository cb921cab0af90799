#pragma once
// The grid archives of a piazza grid ("PxSche04.pxs"): every slot's
// candidate archive, per sort position, as the merge of the truncated-word
// archives whose cuts fit the slot's free cells; a finished slot archive is
// kept as a group file in the truncated folder and copied for every later
// slot of the same pattern. Two lighter modes only list the base archives
// each slot needs (the archive list files of program 1's free-grid job).
#include "archive_builder/grid_job_context.h"
#include "grid/inserted_letters.h"

namespace px {

struct Schema2Options {
  bool OnlyNames = false;         // "&Cerca solo i nomi dei file"
  bool OnlyNamesLongest = false;  // "C&erca solo i nomi dei file di lunghezza max"
  bool FixedLetters = false;      // "&FlgLetFis": keep the letters of the reference grid
  TMatr2020 Reference{};          // "PxSche07.pxs" in fixed-letter mode
  const InsertedLetterMatrix* Inserted = nullptr;
  int MaxOpenInputs = 0;          // merge bound (0: the process's file limit)
};

struct Schema2Result {
  int Slots = 0;
  int SlotsCopied = 0;  // from group files
  int SlotsMerged = 0;
  bool AcrossDone = false, DownDone = false;
};

// ctx.Grid is the piazza grid with its "?" and "!" cells; Folders.Across and
// Folders.Down the truncated folders; Folders.PerGrid receives the grid
// archives and "ListFilO.Dat", "ListFilV.Dat"; Folders.Work the merge's
// temporary files. The grid archives are named by the definition numbers of
// the grid with its free cells black.
StepOutcome BuildSchema2Archives(GridJobContext& ctx, const Schema2Options& options,
                                 Schema2Result* result = nullptr);

// Before a run writes anything: every truncated-word archive its merges
// will read is there (names-only runs read none). Failed, with the missing
// file's message through the sink, when one is not.
StepOutcome CheckSchema2Inputs(GridJobContext& ctx, const Schema2Options& options);

}  // namespace px
