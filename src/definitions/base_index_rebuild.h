#pragma once
// The rebuild of the base archives' index tables, for the lengths whose
// flag is set in the across folder's "PxVetFFO.Dat": step 1/3 the start
// table "PxTabInd.IDX", step 2/3 the letter table "PxTabIPM.Dat", step 3/3
// the count table "PxTabNLP.DAT", which then clears the flags. Each step
// reads its table whole, recomputes the flagged lengths from the archives
// and writes it back whole (beside, then renamed over); a step that fails
// writes nothing.
#include "definitions/archive_upkeep_job.h"

namespace px {

struct IndexRebuildOutcome {
  ArchiveUpkeepEnd end = ArchiveUpkeepEnd::Done;
  // Step 3/3 only: the flags are clear and the index matches the archives
  // (ArchiveIndexStale may be cleared).
  bool indexCurrent = false;
};

// An archive out of order is reported once ("Err. File Non Ordinato") and
// the step ends without writing: the index stays stale.
IndexRebuildOutcome RebuildArchiveStartTable(const ArchiveUpkeepJob& job);
IndexRebuildOutcome RebuildCellLetterTable(const ArchiveUpkeepJob& job);
IndexRebuildOutcome RebuildPositionLetterCountTable(const ArchiveUpkeepJob& job);

}  // namespace px
