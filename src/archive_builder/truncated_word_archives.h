#pragma once
// The truncated-word archives: for a core length LL, the words of a longer
// base archive with x letters cut in front and y behind, so that a slot of LL
// free cells can hold the middle of a longer word. Mask lines say which cuts
// are wanted ("?" runs around a "+" run). Existing archives are kept; the
// archives made from lengths whose base words changed (the length flags of
// the truncated folder) are deleted first and made again.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive_builder/grid_job_context.h"

namespace px {

struct TruncatedJobOptions {
  int MaxGridSize = 24;                // sources longer than this are not cut
  std::vector<std::string> MaskLines;  // the dialog's memo
  std::array<Byte, 36> PosSortMax{};   // per core length: sort positions wanted (0: none)
};

// What the job's view shows after each archive (made or found) and during
// the deletion pass.
struct TruncatedProgress {
  std::string MaskLine;
  std::string Input, Output;  // paths; in the deletion pass folder and mask
  int SourceLength = 0, Length = 0, CutFront = 0, InputSort = 0, OutputSort = 0;
  int64_t Read = 0, Written = 0, Discarded = 0;  // this archive's records (sentinels counted)
  int64_t TotalRead = 0, TotalWritten = 0, TotalBytes = 0;
  int Percent = 0;          // mask lines done
  bool Deleting = false;    // the deletion pass
  bool Existed = false;     // the archive was there and is kept
};

struct TruncatedJobResult {
  int ArchivesMade = 0, ArchivesKept = 0;
  bool Stopped = false;
};

// Folders.Across: folder X (base archives); Folders.Down: folder Y
// (truncated archives, in its sub-folders "1/", "2/", "3/"). Writes at the
// end the length flags of Y with the lengths of the mask lines cleared, and
// copies them to X ("PxVetFFM.Dat"); the flags of folder DS stay, as the
// grid's archives do. Errors are reported through the sink; a stop skips
// the archives not yet made and still ends with the flags.
StepOutcome BuildTruncatedWordArchives(GridJobContext& ctx, const TruncatedJobOptions& options,
                                       const std::function<void(const TruncatedProgress&)>& view,
                                       TruncatedJobResult* result = nullptr);

// The words of one truncated archive from the words of its base archive
// (sorted at inputSort): letters x+1 .. x+LL of each, sorted on the key at p,
// each once. Exposed for the tests and the benchmark.
std::vector<std::string> CutWords(const char* records, int64_t count, int sourceLength, int x,
                                  int length, int p, int inputSort);

// The sort position of the base archive that gives the cuts of (x, LL, p)
// in the order the cut archive needs: x + p, or x + 1 when p is LL.
inline int TruncatedInputSort(int x, int length, int p) { return p == length ? x + 1 : x + p; }

}  // namespace px
