#pragma once
// A shipped sample grid run as a newcomer runs it: program 4's "Crea archivi
// per schema 1" (with "&FlgLetFis" when the sample holds letters, which the
// fill must keep), then program 1's fill with the options dialog's defaults,
// on the base archives (program 1's default folders) or on the grid's own
// archives. For the sample benchmark and the sample test.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "filling/fill_grid_file.h"
#include "filling/fixed_grid_engine.h"
#include "grid/letter_code.h"
#include "own_archives_run.h"
#include "platform/files.h"

namespace pxtools {

// The samples of a "Schemi" folder: every ".Esm" file and the start grid.
inline std::vector<std::string> SampleGridNames() {
  return {"PxSche00.pxs",        "PxSche9x9.Esm",   "PxSche9x9Parole.Esm",
          "PxScheFiletti9x9.Esm", "PxSche13x13.Esm", "PxSche15x15.Esm"};
}

// Whether the grid holds letters: a sample with words to keep.
inline bool HoldsLetters(const px::FixedGridInput& in) {
  for (int r = 1; r <= in.Extent.RigMax; ++r)
    for (int c = 1; c <= in.Extent.ColMax; ++c)
      if (px::IsCodeLetter(char(in.Grid[r][c]))) return true;
  return false;
}

// Program 1's options as its options dialog and statistics window start:
// "-3-", "FlgCt&rlTot" on, every other box off, SRMP 0, no memo, "Heap Max
// (MB)" 512. A sample with letters also ticks "Flg&LetFisse" (its letters,
// as "PxSche07.pxs" holds them after schema 1); the dialog offers that box
// on the base archives only, so a run on the grid's own archives drops it.
inline px::FixedGridJob DefaultFillJob(const px::FixedGridInput& in, const std::string& baseFolder) {
  px::FixedGridJob job;
  job.Input = in;
  job.Options.HeapLimitBytes = int64_t(512) << 20;
  job.Folders.AcrossFolder = job.Folders.DownFolder = baseFolder;
  if (HoldsLetters(in)) {
    job.Input.UseFixedLetters = true;
    job.Input.FixedLetters = in.Grid;
  }
  return job;
}

// Runs the job with a time limit (0: none).
inline px::FixedGridResult RunFillJob(px::FixedGridJob job, double limitSeconds,
                                      px::FillEngineKind kind = px::FillEngineKind::Fast) {
  std::atomic<bool> stop{false}, done{false};
  job.Stop = &stop;
  std::thread watchdog;
  if (limitSeconds > 0)
    watchdog = std::thread([&] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
      while (!done && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (!done) stop = true;
    });
  px::FixedGridResult r = px::TCls1(kind).PPx920203(job);
  done = true;
  if (watchdog.joinable()) watchdog.join();
  return r;
}

}  // namespace pxtools
