// Times the searches every engine runs millions of times, on the default
// archives, each beside the same work done by a plain linear scan of the
// archive in the same run:
//   1. a million random slot patterns with one to four fixed letters through
//      FindArchiveWords, beside per-place letter bit sets of the archive
//      sorted at the first fixed letter giving the same answer (the first
//      record of the key's run); the existence question (a word with every
//      fixed letter) by a scan of the words in memory and by the bit sets;
//      the scan of the sorted archive from record 1; then, by the number of
//      fixed letters, beside the bit sets and SQLite with an index on
//      (length, word) (whether a word holds the key);
//   2. the cell letter scan of every empty cell of a half-filled 13x13 grid;
//   3. "Controlla schema" (CheckGridWords) on a filled 13x13 grid.
// Usage: pxbench_search [archive folder] (default build/ParolixDati/Dati/N/D1/)
#include <QCoreApplication>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/cell_letter_scan.h"
#include "archive_query/column_bits.h"
#include "archive_query/grid_word_check.h"
#include "archive_query/word_check_job.h"
#include "archive_query/job_archives.h"
#include "archive_query/slot_pattern_search.h"
#include "grid/filled_part.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/word_slots.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"

using namespace px;
using Clock = std::chrono::steady_clock;

namespace {

// Keeps an answer from being optimised away or computed once for rounds
// that repeat the same work.
inline void Keep(long v) { asm volatile("" : : "r"(v) : "memory"); }

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

std::string folder;

std::shared_ptr<const WordArchive> Base(int length, int p) {
  return LoadWordArchive(folder + BaseArchiveName(length, p), length);
}

// ---- the plain linear scans ----------------------------------------------

// First record of the archive sorted at the pattern's first fixed letter
// whose letters from there to the first free place equal the pattern's.
int64_t LinearFind(const std::string& pattern) {
  const int L = int(pattern.size());
  int sp = 1;
  while (pattern[size_t(sp - 1)] == '?') ++sp;
  int end = sp;
  while (end < L && pattern[size_t(end)] != '?') ++end;
  auto a = Base(L, std::min(sp, SortPositionsPerLength(L)));
  const int64_t n = a->WordCount();
  for (int64_t r = 1; r <= n; ++r)
    if (std::memcmp(a->RecordData(r) + sp - 1, pattern.data() + sp - 1, size_t(end - sp + 1)) == 0)
      return r;
  return 0;
}

bool Fits(const char* rec, const std::string& pattern) {
  for (size_t k = 0; k < pattern.size(); ++k)
    if (pattern[k] != '?' && pattern[k] != rec[k]) return false;
  return true;
}

// The letters of every word that fits the pattern, at the place.
uint32_t LinearCellLetters(const std::string& pattern, int place) {
  auto a = Base(int(pattern.size()), 1);
  uint32_t letters = 0;
  for (int64_t r = 1; r <= a->WordCount(); ++r) {
    const char* rec = a->RecordData(r);
    if (Fits(rec, pattern)) letters |= 1u << (rec[place - 1] - 'A');
  }
  return letters;
}

// ---- a filled 13 x 13 grid -------------------------------------------------

// Black cells on diagonals, one in six: words of up to five letters.
const int kSide = 13;
bool BlackAt(int r, int c) { return (c + 5 * r) % 6 == 0; }

struct Slot {
  std::vector<std::pair<int, int>> cells;
};

struct Filler {
  std::array<std::vector<std::string>, 36> words;
  // bits[L][place * 26 + letter]: the words of length L with that letter there.
  std::array<std::vector<std::vector<uint64_t>>, 36> bits;
  std::vector<Slot> slotList;
  std::array<std::array<std::vector<int>, kSide + 1>, kSide + 1> slotsAt;
  std::array<std::array<char, kSide + 1>, kSide + 1> grid{};
  std::set<std::string> used;
  std::mt19937 rng{17};
  long budget = 0;

