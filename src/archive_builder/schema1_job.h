#pragma once
// The frame of "Crea archivi per schema 1" without its windows: the steps in
// order, each started only when the one before succeeded, the lines of the
// output list, the index of the grid's archives, and what the job leaves for
// program 1 (the grid "PxSche09.pxs", the keys of "PAROLIX1.Ini", the length
// flags of folder DS). The window shows its two dialogs around step 1 and
// calls these with the options read from them.
#include "archive_builder/grid_job_context.h"

namespace px {

inline constexpr char kJobSucceededLine[] = "Elaborazione terminata con successo.";

// The base archives and best-word files the job will read, at every sort
// position, each whole and sorted; the first that is not ends the job with
// "File non valido: " and its path. Step 1 runs it first.
StepOutcome CheckSchema1Inputs(GridJobContext& ctx);
// Step 1 (after the first dialog). Refused or failed: the job ends here.
StepOutcome RunSchema1FirstStep(GridJobContext& ctx);
// Best-word files that a search made for another grid (or for no grid it
// recorded) are deleted, each with a line in the output, before step 3 reads
// any: they would restrict this grid's words without a word.
StepOutcome SetAsideOtherGridsBestWords(GridJobContext& ctx);
// Steps 2 to 7, the index and the final writes (after the second dialog).
// The success line and the keys only when every step succeeded.
StepOutcome RunSchema1RemainingSteps(GridJobContext& ctx);
// Both, as a test or a benchmark runs the whole job.
StepOutcome RunSchema1Job(GridJobContext& ctx);

// The two index steps without dialogs, after a schema job: the filled part
// from row 1.
StepOutcome RebuildGridArchiveIndex(GridJobContext& ctx);

// Keys of program 1's settings file (full path) that tell it to use the
// grid's own archives.
void WriteGridArchiveKeys(const std::string& program1Settings);
// Clears the length flags of folder DS for the lengths up to the grid's larger side.
void ClearGridLengthFlags(const GridJobContext& ctx);

}  // namespace px
