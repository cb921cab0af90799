// Times "Crea archivi per schema 1" step by step, in runs with the check of
// its input archives and runs without it (each from a cleared archive
// cache, so that each pays for reading the archives it reads), and the grid
// archive index, on the default archives, for a 13x13 grid with black cells
// and a 15x15 grid; beside it, in the same run, a plain computation of the same archives:
// for every slot, scan the base archive and keep the words whose letters fit
// the final cell letter tables the job wrote.
// Usage: pxbench_gridjob [archive folder] (default build/ParolixDati/Dati/N/D1/)
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "archive_builder/across_letter_step.h"
#include "archive_builder/best_letters.h"
#include "archive_builder/cell_archive_steps.h"
#include "archive_builder/grid_archive_index.h"
#include "archive_builder/grid_words.h"
#include "archive_builder/schema1_job.h"
#include "archive_builder/sorted_grid_archives.h"
#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/cell_letter_tables.h"
#include "grid/grid_state.h"
#include "platform/files.h"

using namespace px;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

struct ErrorSink : GridJobSink {
  void Error(const std::string&, const std::string& text) override {
    std::fprintf(stderr, "error: %s\n", text.c_str());
  }
};

const std::vector<std::string> k13 = {
    "+++++#+++++++", "++++++#++++++", "++++#++++#+++", "+++#++++#++++", "#+++++#++++++",
    "+++++#+++#+++", "++#+++++++#++", "+++#+++#+++++", "++++++#+++++#", "++++#++++#+++",
    "+++#++++#++++", "++++++#++++++", "+++++++#+++++"};

std::vector<std::string> Grid15() {
  std::vector<std::string> rows(15, std::string(15, '+'));
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 15; ++c)
      if ((r * 7 + c * 3) % 11 == 0) rows[size_t(r)][size_t(c)] = '#';
  return rows;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Counts {
  int64_t across = 0, down = 0;
};

// The plain computation: every final archive by a scan of its base archive.
// Down archives are checked against the final across letters, which step 6
// narrows after step 5 wrote them: the job's down archives may hold more.
Counts Reference(const GridJobContext& ctx) {
  const GridWords words = FindGridWords(ctx.Grid);
  const CellLetterTable down = CellLetterTable::Read(ctx.Folders.PerGrid + kDownFilteredLetterFile);
  const CellLetterTable across = CellLetterTable::Read(ctx.Folders.PerGrid + kAcrossFilteredLetterFile);
  Counts kept;
  std::vector<std::string_view> out;
  auto scan = [&](int L, int p, int64_t& n, auto fits) {
    std::string bytes = ReadAll(ctx.Folders.Across + BaseArchiveName(L, BaseSortPosition(L, p)));
    out.clear();
    for (size_t i = size_t(L); i + 2 * size_t(L) <= bytes.size(); i += size_t(L)) {
      std::string_view w(bytes.data() + i, size_t(L));
      if (fits(w)) out.push_back(w);
    }
    n += int64_t(out.size());
  };
  for (const auto& d : words.Down)
    if (d.Len > 1) scan(d.Len, 1, kept.down, [&](std::string_view w) {
      for (int i = 0; i < d.Len; ++i)
        if (!across.Allows(d.Rows[size_t(i)], d.Col, w[size_t(i)])) return false;
      return true;
    });
  for (const auto& a : words.Across) {
    if (a.Number == 0) continue;
    for (int p = 1; p <= std::min(a.Len, 9); ++p)
      scan(a.Len, p, kept.across, [&](std::string_view w) {
        for (int i = 0; i < a.Len; ++i)
          if (!down.Allows(a.Row, a.Col + i, w[size_t(i)])) return false;
        return true;
      });
  }
  return kept;
}

int64_t WordsWritten(const GridJobContext& ctx, const char* mask) {
  int64_t n = 0;
  QDir dir(QString::fromStdString(ctx.Folders.PerGrid));
  for (const QString& name : dir.entryList({mask}, QDir::Files)) {
    std::string bytes = ReadAll(ctx.Folders.PerGrid + name.toStdString());
    int L = int(bytes.find_first_not_of('@'));
    if (L > 0) n += int64_t(bytes.size()) / L - 2;
  }
  return n;
}

