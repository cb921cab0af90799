// Times "Cerca parole per 1 definizione" on the shipped grid PxSche00.pxs,
// across slot O1 (10 cells without letters), level "Basso", every word of
// the 10-letter archive a candidate, on the default archives:
//   1. the engine alone (BestWordSearch::Run);
//   2. the command as the user runs it: the grid checks before the search,
//      the result window listing each accepted word while the search runs,
//      then the ranking and the statistics windows;
// both beside a plain recount of the same ranking in the same run: the
// crossing counts by one pass over the archive of each crossing length,
// then every 10-letter word tested, scored and stably sorted on its total.
// The three rankings must agree. For 1 and 2 also the time per 1,000
// candidates in the first and in the last tenth of the candidate loop: a
// cost per candidate that grows with the list shows as a rising figure.
// Usage: pxbench_bestword [archive folder] [grid folder] [--repeat N]
//        [--engine-only] (1 and the recount: an engine's figure before and
//        after a change, without waiting on a slow window)
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/best_word_search.h"
#include "archive_query/job_archives.h"
#include "archive_query/ui/search_result_window.h"
#include "archive_query/ui/word_search_commands.h"
#include "archive_query/ui/word_search_context.h"
#include "archive_query/ui/word_search_windows.h"
#include "grid/filled_part.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "grid/letter_order_file.h"
#include "grid/word_slots.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

using namespace px;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

struct Entry {
  std::string word;
  int32_t total = 0;
};

BestWordSettings SlotO1() {
  BestWordSettings s;
  s.DirPar = 'O';
  s.RigRif = 1;
  s.ColIPO = 1;
  s.PosInCtr = 1;
  s.PosFiCtr = 10;
  s.MinPar = 1;
  s.NParMax = 99999;
  s.Level = WordCheckLevel::Basso;
  return s;
}

// The candidate loop's pace: seconds per 1,000 words in its first and last
// tenth, from the progress reports (every tenth word).
struct Pace {
  std::vector<std::pair<int32_t, Clock::time_point>> marks;
  int32_t words = 0;
  void Mark(const BestWordStats& s) {
    words = s.WordsInArchive;
    marks.emplace_back(s.WordsRead, Clock::now());
  }
  // From the last report at or before the start of the stretch to the first
  // at or after its end. A run whose window counter is read only at its
  // pumps (every 20 ms or so) has few reports: the stretch then widens to
  // the nearest two, and `span` says which words it covers.
  double PerThousand(double from, double to, std::pair<int32_t, int32_t>* span = nullptr) const {
    if (marks.size() < 2) return -1;
    const int32_t n0 = int32_t(from * words), n1 = int32_t(to * words);
    size_t a = 0;
    for (size_t k = 0; k < marks.size(); ++k)
      if (marks[k].first <= n0) a = k;
    if (a + 1 == marks.size()) --a;
    size_t b = a + 1;
    while (b + 1 < marks.size() && marks[b].first < n1) ++b;
    if (span) *span = {marks[a].first, marks[b].first};
    return marks[b].first > marks[a].first && marks[b].second > marks[a].second
               ? Seconds(marks[a].second, marks[b].second) * 1000.0 / (marks[b].first - marks[a].first)
               : -1;
  }
};

// ---- the plain recount ------------------------------------------------------

std::vector<std::string> ReadWords(const std::string& path, int L) {
  const auto bytes = ReadWholeFile(path);
  std::vector<std::string> out;
  if (!bytes) return out;
  for (size_t k = 0; k + size_t(L) <= bytes->size(); k += size_t(L)) {
    const std::string w = bytes->substr(k, size_t(L));
    if (w[0] >= 'A' && w[0] <= 'Z') out.push_back(w);  // not a sentinel
  }
  return out;
}

