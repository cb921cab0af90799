#pragma once
// The index of the grid's own archives ("Crea indice archivi per schema"):
// step 1 writes the start tables "PxTabInO.Idx" (across, per word and sort
// position) and "PxTabInV.Idx" (down); step 2 writes the cell letter table
// "PxTabIPM.Dat" from the down archives and marks the index built. The grid
// must be the work grid, with the black cells of "PxSche09.pxs" (the grid
// the archives were built for).
#include "archive_builder/grid_job_context.h"

namespace px {

// An archive out of order fails the step (after writing the tables as far as
// they got): the index stays stale.
StepOutcome BuildArchiveIndexStep1(GridJobContext& ctx);
StepOutcome BuildArchiveIndexStep2(GridJobContext& ctx);

// The sort position of the down archive of a word in the start table: 1
// when the word lies wholly before or after the first row of the filled
// part, else the number of its cells processed up to it; with a "?" top cell
// or rows not in ascending order, the place in processing order of its
// first cell that holds no "?".
struct DownWordSlot;
struct GridWords;
int DownIndexSortPosition(const GridJobContext& ctx, const GridWords& words, const DownWordSlot& d);

// The first of the grid's own archives the index reads that is not in
// perGrid ("" when all are there): an index cannot be made until a schema
// job builds them.
std::string FirstMissingIndexInput(const GridJobGrid& grid, const std::string& perGrid);
// "Gli archivi dello schema non sono completi" with the missing file and
// the job that builds them (BuildOwnArchivesAdvice).
std::string MissingOwnArchivesText(const GridJobGrid& grid, const std::string& missing, bool inProgram1);

}  // namespace px
