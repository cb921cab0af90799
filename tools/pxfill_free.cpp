// pxfill --free: a free-grid run on a grid of partial words, headless.
//   pxfill GRID.pxs DATA_ROOT --free [--seed N] [--attempts N] [--collect N]
// The archive lists of the grid ("ListFil?.Dat" of Dati/C/DS/) are written
// for it first, as program 4's grid job lists them. Prints every attempt's
// missing words and overlaps, and each result. Exit 0 with a result, 4
// without, 2 bad input.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli_numbers.h"
#include "filling/fill_grid_file.h"
#include "filling/free_grid_engine.h"
#include "platform/silent_abort.h"

namespace pxtools {

int RunFreeGridTool(const std::string& gridPath, const std::string& root, int argc, char** argv) {
  using namespace px;
  using pxtools::ParseUnsigned;
  using pxtools::ParseWhole;
  uint64_t seed = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  FreeGridOptions options;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--free") continue;
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    bool ok = value != nullptr;
    // "Schemi generati" and "Schemi elaborati" take 1 to 9999.
    if (a == "--seed") ok = ok && ParseUnsigned(value, seed);
    else if (a == "--attempts") ok = ok && ParseWhole(value, 1, 9999, options.AttemptsPerGrid);
    else if (a == "--collect") {
      ok = ok && ParseWhole(value, 1, 9999, options.ResultsWanted);
      options.Collect = true;
    } else ok = false;
    if (!ok) {
      std::fprintf(stderr, "usage: pxfill GRID.pxs DATA_ROOT --free [--seed N] [--attempts N] [--collect N]\n");
      return 2;
    }
    ++i;
  }
  FixedGridInput grid;
  std::string error;
  if (!ReadFixedGridFile(gridPath, grid, error)) {
    std::fprintf(stderr, "pxfill: %s\n", error.c_str());
    return 2;
  }
  FreeGridJob job;
  job.Input.Grid = grid.Grid;
  job.Input.Extent = grid.Extent;
  job.Options = options;
  job.Seed = seed;
  const std::string archives = root + "Dati/N/D1/";
  job.Folders = {archives, archives, root + "Dati/C/DS/", root + "Dati/C/DW/"};
  std::filesystem::create_directories(job.Folders.PerGridFolder);
  std::filesystem::create_directories(job.Folders.WorkFolder);
  std::printf("seed %llu\n", (unsigned long long)seed);
  int results = 0;
  job.Sinks.Attempt = [&](const FreeGridAttempt& a) {
    std::printf("attempt %lld: missing %d [%d] overlaps %d [%d]%s\n", (long long)a.AttemptOfGrid,
                a.Missing, a.LeastMissing, a.Overlaps, a.LeastOverlaps, a.Complete ? " complete" : "");
  };
  auto show = [&](const TMatr2020& g) {
    ++results;
    std::printf("%s\n", FormatFilledGrid(g, job.Input.Extent).c_str());
  };
  job.Sinks.Output = show;
  job.Sinks.Propose = [&](const TMatr2020& g) {
    show(g);
    return FreeGridAnswer::Yes;
  };
  const auto t0 = std::chrono::steady_clock::now();
  FreeGridResult r;
  try {
    WritePartialWordArchiveLists(job.Input.Grid, job.Input.Extent, job.Folders.PerGridFolder);
    r = ElaborateFreeGrid(job);
  } catch (const EInOutError& e) {
    std::printf("error: %s %s\n", e.text.c_str(), e.path.c_str());
    return 2;
  } catch (const SilentAbort&) {
    std::printf("error: the run was ended\n");
    return 2;
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (r.SlotMessages.empty() && !r.Message.empty()) std::printf("%s\n", r.Message.c_str());
  for (const auto& m : r.SlotMessages) std::printf("%s\n", m.Text.c_str());
  std::printf("%lld attempts, %d results in %.3f s\n", (long long)r.Attempts, results, s);
  if (r.Outcome == FreeGridOutcome::NoCandidates || r.Outcome == FreeGridOutcome::EmptySlot ||
      r.Outcome == FreeGridOutcome::Error)
    return 2;
  return results > 0 ? 0 : 4;
}

}  // namespace pxtools