std::vector<Entry> PlainRecount(const std::string& folder) {
  const BestWordSlot slot = SlotThrough('O', 1, 1);
  const int L = slot.Length;
  // Per slot place: the down word through it, the cell's place in it, and
  // how many words of that length hold each letter there.
  std::map<int, std::vector<std::string>> byLength;
  std::array<std::array<int32_t, 26>, 36> counts{};
  std::array<int, 36> crossLength{};
  for (int i = 1; i <= L; ++i) {
    int r, c, start = 0, length = 0;
    slot.Cell(i, r, c);
    DownWordAt(r, c, start, length);
    crossLength[size_t(i)] = length;
    const int place = r - start + 1;
    if (length < 1) continue;
    auto it = byLength.find(length);
    if (it == byLength.end())
      it = byLength.emplace(length, ReadWords(folder + BaseArchiveName(length, 1), length)).first;
    for (const std::string& w : it->second) ++counts[size_t(i)][size_t(w[size_t(place - 1)] - 'A')];
  }
  std::vector<Entry> ranked;
  for (const std::string& w : ReadWords(folder + BaseArchiveName(L, 1), L)) {
    Entry e{w, 0};
    int32_t least = 9999;
    for (int i = 1; i <= L; ++i) {
      const int32_t n = counts[size_t(i)][size_t(w[size_t(i - 1)] - 'A')];
      e.total += n;
      if (crossLength[size_t(i)] > 2) least = std::min(least, n);
    }
    // No crossing word of the length has the letter there: it does not fit.
    if (least >= 1) ranked.push_back(e);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Entry& a, const Entry& b) { return a.total > b.total; });
  return ranked;
}

bool Same(const std::vector<Entry>& want, const std::vector<RankedWord>& got) {
  if (want.size() != got.size()) return false;
  for (size_t k = 0; k < want.size(); ++k)
    if (want[k].word != got[k].Word || want[k].total != got[k].Total) return false;
  return true;
}

std::string Ms(double seconds) {
  char b[32];
  if (seconds < 0) return "      -";
  std::snprintf(b, sizeof b, "%7.2f", 1000 * seconds);
  return b;
}