  void LoadLength(int L) {
    auto a = Base(L, 1);
    for (int64_t r = 1; r <= a->WordCount(); ++r) words[L].emplace_back(a->Record(r));
    const size_t blocks = (words[L].size() + 63) / 64;
    bits[L].assign(size_t(L) * 26, std::vector<uint64_t>(blocks, 0));
    for (size_t i = 0; i < words[L].size(); ++i)
      for (int k = 0; k < L; ++k)
        bits[L][size_t(k) * 26 + size_t(words[L][i][size_t(k)] - 'A')][i / 64] |= 1ull << (i % 64);
  }

  void MakeSlots() {
    auto add = [&](std::vector<std::pair<int, int>> run) {
      if (run.size() < 2) return;
      for (auto [r, c] : run) slotsAt[r][c].push_back(int(slotList.size()));
      slotList.push_back({std::move(run)});
    };
    for (int r = 1; r <= kSide; ++r) {
      std::vector<std::pair<int, int>> run;
      for (int c = 1; c <= kSide + 1; ++c)
        if (c > kSide || BlackAt(r, c)) add(std::exchange(run, {}));
        else run.push_back({r, c});
    }
    for (int c = 1; c <= kSide; ++c) {
      std::vector<std::pair<int, int>> run;
      for (int r = 1; r <= kSide + 1; ++r)
        if (r > kSide || BlackAt(r, c)) add(std::exchange(run, {}));
        else run.push_back({r, c});
    }
  }

  std::vector<uint64_t> Candidates(const Slot& s) {
    const int L = int(s.cells.size());
    std::vector<uint64_t> m((words[L].size() + 63) / 64, ~0ull);
    if (!words[L].empty() && words[L].size() % 64) m.back() = (1ull << (words[L].size() % 64)) - 1;
    for (int k = 0; k < L; ++k) {
      char ch = grid[s.cells[size_t(k)].first][s.cells[size_t(k)].second];
      if (!ch) continue;
      const auto& b = bits[L][size_t(k) * 26 + size_t(ch - 'A')];
      for (size_t i = 0; i < m.size(); ++i) m[i] &= b[i];
    }
    return m;
  }
  static long Count(const std::vector<uint64_t>& m) {
    long n = 0;
    for (uint64_t x : m) n += __builtin_popcountll(x);
    return n;
  }
  bool Complete(const Slot& s) {
    for (auto [r, c] : s.cells)
      if (!grid[r][c]) return false;
    return true;
  }

