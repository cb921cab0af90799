#pragma once
// Step 1 of "Crea archivi per schema 1": the best letters of every open cell,
// the letters that some word of the right length of folder X has at the
// cell's place in its across word and some word of folder Y has at its place
// in its down word, written as
// "PxTabLOV.DAT" of the grid archive folder. With the grid's own archives
// (both codes "DS") the cells take the grid's own cell letter table. A vowel
// and consonant grid ("PxSche03.pxs") may narrow each cell.
#include "archive_builder/grid_job_context.h"

namespace px {

// The checks come first (wrong grid, stale index, incompatible codes,
// companion grids whose black cells differ): a refusal changes nothing on
// disk. Then the grid archives the job will rebuild are deleted, the index is
// marked stale, the work grid is saved as "PxSche00.pxs" and "PxSche09.pxs",
// and the table is written, also when a cell is left without letters.
StepOutcome BuildBestLetterTable(GridJobContext& ctx);

// The text of the refusal of a grid other than the work grid.
std::string GridNotProcessableText(const GridJobContext& ctx);

}  // namespace px
