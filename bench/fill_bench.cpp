// Times the fixed-grid engine on grids that crossword makers use, on the
// default archives: open grids, Italian-style grids with scattered black
// cells and two-letter slots, symmetric grids with slots of three letters or
// more, and a grid with bars. Each run goes to its first fill, to the end of
// the search, or to the time limit; beside it the plain reference engine
// does the same run (the same number of words tried), so the ratio shows.
// Each grid runs twice: on the base archives, and on the grid's own archives
// made first by "Crea archivi per schema 1" and the grid archive index (their
// time apart).
// Usage: pxbench_fill [archive folder] [--time-limit S]
#include <chrono>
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

const char* OutcomeText(FillOutcome o) {
  switch (o) {
    case FillOutcome::Filled: return "filled";
    case FillOutcome::NoSolution: return "no solution";
    case FillOutcome::Stopped: return "time limit";
    case FillOutcome::Refused: return "refused";
    case FillOutcome::Error: return "error";
  }
  return "?";
}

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
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--time-limit" && i + 1 < argc) limit = std::atof(argv[++i]);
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

  char tmpl[] = "/tmp/pxbench-fill-XXXXXX";
  const char* tmp = mkdtemp(tmpl);
  const std::string ownRoot = tmp ? std::string(tmp) + "/" : std::string("/tmp/");
  std::printf("Fixed-grid engine on the archives of %s (base) and on each grid's own archives (own),\n"
              "time limit %g s per run\n", folder.c_str(), limit);
  std::printf("%-26s %-6s %-4s %8s %-12s %9s %12s %10s %10s %9s %7s\n", "grid", "size", "mode", "job s",
              "outcome", "engine s", "placements/s", "steps", "back-steps", "ref. s", "ratio");
  for (int run = 0; run < int(grids.size()) * 2; ++run) {
    const BenchGrid& g = grids[size_t(run / 2)];
    const bool own = run % 2 == 1;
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
        std::printf("%-26s %-6s %-4s %8.3f no fill: the grid archive job refused the grid: %s\n", g.name, "",
                    "own", jobSeconds, why.c_str());
        continue;
      }
      job.Folders.OwnArchives = true;
      job.Folders.PerGridFolder = ownRoot + "Dati/C/DS/";
    }
    // The archives are read once before the timed runs.
    job.MaxPlacements = 1;
    Run(FillEngineKind::Reference, job, limit);
    job.MaxPlacements = 0;
    FixedGridResult fast = Run(FillEngineKind::Fast, job, limit);
    // The reference tries as many words as the engine did.
    job.MaxPlacements = fast.Outcome == FillOutcome::Stopped ? fast.Counters.Placements : 0;
    FixedGridResult ref = Run(FillEngineKind::Reference, job, limit * 20);
    const double rate = fast.Seconds > 0 ? double(fast.Counters.Placements) / fast.Seconds : 0;
    char size[16];
    std::snprintf(size, sizeof size, "%dx%d", int(g.rows.size()), int(g.rows[0].size()));
    std::printf("%-26s %-6s %-4s %8s %-12s %9.3f %12.0f %10llu %10llu %9.3f %7.2f%s\n", g.name, size,
                own ? "own" : "base", own ? std::to_string(jobSeconds).substr(0, 5).c_str() : "-",
                OutcomeText(fast.Outcome), fast.Seconds, rate, (unsigned long long)fast.Counters.Steps,
                (unsigned long long)fast.Counters.BackSteps, ref.Seconds,
                fast.Seconds > 0 ? ref.Seconds / fast.Seconds : 0.0,
                ref.Counters.Placements == fast.Counters.Placements ? "" : " (runs differ)");
    std::fflush(stdout);
  }
  // The memos: each grid on the base archives, the engine with each memo off
  // and on, over the same words tried (the run without memos sets the count).
  std::printf("\nMemos (base archives, cap %lld bytes): engine seconds and the memos' peak bytes\n"
              "(triples: the letter-triple trie keeping every answer, not only the empty ones)\n",
              (long long)FixedGridOptions{}.HeapLimitBytes);
  std::printf("%-26s %8s %8s %10s %8s %10s %8s %10s %8s %10s\n", "grid", "off s", "trie s", "trie peak",
              "queue s", "queue peak", "tripl. s", "tripl.peak", "all s", "all peak");
  struct MemoSet {
    bool trie, queue, triples;
  };
  const MemoSet sets[] = {{true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
  for (const BenchGrid& g : grids) {
    FixedGridJob job;
    job.Input = Input(g);
    job.Folders.AcrossFolder = job.Folders.DownFolder = folder;
    FixedGridResult off = Run(FillEngineKind::Fast, job, limit);
    job.MaxPlacements = off.Outcome == FillOutcome::Stopped ? off.Counters.Placements : 0;
    std::printf("%-26s %8.3f", g.name, off.Seconds);
    bool differ = false;
    for (const MemoSet& m : sets) {
      job.Options.MemoLetterTrie = m.trie;
      job.Options.MemoCellQueue = m.queue;
      job.Options.MemoTripleTrie = m.triples;
      job.Options.TripleTrieOnlyEmpty = false;
      FixedGridResult on = Run(FillEngineKind::Fast, job, limit * 20);
      differ = differ || on.Counters.Placements != off.Counters.Placements;
      std::printf(" %8.3f %10lld", on.Seconds, (long long)on.Counters.MemoBytesPeak);
    }
    std::printf("%s\n", differ ? " (runs differ)" : "");
    std::fflush(stdout);
  }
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
  std::system(("rm -rf '" + ownRoot + "'").c_str());
  return 0;
}