  bool Fill() {
    if (--budget < 0) return false;
    int best = -1;
    long bestCount = 0;
    for (size_t i = 0; i < slotList.size(); ++i) {
      if (Complete(slotList[i])) continue;
      long n = Count(Candidates(slotList[i]));
      if (best < 0 || n < bestCount) {
        best = int(i);
        bestCount = n;
      }
    }
    if (best < 0) return true;
    if (bestCount == 0) return false;
    const Slot& s = slotList[size_t(best)];
    const int L = int(s.cells.size());
    auto m = Candidates(s);
    std::vector<int> cands;
    for (size_t i = 0; i < m.size(); ++i)
      for (uint64_t x = m[i]; x; x &= x - 1) cands.push_back(int(i * 64 + size_t(__builtin_ctzll(x))));
    std::shuffle(cands.begin(), cands.end(), rng);
    if (cands.size() > 20) cands.resize(20);
    for (int w : cands) {
      const std::string& word = words[L][size_t(w)];
      if (L > 2 && used.count(word)) continue;
      std::vector<std::pair<int, int>> set;
      for (int k = 0; k < L; ++k) {
        auto [r, c] = s.cells[size_t(k)];
        if (!grid[r][c]) {
          grid[r][c] = word[size_t(k)];
          set.push_back({r, c});
        }
      }
      bool ok = true;
      for (auto [r, c] : set)
        for (int other : slotsAt[r][c])
          if (ok && Count(Candidates(slotList[size_t(other)])) == 0) ok = false;
      if (L > 2) used.insert(word);
      if (ok && Fill()) return true;
      if (L > 2) used.erase(word);
      for (auto [r, c] : set) grid[r][c] = 0;
    }
    return false;
  }
};

std::vector<std::string> FilledGrid() {
  Filler f;
  for (int L = 2; L <= kSide; ++L) f.LoadLength(L);
  f.MakeSlots();
  for (int attempt = 0; attempt < 50; ++attempt) {
    for (auto& row : f.grid) row.fill(0);
    f.used.clear();
    f.budget = 20000;
    f.rng.seed(unsigned(17 + attempt));
    if (!f.Fill()) continue;
    std::vector<std::string> rows;
    for (int r = 1; r <= kSide; ++r) {
      std::string row;
      for (int c = 1; c <= kSide; ++c) row.push_back(BlackAt(r, c) ? '#' : f.grid[r][c]);
      rows.push_back(row);
    }
    return rows;
  }
  return {};
}

void SetGrid(const std::vector<std::string>& rows) {
  auto& g = GS();
  for (auto& row : g.CurrentGrid) row.fill('|');
  for (int k = 0; k < kMatrixSide; ++k) g.CurrentGrid[0][k] = g.CurrentGrid[k][0] = kBlack;
  const int R = int(rows.size()), C = int(rows[0].size());
  for (int r = 1; r <= R; ++r)
    for (int c = 1; c <= C; ++c) {
      char ch = rows[size_t(r - 1)][size_t(c - 1)];
      g.CurrentGrid[r][c] = ch == '#' ? kBlack : Byte(ch);
    }
  g.GridExtent.RigMax = Byte(R);
  g.GridExtent.ColMax = Byte(C);
  for (int k = 0; k < kMatrixSide; ++k) g.VOR[k] = g.VORI[k] = Byte(k <= R ? k : 0);
  ComputeFilledBounds(1);
  BuildDownSlotTables(0, g.VORI, g.VORI, g.VOR);
  BuildAcrossSlotTables(g.GridExtent.ColParzMax, 0, g.VORI);
}

void Line(const char* what, double fast, double linear, const char* unit,
          const char* baseline = "linear scan") {
  std::printf("%-44s %12.3f %s   %s %12.3f %s   x%.0f\n", what, fast, unit, baseline, linear, unit,
              fast > 0 ? linear / fast : 0.0);
}

// The baseline a user would write: the words of each length in memory, one
// after the other, scanned for the first that has every fixed letter of the
// pattern (the fixed places listed once per pattern).
struct InMemoryWords {
  std::array<std::string, 36> byLength;  // L bytes per word

  bool AnyFits(const std::string& pattern) const {
    const int L = int(pattern.size());
    std::array<int, 35> at{};
    int n = 0;
    for (int k = 0; k < L; ++k)
      if (pattern[size_t(k)] != '?') at[size_t(n++)] = k;
    const std::string& w = byLength[size_t(L)];
    for (size_t off = 0; off + size_t(L) <= w.size(); off += size_t(L)) {
      int i = 0;
      while (i < n && w[off + size_t(at[size_t(i)])] == pattern[size_t(at[size_t(i)])]) ++i;
      if (i == n) return true;
    }
    return false;
  }
};

// The bit-set answer of the pattern search: in the archive sorted at the
// first fixed letter, the letters of the key (the fixed letters from there
// to the first free place) ANDed block by block from the first record; the
// first record left is the first of the key's run.
struct KeyBitSets {
  struct Sorted {
    std::shared_ptr<const WordArchive> archive;
    ColumnBits bits;
  };
  std::array<std::array<std::unique_ptr<Sorted>, 36>, 36> sets;  // [length][sort position]