void Row(const char* what, double seconds, double baseline, const Pace* pace) {
  std::printf("%-44s %8.3f s  %6.2fx the recount", what, seconds, baseline > 0 ? seconds / baseline : 0);
  if (pace) {
    std::pair<int32_t, int32_t> first{}, last{};
    const double early = pace->PerThousand(0.0, 0.1, &first), late = pace->PerThousand(0.89, 0.99, &last);
    std::printf("   ms/1,000 words: first tenth %s (words %d-%d), last tenth %s (words %d-%d)", Ms(early).c_str(),
                first.first, first.second, Ms(late).c_str(), last.first, last.second);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  std::string folder = "build/ParolixDati/Dati/N/D1/", grids = "data/Schemi/";
  int repeat = 3, given = 0;
  bool engineOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
    else if (a == "--engine-only") engineOnly = true;
    else if (given++ == 0) folder = a;
    else grids = a;
  }
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!grids.empty() && grids.back() != '/') grids += '/';
  const char* usage =
      "usage: pxbench_bestword [archive folder] [grid folder] [--repeat N] [--engine-only]\n"
      "  defaults: build/ParolixDati/Dati/N/D1/ and data/Schemi/ (run from the source tree)\n";
  if (!FileExists(folder + "PxTabInd.IDX")) {
    std::fprintf(stderr, "no default archives in %s (run scripts/layout.sh)\n%s", folder.c_str(), usage);
    return 2;
  }
  if (!FileExists(grids + "PxSche00.pxs")) {
    std::fprintf(stderr, "no grid %sPxSche00.pxs\n%s", grids.c_str(), usage);
    return 2;
  }
  // Boxes would wait for a user: each is printed and answered.
  SetMessageResponder([](const MessageRecord& r) {
    std::fprintf(stderr, "box: %s: %s\n", r.title.c_str(), r.text.c_str());
    return mrOk;
  });
  ResetGridState();
  if (auto order = ReadWholeFile(folder + kLetterOrderFile); order && order->size() >= 26)
    InstallLetterOrder(std::string_view(*order).substr(0, 26));
  auto& f = FD();
  f.AcrossArchiveFolder = f.DownArchiveFolder = folder;
  f.ArchiveCodeX = f.ArchiveCodeY = "D1";
  char tmpl[] = "/tmp/pxbench-bestword-XXXXXX";
  const char* tmp = mkdtemp(tmpl);
  if (!tmp) return 2;
  f.PerGridFolder = f.WorkFolder = f.DataRoot = std::string(tmp) + "/";
  auto& g = GS();
  TVetB20 keys{}, order{};
  TMatr2020 bars{};
  bool loaded = false;
  try {
    loaded = LoadGridText(grids, "PxSche00.pxs", g.CurrentGrid, keys, order, bars, {});
  } catch (const SilentAbort&) {
    // Its box was printed.
  }
  if (!loaded) {
    std::fprintf(stderr, "%s", usage);
    return 2;
  }
  for (int k = 0; k < kMatrixSide; ++k) g.VOR[k] = g.VORI[k] = Byte(k <= g.GridExtent.RigMax ? k : 0);
  ComputeFilledBounds(1);
  BuildDownSlotTables(0, g.VORI, g.VORI, g.VOR);
  BuildAcrossSlotTables(g.GridExtent.ColParzMax, 0, g.VORI);
  NumberGridDefinitions(g.VORI);
  const BestWordSlot slot = SlotThrough('O', 1, 1);
  std::printf("Cerca parole per 1 definizione: %s, slot O1 (%d cells), level Basso, archives %s\n",
              "PxSche00.pxs", slot.Length, folder.c_str());

  double recount = 1e9, engine = 1e9, command = 1e9;
  std::vector<Entry> want;
  BestWordResult viaEngine, viaCommand;
  Pace enginePace, commandPace;
  WordSearchContext ctx;
  CreateWordSearchWindows(ctx);
  *ctx.Prog = TProg::Px930903_;
  // Fastest of the runs, each kind taken in turn.
  for (int k = 0; k < repeat; ++k) {
    ForgetCachedArchives();
    auto t0 = Clock::now();
    want = PlainRecount(folder);
    recount = std::min(recount, Seconds(t0, Clock::now()));

    ForgetCachedArchives();
    BestWordJob job;
    job.Settings = SlotO1();
    job.Folders = {folder, folder, f.PerGridFolder, "D1", "D1"};
    Pace pace;
    job.Progress = [&](const BestWordStats& s) { pace.Mark(s); };
    t0 = Clock::now();
    BestWordResult r = BestWordSearch().Run(job);
    const double s = Seconds(t0, Clock::now());
    std::printf("  run %d: recount %.3f s, engine %.3f s\n", k + 1, recount, s);
    std::fflush(stdout);
    if (s < engine) engine = s, enginePace = pace;
    viaEngine = std::move(r);

    if (engineOnly) continue;
    ForgetCachedArchives();
    // The window's counter "Parole Lette" is read at each pump of the search.
    Pace cpace;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      const QStringList parts = ctx.Frm12P4->LParLet->text().split('/');
      if (parts.size() != 2) return;
      BestWordStats st;
      st.WordsRead = parts[0].trimmed().toInt();
      st.WordsInArchive = parts[1].trimmed().toInt();
      // The counter still shows the last run until this one's first report.
      if (st.WordsInArchive > 0 && (!cpace.marks.empty() || st.WordsRead < st.WordsInArchive)) {
        // Each tenth of the words read, as it comes: a slow run shows its
        // pace before it ends.
        const int32_t tenth = std::max(1, st.WordsInArchive / 10);
        if (!cpace.marks.empty() && cpace.marks.back().first / tenth != st.WordsRead / tenth) {
          std::printf("  command: %6d of %d words read after %8.2f s\n", st.WordsRead, st.WordsInArchive,
                      Seconds(t0, Clock::now()));
          std::fflush(stdout);
        }
        cpace.Mark(st);
      }
    });
    watch.start();
    ctx.Engine = BestWordSearch();
    t0 = Clock::now();
    RunBestWordSearch(ctx, SlotO1(), false);
    const double c = Seconds(t0, Clock::now());
    watch.stop();
    if (c < command) command = c, commandPace = cpace;
    viaCommand = ctx.Last;
  }
  std::printf("%zu words ranked of %d read; the recount ranks %zu\n", viaEngine.Ranking.size(),
              viaEngine.Stats.WordsInArchive, want.size());
  Row("plain recount of the ranking", recount, recount, nullptr);
  Row("engine (BestWordSearch::Run)", engine, recount, &enginePace);
  if (!engineOnly) {
    Row("command through the result window", command, recount, &commandPace);
    std::printf("result window: %d lines in \"Parole incrociate\", %d in \"Tutte le parole\"\n",
                ctx.Frm12P4->LBParMigl1->count(), ctx.Frm12P4->LBParTutte->count());
  }
  const bool agree = Same(want, viaEngine.Ranking) && (engineOnly || Same(want, viaCommand.Ranking));
  std::printf("rankings agree: %s\n", agree ? "yes" : "NO");
  return agree ? 0 : 3;
}
