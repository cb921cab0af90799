// pxfill: fills one grid with the fixed-grid engine and prints the result.
// It runs with the options dialog's defaults ("FlgCt&rlTot" on, the prefix
// and suffix boxes off, SRMP 1, duplicate control on); each flag changes one.
//   pxfill GRID.pxs DATA_ROOT [--base|--per-grid] [--time-limit S] [--reference|--plain]
//          [--area ROWMIN,ROWMAX,COLMIN,COLMAX] [--trace EVENTS]
//          [--no-ctrl-tot] [--prefix-or] [--prefix-ver] [--suffix-ver] [--srmp 0..3]
//          [--no-dup-control] [--dup-min N] [--ctrl-group] [--no-pruning] [--pruning-after N]
//          [--placements N] (stops after N words tried: the same work on every run)
//          [--memo-trie] [--memo-queue] [--memo-triples] [--memo-triples-all] [--memo-cap BYTES]
//          [--kind 1|2|3] [--grids N] [--per-minute N] [--first-record N] [--grid-folder DIR]
// Kind 1 writes the fillings to DIR/PxGrSchI.pxs, kind 2 fills DIR/PxGrSchI.pxs
// (DIR: the grid file's folder unless given).
//   pxfill GRID.pxs DATA_ROOT --free [--seed N] [--attempts N] [--collect N]
//          (a free-grid run: tools/pxfill_free.cpp)
// Exit 0 filled (kinds 1 and 2: a grid written, also when a bound stopped
// the run), 4 no fill (also a slot no word can fill, told before the search,
// and the time limit reached first), 5 stopped by --placements before a fill
// (the run proved nothing), 2 bad input (an unknown option or a number out
// of its range included, kinds 1 and 2 on a grid with bars, which a group
// would lose, and kind 2 on the base archives with a record whose rows are
// not in their natural order). A test and benchmark instrument.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "filling/fill_grid_file.h"
#include "cli_numbers.h"
#include "own_archives_run.h"
#include "archive_query/own_archives_record.h"
#include "filling/fill_group_file.h"
#include "filling/fixed_grid_engine.h"
#include "grid/file_errors.h"
#include "grid/grid_group_file.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/letter_order_file.h"
#include "platform/files.h"

using namespace px;
using pxtools::ParseSeconds;
using pxtools::ParseWhole;

namespace pxtools {
int RunFreeGridTool(const std::string& gridPath, const std::string& root, int argc, char** argv);
}