  const Sorted& At(int L, int p) {
    auto& s = sets[size_t(L)][size_t(p)];
    if (!s) {
      s = std::make_unique<Sorted>();
      s->archive = Base(L, p);
      s->bits.Build(*s->archive);
    }
    return *s;
  }
  // 0: no word holds the key.
  int64_t FirstOfKey(const std::string& pattern) {
    const int L = int(pattern.size());
    int sp = 1;
    while (pattern[size_t(sp - 1)] == '?') ++sp;
    const Sorted& s = At(L, sp);
    std::array<const uint64_t*, 35> rows;
    int n = 0;
    for (int k = sp - 1; k < L && pattern[size_t(k)] != '?'; ++k)
      rows[size_t(n++)] = s.bits.Row(k, pattern[size_t(k)] - 'A');
    for (size_t b = 0; b < s.bits.Blocks(); ++b) {
      uint64_t m = rows[0][b];
      for (int i = 1; i < n; ++i) m &= rows[size_t(i)][b];
      if (m) return int64_t(b * 64) + std::countr_zero(m);
    }
    return 0;
  }
  // The existence question of the in-memory scan: whether a word of the
  // length has every fixed letter (the archive sorted at place 1).
  bool AnyFits(const std::string& pattern) {
    const int L = int(pattern.size());
    const Sorted& s = At(L, 1);
    std::array<const uint64_t*, 35> rows;
    int n = 0;
    for (int k = 0; k < L; ++k)
      if (pattern[size_t(k)] != '?') rows[size_t(n++)] = s.bits.Row(k, pattern[size_t(k)] - 'A');
    for (size_t b = 0; b < s.bits.Blocks(); ++b) {
      uint64_t m = rows[0][b];
      for (int i = 1; i < n && m; ++i) m &= rows[size_t(i)][b];
      if (m) return true;
    }
    return false;
  }
};

// SQLite, words(length, word) with an index on (length, word), in memory:
// whether a word of the length holds the key, by GLOB (the index range when
// the key begins at place 1, the length's entries otherwise).
struct SqliteWords {
  sqlite3* db = nullptr;
  sqlite3_stmt* find = nullptr;

