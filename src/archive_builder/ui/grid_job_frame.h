#pragma once
// Runs one step of the grid archive job from program 4's main window: the
// job context from the program's grid, folders and state, the data views
// fed from the step's progress on a clock, the stop command honoured, and
// the step's message shown after it has unwound.
#include <functional>

#include "archive_builder/grid_job_context.h"

namespace px {

// A refusal or a stop sets FlgBreak; an error shows its message, sets
// FlgBreak too and ends the job with the silent abort.
void RunGridArchiveStep(const GridJobOptions& options,
                        const std::function<StepOutcome(GridJobContext&)>& step);

// The context the steps get in program 4 (also for the tests of the window).
GridJobContext ProgramGridJobContext(const GridJobOptions& options, GridJobSink* sink);

}  // namespace px
