#pragma once
// What the data views of the grid archive job show of a progress report: the
// texts of their labels and the lines of their drawings, made here so that
// the views only place them.
#include <array>
#include <string>
#include <vector>

#include "archive_builder/grid_job_context.h"

namespace px {

// The counters of steps 2 to 7 (TFrm3P4): Label1..Label14 at [1]..[14].
std::array<std::string, 15> SchemaCounterTexts(const StepProgress& p);
// The same when schema 2 starts, before its first archive.
std::array<std::string, 15> Schema2CounterStartTexts();

// One page of TFrm4P4 (page 1: step 1 of the job and index step 1; page 2:
// index step 2): the caption, labels 1..9 of the page at [1]..[9] and the
// captions of its two group boxes.
struct IndexCounterPage {
  int page = 1;
  std::string caption;
  std::array<std::string, 10> labels;
  std::string groupIn, groupOut;
};
IndexCounterPage IndexCounterTexts(const StepProgress& p);

// The letter sets of the cells of the word in hand (TFrm5P4): one line per
// cell, "Rig=%2d Col=%2d" and the letters shown to the user.
std::vector<std::string> CellLetterLines(const StepProgress& p);

// The counts per word of each line (TFrm6P4): the heading, then per line
// "%2d-" and its first six counts as "%6d".
std::vector<std::string> WordCountLines(const RowWordCountTable& table, bool across, int lines);

// The caption of the views of a step.
std::string ViewCaption(const char* view, int step, int schema = 1);

}  // namespace px