// One run of the job and the reference in fresh folders; times in ms, the
// reference last (the input check 0 when it is left out). Empty when a step
// did not finish.
std::vector<double> RunOnce(const std::vector<std::string>& rows, const std::string& X, bool print,
                            bool withCheck) {
  QTemporaryDir tmp;
  const std::string root = tmp.path().toStdString() + "/";
  ErrorSink sink;
  GridJobContext ctx;
  ctx.Folders.Across = ctx.Folders.Down = X;
  ctx.Folders.PerGrid = root + "DS/";
  ctx.Folders.Work = root + "DW/";
  ctx.Folders.Grid = root + "Schemi/";
  for (const auto& d : {ctx.Folders.PerGrid, ctx.Folders.Work, ctx.Folders.Grid}) MakeDirs(d);
  // The high sentinels of the grid archives come from the input archives.
  ctx.Sink = &sink;
  ctx.Files.Save = [&](const std::string& name) {
    return WriteFileAtomically(ctx.Folders.Grid + name, "grid");
  };
  auto& g = ctx.Grid;
  for (auto& row : g.Cells) row.fill(kBlack);
  g.Extent.RigMax = Byte(rows.size());
  g.Extent.ColMax = Byte(rows[0].size());
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      g.Cells[r + 1][c + 1] = rows[r][c] == '#' ? kBlack : Byte('+');
  for (int k = 0; k < kMatrixSide; ++k) g.VOR[k] = g.VORI[k] = Byte(k);

  struct Step {
    const char* name;
    StepOutcome (*run)(GridJobContext&);
  };
  const Step steps[] = {
      {"input check", CheckSchema1Inputs},
      {"1", BuildBestLetterTable},
      {"2", BuildCellLetterTables},
      {"3", [](GridJobContext& c) { return BuildDownCellArchives(c, 1); }},
      {"4", [](GridJobContext& c) { return BuildAcrossCellArchives(c, 1); }},
      {"5", [](GridJobContext& c) { return BuildDownCellArchives(c, 2); }},
      {"6", [](GridJobContext& c) { return BuildAcrossCellArchives(c, 2); }},
      {"7", FinishGridArchives},
      {"index 1/2", BuildArchiveIndexStep1},
      {"index 2/2", BuildArchiveIndexStep2},
  };
  std::vector<double> times;
  for (const Step& s : steps) {
    if (!withCheck && s.run == CheckSchema1Inputs) {
      times.push_back(0);
      continue;
    }
    auto a = Clock::now();
    StepOutcome o = s.run(ctx);
    times.push_back(Ms(a, Clock::now()));
    if (o != StepOutcome::Done) {
      std::printf("  step %s did not finish\n", s.name);
      return {};
    }
  }
  auto a = Clock::now();
  Counts kept = Reference(ctx);
  times.push_back(Ms(a, Clock::now()));
  if (print)
    std::printf("  %zu words; across words: job %lld, reference %lld; down words: job %lld, "
                "reference %lld\n",
                FindGridWords(g).Across.size() + FindGridWords(g).Down.size(),
                (long long)WordsWritten(ctx, "FParO*.Dat"), (long long)kept.across,
                (long long)WordsWritten(ctx, "FParV*.Dat"), (long long)kept.down);
  return times;
}

const char* const kStepNames[] = {"input check", "1 best letters",   "2 across letters", "3 down letters",
                                  "4 across letters", "5 down archives",  "6 across archives",
                                  "7 sorted archives", "index 1/2",       "index 2/2"};

double Sum(const std::vector<double>& t, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += t[i];
  return sum;
}

// Five rounds, each a run with the input check and a run without it (in
// turns, each after the archive cache was cleared, as a job's first run
// finds it); the best of each kind, step by step.
void Run(const char* label, const std::vector<std::string>& rows, const std::string& X) {
  std::printf("%s grid\n", label);
  std::vector<double> with, without;
  std::vector<double> ratios;
  for (int k = 0; k < 5; ++k) {
    std::vector<double> w, wo;
    for (int turn = 0; turn < 2; ++turn) {
      ForgetCachedArchives();
      const bool check = (turn == 0) == (k % 2 == 0);
      auto t = RunOnce(rows, X, k == 0 && turn == 0, check);
      if (t.empty()) return;
      (check ? w : wo) = t;
    }
    ratios.push_back(Sum(w, 0, 8) / Sum(wo, 1, 8));
    if (with.empty()) with = w, without = wo;
    for (size_t i = 0; i < w.size(); ++i) with[i] = std::min(with[i], w[i]), without[i] = std::min(without[i], wo[i]);
  }
  double index = 0;
  for (size_t i = 1; i < 10; ++i) {
    std::printf("  %-20s %8.1f ms\n", kStepNames[i], without[i]);
    if (i >= 8) index += without[i];
  }
  const double chain = Sum(without, 1, 8);
  const double withCheck = Sum(with, 0, 8);
  std::sort(ratios.begin(), ratios.end());
  std::printf("  whole chain (steps 1-7) %8.1f ms (target 2000 ms), index job %8.1f ms\n", chain, index);
  std::printf("  with the input check first (every archive the chain reads, whole and sorted): %8.1f ms, of "
              "which the check %.1f ms;\n  with ÷ without the check %.2f x (best of 5 each; the five rounds "
              "%.2f-%.2f x)\n",
              withCheck, with[0], withCheck / chain, ratios.front(), ratios.back());
  std::printf("  plain reference (the final archives by scanning the base archives) %8.1f ms\n", without[10]);
  std::printf("  ratio chain / reference: %.2f\n", chain / without[10]);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ResetGridState();
  std::string X = argc > 1 ? argv[1] : "build/ParolixDati/Dati/N/D1/";
  if (!X.empty() && X.back() != '/') X += '/';
  if (!FileExists(X + "PxTabInd.IDX")) {
    std::fprintf(stderr, "no default archives in %s (run scripts/layout.sh)\n", X.c_str());
    return 1;
  }
  Run("13x13", k13, X);
  Run("15x15", Grid15(), X);
  return 0;
}
