#pragma once
// The merge of word archives that are all sorted on the same key (one record
// length, one sort position) into one archive sorted on that key, each word
// once, between one low and one high sentinel. A heap over the inputs picks
// the smallest key in log(n) comparisons. When the inputs are more than may
// be open at once, they are merged in groups into temporary archives of the
// work folder first, and those are merged at the end.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace px {

class ArchiveWriter;

struct MergeOptions {
  int Length = 0;        // record length of every input and of the output
  int SortPosition = 1;  // the key: letters p..L, then 1..p-1
  // Written after the words when no input has a high sentinel of its own.
  std::string HighSentinel;
  // A word for which this is false is not written (counted as discarded).
  std::function<bool(std::string_view)> Keep;
  // Polled every few thousand records; true ends the merge with
  // GridJobStopped (the output is then not committed by the caller).
  std::function<bool()> Stop;
  // Inputs open at once; 0: as the process's file limit allows.
  int MaxOpenInputs = 0;
  // Folder of the temporary archives of the group merges.
  std::string WorkFolder;
};

struct MergeCounts {
  int64_t Read = 0;       // words read from the inputs (sentinels not counted)
  int64_t Written = 0;    // words written (sentinels not counted)
  int64_t Discarded = 0;  // words not written: repeats and words not kept
};

// Merges the archives at `inputs` into `out`, which receives the low
// sentinel, the words and the high sentinel (committing it is the caller's).
// No inputs: the two sentinels only. Throws EInOutError "Cannot open file %s"
// for an input that cannot be read, GridJobStopped on a stop.
MergeCounts MergeSortedArchives(const std::vector<std::string>& inputs, const MergeOptions& options,
                                ArchiveWriter& out);

// Inputs open at once when the options do not say: a share of the process's
// open-file limit, at least 2.
int DefaultMaxOpenInputs();

}  // namespace px
