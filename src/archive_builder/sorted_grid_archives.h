#pragma once
// Step 7 of "Crea archivi per schema 1": for every across word, its candidate
// words sorted at each of its first nine places ("FParO" nn p ".Dat" of
// folder DS), taken in the order of an archive already sorted there and
// filtered against the final down letters "PxTabLeO.DAT". The best-word
// files "FPO*.Dat" and "FPV*.Dat" are removed at the end, whatever happened.
#include "archive_builder/grid_job_context.h"

namespace px {

StepOutcome FinishGridArchives(GridJobContext& ctx);

}  // namespace px
