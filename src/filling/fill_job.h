#pragma once
// What a fixed-grid run works on and what it hands back. The caller builds
// the job (grid, folders, options, stop flag, sinks); the engine reads no
// window, no settings file and no global of the program while it runs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "grid/grid_types.h"

namespace px {

struct FixedGridOptions {
  bool FlgPrefixOr = false;    // letters left of the area are fixed
  bool FlgSuffixVer = false;   // letters below the area narrow the down words' letters
  bool FlgCtrlTot = false;     // full control of the crossing words
  bool FlgCtrlParDup = true;   // no word twice in the grid
  int SRMP = 0;                // the first SRMP + 1 rows read the archive directly (-1..2)
  int MinDuplicateLength = 3;  // shorter words may repeat
  // Memos: caches of the run that save archive reads; off, every answer is
  // read from the archives. Their nodes are counted against HeapLimitBytes.
  bool MemoLetterTrie = false;  // down patterns -> letters of the cell
  bool MemoCellQueue = false;   // verified lists of each across start cell
  int64_t HeapLimitBytes = int64_t(256) << 20;
};

// The grid to fill, in the internal letter code: cells by grid row, "+" to
// fill, "?" left empty, 127 black. Extent bounds of the filled part are
// processing positions (rows) and columns.
struct FixedGridInput {
  TMatr2020 Grid{};
  TMatr2020 Bars{};  // bar codes "1" left side, "2" top side, "3" both; '0' or 0 none
  bool BarsGrid = false;
  TS Extent{};
  TVetB20 VOR{};   // processing position -> grid row
};

struct FixedGridFolders {
  std::string AcrossFolder;  // base archives and "PxTabInd.IDX" of the across words
  std::string DownFolder;    // base archives of the down words
  // The grid's own archives (folder DS, written by the grid archive job):
  // both archive codes "DS".
  bool OwnArchives = false;
  std::string PerGridFolder;
};

struct FillProgress {
  uint64_t Steps = 0;        // search steps
  uint64_t BackSteps = 0;    // steps that went back
  uint64_t Placements = 0;   // words written into the grid and checked
  int DeepestPosition = 0;
  int64_t MemoBytes = 0;      // what the memos hold now ("Heap alloc.")
  int64_t MemoBytesPeak = 0;  // the most they held in the run
  uint64_t LetterTrieHits = 0;
  uint64_t CellQueueHits = 0;
};

// Trace of a run: what the search did, in order. Two engines that keep the
// contract give equal traces.
struct FillTraceSink {
  virtual ~FillTraceSink() = default;
  virtual void Step(int rig, int col) = 0;
  virtual void Trial(int rig, int start, const char* text, int length) = 0;
  virtual void Fit(bool fits, int lastCol) = 0;
  virtual void Completed(const TMatr2020& grid) = 0;
};

struct FixedGridJob {
  FixedGridInput Input;
  FixedGridFolders Folders;
  FixedGridOptions Options;
  const std::atomic<bool>* Stop = nullptr;  // set by the caller to stop the run
  uint64_t MaxPlacements = 0;  // > 0: the run stops after that many words tried
  // Called about every 15 ms while the search runs.
  std::function<void(const FillProgress&)> Progress;
  FillTraceSink* Trace = nullptr;
};

enum class FillOutcome {
  Filled,       // the grid is complete
  NoSolution,   // the search ran out of words: "Nessuna soluzione per questo schema!"
  Stopped,      // stop flag
  Refused,      // a check before the search refused the grid (Message says why)
  Error,        // a file or data error ended the run (Message)
};

struct FixedGridResult {
  FillOutcome Outcome = FillOutcome::Error;
  std::string Message;
  TMatr2020 Grid{};  // the filled grid, or the grid as given when not filled
  FillProgress Counters;
  double Seconds = 0;
};

}  // namespace px
