// pxgridjob: runs "Crea archivi per schema 1" and the grid archive index on
// a grid file, headless, and prints the time of each step.
//   pxgridjob GRID.pxs DATA_ROOT [--fixed]
// The grid's own archives go to DATA_ROOT/Dati/C/DS/, made from the base
// archives of DATA_ROOT/Dati/N/D1/. The copies of the grid the job makes
// ("PxSche00.pxs", "PxSche09.pxs") go to a work folder of its own, removed
// at the end and on TERM, INT or HUP: no grid file beside GRID is written.
// Exit 0 done, 4 the job ended early, 2 bad input. A test and benchmark
// instrument.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive_builder/schema1_job.h"
#include "filling/fill_grid_file.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/letter_order_file.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "tool_work_folder.h"

using namespace px;
using Clock = std::chrono::steady_clock;

namespace {

struct PrintSink : GridJobSink {
  Clock::time_point start = Clock::now();
  void StepStarting(TProg prog) override { Line("step " + std::to_string(int(prog))); }
  void OutputLine(const std::string& text) override { Line(text); }
  void Error(const std::string& title, const std::string& text) override {
    std::fprintf(stderr, "%s %s\n", title.c_str(), text.c_str());
  }
  void Line(const std::string& text) {
    std::printf("%8.1f ms  %s\n", std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                text.c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pxgridjob GRID.pxs DATA_ROOT [--fixed]\n");
    return 2;
  }
  const std::string gridPath = argv[1];
  std::string root = argv[2];
  if (root.back() != '/') root += '/';
  ResetGridState();
  const std::string X = root + "Dati/N/D1/";
  if (const std::string why = InstallLetterOrderFile(X); !why.empty()) {
    std::fprintf(stderr, "pxgridjob: %s\n", why.c_str());
    return 2;
  }
  FixedGridInput input;
  std::string error;
  if (!ReadFixedGridFile(gridPath, input, error)) {
    std::fprintf(stderr, "pxgridjob: %s\n", error.c_str());
    return 2;
  }
  GridJobContext ctx;
  ctx.Grid.Cells = input.Grid;
  ctx.Grid.Extent = input.Extent;
  ctx.Grid.Bars = input.Bars;
  ctx.Grid.BarsGrid = input.BarsGrid;
  ctx.Grid.VOR = input.VOR;
  for (int k = 1; k <= input.Extent.RigMax; ++k) ctx.Grid.VORI[input.VOR[k]] = Byte(k);
  ctx.Folders.Across = ctx.Folders.Down = X;
  ctx.Folders.PerGrid = root + "Dati/C/DS/";
  ctx.Folders.Work = root + "Dati/C/DW/";
  // The job saves the grid under the names program 4 works on and copies it
  // once more: beside GRID they would replace the user's own grids.
  pxtools::ToolWorkFolder workFolder("pxgridjob");
  if (std::string why; !workFolder.Make(why)) {
    std::fprintf(stderr, "pxgridjob: %s\n", why.c_str());
    return 2;
  }
  const std::string work = workFolder.Path();
  ctx.Folders.Grid = work + "/";
  ctx.Options.FixedLetters = argc > 3 && std::string(argv[3]) == "--fixed";
  ctx.Files.Save = [&](const std::string& name) {
    CopyFileBlocks(gridPath, ctx.Folders.Grid + name);
    return true;
  };
  MakeDirs(ctx.Folders.PerGrid);
  MakeDirs(ctx.Folders.Work);
  PrintSink sink;
  ctx.Sink = &sink;
  const StepOutcome o = RunSchema1Job(ctx);
  return o == StepOutcome::Done ? 0 : 4;
}
