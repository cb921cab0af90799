#pragma once
// Steps 3 to 6 of "Crea archivi per schema 1". The down steps (3 and 5) test
// every down word's candidates against the letters the across words allow
// ("PxTabLeV.DAT") and gather the down letter table "PxTabLeO.DAT"; the
// across steps (4 and 6) test every across word's candidates against it and
// gather "PxTabLeV.DAT" again. Mode 1 (steps 3 and 4) only gathers letters;
// mode 2 (steps 5 and 6) also writes the passing candidates as the grid's own
// archives in folder DS ("FParV" nn "0.Dat", "FPaV" RR CC ".Dat", "FParO"
// nn "1.Dat", "FPaO" RR CC ".Dat"), each beside its final name and renamed
// over it when complete. The letter tables are written also after an error.
#include "archive_builder/grid_job_context.h"

namespace px {

StepOutcome BuildDownCellArchives(GridJobContext& ctx, int mode);
StepOutcome BuildAcrossCellArchives(GridJobContext& ctx, int mode);

}  // namespace px