  explicit SqliteWords(const std::vector<std::string>& words) {
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE words(length INTEGER, word TEXT);", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO words VALUES(?1, ?2)", -1, &insert, nullptr);
    for (const auto& w : words) {
      sqlite3_bind_int(insert, 1, int(w.size()));
      sqlite3_bind_text(insert, 2, w.data(), int(w.size()), SQLITE_STATIC);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE INDEX words_length_word ON words(length, word); ANALYZE;", nullptr,
                 nullptr, nullptr);
    sqlite3_prepare_v2(db, "SELECT 1 FROM words WHERE length = ?1 AND word GLOB ?2 LIMIT 1", -1,
                       &find, nullptr);
  }
  ~SqliteWords() {
    sqlite3_finalize(find);
    sqlite3_close(db);
  }
  bool HoldsKey(const std::string& pattern) {
    // "?" up to the key, the key, then anything.
    std::string glob;
    size_t k = 0;
    while (pattern[k] == '?') glob += pattern[k++];
    while (k < pattern.size() && pattern[k] != '?') glob += pattern[k++];
    if (k < pattern.size()) glob += '*';
    sqlite3_bind_int(find, 1, int(pattern.size()));
    sqlite3_bind_text(find, 2, glob.data(), int(glob.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(find) == SQLITE_ROW;
    sqlite3_reset(find);
    return found;
  }
};

// Patterns through one slot: the word's cells, "?" where the grid has none.
struct CellTask {
  std::string pattern;
  int place, row, col, wordStart;
  char dir;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  folder = argc > 1 ? argv[1] : "build/ParolixDati/Dati/N/D1/";
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!FileExists(folder + kBaseStartTableFile)) {
    std::fprintf(stderr, "No archives in %s: run bash scripts/layout.sh first.\n", folder.c_str());
    return 1;
  }
  // No window answers here: every box is taken as read.
  SetMessageResponder([](const MessageRecord&) { return mrOk; });
  SetPauseScale(0);
  SetEmptyCellWarningOff(true);
  auto& f = FD();
  f.AcrossArchiveFolder = f.DownArchiveFolder = folder;
  f.ArchiveCodeX = f.ArchiveCodeY = "D1";

  // 1. A million slot patterns from words of 3 to 15 letters, one to four
  // letters kept; one in four with a letter changed, mostly fitting nothing.
  std::vector<std::string> all;
  for (int L = 3; L <= 15; ++L) {
    auto a = Base(L, 1);
    for (int64_t r = 1; r <= a->WordCount(); ++r) all.emplace_back(a->Record(r));
  }
  std::mt19937 rng(1);
  const int kPatterns = 1000000;
  std::vector<std::string> patterns;
  patterns.reserve(kPatterns);
  for (int i = 0; i < kPatterns; ++i) {
    const std::string& w = all[rng() % all.size()];
    std::string p(w.size(), '?');
    int keep = 1 + int(rng() % 4);
    for (int k = 0; k < keep; ++k) {
      size_t at = rng() % w.size();
      p[at] = w[at];
    }
    if (i % 4 == 0) {
      size_t at = p.find_first_not_of('?');
      p[at] = char('A' + rng() % 26);
    }
    patterns.push_back(p);
  }
  std::printf("archives: %s (%zu words of 3 to 15 letters)\n", folder.c_str(), all.size());

  InMemoryWords memory;
  for (const auto& w : all) memory.byLength[w.size()] += w;

  // Every archive's bit sets made before any timing.
  KeyBitSets bitsets;
  for (const auto& p : patterns) {
    bitsets.FirstOfKey(p);
    bitsets.AnyFits(p);
  }

  const int kFairSample = 30000;
  long found = 0, mismatches = 0, fairFound = 0, bitsDiffer = 0, existDiffer = 0;
  double fastPer = 1e9, bitsPer = 1e9, fairPer = 1e9, existPer = 1e9, linearPer;
  {
    ArchiveJob job;
    // One query, its pattern changed per search, as a job's loop keeps it.
    SlotQuery query;
    query.folder = folder;
    auto find = [&](const std::string& p) {
      query.pattern = p;
      query.length = query.spanEnd = int(p.size());
      return FindArchiveWords(query);
    };
    // The archives the patterns touch loaded; the answers compared.
    for (const auto& p : patterns) {
      const SlotHits h = find(p);
      const int64_t r = bitsets.FirstOfKey(p);
      found += h.found;
      if (h.found != (r != 0) || (h.found && r != h.recordNumber)) ++bitsDiffer;
    }
    for (int i = 0; i < kFairSample; ++i) {
      const bool fits = memory.AnyFits(patterns[size_t(i)]);
      fairFound += fits;
      existDiffer += fits != bitsets.AnyFits(patterns[size_t(i)]);
    }
    // Three rounds, the methods in turn, each one's fastest kept: a busy
    // spell of the machine slows one round, not one method.
    for (int round = 0; round < 3; ++round) {
      const auto t0 = Clock::now();
      for (const auto& p : patterns) Keep(find(p).recordNumber);
      const auto t1 = Clock::now();
      for (const auto& p : patterns) Keep(long(bitsets.FirstOfKey(p)));
      const auto t2 = Clock::now();
      for (int i = 0; i < kFairSample; ++i) Keep(memory.AnyFits(patterns[size_t(i)]));
      const auto t3 = Clock::now();
      for (int i = 0; i < kFairSample; ++i) Keep(bitsets.AnyFits(patterns[size_t(i)]));
      const auto t4 = Clock::now();
      fastPer = std::min(fastPer, Seconds(t0, t1) / kPatterns);
      bitsPer = std::min(bitsPer, Seconds(t1, t2) / kPatterns);
      fairPer = std::min(fairPer, Seconds(t2, t3) / kFairSample);
      existPer = std::min(existPer, Seconds(t3, t4) / kFairSample);
    }
    // The linear scan on a sample of the same patterns, with the answers compared.
    const int kSample = 3000;
    auto t2 = Clock::now();
    for (int i = 0; i < kSample; ++i) {
      const auto& p = patterns[size_t(i)];
      int64_t r = LinearFind(p);
      const SlotHits h = find(p);
      if ((r != 0) != h.found || (h.found && r != h.recordNumber)) ++mismatches;
    }
    auto t3 = Clock::now();
    linearPer = (Seconds(t2, t3) - fastPer * kSample) / kSample;
  }
  std::printf("\n1. FindArchiveWords, %d patterns (%ld with a word holding the key); per pattern, the\n"
              "   fastest of three rounds:\n", kPatterns, found);
  std::printf("   which words, from which record (the first record of the key's run in the archive\n"
              "   sorted at the first fixed letter):\n"
              "     FindArchiveWords %8.3f us   per-place letter bit sets %8.3f us   bit sets / FindArchiveWords x%.2f"
              "   (answers differing: %ld)\n",
              fastPer * 1e6, bitsPer * 1e6, bitsPer / fastPer, bitsDiffer);
  std::printf("   whether a word of the length has every fixed letter (first %d patterns, %ld fit):\n"
              "     words in memory scanned %8.3f us   per-place letter bit sets %8.3f us   scan / bit sets x%.2f"
              "   (answers differing: %ld)\n"
              "     (another question than the one above: the two sections' times do not compare)\n",
              kFairSample, fairFound, fairPer * 1e6, existPer * 1e6, fairPer / existPer, existDiffer);
  std::printf("   the scan of the sorted archive from record 1, a path look-up and a file status per call\n"
              "   (first 3000 patterns, answers differing: %ld): %.3f us, x%.0f FindArchiveWords\n",
              mismatches, linearPer * 1e6, linearPer / fastPer);

  // By the number of fixed letters: the same patterns beside the bit sets
  // and SQLite.
  {
    std::array<std::vector<const std::string*>, 5> byFixed;
    for (const auto& p : patterns)
      byFixed[size_t(std::min<long>(4, std::count_if(p.begin(), p.end(), [](char c) { return c != '?'; })))]
          .push_back(&p);
    SqliteWords sql(all);
    ArchiveJob job;
    SlotQuery query;
    query.folder = folder;
    const int kSqlSample = 2000;
    std::printf("\n   by fixed letters (ns per pattern; ratio: baseline / FindArchiveWords):\n"
                "   %-6s %8s %17s %24s %28s\n", "fixed", "patterns", "FindArchiveWords",
                "bit sets, same answer", "SQLite (length, word) index");
    for (int fixed = 1; fixed <= 4; ++fixed) {
      const auto& group = byFixed[size_t(fixed)];
      if (group.empty()) continue;
      long differ = 0;
      for (const std::string* p : group) {
        query.pattern = *p;
        query.length = query.spanEnd = int(p->size());
        const SlotHits h = FindArchiveWords(query);
        const int64_t r = bitsets.FirstOfKey(*p);
        if (h.found != (r != 0) || (h.found && r != h.recordNumber)) ++differ;
      }
      long sqlDiffer = 0;
      for (size_t i = 0; i < group.size() && i < size_t(kSqlSample); ++i) {
        query.pattern = *group[i];
        query.length = query.spanEnd = int(group[i]->size());
        sqlDiffer += FindArchiveWords(query).found != sql.HoldsKey(*group[i]);
      }
      // Three rounds in turn, each method's fastest kept.
      const size_t sqlCount = std::min(group.size(), size_t(kSqlSample));
      double best[3] = {1e9, 1e9, 1e9};
      for (int round = 0; round < 3; ++round) {
        auto t0 = Clock::now();
        for (const std::string* p : group) {
          query.pattern = *p;
          query.length = query.spanEnd = int(p->size());
          Keep(FindArchiveWords(query).recordNumber);
        }
        auto t1 = Clock::now();
        for (const std::string* p : group) Keep(long(bitsets.FirstOfKey(*p)));
        auto t2 = Clock::now();
        for (size_t i = 0; i < sqlCount; ++i) Keep(sql.HoldsKey(*group[i]));
        auto t3 = Clock::now();
        best[0] = std::min(best[0], Seconds(t0, t1));
        best[1] = std::min(best[1], Seconds(t1, t2));
        best[2] = std::min(best[2], Seconds(t2, t3));
      }
      const double ours = best[0] / double(group.size()) * 1e9;
      const double bits = best[1] / double(group.size()) * 1e9;
      const double lite = best[2] / double(sqlCount) * 1e9;
      std::printf("   %-6d %8zu %14.0f ns %14.0f ns x%-7.2f %17.0f ns x%-7.1f%s\n", fixed,
                  group.size(), ours, bits, bits / ours, lite, lite / ours,
                  differ || sqlDiffer ? "  (ANSWERS DIFFER)" : "");
    }
    std::printf("   the fastest of three rounds; SQLite on the first %d patterns of each group.\n"
                "   The bit sets give the first record of the key as FindArchiveWords does (a\n"
                "   missing key has no record); SQLite answers only whether a word holds the key.\n",
                kSqlSample);
  }

  // 2 and 3 need a filled grid of real words.
  auto t0 = Clock::now();
  std::vector<std::string> rows = FilledGrid();
  auto t1 = Clock::now();
  if (rows.empty()) {
    std::printf("\nNo 13x13 grid could be filled from these archives.\n");
    return 0;
  }
  std::printf("\nFilled 13x13 grid (%.2f s to make):\n", Seconds(t0, t1));
  for (const auto& r : rows) std::printf("   %s\n", r.c_str());

  // 2. The cell letter scan: every empty cell of the grid with every other
  // letter taken out, through its across and its down word.
  std::vector<std::string> half = rows;
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c)
      if (half[size_t(r)][size_t(c)] != '#' && (r + c) % 2 == 1) half[size_t(r)][size_t(c)] = '?';
  SetGrid(half);
  std::vector<CellTask> tasks;
  auto& g = GS();
  for (int r = 1; r <= kSide; ++r)
    for (int c = 1; c <= kSide; ++c) {
      if (g.CurrentGrid[r][c] != '?') continue;
      int s, L;
      AcrossWordAt(r, c, s, L);
      std::string p;
      for (int k = 0; k < L; ++k) p.push_back(char(g.CurrentGrid[r][s + k]));
      if (L >= 3 && p.find_first_not_of('?') != std::string::npos) tasks.push_back({p, c - s + 1, r, c, s, 'O'});
      DownWordAt(r, c, s, L);
      p.clear();
      for (int k = 0; k < L; ++k) p.push_back(char(g.CurrentGrid[s + k][c]));
      if (L >= 3 && p.find_first_not_of('?') != std::string::npos) tasks.push_back({p, r - s + 1, r, c, s, 'V'});
    }
  const int kRounds = 200;
  long differ = 0;
  double scanSeconds, linearSeconds;
  {
    ArchiveJob job;
    TMatr2020 blacks;
    for (auto& row : blacks) row.fill(kBlack);
    auto scan = [&](const CellTask& t) {
      int L = int(t.pattern.size());
      int position = t.dir == 'O' ? t.row : t.wordStart;
      const SlotHits h = FindArchiveWords({.row = Byte(position),
                                           .col = Byte(t.dir == 'O' ? t.wordStart : t.col),
                                           .pattern = t.pattern,
                                           .length = L,
                                           .spanEnd = L,
                                           .wordStart = Byte(t.wordStart),
                                           .folder = folder,
                                           .direction = t.dir});
      ScanArchiveCellLetters({.row = Byte(t.row),
                              .col = Byte(t.col),
                              .length = L,
                              .pattern = t.pattern,
                              .place = t.place,
                              .startRecord = h.recordNumber,
                              .sortPosition = h.sortPosition,
                              .spanLength = h.spanLength,
                              .areaLimit = Byte(L),
                              .wordStart = Byte(t.wordStart),
                              .markGrid = &blacks,
                              .fixedGrid = &blacks,
                              .mode = kScanGridCheck,
                              .direction = t.dir});
      uint32_t m = 0;
      const char* e = AQ().CellLetters.Entry(t.row, t.col);
      for (int k = 0; k < 26; ++k)
        if (e[k] != ' ') m |= 1u << k;
      return m;
    };
    for (const auto& t : tasks) differ += scan(t) != LinearCellLetters(t.pattern, t.place);
    auto a = Clock::now();
    for (int i = 0; i < kRounds; ++i)
      for (const auto& t : tasks) scan(t);
    auto b = Clock::now();
    for (const auto& t : tasks) LinearCellLetters(t.pattern, t.place);
    auto c = Clock::now();
    scanSeconds = Seconds(a, b) / kRounds;
    linearSeconds = Seconds(b, c);
  }
  std::printf("\n2. Cell letter scan of the half-filled grid: %zu cell and word pairs, "
              "letters differing from the scan: %ld\n", tasks.size(), differ);
  Line("   whole grid", scanSeconds * 1e3, linearSeconds * 1e3, "ms");

