// Times free-grid attempts on a 13x13 grid with three partial words, on the
// default archives: attempts per second of the engine, whose word matcher
// (ForEachArchiveMatch) ANDs the letter bit sets of a segment's letters
// within the run of its key in the archive sorted there, beside the same run
// (same seed, same attempts, every attempt's grid compared) with two other
// matchers: the baseline, letter bit sets over every word of the archive;
// and the former matcher, which bisects the key's run through the start
// table and reads it record by record.
// Each figure is the fastest of seven rounds, beside the median and range of
// the rounds' ratios.
// Usage: pxbench_freegrid [archive folder] [--attempts N]
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <array>
#include <vector>

#include "archive_query/archive_names.h"
#include "archive_query/job_archives.h"
#include "archive_query/column_bits.h"
#include "filling/free_grid_candidates.h"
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

// The competent alternative: per place and letter, a bit set over the words
// of the archive read (the one sorted at the key, for the same order), and
// the sets of the pattern's letters ANDed block by block over the whole
// archive, stopping where the caller stops. Written lean: the sets of each
// length and sort place made once into a table indexed by the two, the rows
// of a pattern in a fixed array, no look-up by key or allocation per call.
struct BitsetMatcher {
  struct Sets {
    std::shared_ptr<const WordArchive> archive;
    ColumnBits bits;
  };
  std::array<std::array<std::unique_ptr<Sets>, kMaxWord + 1>, kMaxWord + 1> sets;  // [length][sort place]

  const Sets* At(const std::string& folder, int L, int sortPos) {
    const int p = sortPos <= SortPositionsPerLength(L) ? sortPos : 1;
    auto& s = sets[size_t(L)][size_t(p)];
    if (!s) {
      std::shared_ptr<const WordArchive> a = JobBaseArchive(folder, L, p);
      if (!a) a = JobBaseArchive(folder, L, 1);
      if (!a) return nullptr;
      s = std::make_unique<Sets>();
      s->archive = std::move(a);
      s->bits.Build(*s->archive);
    }
    return s.get();
  }

  void operator()(const std::string& folder, int L, std::string_view pattern, int sortPos,
                  const std::function<bool(const char*)>& fn) {
    if (L < 3 || L > kMaxWord || sortPos < 1 || sortPos > L) return ForEachKeyRunMatch(folder, L, pattern, sortPos, fn);
    const Sets* s = At(folder, L, sortPos);
    if (!s) return;
    std::array<const uint64_t*, kMaxWord> rows;
    int n = 0;
    for (int k = 0; k < L; ++k)
      if (IsCodeLetter(pattern[size_t(k)])) rows[size_t(n++)] = s->bits.Row(k, pattern[size_t(k)] - 'A');
    if (n == 0) return;
    const size_t blocks = s->bits.Blocks();
    for (size_t b = 0; b < blocks; ++b) {
      uint64_t m = rows[0][b];
      for (int i = 1; i < n && m; ++i) m &= rows[size_t(i)][b];
      for (; m; m &= m - 1)
        if (!fn(s->archive->RecordData(int64_t(b * 64) + std::countr_zero(m)))) return;
    }
  }
};

struct Run {
  double seconds = 0;
  int64_t attempts = 0, results = 0, missing = 0;
  uint64_t grids = 1469598103934665603ull;  // FNV-1a of every attempt's grid
  bool Same(const Run& o) const {
    return attempts == o.attempts && results == o.results && missing == o.missing && grids == o.grids;
  }
};

Run Time(const std::string& folder, const std::string& scratch, int attempts, const WordMatcher& matcher) {
  FreeGridJob job;
  job.Input = BenchGrid();
  job.Folders = {folder, folder, scratch, scratch};
  job.Seed = 2026;
  job.Options.Collect = true;
  job.Options.ResultsWanted = 1 << 30;
  job.Options.AttemptsPerGrid = attempts - 1;
  job.Options.SaveErrorGrids = false;
  job.Matcher = matcher;
  Run run;
  job.Sinks.Attempt = [&](const FreeGridAttempt& a) {
    run.missing += a.Missing;
    for (int r = 1; r <= 13; ++r)
      for (int c = 1; c <= 13; ++c) run.grids = (run.grids ^ a.Grid[r][c]) * 1099511628211ull;
  };
  WritePartialWordArchiveLists(job.Input.Grid, job.Input.Extent, scratch);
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
  int attempts = 20000;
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
  ArchiveJob archives;  // every run reads the archives from memory
  BitsetMatcher bitsets;
  const WordMatcher ours = nullptr;  // ForEachArchiveMatch
  const WordMatcher alternative = std::ref(bitsets);
  const WordMatcher former = [](const std::string& f, int L, std::string_view p, int s,
                                const std::function<bool(const char*)>& fn) {
    ForEachKeyRunMatch(f, L, p, s, fn);
  };
  // Each matcher's archives and bit sets in memory before any timing.
  for (const WordMatcher* m : {&ours, &alternative, &former}) Time(folder, scratch, 50, *m);
  // Rounds in turn, each matcher's fastest kept: a busy machine slows one
  // round, not one matcher. The ratio of each round is kept too, for its
  // median and range.
  constexpr int kRounds = 7;
  Run fast, base, old;
  std::vector<double> toBase, toOld;
  bool same = true;
  for (int round = 0; round < kRounds; ++round) {
    Run now[3];
    int i = 0;
    for (auto [matcher, best] : {std::pair{&ours, &fast}, {&alternative, &base}, {&former, &old}}) {
      const Run r = Time(folder, scratch, attempts, *matcher);
      same = same && (round == 0 && best == &fast ? true : r.Same(fast));
      if (round == 0 || r.seconds < best->seconds) *best = r;
      now[i++] = r;
    }
    toBase.push_back(now[1].seconds / now[0].seconds);
    toOld.push_back(now[2].seconds / now[0].seconds);
  }
  std::filesystem::remove_all(scratch);
  auto line = [](const char* what, const Run& r) {
    std::printf("  %-50s %8.0f attempts/s (%.3f s, %lld results, %lld missing words)\n", what,
                r.attempts / r.seconds, r.seconds, (long long)r.results, (long long)r.missing);
  };
  auto spread = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    char text[80];
    std::snprintf(text, sizeof text, "median x%.2f, x%.2f-%.2f", v[v.size() / 2], v.front(), v.back());
    return std::string(text);
  };
  std::printf("free grid 13x13, three partial words, %lld attempts (seed 2026), fastest of %d rounds:\n",
              (long long)fast.attempts, kRounds);
  line("ForEachArchiveMatch (bit sets within the key run)", fast);
  line("baseline: letter bit sets over every word", base);
  line("former: start table, bisection, run read", old);
  std::printf("  ratio to the bit-set baseline x%.2f (rounds: %s), to the former matcher x%.2f (rounds: %s)%s\n",
              base.seconds / fast.seconds, spread(toBase).c_str(), old.seconds / fast.seconds,
              spread(toOld).c_str(), same ? "  (every attempt's grid the same)" : "  (RUNS DIFFER)");
  return same ? 0 : 1;
}