namespace {

// Prints the first events of a run's trace.
struct PrintTrace : FillTraceSink {
  long left = 0;
  void Out(const std::string& s) {
    if (left > 0 && left--) std::fprintf(stderr, "%s\n", s.c_str());
  }
  void Step(int rig, int col) override { Out("step " + std::to_string(rig) + "," + std::to_string(col)); }
  void Trial(int rig, int start, const char* t, int length) override {
    Out("  try " + std::to_string(rig) + "," + std::to_string(start) + " " + std::string(t, size_t(length)));
  }
  void Fit(bool fits, int lastCol) override { Out(std::string(fits ? "  fits " : "  fails ") + std::to_string(lastCol)); }
  void Completed(const TMatr2020&) override { Out("completed"); }
};

int Usage() {
  std::fprintf(stderr,
               "usage: pxfill GRID.pxs DATA_ROOT [--base|--per-grid] [--time-limit S] [--reference|--plain]\n"
               "              [--area R1,R2,C1,C2] [--trace N] [--no-ctrl-tot] [--prefix-or] [--prefix-ver]\n"
               "              [--suffix-ver] [--srmp 0..3] [--no-dup-control] [--dup-min N] [--ctrl-group]\n"
               "              [--no-pruning] [--pruning-after N] [--placements N]\n"
               "              [--memo-trie] [--memo-queue] [--memo-triples]\n"
               "              [--memo-triples-all] [--memo-cap BYTES] [--kind 1|2|3] [--grids N] [--per-minute N]\n"
               "              [--first-record N] [--grid-folder DIR]\n"
               "       pxfill GRID.pxs DATA_ROOT --free [--seed N] [--attempts N] [--collect N]\n");
  return 2;
}

// The archives' letter order, checked as the programs check it.
bool LetterOrderInstalled(const std::string& folder) {
  const std::string why = InstallLetterOrderFile(folder);
  if (!why.empty()) std::fprintf(stderr, "pxfill: %s\n", why.c_str());
  return why.empty();
}

// The records of the group from `first` on (from 1) whose rows are not
// processed top to bottom; none when the group cannot be read (the run then
// says why).
std::vector<int> UnorderedGroupRecords(const std::string& path, int first) {
  std::vector<int> out;
  std::vector<TMatr2020> records;
  try {
    records = ReadGroupRecords(path);
  } catch (const EInOutError&) {
    return out;
  }
  for (size_t k = size_t(std::max(first, 0)); k < records.size(); ++k) {
    FixedGridInput in;
    if (!GroupRecordToInput(records[k], TS{}, in)) continue;
    for (int p = 1; p <= in.Extent.RigMax; ++p)
      if (in.VOR[p] != p) {
        out.push_back(int(k) + 1);
        break;
      }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string gridPath = argv[1], root = argv[2];
  if (!root.empty() && root.back() != '/') root += '/';
  for (int i = 3; i < argc; ++i)
    if (std::string(argv[i]) == "--free") {
      ResetGridState();
      if (!LetterOrderInstalled(root + "Dati/N/D1/")) return 2;
      return pxtools::RunFreeGridTool(gridPath, root, argc, argv);
    }
  bool perGrid = false;
  FillEngineKind engineKind = FillEngineKind::Fast;
  double limit = 0;
  int64_t maxPlacements = 0;
  long traceEvents = 0;
  int area[4] = {0, 0, 0, 0};
  FixedGridOptions options;
  FixedGridProduction production;
  std::string gridFolder;
  // Each number within what the program's own control allows; anything
  // else is a usage error.
  auto next = [&](int& i) -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    bool ok = true;
    if (a == "--base") perGrid = false;
    else if (a == "--per-grid") perGrid = true;
    else if (a == "--reference") engineKind = FillEngineKind::Reference;
    else if (a == "--plain") engineKind = FillEngineKind::Plain;
    else if (a == "--no-ctrl-tot") options.FlgCtrlTot = false;
    else if (a == "--prefix-or") options.FlgPrefixOr = true;
    else if (a == "--prefix-ver") options.FlgPrefixVer = true;
    else if (a == "--suffix-ver") options.FlgSuffixVer = true;
    else if (a == "--srmp") {
      ok = ParseWhole(next(i), 0, 3, options.SRMP);  // the dialog's number
      options.SRMP -= 1;
    } else if (a == "--no-dup-control") options.FlgCtrlParDup = false;
    else if (a == "--dup-min") ok = ParseWhole(next(i), 1, kMaxWord, options.MinDuplicateLength);
    else if (a == "--ctrl-group") options.FlgCtrlGrSch = true;
    else if (a == "--no-pruning") options.Pruning = false;
    else if (a == "--pruning-after") {
      int64_t n = 0;
      ok = ParseWhole(next(i), 0, int64_t(1) << 40, n);
      options.PruningAfter = uint64_t(n);
    }
    else if (a == "--time-limit") ok = ParseSeconds(next(i), limit);
    else if (a == "--placements") ok = ParseWhole(next(i), 1, int64_t(1) << 40, maxPlacements);
    else if (a == "--memo-trie") options.MemoLetterTrie = true;
    else if (a == "--memo-queue") options.MemoCellQueue = true;
    else if (a == "--memo-cap") ok = ParseWhole(next(i), 0, int64_t(1) << 40, options.HeapLimitBytes);
    else if (a == "--memo-triples") options.MemoTripleTrie = true;
    else if (a == "--memo-triples-all") options.MemoTripleTrie = true, options.TripleTrieOnlyEmpty = false;
    else if (a == "--kind") {
      int kind = 0;
      ok = ParseWhole(next(i), 1, 3, kind);
      production.Kind = FillRunKind(kind);
    } else if (a == "--grids") ok = ParseWhole(next(i), 1, 65535, production.GridsWanted);
    else if (a == "--per-minute") ok = ParseWhole(next(i), 1, 911, production.GridsPerMinute);
    else if (a == "--first-record") ok = ParseWhole(next(i), 0, 65534, production.FirstRecord);
    else if (a == "--grid-folder" && i + 1 < argc) gridFolder = argv[++i];
    else if (a == "--trace") ok = ParseWhole(next(i), 0, LONG_MAX, traceEvents);
    else if (a == "--area") {
      const char* text = next(i);
      std::string list = text ? text : "";
      size_t from = 0;
      for (int k = 0; k < 4 && ok; ++k) {
        const size_t comma = k < 3 ? list.find(',', from) : std::string::npos;
        ok = (k == 3 || comma != std::string::npos) &&
             ParseWhole(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from).c_str(),
                        1, kMaxSide, area[k]);
        from = comma + 1;
      }
    } else ok = false;
    if (!ok) return Usage();
  }
  const std::string folder = root + "Dati/N/D1/";
  ResetGridState();
  if (!LetterOrderInstalled(folder)) return 2;

