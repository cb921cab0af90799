// Times the fixed-grid engine on grids that crossword makers use, on the
// default archives: open grids, Italian-style grids with scattered black
// cells and two-letter slots (five of 13x13, two of them open), symmetric
// grids with slots of three letters or more, and a grid with bars. Each run
// goes to its first fill, to the end of the search, or to the time limit,
// in both modes of "FlgCt&rlTot" (on: the options dialog's default).
//
// The speed figure stands beside the plain representation a straightforward
// engine would have (sorted words per length, bisection on the known prefix,
// every record of the allowed letters' runs read), run in the same process
// over the same words tried: placements per second and archive records read
// per placement, and their ratio. The reference representation is slow on
// purpose and no speed baseline: it only checks that the three keep one
// trace over the first placements of each grid.
// Each grid runs on the base archives and on the grid's own archives made
// first by "Crea archivi per schema 1" and the grid archive index (their
// time apart).
// The memos: per memo, the time with it and without it over the same words
// tried (runs in pairs: the median of their ratios), its peak count against the
// cap, the process's peak resident memory beside the cap plus the run's base,
// and how often the cell word queue's lookups hit.
// Usage: pxbench_fill [archive folder] [--time-limit S] [--grids NAME,...] [--memo-cap MB] [--memos-only]
//        [--memo trie|queue|triples|all] [--repeat N]
#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../tools/own_archives_run.h"
#include "filling/fixed_grid_engine.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/letter_order_file.h"
#include "platform/files.h"

using namespace px;

namespace {

struct BenchGrid {
  const char* name;
  std::vector<std::string> rows;  // "#" black, "+" to fill
  // Bars: per row a string of codes ("1" left, "2" top, "3" both, "0" none).
  std::vector<std::string> bars;
};

FixedGridInput Input(const BenchGrid& g) {
  FixedGridInput in;
  for (auto& r : in.Bars) r.fill('0');
  const int n = int(g.rows.size()), m = int(g.rows[0].size());
  for (int r = 1; r <= n; ++r) {
    in.VOR[r] = Byte(r);
    for (int c = 1; c <= m; ++c) {
      const char ch = g.rows[size_t(r - 1)][size_t(c - 1)];
      in.Grid[r][c] = ch == '#' ? kBlack : Byte(ch);
      if (!g.bars.empty()) in.Bars[r][c] = Byte(g.bars[size_t(r - 1)][size_t(c - 1)]);
    }
  }
  in.BarsGrid = !g.bars.empty();
  in.Extent = TS{Byte(n), Byte(m), 1, Byte(m), 1, Byte(n)};
  return in;
}

// Peak resident memory of the process, in bytes.
int64_t PeakRss() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
  return 0;
}

// A run measured in a process of its own (a fork of this one), so that its
// peak resident memory is its own: what this process holds (archives read)
// plus what the run takes.
struct Measured {
  double seconds = 0;
  uint64_t placements = 0;
  int64_t memoPeak = 0;
  int64_t peakRss = 0;
  uint64_t queueQueries = 0, queueHits = 0;
};
template <class F>
Measured InChild(F run) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::ofstream("/proc/self/clear_refs") << "5";
    const FixedGridResult r = run();
    const Measured m{r.Seconds, r.Counters.Placements, r.Counters.MemoBytesPeak, PeakRss(), r.Counters.CellQueueQueries,
                     r.Counters.CellQueueHits};
    if (write(fds[1], &m, sizeof m) != ssize_t(sizeof m)) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  Measured m;
  if (pid < 0 || read(fds[0], &m, sizeof m) != ssize_t(sizeof m)) m = {};
  close(fds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return m;
}

// A hash of a run's trace: equal traces, equal hashes.
struct TraceHash : FillTraceSink {
  uint64_t h = 1469598103934665603ull;
  void Mix(const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
  }
  void Step(int rig, int col) override {
    const int v[] = {1, rig, col};
    Mix(v, sizeof v);
  }
  void Trial(int rig, int start, const char* t, int length) override {
    const int v[] = {2, rig, start};
    Mix(v, sizeof v);
    Mix(t, size_t(length));
  }
  void Fit(bool fits, int lastCol) override {
    const int v[] = {3, fits, lastCol};
    Mix(v, sizeof v);
  }
  void Completed(const TMatr2020& g) override { Mix(&g, sizeof g); }
};

