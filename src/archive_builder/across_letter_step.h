#pragma once
// Step 2 of "Crea archivi per schema 1": the letters allowed by the across
// words. A word without fixed letters keeps its cells' best letters; a word
// holding a fixed letter keeps the letters of the archive words that fit it,
// which go to its work file "FPWO" RR CC ".Dat" of the work folder. Writes
// "PxTabLeV.DAT" and the across counts "PxTabNPO.DAT" of folder DS, also
// after an error.
#include "archive_builder/grid_job_context.h"

namespace px {

StepOutcome BuildCellLetterTables(GridJobContext& ctx);

}  // namespace px