  FixedGridJob job;
  job.Options = options;
  job.MaxPlacements = uint64_t(maxPlacements);
  job.Production = production;
  // A bare file name's folder is the current one.
  job.Folders.GridFolder = !gridFolder.empty() ? gridFolder : !FolderOf(gridPath).empty() ? FolderOf(gridPath) : "./";
  if (job.Folders.GridFolder.back() != '/') job.Folders.GridFolder += '/';
  std::string error;
  if (!ReadFixedGridFile(gridPath, job.Input, error)) {
    std::fprintf(stderr, "pxfill: %s\n", error.c_str());
    return 2;
  }
  // Many fillings and group runs write group records, which keep no bars:
  // refused as program 1 refuses them, before anything is written.
  if (production.Kind != FillRunKind::SingleGrid &&
      GridHasBars(job.Input.Bars, job.Input.BarsGrid, job.Input.Extent)) {
    std::string text = BarsGridGroupRunText(NameOf(gridPath));
    for (size_t p; (p = text.find("\n\r")) != std::string::npos;) text.replace(p, 2, " ");
    std::fprintf(stderr, "pxfill: %s (--kind 3)\n", text.c_str());
    return 2;
  }
  // On the base archives a group's grids are filled only with their rows in
  // their natural order, as program 1 fills a grid there: the records that
  // are not are named and nothing runs.
  if (production.Kind == FillRunKind::GridGroup && !perGrid) {
    const std::vector<int> unordered =
        UnorderedGroupRecords(job.Folders.GridFolder + kInputGroupFile, production.FirstRecord);
    if (!unordered.empty()) {
      std::fprintf(stderr, "pxfill: %s, %s: Le righe dello schema non sono ordinate. (--per-grid)\n",
                   kInputGroupFile, GroupRecordList(unordered).c_str());
      return 2;
    }
  }
  if (area[0] > 0) {
    TS& e = job.Input.Extent;
    e.RigParzMin = Byte(area[0]);
    e.RigParzMax = Byte(area[1]);
    e.ColParzMin = Byte(area[2]);
    e.ColParzMax = Byte(area[3]);
  }
  PrintTrace printer;
  printer.left = traceEvents;
  if (traceEvents > 0) job.Trace = &printer;
  job.Folders.AcrossFolder = folder;
  job.Folders.DownFolder = folder;
  if (perGrid) {
    const pxtools::OwnArchivesRun own = pxtools::BuildOwnArchives(job.Input, root, folder);
    std::printf("grid archive job: %.3f s%s%s\n", own.seconds, own.ok ? "" : ", failed: ", own.message.c_str());
    if (!own.ok) {
      std::printf("no fill: the grid's own archives could not be made\n");
      return 4;
    }
    job.Folders.OwnArchives = true;
    job.Folders.PerGridFolder = root + "Dati/C/DS/";
  }
  std::atomic<bool> stop{false};
  job.Stop = &stop;
  std::atomic<bool> done{false};
  std::thread watchdog;
  if (limit > 0)
    watchdog = std::thread([&] {
      auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
      while (!done && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (!done) stop = true;
    });
  TCls1 engine(engineKind);
  FixedGridResult r = engine.PPx920203(job);
  done = true;
  if (watchdog.joinable()) watchdog.join();

  const double rate = r.Seconds > 0 ? double(r.Counters.Placements) / r.Seconds : 0;
  if (r.Outcome == FillOutcome::Filled) std::printf("%s", FormatFilledGrid(r.Grid, job.Input.Extent).c_str());
  if (production.Kind != FillRunKind::SingleGrid && r.GridsWritten > 0 && r.GroupFile.empty())
    // The run failed before its group file took the grids' place: the old
    // group stays, and none of the run's grids is on the disk.
    std::printf("grids written 0: the %d grid%s of the run %s not kept, records read %d\n", r.GridsWritten,
                r.GridsWritten == 1 ? "" : "s", r.GridsWritten == 1 ? "was" : "were", r.RecordsRead);
  else if (production.Kind != FillRunKind::SingleGrid)
    std::printf("grids written %d%s%s, records read %d\n", r.GridsWritten, r.GroupFile.empty() ? "" : " to ",
                r.GroupFile.c_str(), r.RecordsRead);
  // The messages' own line breaks ("\n\r") on one line.
  auto oneLine = [](std::string text) {
    for (size_t p; (p = text.find("\n\r")) != std::string::npos;)
      text.replace(p, 2, p > 0 && text[p - 1] == ' ' ? "" : " ");
    return text;
  };
  if (!r.RefusedRecords.empty())
    std::fprintf(stderr, "%s\n", oneLine(BadGroupRecordsText(job.Folders.GridFolder + kInputGroupFile, r.RefusedRecords)).c_str());
  if (!r.OtherGridRecords.empty())
    std::fprintf(stderr, "%s\n",
                 oneLine(OtherGridArchivesText(
                             job.Folders.PerGridFolder,
                             std::string(kInputGroupFile) + ", " + GroupRecordList(r.OtherGridRecords), ""))
                     .c_str());
  const std::string message = oneLine(r.Message);
  switch (r.Outcome) {
    case FillOutcome::Filled: std::printf("filled in %.3f s\n", r.Seconds); break;
    case FillOutcome::NoSolution: std::printf("no fill: no solution (%.3f s)\n", r.Seconds); break;
    case FillOutcome::Stopped: {
      // Kinds 1 and 2 keep the grids written before the limit.
      char why[64];
      if (maxPlacements > 0 && r.Counters.Placements >= uint64_t(maxPlacements))
        std::snprintf(why, sizeof why, "%lld words tried", (long long)maxPlacements);
      else
        std::snprintf(why, sizeof why, "time limit of %g s reached", limit);
      if (r.GridsWritten > 0)
        std::printf("%s: %d grid%s written\n", why, r.GridsWritten, r.GridsWritten == 1 ? "" : "s");
      else
        std::printf("no fill: %s\n", why);
      break;
    }
    case FillOutcome::Refused: std::printf("no fill: refused: %s\n", message.c_str()); break;
    case FillOutcome::Error: std::printf("no fill: error: %s\n", message.c_str()); break;
  }
  std::printf("steps %llu back-steps %llu placements %llu (%.0f/s) deepest row %d records read %llu pruned %llu"
              " widened %llu\n",
              (unsigned long long)r.Counters.Steps, (unsigned long long)r.Counters.BackSteps,
              (unsigned long long)r.Counters.Placements, rate, r.Counters.DeepestPosition,
              (unsigned long long)r.Counters.RecordsExamined, (unsigned long long)r.Counters.Pruned,
              (unsigned long long)r.Counters.WindowsWidened);
  if (options.MemoLetterTrie || options.MemoCellQueue || options.MemoTripleTrie)
    std::printf("memos: letter trie hits %llu, cell queue hits %llu of %llu (%llu lists kept), triple trie hits %llu of %llu,"
                " peak %lld bytes of %lld\n",
                (unsigned long long)r.Counters.LetterTrieHits, (unsigned long long)r.Counters.CellQueueHits,
                (unsigned long long)r.Counters.CellQueueQueries, (unsigned long long)r.Counters.CellQueueNodes,
                (unsigned long long)r.Counters.TripleTrieHits, (unsigned long long)r.Counters.TripleTrieQueries - 1,
                (long long)r.Counters.MemoBytesPeak, (long long)options.HeapLimitBytes);
  if (r.Outcome == FillOutcome::Filled || (r.Outcome == FillOutcome::Stopped && r.GridsWritten > 0)) return 0;
  if (r.Outcome == FillOutcome::Stopped && maxPlacements > 0 && r.Counters.Placements >= uint64_t(maxPlacements))
    return 5;
  // A slot no word can fill is told before the search with the pruning and
  // found by it without: either way the grid has no fill.
  return (r.Outcome == FillOutcome::Refused && !r.NoFill) || r.Outcome == FillOutcome::Error ? 2 : 4;
}
