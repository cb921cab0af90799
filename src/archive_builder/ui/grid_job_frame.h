#pragma once
// Runs one step of the grid archive job from program 4's main window: the
// job context from the program's grid, folders and state, the data views
// fed from the step's progress on a clock, the stop command honoured, and
// the step's message shown after it has unwound.
#include <functional>
#include <string>

#include "archive_builder/grid_job_context.h"

namespace px {

// What the main window adds to a run: the beep of each step's dialog, and for
// a multi-step job the start of each step and the lines of its output list.
struct GridJobWindow {
  // "Si " of the dialog that holds the sound of step 1..7 (10, 11 the index).
  std::function<bool(int step)> SoundOn;
  std::function<void(TProg)> StepStarting;
  std::function<void(const std::string&)> OutputLine;
};

// Runs a step, or a whole job of several steps. A refusal or a stop sets
// FlgBreak; an error shows its message once the run has unwound, sets
// FlgBreak too and ends the job with the silent abort.
void RunGridArchiveStep(const GridJobOptions& options,
                        const std::function<StepOutcome(GridJobContext&)>& step,
                        const GridJobWindow& window = {});

// The context the steps get in program 4 (also for the tests of the window).
GridJobContext ProgramGridJobContext(const GridJobOptions& options, GridJobSink* sink);

}  // namespace px
