// Times the definitions work on the default definitions database, each
// beside a baseline measured in the same run:
//   1. the lookup of a filled 15x15 grid's words, with the definitions file
//      written (target under 50 ms) and without it, beside one statement
//      prepared once and re-bound per word, and one query with every word in
//      an IN list, each with and without the same file written;
//   2. the statistics over the whole table (target under 2 s), beside the
//      per-record reading it replaced and one aggregate query in SQLite.
// Usage: pxbench_definitions [database file]
//        (default build/ParolixDati/Dati/C/DB/PxDBDefPar.mdb)
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <functional>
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

  // 1. Lookup of the grid's words, with and without the definitions file
  // written after it: the file costs the same in every form, and hides how
  // the look-ups themselves compare.
  const std::string temp = SuiteTempFolder() + "FDefScheBench.TXT";
  GridLookupResult res = LookUpGridDefinitions({&db, {}});
  auto writeFile = [&] { WriteGridDefinitionsFile(res.list, temp, {}, nullptr); };
  auto oursLookUp = [&] { res = LookUpGridDefinitions({&db, {}}); };
  // Two baselines for the same look-ups: one statement prepared once and
  // re-bound per word (as the engine's own look-up is), and one query with
  // every word of the grid in an IN list.
  std::vector<QString> gridWords;
  for (const auto& l : res.list.Lines())
    if (!l.header) gridWords.push_back(QString::fromStdString(l.word));
  QSqlDatabase conn = QSqlDatabase::database("PxBenchDefinitions");
  QSqlQuery once(conn);
  once.setForwardOnly(true);
  once.prepare("SELECT Parola, DefPar, Data FROM PxDefPar WHERE Parola = ?");
  int64_t onceFound = 0;
  auto preparedLookUp = [&] {
    onceFound = 0;
    for (const QString& w : gridWords) {
      once.addBindValue(w);
      if (once.exec() && once.next()) ++onceFound;
      once.finish();
    }
  };
  QString marks;
  for (size_t i = 0; i < gridWords.size(); ++i) marks += i ? ",?" : "?";
  QSqlQuery in(conn);
  in.setForwardOnly(true);
  in.prepare("SELECT Parola, DefPar, Data FROM PxDefPar WHERE Parola IN (" + marks + ")");
  int64_t inFound = 0;
  auto inLookUp = [&] {
    inFound = 0;
    for (const QString& w : gridWords) in.addBindValue(w);
    if (in.exec())
      while (in.next()) ++inFound;
    in.finish();
  };
  // The forms in turn, 21 rounds, each one's median: a busy spell of the
  // machine slows one round, not one form.
  const std::vector<std::function<void()>> forms = {
      writeFile,
      [&] { oursLookUp(); writeFile(); },
      [&] { preparedLookUp(); writeFile(); },
      [&] { inLookUp(); writeFile(); },
      oursLookUp,
      preparedLookUp,
      inLookUp};
  std::vector<std::vector<double>> times(forms.size());
  for (int round = 0; round < 21; ++round)
    for (size_t f = 0; f < forms.size(); ++f) {
      auto a = Clock::now();
      forms[f]();
      times[f].push_back(Ms(a, Clock::now()));
    }
  auto median = [&](size_t f) {
    std::sort(times[f].begin(), times[f].end());
    return times[f][times[f].size() / 2];
  };
  const double fileAlone = median(0), ours = median(1), prepared = median(2), inList = median(3);
  const double oursOnly = median(4), preparedOnly = median(5), inOnly = median(6);
  std::printf("Lookup of a 15x15 grid (%lld words, %lld with a record), median of 21; the baselines found "
              "%lld and %lld:\n"
              "                                                    file written  look-up alone\n"
              "  LookUpGridDefinitions:                             %7.2f ms     %7.2f ms   target < 50 ms\n"
              "  [baseline, one statement prepared once, re-bound:  %7.2f ms     %7.2f ms   ratio %.2fx / %.2fx]\n"
              "  [baseline, one query with the words in an IN list: %7.2f ms     %7.2f ms   ratio %.2fx / %.2fx]\n"
              "  the definitions file alone:                        %7.2f ms\n",
              (long long)(res.found + res.notFound), (long long)res.found, (long long)onceFound,
              (long long)inFound, ours, oursOnly, prepared, preparedOnly, prepared / ours,
              preparedOnly / oursOnly, inList, inOnly, inList / ours, inOnly / oursOnly, fileAlone);

  // 2. Statistics over the whole table. Ours reads the two columns the
  // count needs forward only and counts each text in place, so that the
  // close button can stop it between two records. Beside it: every record
  // read as the statistics did before (key order, all three columns, the
  // lines split), and one aggregate query that counts in SQLite (the
  // quickest form found: the last character read with substr, not LIKE).
  DefinitionsStatistics s;
  const double counted = MedianMs(5, [&] { s = CountDefinitions(db); });
  int64_t scanRecords = 0, scanLines = 0;
  const double scan = MedianMs(5, [&] {
    scanRecords = scanLines = 0;
    db.Scan([&](const DefinitionRecord& r) {
      ++scanRecords;
      scanLines += int64_t(DefinitionLines(r.DefPar).size());
      return true;
    });
  });
  int64_t sqlRecords = 0, sqlLines = 0;
  const double sql = MedianMs(5, [&] {
    QSqlQuery q(QSqlDatabase::database("PxBenchDefinitions"));
    q.setForwardOnly(true);
    q.prepare("SELECT length(Parola), count(*), "
              "sum(length(DefPar) - length(replace(DefPar, ?, ''))), "
              "sum(CASE WHEN DefPar IS NULL OR DefPar = '' OR substr(DefPar, -1) = ? THEN 0 ELSE 1 END) "
              "FROM PxDefPar GROUP BY length(Parola)");
    q.addBindValue(QStringLiteral("\n"));
    q.addBindValue(QStringLiteral("\n"));
    q.exec();
    sqlRecords = sqlLines = 0;
    while (q.next()) {
      sqlRecords += q.value(1).toLongLong();
      sqlLines += q.value(2).toLongLong() + q.value(3).toLongLong();
    }
  });
  std::printf("Statistics over the table (%lld records, %lld definitions), read forward only and "
              "counted in place: %.2f ms  target < 2000 ms\n"
              "  [baseline, every record read as before (%lld, %lld): %.2f ms, ratio %.2fx]\n"
              "  [baseline, one aggregate query in SQLite (%lld, %lld): %.2f ms, ratio %.2fx]\n",
              (long long)s.records, (long long)s.definitionLines, counted, (long long)scanRecords,
              (long long)scanLines, scan, scan / counted, (long long)sqlRecords, (long long)sqlLines, sql,
              sql / counted);
  db.Close();
  return 0;
}
