// Times the sample grids shipped in Schemi/ as a newcomer runs them on the
// default data: program 4's "Crea archivi per schema 1" with the grid index,
// then program 1's fill with the options dialog's defaults on the base
// archives (program 1's default folders) and on the grid's own archives.
// Beside each fill on the base archives, the reference engine (written
// straight from the search's rules) runs the same fill, so the ratio shows.
// Usage: pxbench_samples [archive folder] [--samples DIR] [--time-limit S] [--base-only] [--show]
//        [GRID...]
// (--base-only: the fill on the base archives alone, to try grids quickly;
// --show: each filled grid after its line)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tools/sample_grid_run.h"
#include "grid/grid_state.h"
#include "grid/letter_order_file.h"

using namespace px;

namespace {

std::string OneLine(std::string s) {
  for (char& ch : s)
    if (ch == '\n' || ch == '\r') ch = ' ';
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = "build/ParolixDati/Dati/N/D1/";
  std::string samples = PX_SAMPLES_DIR;
  double limit = 30;
  std::vector<std::string> grids;
  bool folderGiven = false, baseOnly = false, show = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--time-limit" && i + 1 < argc) limit = std::atof(argv[++i]);
    else if (a == "--base-only") baseOnly = true;
    else if (a == "--show") show = true;
    else if (a == "--samples" && i + 1 < argc) samples = argv[++i];
    else if (!folderGiven) folder = a, folderGiven = true;
    else grids.push_back(a);
  }
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!samples.empty() && samples.back() != '/') samples += '/';
  if (grids.empty())
    for (const auto& name : pxtools::SampleGridNames()) grids.push_back(samples + name);
  ResetGridState();
  if (auto order = ReadWholeFile(folder + kLetterOrderFile); order && order->size() >= 26)
    InstallLetterOrder(std::string_view(*order).substr(0, 26));

  char tmpl[] = "/tmp/pxbench-samples-XXXXXX";
  const char* tmp = mkdtemp(tmpl);
  if (!tmp) return 2;
  const std::string ownRoot = std::string(tmp) + "/";
  std::printf("Sample grids: \"Crea archivi per schema 1\", then the fill with the options dialog's defaults\n"
              "(\"FlgCt&rlTot\" on) on the archives of %s (base) and on the grid's own archives (own);\n"
              "reference: the reference engine on the base archives; time limit %g s per run\n",
              folder.c_str(), limit);
  std::printf("%-22s %-6s %9s %-11s %8s %-11s %8s %10s %9s %7s\n", "grid", "size", "schema1 s", "base", "fill s",
              "own", "fill s", "schema1+base", "ref. s", "ratio");
  int failures = 0;
  for (const std::string& path : grids) {
    const std::string name = path.substr(path.rfind('/') + 1);
    FixedGridInput in;
    std::string error;
    if (!ReadFixedGridFile(path, in, error)) {
      std::printf("%-22s %s\n", name.c_str(), error.c_str());
      ++failures;
      continue;
    }
    char size[16];
    std::snprintf(size, sizeof size, "%dx%d", in.Extent.RigMax, in.Extent.ColMax);
    const pxtools::OwnArchivesRun built =
        pxtools::BuildOwnArchives(in, ownRoot, folder, pxtools::HoldsLetters(in));
    if (!built.ok) {
      std::printf("%-22s %-6s %9.3f schema 1 refused the grid: %s\n", name.c_str(), size, built.seconds,
                  OneLine(built.message).c_str());
      ++failures;
      continue;
    }
    FixedGridJob job = pxtools::DefaultFillJob(in, folder);
    const FixedGridResult base = pxtools::RunFillJob(job, limit);
    FixedGridResult ref, own;
    if (!baseOnly) {
      ref = pxtools::RunFillJob(job, limit, FillEngineKind::Reference);
      job.Folders.OwnArchives = true;
      job.Folders.PerGridFolder = ownRoot + "Dati/C/DS/";
      job.Input.UseFixedLetters = false;
      own = pxtools::RunFillJob(job, limit);
    }
    failures += base.Outcome != FillOutcome::Filled || (!baseOnly && own.Outcome != FillOutcome::Filled);
    std::printf("%-22s %-6s %9.3f %-11s %8.3f %-11s %8.3f %12.3f %9.3f %7.2f\n", name.c_str(), size, built.seconds,
                pxtools::OutcomeText(base.Outcome), base.Seconds, pxtools::OutcomeText(own.Outcome), own.Seconds,
                built.seconds + base.Seconds, ref.Seconds, base.Seconds > 0 ? ref.Seconds / base.Seconds : 0.0);
    if (show && base.Outcome == FillOutcome::Filled) std::printf("%s", FormatFilledGrid(base.Grid, in.Extent).c_str());
    std::fflush(stdout);
  }
  std::system(("rm -rf '" + ownRoot + "'").c_str());
  if (failures > 0) std::printf("%d sample(s) not filled\n", failures);
  return 0;
}
