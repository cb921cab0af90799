// Times, on the default archives, the truncated-word job (every archive of
// the built-in masks for grids up to 24 cells), the merge of the truncated
// archives of one slot, "Crea archivi per schema 2" on a piazza grid (a
// first run and a second one that copies its group files) and "Crea
// archivi per schema 3" on a 13x13 grid with its rows out of order. Beside
// each, in the same run, a plain reference: every truncated archive cut from
// the position-1 archive and sorted in full; the merge as a sort of the
// concatenated inputs.
// Usage: pxbench_piazza [archive folder] (default build/ParolixDati/Dati/N/D1/)
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "archive_builder/archive_merge.h"
#include "archive_builder/schema2_archives.h"
#include "archive_builder/schema3_archives.h"
#include "archive_builder/truncated_word_archives.h"
#include "archive_builder/truncation_masks.h"
#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "grid/grid_state.h"
#include "grid/shared_utils.h"
#include "platform/files.h"

using namespace px;
using Clock = std::chrono::steady_clock;

namespace {

double Sec(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct ErrorSink : GridJobSink {
  void Error(const std::string&, const std::string& text) override {
    std::fprintf(stderr, "error: %s\n", text.c_str());
  }
};

void SetRows(GridJobGrid& g, const std::vector<std::string>& rows) {
  for (auto& row : g.Cells) row.fill(kBlack);
  g.Extent.RigMax = Byte(rows.size());
  g.Extent.ColMax = Byte(rows[0].size());
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      g.Cells[r + 1][c + 1] = rows[r][c] == '#' ? kBlack : Byte(rows[r][c]);
  for (int k = 0; k < kMatrixSide; ++k) g.VOR[k] = g.VORI[k] = Byte(k);
  for (auto& row : g.Bars) row.fill('0');
}

// The reference: each archive cut from the position-1 base archive and
// sorted in full.
void PlainTruncated(const std::string& X, const std::string& Y, const TruncatedJobOptions& o) {
  for (const auto& line : o.MaskLines) {
    const MaskCounts m = CountMask(line);
    const int LL = m.plus;
    const std::string high = ReadHighSentinel(X, LL);
    for (int S = m.before + LL + m.after; S >= LL; --S)
      for (int x = std::min(m.before, S - LL); x >= 0; --x) {
        const int y = S - LL - x;
        if (y > m.after || S > o.MaxGridSize) continue;
        auto base = LoadWordArchive(X + BaseArchiveName(S, 1), S);
        for (int p = 1; p <= o.PosSortMax[size_t(LL)]; ++p) {
          std::vector<std::string> cuts;
          cuts.reserve(size_t(base->WordCount()));
          for (int64_t k = 1; k <= base->WordCount(); ++k) cuts.emplace_back(base->RecordData(k) + x, size_t(LL));
          SortWordsByKey(cuts, p);
          cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
          WriteWordArchive(Y + TruncatedArchiveSubfolder(LL) + TruncatedArchiveName(x, LL, y, p), LL, cuts, high,
                           false);
        }
      }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string X = argc > 1 ? argv[1] : "build/ParolixDati/Dati/N/D1/";
  QTemporaryDir tmp;
  const std::string root = tmp.path().toStdString() + "/";
  const std::string Y = root + "G1/", Y2 = root + "plain/", DS = root + "DS/", DW = root + "DW/", G = root + "Schemi/";
  for (const auto& d : {Y, Y2, DS, DW, G}) MakeDirs(d);
  for (const char* sub : {"1/", "2/", "3/"}) MakeDirs(Y2 + sub);
  ResetGridState();
  ErrorSink sink;
  GridJobContext ctx;
  ctx.Sink = &sink;
  ctx.Folders.Across = X;
  ctx.Folders.Down = Y;
  ctx.Folders.PerGrid = DS;
  ctx.Folders.Work = DW;
  ctx.Folders.Grid = G;
  CopyFileBlocks(X + kSentinelWordsFile, DS + kSentinelWordsFile);

  TruncatedJobOptions o;
  o.MaxGridSize = 24;
  o.MaskLines = FitMaskLines(BuiltInMaskLines(), 24);
  for (int L = 1; L <= 35; ++L) o.PosSortMax[size_t(L)] = Byte(L <= 2 ? 1 : std::min(L, 24));
  TruncatedJobResult res;
  auto t0 = Clock::now();
  BuildTruncatedWordArchives(ctx, o, nullptr, &res);
  auto t1 = Clock::now();
  PlainTruncated(X, Y2, o);
  auto t2 = Clock::now();
  QDir(QString::fromStdString(Y2)).removeRecursively();
  std::printf("truncated-word archives (%d archives): %.2f s; cut and sort each in full: %.2f s\n",
              res.ArchivesMade, Sec(t0, t1), Sec(t1, t2));

  // The merge: a slot of core 5 with 5 free cells on each side (36 inputs).
  for (int p : {1, 3}) {
    std::vector<std::string> inputs;
    for (int i = 0; i <= 5; ++i)
      for (int b = 0; b <= 5; ++b) inputs.push_back(Y + TruncatedArchiveSubfolder(5) + TruncatedArchiveName(i, 5, b, p));
    MergeOptions mo;
    mo.Length = 5;
    mo.SortPosition = p;
    mo.WorkFolder = DW;
    const int rounds = 20;
    auto m0 = Clock::now();
    int64_t written = 0;
    for (int k = 0; k < rounds; ++k) {
      ArchiveWriter out(DW + "heap.Dat", 5);
      written = MergeSortedArchives(inputs, mo, out).Written;
      out.Commit();
    }
    auto m1 = Clock::now();
    for (int k = 0; k < rounds; ++k) {
      std::vector<std::string> all;
      for (const auto& in : inputs) {
        auto a = LoadWordArchive(in, 5);
        for (int64_t r = 1; r <= a->WordCount(); ++r) all.emplace_back(a->RecordData(r), 5);
      }
      SortWordsByKey(all, p);
      all.erase(std::unique(all.begin(), all.end()), all.end());
      WriteWordArchive(DW + "sorted.Dat", 5, all, "]]]]]", false);
      ForgetCachedArchives();
    }
    auto m2 = Clock::now();
    std::printf("merge of 36 archives at position %d (%lld words): heap %.1f ms; concatenate and sort %.1f ms\n",
                p, (long long)written, 1000 * Sec(m0, m1) / rounds, 1000 * Sec(m1, m2) / rounds);
  }

  // Schema 2 on a 13x13 piazza: a 9x9 core with two free cells around it.
  {
    std::vector<std::string> rows(13, std::string(13, '?'));
    for (int r = 2; r < 11; ++r)
      for (int c = 2; c < 11; ++c) rows[size_t(r)][size_t(c)] = (r * 5 + c * 3) % 7 == 0 ? '#' : '+';
    GridJobContext c2 = ctx;
    SetRows(c2.Grid, rows);
    c2.Folders.Across = c2.Folders.Down = Y;
    c2.EditorCaption = kPiazzaGridFile;
    Schema2Options s2;
    Schema2Result first, second;
    auto s0 = Clock::now();
    BuildSchema2Archives(c2, s2, &first);
    auto s1 = Clock::now();
    BuildSchema2Archives(c2, s2, &second);
    auto s2t = Clock::now();
    std::printf("schema 2, 13x13 piazza (%d slots): first run %.2f s (%d merged); second run %.2f s (%d copied)\n",
                first.Slots, Sec(s0, s1), first.SlotsMerged, Sec(s1, s2t), second.SlotsCopied);
  }

  // Schema 3 on a 13x13 grid whose rows are processed bottom to top.
  {
    const std::vector<std::string> k13 = {
        "+++++#+++++++", "++++++#++++++", "++++#++++#+++", "+++#++++#++++", "#+++++#++++++",
        "+++++#+++#+++", "++#+++++++#++", "+++#+++#+++++", "++++++#+++++#", "++++#++++#+++",
        "+++#++++#++++", "++++++#++++++", "+++++++#+++++"};
    GridJobContext c3 = ctx;
    SetRows(c3.Grid, k13);
    for (int k = 1; k <= 13; ++k) c3.Grid.VOR[k] = Byte(14 - k), c3.Grid.VORI[14 - k] = Byte(k);
    WriteFileAtomically(G + kWorkGridFile, "grid");
    Schema3Options s3;
    auto a = Clock::now();
    BuildSchema3DownArchives(c3, s3);
    auto b = Clock::now();
    BuildSchema3AcrossArchives(c3, s3);
    auto c = Clock::now();
    std::printf("schema 3, 13x13 grid, rows bottom to top: down pass %.2f s, across pass %.2f s\n", Sec(a, b),
                Sec(b, c));
  }
  return 0;
}
