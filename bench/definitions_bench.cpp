// Times the definitions work on the default definitions database, each
// beside a baseline measured in the same run:
//   1. the lookup of a filled 15x15 grid's words with the definitions file
//      written (target under 50 ms), beside one query prepared per word;
//   2. the statistics over the whole table (target under 2 s), counted by
//      one aggregate query, beside two per-record readings through Qt.
// Usage: pxbench_definitions [database file]
//        (default build/ParolixDati/Dati/C/DB/PxDBDefPar.mdb)
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "definitions/definitions_database.h"
#include "definitions/definitions_statistics.h"
#include "definitions/grid_definitions.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"

using namespace px;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

template <class F>
double MedianMs(int runs, F f) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    auto a = Clock::now();
    f();
    t.push_back(Ms(a, Clock::now()));
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// A 15x15 grid: black cells on a regular pattern, each across run filled
// with a stored word of its length (so the across words are found and the
// down words mostly are not, as in a grid not yet defined).
void LayGrid(const std::vector<std::string>& words) {
  ResetGridState();
  auto& g = GS();
  const int n = 15;
  for (auto& row : g.CurrentGrid) row.fill(kBlack);
  g.GridExtent.RigMax = g.GridExtent.ColMax = n;
  std::vector<std::vector<std::string>> byLength(36);
  for (const auto& w : words)
    if (w.size() <= 15) byLength[w.size()].push_back(w);
  std::mt19937 rng(7);
  for (int r = 1; r <= n; ++r) {
    int c = 1;
    while (c <= n) {
      int len = std::min(n - c + 1, 3 + int(rng() % 5));
      const auto& pool = byLength[len];
      const std::string w = pool.empty() ? std::string(len, 'A') : pool[rng() % pool.size()];
      for (int k = 0; k < len; ++k) g.CurrentGrid[r][c + k] = Byte(EncodeLetter(w[k]));
      c += len;
      if (c <= n) g.CurrentGrid[r][c++] = kBlack;
    }
    g.CurrentGrid[r][n + 1] = kEdge;
  }
  for (int c = 1; c <= n + 1; ++c) g.CurrentGrid[n + 1][c] = kEdge;
  for (int r = 1; r <= n; ++r) g.VORI[r] = g.VOR[r] = Byte(r);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string file = argc > 1 ? argv[1] : "build/ParolixDati/Dati/C/DB/PxDBDefPar.mdb";
  DefinitionsDatabase db("PxBenchDefinitions");
  if (!db.OpenSqliteFile(file)) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), db.LastError().c_str());
    return 1;
  }
  const std::vector<std::string> words = db.Words();
  std::printf("Definitions database: %zu words (%s)\n", words.size(), file.c_str());
  LayGrid(words);

  // 1. Lookup of the grid's words and the definitions file.
  const std::string temp = SuiteTempFolder() + "FDefScheBench.TXT";
  GridLookupResult res;
  double ours = MedianMs(21, [&] {
    res = LookUpGridDefinitions({&db, {}});
    WriteGridDefinitionsFile(res.list, temp, {}, nullptr);
  });
  int64_t baseFound = 0;
  double base = MedianMs(21, [&] {
    baseFound = 0;
    QSqlDatabase conn = QSqlDatabase::database("PxBenchDefinitions");
    for (const auto& l : res.list.Lines()) {
      if (l.header) continue;
      QSqlQuery q(conn);
      q.prepare("SELECT Parola, DefPar, Data FROM PxDefPar WHERE Parola = ?");
      q.addBindValue(QString::fromStdString(l.word));
      if (q.exec() && q.next()) ++baseFound;
    }
    WriteGridDefinitionsFile(res.list, temp, {}, nullptr);
  });
  std::printf("Lookup of a 15x15 grid (%lld words, %lld with a record): %.2f ms  "
              "[baseline, a query prepared per word: %.2f ms, %lld found]  target < 50 ms\n",
              (long long)(res.found + res.notFound), (long long)res.found, ours, base,
              (long long)baseFound);

  // 2. Statistics over the whole table: one aggregate query (ours) beside
  // reading every record through Qt, as the statistics did before, and
  // beside the leanest per-record reading (a forward-only query of the two
  // columns the count needs, in table order, its line breaks counted on
  // the QString without copying it out).
  DefinitionsStatistics s;
  ours = MedianMs(5, [&] { s = CountDefinitions(db); });
  int64_t scanRecords = 0, scanLines = 0;
  const double scan = MedianMs(5, [&] {
    scanRecords = scanLines = 0;
    db.Scan([&](const DefinitionRecord& r) {
      ++scanRecords;
      scanLines += int64_t(DefinitionLines(r.DefPar).size());
      return true;
    });
  });
  int64_t leanRecords = 0, leanLines = 0;
  const double lean = MedianMs(5, [&] {
    QSqlQuery q(QSqlDatabase::database("PxBenchDefinitions"));
    q.setForwardOnly(true);
    q.exec("SELECT Parola, DefPar FROM PxDefPar");
    std::array<int64_t, 36> byLength{};
    leanRecords = leanLines = 0;
    while (q.next()) {
      const int len = q.value(0).toString().size();
      if (len >= 2 && len <= 35) ++byLength[size_t(len)];
      const QString d = q.value(1).toString();
      if (!d.isEmpty()) leanLines += d.count(QLatin1Char('\n')) + (d.endsWith(QLatin1Char('\n')) ? 0 : 1);
      ++leanRecords;
    }
  });
  std::printf("Statistics over the table (%lld records, %lld definitions), one aggregate query: "
              "%.2f ms  target < 2000 ms\n"
              "  [baseline, every record read through Qt as before (%lld, %lld): %.2f ms, "
              "ratio %.2fx]\n"
              "  [baseline, a forward-only read of the two columns, counted in place (%lld, %lld): "
              "%.2f ms, ratio %.2fx]\n",
              (long long)s.records, (long long)s.definitionLines, ours, (long long)scanRecords,
              (long long)scanLines, scan, scan / ours, (long long)leanRecords, (long long)leanLines,
              lean, lean / ours);
  db.Close();
  return 0;
}
