// Times free-grid attempts on a 13x13 grid with three partial words, on the
// default archives: attempts per second of the engine, whose completion
// reads each segment's words from the archive sorted at its longest run of
// letters (start table and bisection), beside the same run (same seed, same
// attempts) whose reader scans the whole archive of the segment's length
// held in memory and tests every word against the segment.
// Usage: pxbench_freegrid [archive folder] [--attempts N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive_query/job_archives.h"
#include "filling/free_grid_engine.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/letter_order_file.h"
#include "platform/files.h"

using namespace px;

namespace {

FreeGridInput BenchGrid() {
  const std::vector<std::string> rows = {
      "???###???????", "???CAS???????", "???###???????", "?????????????", "??????###????",
      "??????TER????", "??????###????", "?????????????", "??##?????????", "??ON?????????",
      "??##?????????", "?????????????", "?????????????"};
  FreeGridInput in;
  for (int r = 1; r <= 13; ++r)
    for (int c = 1; c <= 13; ++c) {
      const char ch = rows[size_t(r - 1)][size_t(c - 1)];
      in.Grid[r][c] = ch == '#' ? kBlack : IsCodeLetter(ch) ? Byte(EncodeLetter(ch)) : Byte(ch);
    }
  in.Extent = TS{13, 13, 1, 13, 1, 13};
  return in;
}

// Every word of the length, from the archive sorted at place 1.
void ScanMatcher(const std::string& folder, int L, std::string_view pattern, int,
                 const std::function<bool(const char*)>& fn) {
  auto archive = JobBaseArchive(folder, L, 1);
  if (!archive) return;
  for (int64_t r = 1; r <= archive->WordCount(); ++r) {
    const char* w = archive->RecordData(r);
    bool ok = true;
    for (int k = 0; ok && k < L; ++k) ok = !IsCodeLetter(pattern[size_t(k)]) || pattern[size_t(k)] == w[k];
    if (ok && !fn(w)) return;
  }
}

struct Run {
  double seconds = 0;
  int64_t attempts = 0, results = 0, missing = 0;
};

Run Time(const std::string& folder, const std::string& scratch, int attempts, bool baseline) {
  FreeGridJob job;
  job.Input = BenchGrid();
  job.Folders = {folder, folder, scratch, scratch};
  job.Seed = 2026;
  job.Options.Collect = true;
  job.Options.ResultsWanted = 1 << 30;
  job.Options.AttemptsPerGrid = attempts - 1;
  job.Options.SaveErrorGrids = false;
  if (baseline) job.Matcher = ScanMatcher;
  Run run;
  job.Sinks.Attempt = [&](const FreeGridAttempt& a) { run.missing += a.Missing; };
  WritePartialWordArchiveLists(job.Input.Grid, job.Input.Extent, scratch);
  ArchiveJob archives;  // both runs read the archives from memory
  const auto t0 = std::chrono::steady_clock::now();
  const FreeGridResult r = ElaborateFreeGrid(job);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  run.attempts = r.Attempts;
  run.results = r.Results;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = "build/ParolixDati/Dati/N/D1/";
  int attempts = 2000;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--attempts" && i + 1 < argc) attempts = std::atoi(argv[++i]);
    else folder = a;
  }
  if (!folder.empty() && folder.back() != '/') folder += '/';
  ResetGridState();
  if (auto order = ReadWholeFile(folder + kLetterOrderFile); order && order->size() >= 26)
    InstallLetterOrder(std::string_view(*order).substr(0, 26));
  const std::string scratch =
      (std::filesystem::temp_directory_path() / ("pxbench_freegrid_" + std::to_string(::getpid()) + "/")).string();
  std::filesystem::create_directories(scratch);
  Time(folder, scratch, 50, false);  // the archives into memory before either timing
  const Run fast = Time(folder, scratch, attempts, false);
  const Run base = Time(folder, scratch, attempts, true);
  std::filesystem::remove_all(scratch);
  std::printf("free grid 13x13, three partial words, %lld attempts (seed 2026):\n", (long long)fast.attempts);
  std::printf("  archive search: %8.0f attempts/s (%.3f s, %lld results, %lld missing words)\n",
              fast.attempts / fast.seconds, fast.seconds, (long long)fast.results, (long long)fast.missing);
  std::printf("  plain scan    : %8.0f attempts/s (%.3f s, %lld results, %lld missing words)\n",
              base.attempts / base.seconds, base.seconds, (long long)base.results, (long long)base.missing);
  std::printf("  ratio %.1fx%s\n", base.seconds / fast.seconds,
              fast.results == base.results && fast.missing == base.missing ? "" : "  (RUNS DIFFER)");
  return fast.results == base.results && fast.missing == base.missing ? 0 : 1;
}