  // 3. "Controlla schema" on the filled grid.
  SetGrid(rows);
  std::vector<std::string> gridWords;
  for (int r = 1; r <= kSide; ++r)
    for (int c = 1; c <= kSide; ++c) {
      int s, L;
      AcrossWordAt(r, c, s, L);
      if (L >= 3 && s == c) {
        std::string w;
        for (int k = 0; k < L; ++k) w.push_back(char(g.CurrentGrid[r][s + k]));
        gridWords.push_back(w);
      }
      DownWordAt(r, c, s, L);
      if (L >= 3 && s == r) {
        std::string w;
        for (int k = 0; k < L; ++k) w.push_back(char(g.CurrentGrid[s + k][c]));
        gridWords.push_back(w);
      }
    }
  auto a = Clock::now();
  const int kChecks = 2000;
  bool allOk = true;
  WordCheckJob check;
  for (int i = 0; i < kChecks; ++i) {
    CheckGridWords(WordCheck().GridCheck, true, g.CurrentGrid, false, true, check);
    allOk = allOk && WordCheck().GridWordsOk;
  }
  auto b = Clock::now();
  long linearFound = 0;
  for (const auto& w : gridWords) {
    auto arch = Base(int(w.size()), 1);
    for (int64_t r = 1; r <= arch->WordCount(); ++r)
      if (std::memcmp(arch->RecordData(r), w.data(), w.size()) == 0) {
        ++linearFound;
        break;
      }
  }
  auto c = Clock::now();
  TMatr2020 blacks;
  for (auto& row : blacks) row.fill(kBlack);
  const int kCellChecks = 20;
  for (int i = 0; i < kCellChecks; ++i)
    CheckCellWords(WordCheck().CellCheck, false, g.CurrentGrid, blacks, blacks, false, true, false,
                   false, check);
  auto d = Clock::now();
  std::printf("\n3. Controlla schema on the filled grid: %zu words of 3 letters or more, "
              "all found: %s (scan: %ld found)\n", gridWords.size(), allOk ? "yes" : "no",
              linearFound);
  Line("   CheckGridWords", Seconds(a, b) / kChecks * 1e3, Seconds(b, c) * 1e3, "ms");
  std::printf("   CheckCellWords (crossings, every word): %.3f ms, all fit: %s\n",
              Seconds(c, d) / kCellChecks * 1e3, WordCheck().CellCheck.AllWordsFit ? "yes" : "no");
  return 0;
}