FixedGridResult Run(FillEngineKind kind, FixedGridJob job, double limit) {
  std::atomic<bool> stop{false}, done{false};
  job.Stop = &stop;
  std::thread watchdog([&] {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (!done && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!done) stop = true;
  });
  FixedGridResult r = TCls1(kind).PPx920203(job);
  done = true;
  watchdog.join();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = "build/ParolixDati/Dati/N/D1/";
  double limit = 10;
  std::string only;
  bool memosOnly = false;
  std::string memoOnly;
  int repeat = 1;
  int64_t cap = FixedGridOptions{}.HeapLimitBytes;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--time-limit" && i + 1 < argc) limit = std::atof(argv[++i]);
    else if (a == "--memo-cap" && i + 1 < argc) cap = int64_t(std::atoll(argv[++i])) << 20;
    else if (a == "--grids" && i + 1 < argc) only = std::string(",") + argv[++i] + ",";
    else if (a == "--memos-only") memosOnly = true;
    else if (a == "--memo" && i + 1 < argc) memoOnly = argv[++i];
    else if (a == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
    else folder = a;
  }
  if (!folder.empty() && folder.back() != '/') folder += '/';
  ResetGridState();
  if (auto order = ReadWholeFile(folder + kLetterOrderFile); order && order->size() >= 26)
    InstallLetterOrder(std::string_view(*order).substr(0, 26));

  const std::vector<BenchGrid> grids = {
      {"open 4x4", std::vector<std::string>(4, "++++"), {}},
      {"open 5x5", std::vector<std::string>(5, "+++++"), {}},
      {"open 6x6", std::vector<std::string>(6, "++++++"), {}},
      {"open 7x7", std::vector<std::string>(7, "+++++++"), {}},
      {"Italian 9x9 (a)", {"++++###++", "++#+#+++#", "+++++++++", "+#+++++++", "+++++##++", "+#+++++++",
                           "+##+#++#+", "++++++#++", "++++#++#+"}, {}},
      {"Italian 9x9 (b)", {"#+++#++++", "#+++++++#", "+#+++#+++", "+++++++#+", "++++#++++", "+#+++++++",
                           "+++++#+++", "+#++####+", "#+++++#++"}, {}},
      {"Italian 11x11", {"#++++++++##", "+#++#+++#++", "+#++++++#++", "++###++++++", "+++++#++++#",
                         "++#+++++#++", "++#++++#+++", "##++#++++++", "++++++#++#+", "+++#++++#++",
                         "++#++++++#+"}, {}},
      {"Italian 13x13", {"+#+##++#+++++", "+++++###+++++", "+++++++++#++#", "+#+#++++++###", "++#+++#++#+++",
                         "++#+++#++++#+", "+++++##+#++++", "+#+#+++#+++#+", "+++##+++#++++", "++++++++##++#",
                         "+++++++++++++", "+++#+++++#++#", "+#++#+++##+++"}, {}},
      {"Italian 13x13, dense (a)", {"+#++++#+#+##+", "+##++++++#++#", "+++#++#+#++++", "##++##++++#++",
                                    "#+++#+#++++++", "####+#+++++++", "#+#+#+#+#+#++", "+#++++++###+#",
                                    "+++++++++#+++", "++++#++++++++", "+#+#+#+##++##", "+++#+++++++#+",
                                    "+++++++#+#++#"}, {}},
      {"Italian 13x13, dense (b)", {"+++#++++#+#++", "++#+#+#+++###", "##+++++#++++#", "++####++++#+#",
                                    "++++++++##+++", "++++##+#+#++#", "+#++++#++++++", "++#++#+#++++#",
                                    "++++##++#+++#", "#+#+#+#+++#+#", "++#++++++++++", "+++++++++#+##",
                                    "++#+#++++++##"}, {}},
      {"Italian 13x13, open (a)", {"+++++++++#++#", "+#+++#+++#+#+", "++++++++++++#", "+++++++++++++",
                                   "++#++++++++++", "+++++++++++++", "++++#++++++++", "++#+++++++#++",
                                   "+++++++#+++++", "++++++++++++#", "+++++++#+++++", "++++++#++++++",
                                   "++++++++++#++"}, {}},
      {"Italian 13x13, open (b)", {"++++++++++#++", "++++++++++##+", "++++++++++#++", "++++++++##+++",
                                   "+++++++++++++", "++++++++++++#", "+++++++++++++", "+++++++++++++",
                                   "++++++++++##+", "++#+#++++++++", "##+++++#+++++", "#++++++#+#+++",
                                   "+#+++##++++++"}, {}},
      {"symmetric 9x9, 3+ slots", {"+++++++##", "+++++++++", "+++++++++", "#++++#+++", "###+++###",
                                   "+++#++++#", "+++++++++", "+++++++++", "##+++++++"}, {}},
      {"symmetric 13x13, 3+ slots", {"+++++###++++#", "+++++++++++++", "+++++++++++++", "##++++++#++++",
                                     "+++++++#+++##", "+++++++#+++##", "+++#+++++#+++", "##+++#+++++++",
                                     "##+++#+++++++", "++++#++++++##", "+++++++++++++", "+++++++++++++",
                                     "#++++###+++++"}, {}},
      {"symmetric 15x15, 3+ slots", {"+++##+++#+++++#", "++++#++++++++++", "+++++++++++++++", "+++++++++##++++",
                                     "+++#+++#+++#+++", "+++++#++++++++#", "#+++##++++++++#", "#++++#+++#++++#",
                                     "#++++++++##+++#", "#++++++++#+++++", "+++#+++#+++#+++", "++++##+++++++++",
                                     "+++++++++++++++", "++++++++++#++++", "#+++++#+++##+++"}, {}},
      {"bars 7x7", std::vector<std::string>(7, "+++++++"),
       {"0000000", "0001000", "0000010", "2202022", "0100000", "0000100", "0010000"}},
  };
  auto chosen = [&](const BenchGrid& g) { return only.empty() || only.find("," + std::string(g.name) + ",") != std::string::npos; };

  char tmpl[] = "/tmp/pxbench-fill-XXXXXX";
  const char* tmp = mkdtemp(tmpl);
  const std::string ownRoot = tmp ? std::string(tmp) + "/" : std::string("/tmp/");
  std::printf("Fixed-grid engine on the archives of %s (base) and on each grid's own archives (own),\n"
              "time limit %g s per run; \"ctrl\": FlgCtrlTot on (the dialog's default) or off.\n"
              "fast: the engine; plain: sorted words, bisection on the known prefix, every record of a run\n"
              "read, over the same words tried. rec/pl: archive records read per placement.\n", folder.c_str(), limit);
  if (!memosOnly)
    std::printf("%-26s %-5s %-4s %-4s %7s %-12s %8s %11s %8s %11s %8s %7s %7s\n", "grid", "size", "arch", "ctrl",
                "job s", "outcome", "fast s", "fast pl/s", "rec/pl", "plain pl/s", "rec/pl", "speed", "reads");
  std::vector<std::pair<std::string, FixedGridJob>> jobs;  // base-archive jobs for the checks below
  for (const BenchGrid& g : grids) {
    if (!chosen(g)) continue;
    for (int own = 0; own < (memosOnly ? 1 : 2); ++own) {
      FixedGridJob job;
      job.Input = Input(g);
      job.Folders.AcrossFolder = job.Folders.DownFolder = folder;
      double jobSeconds = 0;
      if (own) {
        const pxtools::OwnArchivesRun built = pxtools::BuildOwnArchives(job.Input, ownRoot, folder);
        jobSeconds = built.seconds;
        if (!built.ok) {
          std::string why = built.message;
          for (char& ch : why)
            if (ch == '\n' || ch == '\r') ch = ' ';
          std::printf("%-26s %-5s %-4s %-4s %7.3f no fill: the grid archive job refused the grid: %s\n", g.name, "",
                      "own", "", jobSeconds, why.c_str());
          continue;
        }
        job.Folders.OwnArchives = true;
        job.Folders.PerGridFolder = ownRoot + "Dati/C/DS/";
      } else {
        jobs.emplace_back(g.name, job);
        if (memosOnly) continue;
      }
      for (bool ctrlTot : {true, false}) {
        job.Options.FlgCtrlTot = ctrlTot;
        // The archives are read once before the timed runs.
        job.MaxPlacements = 1;
        Run(FillEngineKind::Plain, job, limit);
        job.MaxPlacements = 0;
        FixedGridResult fast = Run(FillEngineKind::Fast, job, limit);
        // The plain engine tries as many words as the engine did.
        job.MaxPlacements = fast.Outcome == FillOutcome::Stopped ? fast.Counters.Placements : 0;
        FixedGridResult plain = Run(FillEngineKind::Plain, job, limit * 20);
        job.MaxPlacements = 0;
        auto rate = [](const FixedGridResult& r) { return r.Seconds > 0 ? double(r.Counters.Placements) / r.Seconds : 0; };
        auto perPlacement = [](const FixedGridResult& r) {
          return r.Counters.Placements ? double(r.Counters.RecordsExamined) / double(r.Counters.Placements) : 0;
        };
        char size[16];
        std::snprintf(size, sizeof size, "%dx%d", int(g.rows.size()), int(g.rows[0].size()));
        std::printf("%-26s %-5s %-4s %-4s %7s %-12s %8.3f %11.0f %8.1f %11.0f %8.1f %7.2f %7.1f%s\n", g.name, size,
                    own ? "own" : "base", ctrlTot ? "on" : "off",
                    own ? std::to_string(jobSeconds).substr(0, 5).c_str() : "-", pxtools::OutcomeText(fast.Outcome),
                    fast.Seconds, rate(fast), perPlacement(fast), rate(plain), perPlacement(plain),
                    rate(plain) > 0 ? rate(fast) / rate(plain) : 0.0,
                    perPlacement(fast) > 0 ? perPlacement(plain) / perPlacement(fast) : 0.0,
                    plain.Counters.Placements == fast.Counters.Placements ? "" : " (runs differ)");
        std::fflush(stdout);
      }
    }
  }

  if (!memosOnly) {
    // The three representations keep one trace: over the first placements of
    // each grid (base archives, both modes), hashes of the traces.
    const uint64_t checked = 20000;
    std::printf("\nTraces over the first %llu placements (fast, plain, reference; base archives). The times\n"
                "are no speed figure: the fast engine makes its bit sets and prefix trees as a run needs\n"
                "them, and over so few placements the making can cost more than it saves (the table\n"
                "above times whole runs)\n",
                (unsigned long long)checked);
    for (auto& [name, base] : jobs) {
      for (bool ctrlTot : {true, false}) {
        FixedGridJob job = base;
        job.Options.FlgCtrlTot = ctrlTot;
        job.MaxPlacements = checked;
        uint64_t hashes[3];
        double seconds[3];
        int k = 0;
        for (auto kind : {FillEngineKind::Fast, FillEngineKind::Plain, FillEngineKind::Reference}) {
          TraceHash h;
          job.Trace = &h;
          seconds[k] = Run(kind, job, limit * 20).Seconds;
          hashes[k++] = h.h;
        }
        std::printf("%-26s ctrl %-3s %s  (fast %.3f s, plain %.3f s, reference %.3f s)\n", name.c_str(),
                    ctrlTot ? "on" : "off", hashes[0] == hashes[1] && hashes[0] == hashes[2] ? "equal" : "DIFFER",
                    seconds[0], seconds[1], seconds[2]);
        std::fflush(stdout);
      }
    }
  }

  // The memos: each grid on the base archives, the engine with each memo off
  // and on, over the same words tried (the run without memos sets the count).
  // Peak RSS: the process's peak resident memory during the run; base: the
  // same without memos.
  std::printf("\nMemos (base archives, FlgCtrlTot on, cap %lld MB): engine seconds, the memo's own peak count (MB),\n"
              "the process's peak resident memory (MB) and its growth over the run without memos\n"
              "(triples: the letter-triple trie keeping every answer, not only the empty ones)\n",
              (long long)(cap >> 20));
  std::printf("%-26s %7s %7s | %-7s %7s %6s %7s %7s %14s %10s\n", "grid", "off s", "base MB", "memo", "on s", "ratio",
              "peak MB", "RSS+MB", "RSS/(base+cap)", "queue hits");
  // The memo runs stay on the processor this one is on: a run moved between
  // processors of unequal load was seen to take half as long again.
  {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::max(sched_getcpu(), 0), &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  struct MemoSet {
    const char* name;
    bool trie, queue, triples;
  };
  const MemoSet sets[] = {{"trie", true, false, false}, {"queue", false, true, false},
                          {"triples", false, false, true}, {"all", true, true, true}};
  for (auto& [name, base] : jobs) {
    FixedGridJob job = base;
    job.Options.HeapLimitBytes = cap;
    FixedGridResult off = Run(FillEngineKind::Fast, job, limit);
    job.MaxPlacements = off.Outcome == FillOutcome::Stopped ? off.Counters.Placements : 0;
    // Each memo's runs come in pairs with runs without memos over the same
    // words, the two in turn first, --repeat pairs and more for a short run
    // (at least ~2 s of each side). The ratio is the median of the pairs'
    // ratios: a busy spell of the machine slows both runs of a pair, not one
    // side of the figure. The seconds are each side's fastest run.
    const int pairs = std::max(repeat, std::min(51, off.Seconds > 0 ? int(2.0 / off.Seconds) + 1 : 51));
    Measured offRun;
    struct OnFigures {
      const MemoSet* set;
      Measured best;
      double ratio;
    };
    std::vector<OnFigures> ons;
    for (const MemoSet& m : sets) {
      if (!memoOnly.empty() && memoOnly != m.name) continue;
      Measured best;
      std::vector<double> ratios;
      for (int r = 0; r < pairs; ++r) {
        Measured o, on;
        for (int side = 0; side < 2; ++side) {
          const bool memos = (side == 0) == (r % 2 == 1);
          job.Options.MemoLetterTrie = memos && m.trie;
          job.Options.MemoCellQueue = memos && m.queue;
          job.Options.MemoTripleTrie = memos && m.triples;
          job.Options.TripleTrieOnlyEmpty = false;
          (memos ? on : o) = InChild([&] { return Run(FillEngineKind::Fast, job, limit * 20); });
        }
        if (offRun.seconds == 0 || o.seconds < offRun.seconds) offRun = o;
        if (best.seconds == 0 || on.seconds < best.seconds) best = on;
        if (o.seconds > 0) ratios.push_back(on.seconds / o.seconds);
      }
      std::sort(ratios.begin(), ratios.end());
      ons.push_back({&m, best, ratios.empty() ? 0.0 : ratios[ratios.size() / 2]});
    }
    bool first = true;
    for (const auto& [m, on, ratio] : ons) {
      if (first) std::printf("%-26s %7.3f %7.1f", name.c_str(), offRun.seconds, double(offRun.peakRss) / 1048576);
      else std::printf("%-26s %7s %7s", "", "", "");
      first = false;
      char hits[16] = "";
      if (on.queueQueries) std::snprintf(hits, sizeof hits, "%5.1f%%", 100.0 * double(on.queueHits) / double(on.queueQueries));
      std::printf(" | %-7s %7.3f %6.2f %7.1f %7.1f %14.2f %10s%s\n", m->name, on.seconds, ratio,
                  double(on.memoPeak) / 1048576, double(on.peakRss - offRun.peakRss) / 1048576,
                  double(on.peakRss) / double(offRun.peakRss + cap), hits,
                  on.placements != offRun.placements ? " (runs differ)" : "");
      std::fflush(stdout);
    }
  }
  if (!memosOnly) {
    // Many fillings of one grid (kind 1): the grids written in the time limit,
    // with no rate limit.
    std::printf("\nMany fillings (kind 1, base archives, no rate limit, at most %g s)\n", limit);
    std::printf("%-26s %8s %10s %12s\n", "grid", "grids", "seconds", "placements/s");
    for (const char* name : {"open 4x4", "Italian 9x9 (a)", "Italian 13x13, dense (a)"}) {
      for (const BenchGrid& g : grids) {
        if (std::string(g.name) != name) continue;
        FixedGridJob job;
        job.Input = Input(g);
        job.Folders.AcrossFolder = job.Folders.DownFolder = folder;
        job.Folders.GridFolder = ownRoot;
        job.Production.Kind = FillRunKind::ManyFillings;
        job.Production.GridsPerMinute = 0;
        job.Production.GridsWanted = 65535;
        FixedGridResult r = Run(FillEngineKind::Fast, job, limit);
        std::printf("%-26s %8d %10.3f %12.0f\n", g.name, r.GridsWritten, r.Seconds,
                    r.Seconds > 0 ? double(r.Counters.Placements) / r.Seconds : 0.0);
        std::fflush(stdout);
      }
    }
  }
  std::system(("rm -rf '" + ownRoot + "'").c_str());
  return 0;
}
