#pragma once
// What the window that runs a word check lends it, and what the check hands
// back to be shown once it has returned.
#include <functional>
#include <string>
#include <vector>

#include "archive_query/cell_letter_scan.h"
#include "archive_query/slot_pattern_search.h"

namespace px {

class ArchiveReaderSink;  // archive_query/disk_activity_mark.h

// A word that no archive word fits, given the words that cross it: its
// first cell (grid row, column), its pattern and length.
struct UnfitWord {
  int row = 0, col = 0;
  std::string pattern;
  int length = 0;
};

struct WordCheckJob {
  // Program 1's disk-activity mark and beep timer; none in the others.
  ArchiveReaderSink* activity = nullptr;
  // Asked about a word that does not fit (AskOnFailure): true switches the
  // question off for the rest of the check. None: as if answered No.
  std::function<bool(const UnfitWord&)> askDisableCheck;
  // The empty-cell warning of the cell letter scan; none: the message layer.
  EmptyCellWarningSink emptyCellWarning;
  // Gathered by the check: the grid's black cells differ from those of
  // "PxSche09.pxs" (per-grid mode)...
  bool grid09Mismatch = false;
  // ...the words the archive lacks (CheckGridWords)...
  std::vector<MissingWordReport> missingWords;
  // ...and the crossing words holding a black cell, read as "?".
  std::vector<std::string> notices;
};

// The boxes of what a check gathered, in order.
void ShowWordCheckNotices(const WordCheckJob& job);

}  // namespace px
