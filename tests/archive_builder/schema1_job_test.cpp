// "Crea archivi per schema 1" and the grid archive index, end to end: every
// file the job writes into folder DS is checked against the same result
// recomputed here from the word list, by plain loops over sets of letters.
#include <QDir>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "archive_builder/grid_archive_index.h"
#include "archive_builder/grid_step_support.h"
#include "archive_builder/grid_words.h"
#include "archive_builder/schema1_job.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/control_files.h"
#include "archive_query/best_word_files.h"
#include "archive_query/best_word_search.h"
#include "archive_query/best_words2.h"
#include "archive_query/archive_writer.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/index_tables.h"
#include "archive_query/slot_pattern_search.h"
#include "grid/grid_state.h"
#include "grid/shared_utils.h"
#include "grid/user_messages.h"
#include "grid/word_slots.h"
#include "grid_job_fixture.h"

using namespace px;

namespace pxtest {

std::map<std::string, std::string> GridJobFixture::Snapshot(const std::string& folder) const {
  std::map<std::string, std::string> out;
  for (const QString& n : QDir(QString::fromStdString(folder)).entryList(QDir::Files))
    out[n.toStdString()] = ReadFile(folder + n.toStdString());
  return out;
}

namespace {

using Mask = uint32_t;
constexpr Mask kAll = (1u << 26) - 1;
Mask Bit(char c) { return Mask(1) << (c - 'A'); }

// A word slot as the reference sees it: its cells in order.
struct RefSlot {
  bool across;
  int number;  // 0 for a one-letter run
  std::vector<std::pair<int, int>> cells;
};

// The whole job recomputed from the word list and the grid.
struct Reference {
  const GridJobGrid& g;
  bool fixedLetters;
  std::map<int, std::vector<std::string>> base;  // by length, in alphabetical order
  std::vector<RefSlot> wordSlots;
  std::array<std::array<Mask, 36>, 36> best{}, acrossFinal{}, downFinal{}, acrossBeforeDown{};
  std::map<int, std::vector<std::string>> downWords;    // by slot index
  std::map<int, std::vector<std::string>> acrossWords;  // by slot index (order at place 1)
  // The input of a down word read from a best-word file, by its first cell.
  std::map<std::pair<int, int>, std::vector<std::string>> downInputs;

  Reference(const GridJobGrid& grid, const std::set<std::string>& words, bool fixed,
            std::map<std::pair<int, int>, std::vector<std::string>> bestDown = {})
      : g(grid), fixedLetters(fixed), downInputs(std::move(bestDown)) {
    for (char a = 'A'; a <= 'Z'; ++a) {
      base[1].push_back(std::string(1, a));
      for (char b = 'A'; b <= 'Z'; ++b) base[2].push_back(std::string{a, b});
    }
    for (const auto& w : words) base[int(w.size())].push_back(w);
    for (auto& [L, v] : base) std::sort(v.begin(), v.end());
    FindSlots();
    Run();
  }

  bool Black(int r, int c) const {
    return r < 1 || c < 1 || r > g.Extent.RigMax || c > g.Extent.ColMax || g.Cells[r][c] == kBlack;
  }
  bool Bar(int r, int c, bool left) const {
    Byte b = g.Bars[r][c];
    return g.BarsGrid && (b == '3' || b == (left ? '1' : '2'));
  }
  void FindSlots() {
    int n = 0;
    for (int r = 1; r <= g.Extent.RigMax; ++r)
      for (int c = 1; c <= g.Extent.ColMax; ++c) {
        if (Black(r, c) || (!Black(r, c - 1) && !Bar(r, c, true))) continue;
        RefSlot s{true, 0, {}};
        for (int k = c; !Black(r, k) && (k == c || !Bar(r, k, true)); ++k) s.cells.push_back({r, k});
        if (s.cells.size() > 1) s.number = ++n;
        wordSlots.push_back(s);
      }
    n = 0;
    for (int c = 1; c <= g.Extent.ColMax; ++c)
      for (int r = 1; r <= g.Extent.RigMax; ++r) {
        if (Black(r, c) || (!Black(r - 1, c) && !Bar(r, c, false))) continue;
        RefSlot s{false, 0, {}};
        for (int k = r; !Black(k, c) && (k == r || !Bar(k, c, false)); ++k) s.cells.push_back({k, c});
        if (s.cells.size() > 1) s.number = ++n;
        wordSlots.push_back(s);
      }
  }
  bool Fixed(int r, int c) const { return fixedLetters && IsCodeLetter(char(g.Cells[r][c])); }
  Mask FixedMask(int r, int c) const { return Fixed(r, c) ? Bit(char(g.Cells[r][c])) : kAll; }
  bool AllQuestion(const RefSlot& s) const {
    for (auto [r, c] : s.cells)
      if (g.Cells[r][c] != '?') return false;
    return true;
  }
  bool Fits(const std::string& w, const RefSlot& s, const std::array<std::array<Mask, 36>, 36>& m,
            bool withFixed) const {
    for (size_t i = 0; i < w.size(); ++i) {
      auto [r, c] = s.cells[i];
      Mask allowed = m[r][c] & (withFixed ? FixedMask(r, c) : kAll);
      if (!(allowed & Bit(w[i]))) return false;
    }
    return true;
  }
  // Words of the slot's length fitting m, and their letters gathered into out.
  std::vector<std::string> Fitting(const RefSlot& s, const std::array<std::array<Mask, 36>, 36>& m,
                                   bool withFixed, std::array<std::array<Mask, 36>, 36>* out) const {
    std::vector<std::string> v;
    const auto best = s.across ? downInputs.end() : downInputs.find(s.cells[0]);
    for (const auto& w : best != downInputs.end() ? best->second : base.at(int(s.cells.size())))
      if (Fits(w, s, m, withFixed)) {
        v.push_back(w);
        if (out)
          for (size_t i = 0; i < w.size(); ++i) (*out)[s.cells[i].first][s.cells[i].second] |= Bit(w[i]);
      }
    return v;
  }
  Mask PlaceLetters(int length, int place) const {
    Mask m = 0;
    for (const auto& w : base.at(length)) m |= Bit(w[size_t(place)]);
    return m;
  }
  bool AnyFixed(const RefSlot& s) const {
    for (auto [r, c] : s.cells)
      if (Fixed(r, c)) return true;
    return false;
  }
  // The across letters after an across pass over the down letters `down`.
  std::array<std::array<Mask, 36>, 36> AcrossPass(const std::array<std::array<Mask, 36>, 36>& down,
                                                  bool keep) {
    std::array<std::array<Mask, 36>, 36> out{};
    for (int r = 1; r <= g.Extent.RigMax; ++r)
      for (int c = 1; c <= g.Extent.ColMax; ++c) {
        Byte ch = g.Cells[r][c];
        bool empty = !Fixed(r, c) && (ch == '+' || IsCodeLetter(char(ch)));
        out[r][c] = empty ? 0 : down[r][c];
      }
    for (size_t i = 0; i < wordSlots.size(); ++i) {
      const RefSlot& s = wordSlots[i];
      if (!s.across || (s.cells.size() <= 2 && AllQuestion(s))) continue;
      auto v = Fitting(s, down, AnyFixed(s), &out);
      if (keep) acrossWords[int(i)] = v;
    }
    return out;
  }
  void Run() {
    for (const RefSlot& s : wordSlots)
      for (size_t i = 0; i < s.cells.size(); ++i) {
        auto [r, c] = s.cells[i];
        Mask m = PlaceLetters(int(s.cells.size()), int(i));
        best[r][c] = (best[r][c] ? best[r][c] : kAll) & m;
      }
    std::array<std::array<Mask, 36>, 36> across{}, down{};
    for (const RefSlot& s : wordSlots) {
      if (!s.across) continue;
      if (!AnyFixed(s)) {
        for (auto [r, c] : s.cells) across[r][c] = best[r][c];
      } else {
        Fitting(s, best, true, &across);
      }
    }
    for (int pass = 0; pass < 2; ++pass) {
      down = {};
      std::set<std::string> gridWords;  // complete words, for the duplicate rule
      for (const RefSlot& s : wordSlots) {
        std::string w;
        for (auto [r, c] : s.cells) w += char(g.Cells[r][c]);
        if (fixedLetters && w.size() >= 3 && std::all_of(w.begin(), w.end(), IsCodeLetter))
          gridWords.insert(w);
      }
      for (size_t i = 0; i < wordSlots.size(); ++i) {
        const RefSlot& s = wordSlots[i];
        if (s.across) continue;
        std::string own;
        for (auto [r, c] : s.cells) own += char(g.Cells[r][c]);
        std::vector<std::string> kept;
        for (const auto& w : Fitting(s, across, false, nullptr))
          if (pass == 0 || s.cells.size() < 3 || !gridWords.count(w) || w == own) {
            kept.push_back(w);
            for (size_t k = 0; k < w.size(); ++k) down[s.cells[k].first][s.cells[k].second] |= Bit(w[k]);
          }
        if (pass == 1) downWords[int(i)] = kept;
      }
      if (pass == 1) acrossBeforeDown = across;
      across = AcrossPass(down, pass == 1);
    }
    downFinal = down;
    acrossFinal = across;
  }
};

std::string Key(const std::string& w, int p) { return w.substr(size_t(p - 1)) + w.substr(0, size_t(p - 1)); }

std::vector<std::string> ArchiveWords(const std::string& path, int L, std::string* low = nullptr,
                                      std::string* high = nullptr) {
  std::string bytes = ReadFile(path);
  EXPECT_EQ(bytes.size() % size_t(L), 0u) << path;
  std::vector<std::string> v;
  for (size_t i = 0; i + size_t(L) <= bytes.size(); i += size_t(L)) v.push_back(bytes.substr(i, size_t(L)));
  EXPECT_GE(v.size(), 2u) << path;
  if (v.size() < 2) return {};
  if (low) *low = v.front();
  if (high) *high = v.back();
  EXPECT_EQ(v.front(), std::string(size_t(L), '@')) << path;
  EXPECT_EQ(v.back()[0], ']') << path;
  return {v.begin() + 1, v.end() - 1};
}

std::string EntryOf(Mask m) {
  std::string e(27, ' ');
  for (int k = 0; k < 26; ++k)
    if (m >> k & 1) e[size_t(k)] = char('A' + k);
  e[26] = '$';
  return e;
}

void ExpectTable(const std::string& path, const std::array<std::array<Mask, 36>, 36>& m, int rows,
                 int cols) {
  CellLetterTable t = CellLetterTable::Read(path);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      EXPECT_EQ(std::string(t.EntryText(r, c)), EntryOf(m[r][c])) << path << " " << r << "," << c;
}

// The start group of words sorted at q, in stored form.
std::array<int32_t, 26> StartGroup(const std::vector<std::string>& words, int q) {
  std::array<int64_t, 26> ends{};
  for (const auto& w : words)
    for (int c = w[size_t(q - 1)] - 'A'; c < 26; ++c) ++ends[size_t(c)];
  std::array<int32_t, 26> g{};
  for (int c = 0; c < 26; ++c) g[size_t(c)] = int32_t(c > 9 ? ends[size_t(c)] - ends[9] : ends[size_t(c)]);
  return g;
}

// Checks every file of DS against the reference.
void ExpectJobFiles(const GridJobFixture& f, const Reference& ref) {
  const std::string& DS = f.DS;
  const int rows = ref.g.Extent.RigMax, cols = ref.g.Extent.ColMax;
  ExpectTable(DS + kBestLetterTableFile, ref.best, rows, cols);
  ExpectTable(DS + kDownFilteredLetterFile, ref.downFinal, rows, cols);
  ExpectTable(DS + kAcrossFilteredLetterFile, ref.acrossFinal, rows, cols);
  ArchiveStartTable inO = ArchiveStartTable::Read(DS + kGridAcrossStartTableFile, StartTableKind::GridAcross);
  ArchiveStartTable inV = ArchiveStartTable::Read(DS + kGridDownStartTableFile, StartTableKind::GridDown);
  std::array<std::array<Mask, 36>, 36> ipm{};
  std::set<std::string> expectedFiles;
  for (size_t i = 0; i < ref.wordSlots.size(); ++i) {
    const RefSlot& s = ref.wordSlots[i];
    const int L = int(s.cells.size());
    auto [r, c] = s.cells[0];
    if (!s.across) {
      const std::string name = L == 1 ? CellArchiveName('V', r, c) : GridDownArchiveName(s.number);
      expectedFiles.insert(name);
      auto words = ArchiveWords(DS + name, L);
      EXPECT_EQ(words, ref.downWords.at(int(i))) << name;
      for (const auto& w : words)
        for (int k = 0; k < L; ++k) ipm[s.cells[size_t(k)].first][c] |= Bit(w[size_t(k)]);
      if (L > 1) {
        auto g = StartGroup(words, 1);
        EXPECT_TRUE(std::equal(g.begin(), g.end(), inV.Group(s.number))) << name;
      }
      continue;
    }
    if (ref.acrossWords.count(int(i)) == 0) continue;
    const auto& fitting = ref.acrossWords.at(int(i));
    if (L == 1) {
      expectedFiles.insert(CellArchiveName('O', r, c));
      EXPECT_EQ(ArchiveWords(DS + CellArchiveName('O', r, c), 1), fitting);
      continue;
    }
    for (int p = 1; p <= std::min(L, 9); ++p) {
      const std::string name = GridAcrossArchiveName(s.number, p);
      expectedFiles.insert(name);
      std::vector<std::string> sorted = fitting;
      std::stable_sort(sorted.begin(), sorted.end(),
                       [&](const std::string& a, const std::string& b) { return Key(a, p) < Key(b, p); });
      EXPECT_EQ(ArchiveWords(DS + name, L), sorted) << name;
      auto g = StartGroup(sorted, p);
      EXPECT_TRUE(std::equal(g.begin(), g.end(), inO.Group(s.number, p))) << name;
    }
  }
  ExpectTable(DS + kCellLetterTableFile, ipm, rows, cols);
  // No other archive, no file left beside its final name.
  for (const auto& [name, bytes] : f.Snapshot(DS)) {
    if (name.rfind("FPa", 0) == 0) EXPECT_TRUE(expectedFiles.count(name)) << name;
    EXPECT_EQ(name.size() - name.rfind('.'), 4u) << "left beside its final name: " << name;
  }
  for (const auto& name : expectedFiles) EXPECT_TRUE(FileExists(DS + name)) << name;
  EXPECT_EQ(ReadIniValueAt(f.ini, kIndexBuiltKey), "True");
  for (const char* key : {"CBParSchX", "CBParSchY", "RBTipoElab1"}) EXPECT_EQ(ReadIniValueAt(f.ini, key), "1");
  EXPECT_EQ(ReadIniValueAt(f.ini, "RBTipoElab3"), "0");
}

const std::vector<std::string> kGrid = {
    "CASA#O",
    "ORTOLN",
    "SE#ERA",
    "#ASTE#",
    "TRONCO",
    "ROS#AR",
};

// The solution's words, so that every slot has candidates.
std::vector<std::string> SolutionWords(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  auto addRuns = [&](const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
      std::string run;
      for (char ch : line + "#") {
        if (ch == '#') {
          if (run.size() >= 3) out.push_back(run);
          run.clear();
        } else {
          run += ch;
        }
      }
    }
  };
  addRuns(rows);
  std::vector<std::string> cols(rows[0].size());
  for (const auto& line : rows)
    for (size_t c = 0; c < line.size(); ++c) cols[c] += line[c];
  addRuns(cols);
  return out;
}

// The grid with every letter replaced by "+", except those kept.
std::vector<std::string> Blank(std::vector<std::string> rows, const std::string& keep = "") {
  for (auto& line : rows)
    for (char& ch : line)
      if (ch != '#' && keep.find(ch) == std::string::npos) ch = '+';
  return rows;
}

std::set<std::string> AllWords(const GridJobFixture& f) {
  std::set<std::string> words;
  for (int L = 3; L <= 35; ++L) {
    std::string path = f.X + BaseArchiveName(L, 1);
    if (!FileExists(path)) continue;
    for (const auto& w : ArchiveWords(path, L)) words.insert(w);
  }
  return words;
}

struct Schema1JobTest : GridJobFixture {
  void Prepare(const std::vector<std::string>& rows) {
    BuildArchives(SolutionWords(kGrid));
    SetGrid(rows);
  }
  // The best-word files of DS as a search on the job's grid records them.
  void RecordBestWords() {
    const auto& g = ctx.Grid;
    RecordBestWordGrid(DS, {g.Cells, g.Extent.RigMax, g.Extent.ColMax, nullptr, g.VORI}, {X});
  }
  // The one-definition search on the slot at (row, col), saving its words
  // to best-word files or not.
  BestWordJob SearchJob(char direction, int row, int col, bool save) const {
    BestWordJob job;
    job.Settings.DirPar = direction;
    (direction == 'O' ? job.Settings.RigRif : job.Settings.RigIPV) = row;
    (direction == 'O' ? job.Settings.ColIPO : job.Settings.ColRif) = col;
    job.Settings.SavePar = save ? '1' : '0';
    job.Folders.Across = job.Folders.Down = X;
    job.Folders.PerGrid = DS;
    return job;
  }
  // The searches read the grid the editor holds.
  void ShowGridInEditor() {
    auto& gs = GS();
    gs.CurrentGrid = ctx.Grid.Cells;
    gs.GridExtent.RigMax = ctx.Grid.Extent.RigMax;
    gs.GridExtent.ColMax = ctx.Grid.Extent.ColMax;
    for (int k = 0; k < kMatrixSide; ++k)
      gs.VOR[k] = gs.VORI[k] = Byte(k <= ctx.Grid.Extent.RigMax ? k : 0);
    ComputeFilledBounds(1);
    BuildDownSlotTables(0, gs.VORI, gs.VORI, gs.VOR);
    BuildAcrossSlotTables(gs.GridExtent.ColParzMax, 0, gs.VORI);
  }
};

// The ways an archive file is found damaged: a wrong low sentinel, an
// archive cut in half (no high sentinel), a record cut short, a record out
// of order, a high sentinel damaged after its first byte.
const struct DamageKind {
  const char* what;
  void (*damage)(std::string&, int L);
} kDamageKinds[] = {
    {"low sentinel", [](std::string& b, int) { b.replace(0, 4, "@@@X"); }},
    {"cut in half", [](std::string& b, int L) { b.resize(b.size() / size_t(2 * L) * size_t(L)); }},
    {"record cut short", [](std::string& b, int) { b.pop_back(); }},
    {"unsorted record",
     [](std::string& b, int L) {
       const size_t n = size_t(L), last = b.size() - 2 * n;
       const std::string first = b.substr(n, n);
       b.replace(n, n, b.substr(last, n));
       b.replace(last, n, first);
     }},
    {"high sentinel", [](std::string& b, int L) { b[b.size() - size_t(L) + 1] = '\xA0'; }},
};

// A damaged base archive refuses the job before it writes anything, naming
// the file, at whichever sort position the job reads it.
TEST_F(Schema1JobTest, ADamagedInputArchiveRefusesTheJobBeforeAnyWrite) {
  // Across words of 4 and 6 letters: position 1 feeds steps 3 to 6, the
  // others step 7.
  const struct {
    int length, position;
  } files[] = {{6, 1}, {6, 2}, {4, 3}, {6, 6}};
  for (const auto& kind : kDamageKinds)
    for (const auto& file : files) {
      SCOPED_TRACE(std::string(kind.what) + " at " + std::to_string(file.length) + "/" +
                   std::to_string(file.position));
      TearDown();
      SetUp();
      Prepare(Blank(kGrid));
      const std::string path = X + BaseArchiveName(file.length, file.position);
      std::string bytes = ReadFile(path);
      kind.damage(bytes, file.length);
      WriteFile(path, bytes);
      ForgetCachedArchives();
      const auto ds = Snapshot(DS), dw = Snapshot(DW);
      EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Failed);
      EXPECT_EQ(sink.errors, std::vector<std::string>{"File non valido: \n\r" + path});
      EXPECT_TRUE(Snapshot(DS) == ds) << "the grid's folder changed";
      EXPECT_TRUE(Snapshot(DW) == dw) << "the work folder changed";
    }
}

// A damaged best-word file, which the job reads in place of a base archive,
// each as a search writes it: the down file sorted at 1 (the searches for
// definitions) and at its slot's first "+" (best words 2), the across files of
// the sort positions where their order and the base archives' part. A file
// whole for a slot of another length is a leftover of an earlier search.
TEST_F(Schema1JobTest, ADamagedBestWordFileRefusesTheJobBeforeAnyWrite) {
  const struct {
    BestWordSlot slot;
    int position;
    int downSortedAt;  // 0: as WriteBestWordFiles writes it
  } files[] = {{{'V', 1, 1, 3}, 1, 0}, {{'V', 1, 2, 6}, 1, 6}, {{'O', 5, 1, 6}, 3, 0}, {{'O', 5, 1, 6}, 5, 0}};
  auto write = [&](const auto& file) {
    const int L = file.slot.Length;
    std::vector<std::string> words = ArchiveWords(X + BaseArchiveName(L, 1), L);
    if (file.downSortedAt == 0) return WriteBestWordFiles(file.slot, words, DS, X);
    SortWordsByKey(words, file.downSortedAt);
    WriteWordArchive(DS + BestWordsFileName('V', file.slot.Row, file.slot.Col, 0), L, words,
                     ReadHighSentinel(X, L), false);
  };
  const std::string advice =
      "\n\rPer cancellarlo eseguire \"Cerca parole per 1 definizione\"\n\rsenza \"Salva parole su file\".";
  for (const auto& kind : kDamageKinds)
    for (const auto& file : files) {
      const std::string name = BestWordsFileName(file.slot.Direction, file.slot.Row, file.slot.Col, file.position);
      SCOPED_TRACE(std::string(kind.what) + " in " + name);
      TearDown();
      SetUp();
      Prepare(Blank(kGrid));
      write(file);
      RecordBestWords();
      const std::string path = DS + name;
      std::string bytes = ReadFile(path);
      kind.damage(bytes, file.slot.Length);
      WriteFile(path, bytes);
      ForgetCachedArchives();
      const auto ds = Snapshot(DS);
      const std::string settings = ReadFile(ini);
      EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Failed);
      EXPECT_EQ(sink.errors, std::vector<std::string>{"File non valido: \n\r" + path +
                                                      "\n\rFile di parole migliori danneggiato." + advice});
      EXPECT_TRUE(Snapshot(DS) == ds) << "the grid's folder changed";
      EXPECT_EQ(ReadFile(ini), settings);
    }
}

// The one-definition search with saving on, then schema 1: the job takes the
// files the search wrote (sorted pass by pass on letters p..L, so words equal
// there keep the order of the pass before) and builds the slot's archives
// from exactly the saved words, at every sort position.
TEST_F(Schema1JobTest, TheBestWordFilesOfTheSearchFeedSchema1) {
  // Words equal from letter 3 on, whose order there differs from the rotation's.
  std::vector<std::string> planted = SolutionWords(kGrid);
  for (const char* w : {"RTONCO", "ARONCO", "STONCO", "RTRNCO", "TRRNCO"}) planted.push_back(w);
  BuildArchives(planted);
  SetGrid(Blank(kGrid));
  ShowGridInEditor();
  const BestWordResult found = BestWordSearch().Run(SearchJob('O', 5, 1, true));
  ASSERT_TRUE(found.FilesWritten);
  std::set<std::string> saved;
  for (const auto& e : found.Ranking) saved.insert(e.Word);
  ASSERT_TRUE(saved.count("TRONCO") && saved.count("RTONCO"));
  ForgetCachedArchives();

  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  EXPECT_EQ(sink.lines.back(), kJobSucceededLine);
  int nn = 0;
  for (const auto& a : FindGridWords(ctx.Grid).Across)
    if (a.Row == 5 && a.Col == 1) nn = a.Number;
  for (int p = 1; p <= 6; ++p) {
    SCOPED_TRACE(p);
    const auto words = ArchiveWords(DS + GridAcrossArchiveName(nn, p), 6);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), saved);
    EXPECT_EQ(words.size(), saved.size());
  }
}

// Best-word files of another grid: a search saved the words of a slot of
// one grid, then schema 1 runs on a grid of the same shape with other
// letters, or with files no search recorded (whole for slots of other
// lengths, or cut short). They are deleted, each named in the output, and
// the job builds the grid's archives from the base words. A word written
// into the searched grid since leaves its files its own.
TEST_F(Schema1JobTest, AnotherGridsBestWordFilesAreSetAsideWithALine) {
  auto search = [&](const std::vector<std::string>& rows) {
    SetGrid(rows);
    ShowGridInEditor();
    ASSERT_TRUE(BestWordSearch().Run(SearchJob('V', 1, 1, true)).FilesWritten);
    ForgetCachedArchives();
  };
  const std::string line = "File di parole migliori di un altro schema cancellato: ";
  const std::string downFile = BestWordsFileName('V', 1, 1, 0);
  struct Case {
    const char* what;
    std::function<void()> leave;
    std::vector<std::string> named;
  };
  const std::vector<Case> cases = {
      {"a search on another grid", [&] { search(Blank(kGrid, "C")); }, {downFile}},
      {"files no search recorded",
       [&] {
         WriteBestWordFiles({'V', 1, 1, 6}, ArchiveWords(X + BaseArchiveName(6, 1), 6), DS, X);
         WriteFile(DS + BestWordsFileName('O', 5, 1, 2), "cut");
       },
       {BestWordsFileName('O', 5, 1, 2), downFile}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    BuildArchives(SolutionWords(kGrid));
    c.leave();
    // This grid: a "T" where the other had its "C"; its letters fixed.
    SetGrid(Blank(kGrid, "T"));
    ctx.Grid.Cells[1][1] = 'T';
    ctx.Options.FixedLetters = true;
    ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
    std::vector<std::string> named;
    for (const auto& l : sink.lines)
      if (l.rfind(line, 0) == 0) named.push_back(l.substr(line.size()));
    EXPECT_EQ(named, c.named);
    EXPECT_TRUE(BestWordFileNames(DS).empty());
    int nn = 0;
    for (const auto& d : FindGridWords(ctx.Grid).Down)
      if (d.Top == 1 && d.Col == 1) nn = d.Number;
    for (const auto& w : ArchiveWords(DS + GridDownArchiveName(nn), 3)) EXPECT_EQ(w[0], 'T') << w;
  }

  // The files of this grid's search, with a word written into the grid since.
  TearDown();
  SetUp();
  BuildArchives(SolutionWords(kGrid));
  search(Blank(kGrid, "C"));
  const auto saved = ArchiveWords(DS + downFile, 3);
  ctx.Grid.Cells[5][1] = 'T';
  ctx.Grid.Cells[5][2] = 'R';
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  for (const auto& l : sink.lines) EXPECT_NE(l.rfind(line, 0), 0u) << l;
  int nn = 0;
  for (const auto& d : FindGridWords(ctx.Grid).Down)
    if (d.Top == 1 && d.Col == 1) nn = d.Number;
  const auto built = ArchiveWords(DS + GridDownArchiveName(nn), 3);
  EXPECT_FALSE(built.empty());
  for (const auto& w : built) EXPECT_NE(std::find(saved.begin(), saved.end(), w), saved.end()) << w;
}

// The archives a run wrote into DS (regular files only), by name.
std::map<std::string, std::string> GridArchives(const std::string& ds) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(ds)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("FPa", 0) == 0 && e.symlink_status().type() == std::filesystem::file_type::regular)
      out[name] = ReadFile(ds + name);
  }
  return out;
}

// A user's files in DS named near the best-word files, and a folder, a link
// and a FIFO under best-word files' very names (slots of the grid): schema 1
// names, deletes and reads none of them, with or without a search's record
// of this grid, and builds the same archives as without them. Rows out of
// order are still refused.
TEST_F(Schema1JobTest, AUsersFilesNamedLikeBestWordFilesAreLeftAloneAndReadByNoJob) {
  const std::vector<std::string> files = {"FPO01011 (copia).Dat", "FPO01011 - copia.Dat", "FPO01011 1.Dat",
                                          "FPV_2024-06-01.Dat", "FPVmio.Dat", "FPV copia.Dat",
                                          "FPO0101Z.Dat", "FPV01011.Dat", "FPO00011.Dat"};
  const std::string folder = "FPO01011.Dat", link = "FPV01010.Dat", fifo = "FPO05011.Dat";
  auto layUsersFiles = [&] {
    // Whole archives of words no slot has: read, they would change the result.
    const std::string mine = root.path + "mine.Dat";
    WriteWordArchive(mine, 3, {"ZZZ"}, ReadHighSentinel(X, 3), false);
    for (const std::string& name : files) CopyFileBlocks(mine, DS + name);
    std::filesystem::create_directory(DS + folder);
    std::filesystem::create_symlink(mine, DS + link);
    ASSERT_EQ(::mkfifo((DS + fifo).c_str(), 0600), 0);
  };
  auto usersFilesKept = [&] {
    for (const std::string& name : files) EXPECT_EQ(ArchiveWords(DS + name, 3), std::vector<std::string>{"ZZZ"}) << name;
    EXPECT_TRUE(std::filesystem::is_directory(DS + folder));
    EXPECT_TRUE(std::filesystem::is_symlink(DS + link));
    EXPECT_TRUE(std::filesystem::is_fifo(DS + fifo));
  };
  Prepare(Blank(kGrid));
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  const auto without = GridArchives(DS);
  ASSERT_FALSE(without.empty());
  for (const bool recorded : {false, true}) {
    SCOPED_TRACE(recorded ? "this grid's record" : "no record");
    TearDown();
    SetUp();
    Prepare(Blank(kGrid));
    layUsersFiles();
    if (recorded) RecordBestWords();
    ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
    EXPECT_EQ(sink.lines.back(), kJobSucceededLine);
    for (const auto& l : sink.lines) EXPECT_EQ(l.find("cancellato"), std::string::npos) << l;
    usersFilesKept();
    EXPECT_TRUE(GridArchives(DS) == without) << "the archives differ";
  }
  // The refusal of rows out of order stands.
  TearDown();
  SetUp();
  Prepare(Blank(kGrid));
  layUsersFiles();
  std::swap(ctx.Grid.VOR[1], ctx.Grid.VOR[2]);
  std::swap(ctx.Grid.VORI[1], ctx.Grid.VORI[2]);
  EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Failed);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0].rfind("Le righe dello schema non sono ordinate.", 0), 0u) << sink.errors[0];
  usersFilesKept();
}

// A search's best-word files of this grid, then words deleted from the base
// archives (made again without them): schema 1 sets the files aside with
// lines that say why, and the grid's archives hold no deleted word. Files
// whose record names no base (made before bases were recorded) go the same way.
TEST_F(Schema1JobTest, BestWordFilesOfBaseArchivesChangedSinceAreSetAsideWithALine) {
  for (const bool noBaseRecorded : {false, true}) {
    SCOPED_TRACE(noBaseRecorded ? "no base recorded" : "base changed");
    TearDown();
    SetUp();
    Prepare(Blank(kGrid));
    ShowGridInEditor();
    const BestWordResult found = BestWordSearch().Run(SearchJob('V', 1, 1, true));
    ASSERT_TRUE(found.FilesWritten);
    const std::string downFile = BestWordsFileName('V', 1, 1, 0);
    std::set<std::string> deleted;
    const std::set<std::string> solution = [] {
      const auto w = SolutionWords(kGrid);
      return std::set<std::string>(w.begin(), w.end());
    }();
    if (noBaseRecorded) {
      std::string record = ReadFile(DS + kBestWordGridFile);
      ASSERT_EQ(record.rfind("Base=", 0), 0u) << record;
      WriteFile(DS + kBestWordGridFile, record.substr(record.find("\r\n") + 2));
    } else {
      // Every saved word but the solution's leaves the base.
      for (const auto& w : ArchiveWords(DS + downFile, 3))
        if (!solution.count(w)) deleted.insert(w);
      ASSERT_FALSE(deleted.empty());
      std::vector<std::string> words;
      for (const auto& w : AllWords(*this))
        if (!deleted.count(w)) words.push_back(w);
      BuildDefaultArchives(words, {X, DS, "", "D1"});
    }
    ForgetCachedArchives();
    ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
    const std::string why = noBaseRecorded ? "Non si sa da quali archivi base vengono i file di parole migliori."
                                           : "Gli archivi base in " + X + " sono cambiati dopo la ricerca delle parole migliori.";
    EXPECT_NE(std::find(sink.lines.begin(), sink.lines.end(), why), sink.lines.end());
    EXPECT_NE(std::find(sink.lines.begin(), sink.lines.end(),
                        "File di parole migliori di archivi base cambiati cancellato: " + downFile),
              sink.lines.end());
    EXPECT_TRUE(BestWordFileNames(DS).empty());
    int nn = 0;
    for (const auto& d : FindGridWords(ctx.Grid).Down)
      if (d.Top == 1 && d.Col == 1) nn = d.Number;
    const auto built = ArchiveWords(DS + GridDownArchiveName(nn), 3);
    EXPECT_FALSE(built.empty());
    for (const auto& w : built) EXPECT_FALSE(deleted.count(w)) << w;
  }
}

// A slot whose words come from a search's best-word files, with a letter
// written in the grid since that none of them has: the refusal names the
// slot's files and the one way on. Where the job has deleted every best-word
// file on its way out (step 7), running it again builds; where the files
// stay, a search without saving clears them, as the box says, and the job
// then builds.
TEST_F(Schema1JobTest, ASlotLeftWithoutWordsByItsBestWordFileNamesTheFile) {
  const std::string kept = ". Ripetere la ricerca per la casella\n\rcon le lettere dello schema, oppure cancellare i file.\n\r"
                           "Per cancellarli eseguire \"Cerca parole per 1 definizione\"\n\rsenza \"Salva parole su file\".";
  const std::string removed = ", che non hanno parole\n\rcon le lettere dello schema. Il lavoro ha cancellato\n\r"
                              "tutti i file di parole migliori:\n\reseguire di nuovo \"Crea archivi per schema 1\".";
  const struct {
    const char* what;
    BestWordSlot slot;
    std::vector<std::string> words;  // none starts with the letter written
    int row, col;
    char letter;
    std::string files;
    std::string refusal;
    bool removed;
  } cases[] = {
      // Across, the fixed letter's work file feeds sort position 1; the files
      // of the other positions come from the search, read by step 7.
      {"across", {'O', 5, 1, 6}, {"ARONCO", "STONCO"}, 5, 1, 'T', "FPO0501?.Dat", "[R=  5 C=  1] \n\rNon ci sono parole orizz.", true},
      {"down", {'V', 1, 1, 3}, {"ROS", "TOS"}, 1, 1, 'C', "FPV01010.Dat", "[R=  1 C=  1] \n\rNon ci sono parole vertic.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Prepare(Blank(kGrid));
    WriteBestWordFiles(c.slot, c.words, DS, X);
    RecordBestWords();
    ctx.Grid.Cells[c.row][c.col] = Byte(c.letter);
    ctx.Options.FixedLetters = true;
    ForgetCachedArchives();
    EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Failed);
    ASSERT_FALSE(sink.errors.empty());
    EXPECT_EQ(sink.errors.back(),
              c.refusal + "\n\rLe parole della casella vengono dai file di parole migliori\n\r" + DS + c.files +
                  "\n\rdi una ricerca precedente" + (c.removed ? removed : kept));
    EXPECT_EQ(BestWordFileNames(DS).empty(), c.removed);

    // The advice followed.
    if (!c.removed) {
      ShowGridInEditor();
      BestWordSearch().Run(SearchJob('V', 1, 2, false));
      EXPECT_TRUE(BestWordFileNames(DS).empty());
    }
    sink.errors.clear();
    ForgetCachedArchives();
    EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  }
}

// The grid's own archives of no use to schema 1, built for another row order
// (schema 3) or never built (schema 1 refused rows out of order): the
// refusal names the job that builds them for the grid's order, and that
// job works.
TEST_F(Schema1JobTest, OwnArchivesOfAnotherRowOrderOrNotBuiltNameTheJobThatWorks) {
  const std::string order = RowOrderMismatchText(kBuiltGridFile) + "\n\r";
  const std::string schema1 =
      "Dal menu File|Cartella archivi deselezionare\n\r'Parole Schema' sia in Dati X sia in Dati Y,\n\r"
      "quindi eseguire \"Crea archivi per schema 1\".";
  const std::string schema3 = "Eseguire \"Crea archivi per schema 3\".";
  auto swapRows = [](TVetB20 keys, int a, int b) {
    std::swap(keys[a], keys[b]);
    return keys;
  };
  auto setOrder = [&](const TVetB20& vori) {
    ctx.Grid.VORI = vori;
    for (int r = 1; r <= ctx.Grid.Extent.RigMax; ++r) ctx.Grid.VOR[vori[r]] = Byte(r);
  };
  auto own = [&](bool on) { ctx.Folders.CodeX = ctx.Folders.CodeY = on ? "DS" : "D1"; };

  // Schema 3 built them with rows 1 and 2 swapped; the rows are back in order.
  Prepare(Blank(kGrid));
  companions[kBuiltGridFile] = ctx.Grid.Cells;
  companionKeys[kBuiltGridFile] = swapRows(ctx.Grid.VORI, 1, 2);
  own(true);
  EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Refused);
  EXPECT_EQ(sink.errors, std::vector<std::string>{order + schema1});
  own(false);  // "Parole Schema" unticked, as the box says
  sink.errors.clear();
  EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);

  // The rows in yet another order: schema 3, which sets its folders itself.
  TearDown();
  SetUp();
  Prepare(Blank(kGrid));
  companions[kBuiltGridFile] = ctx.Grid.Cells;
  companionKeys[kBuiltGridFile] = swapRows(ctx.Grid.VORI, 1, 2);
  setOrder(swapRows(ctx.Grid.VORI, 2, 3));
  own(true);
  EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Refused);
  EXPECT_EQ(sink.errors, std::vector<std::string>{order + schema3});

  // Schema 1 on the base archives refuses the rows out of order after its
  // first steps: folder DS says its archives are half built, and the index
  // says what builds them.
  own(false);
  sink.errors.clear();
  EXPECT_NE(RunSchema1Job(ctx), StepOutcome::Done);
  companionKeys.clear();
  own(true);
  sink.errors.clear();
  EXPECT_EQ(BuildArchiveIndexStep1(ctx), StepOutcome::Refused);
  EXPECT_EQ(sink.errors, std::vector<std::string>{"Gli archivi dello schema in " + DS +
                                                  "\n\rnon sono completi: la loro creazione\n\rè in corso o si è "
                                                  "interrotta.\n\r" + schema3});
  // Archives of an older version (no record): the first file missing is named.
  std::filesystem::remove(DS + kOwnArchivesRecordFile);
  sink.errors.clear();
  EXPECT_EQ(BuildArchiveIndexStep1(ctx), StepOutcome::Refused);
  EXPECT_EQ(sink.errors, std::vector<std::string>{"Gli archivi dello schema non sono completi:\n\rmanca " + DS +
                                                  "FParO011.Dat\n\r" + schema3});
}

// The grid's own archives built since by a tool for another grid (a black
// cell moved), "PxSche09.pxs" still this grid: the index and schema 1 on
// those archives refuse them, naming the job that builds them for this grid.
TEST_F(Schema1JobTest, OwnArchivesAToolBuiltForAnotherGridAreRefusedByTheJobsThatReadThem) {
  Prepare(Blank(kGrid));
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  EXPECT_EQ(ReadOwnArchivesRecord(DS).State, OwnArchivesState::Complete);
  companions[kBuiltGridFile] = ctx.Grid.Cells;
  GridJobGrid other = ctx.Grid;
  other.Cells[1][1] = other.Cells[1][1] == kBlack ? Byte('+') : kBlack;
  RecordOwnArchivesBuilding(DS, OwnArchivesGridOf(other), {});
  RecordOwnArchivesState(DS, true);
  const std::string refusal = OtherGridArchivesText(
      DS, kWorkGridFile,
      "Dal menu File|Cartella archivi deselezionare\n\r'Parole Schema' sia in Dati X sia in Dati Y,\n\r"
      "quindi eseguire \"Crea archivi per schema 1\".");
  sink.errors.clear();
  EXPECT_EQ(BuildArchiveIndexStep1(ctx), StepOutcome::Refused);
  EXPECT_EQ(sink.errors, std::vector<std::string>{refusal});
  ctx.Folders.CodeX = ctx.Folders.CodeY = "DS";
  sink.errors.clear();
  EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Refused);
  EXPECT_EQ(sink.errors, std::vector<std::string>{refusal});
}

// The index job asks folder DS too: half built archives (a job killed part
// way) and archives of base archives whose words changed since are refused,
// naming the job that builds them; whole ones without their index are indexed.
TEST_F(Schema1JobTest, TheIndexJobIndexesOnlyWholeArchivesOfTheBaseInPlace) {
  Prepare(Blank(kGrid));
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  companions[kBuiltGridFile] = ctx.Grid.Cells;
  const std::string advice =
      "Dal menu File|Cartella archivi deselezionare\n\r'Parole Schema' sia in Dati X sia in Dati Y,\n\r"
      "quindi eseguire \"Crea archivi per schema 1\".";
  RecordOwnArchivesBuilding(DS, OwnArchivesGridOf(ctx.Grid), {false, {X}});
  sink.errors.clear();
  EXPECT_EQ(BuildArchiveIndexStep1(ctx), StepOutcome::Refused);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0], "Gli archivi dello schema in " + DS +
                                "\n\rnon sono completi: la loro creazione\n\rè in corso o si è interrotta.\n\r" +
                                advice);
  RecordOwnArchivesState(DS, false);
  sink.errors.clear();
  EXPECT_EQ(BuildArchiveIndexStep1(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  // Words inserted into the base archives since.
  MarkBaseArchivesChanged(X);
  sink.errors.clear();
  EXPECT_EQ(BuildArchiveIndexStep1(ctx), StepOutcome::Refused);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_NE(sink.errors[0].find("sono cambiati dopo la creazione"), std::string::npos) << sink.errors[0];
  EXPECT_NE(sink.errors[0].find(advice), std::string::npos);
}

// "Cerca Parole Migliori 2" with rows 1 to 4 left open ("?") and rows 5 and 6
// to fill: each down word with cells of both kinds gets a file sorted at its
// first "+" cell, as the base archive it was read from. Schema 1 takes every file
// and builds each such word's archive from exactly the file's words that
// fit the across letters, in the order the index reads it.
TEST_F(Schema1JobTest, TheBestWords2FilesOfWordsOpenAboveTheirFirstPlusFeedSchema1) {
  Prepare(Blank(kGrid));
  ShowGridInEditor();
  BestWords2Job job;
  job.DownFolder = X;
  job.PerGridFolder = DS;
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c)
      job.Pattern[r][c] = ctx.Grid.Cells[r][c] == kBlack ? kBlack : Byte(r <= 4 ? '?' : '+');
  const BestWords2Result found = SearchBestWords2(job);
  EXPECT_TRUE(found.Messages.empty());
  std::map<std::pair<int, int>, std::vector<std::string>> files;
  bool unsortedAtOne = false;
  for (const auto& w : found.Words) {
    std::vector<std::string> words = ArchiveWords(DS + w.OutputName, w.Length);
    unsortedAtOne |= !std::is_sorted(words.begin(), words.end());
    std::sort(words.begin(), words.end());
    files[{w.Row, w.Col}] = words;
  }
  // Column 2 from row 1 and column 3 from row 4, "?" above "+".
  ASSERT_TRUE(files.count({1, 2}) && files.count({4, 3}));
  ASSERT_TRUE(unsortedAtOne);
  ForgetCachedArchives();

  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  EXPECT_EQ(sink.lines.back(), kJobSucceededLine);
  ExpectJobFiles(*this, Reference(ctx.Grid, AllWords(*this), false, files));
  for (const auto& w : found.Words) EXPECT_FALSE(FileExists(DS + w.OutputName)) << w.OutputName;
}

// The openers' and writers' own texts reach the boxes as the suite's file
// errors, never as "Cannot create file ...".
TEST_F(Schema1JobTest, FileErrorsOfAStepAreShownInItalian) {
  const std::string missing = DS + "manca/FParO011.Dat";
  const std::string there = X + BaseArchiveName(3, 1);
  WriteFile(there, "@@@");
  const struct {
    std::string text, path, shown;
  } cases[] = {
      {"Cannot create file " + missing, missing, "Impossibile creare il file: \n\r" + missing},
      {"Cannot open file " + missing, missing, "File non trovato: \n\r" + missing},
      {"Cannot open file " + there, there, "Impossibile aprire il file: \n\r" + there},
  };
  for (const auto& c : cases) {
    sink.errors.clear();
    EXPECT_EQ(RunStep(ctx, [&]() -> StepOutcome { throw EInOutError(c.text, c.path); }),
              StepOutcome::Failed);
    EXPECT_EQ(sink.errors, std::vector<std::string>{c.shown});
  }
}

TEST_F(Schema1JobTest, EveryFileOfTheGridFolderMatchesTheRecomputation) {
  Prepare(Blank(kGrid));
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  EXPECT_TRUE(sink.errors.empty());
  Reference ref(ctx.Grid, AllWords(*this), false);
  ExpectJobFiles(*this, ref);
  EXPECT_FALSE(stale);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{
                            "Dlg4P4-Crea Archivi per Schema 1 [1/7]", "Dlg4P4-Crea Archivi per Schema 1 [2/7]",
                            "Dlg4P4-Crea Archivi per Schema 1 [3/7]", "Dlg6P4-Crea Archivi per Schema 1 [4/7]",
                            "Dlg4P4-Crea Archivi per Schema 1 [5/7]", "Dlg6P4-Crea Archivi per Schema 1 [6/7]",
                            "Dlg4P4-Crea Archivi per Schema 1 [7/7]",
                            "Dlg3P4-Crea Indice Archivi per Schema [1/2]",
                            "Dlg4P4-Crea Indice Archivi per Schema [2/2]", kJobSucceededLine}));
  EXPECT_TRUE(FileExists(G + kBuiltGridFile));
}

TEST_F(Schema1JobTest, FixedLettersNarrowTheirWordsAndKeepTheirWorkFiles) {
  Prepare(Blank(kGrid, "CSTR"));
  ctx.Options.FixedLetters = true;
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  Reference ref(ctx.Grid, AllWords(*this), true);
  ExpectJobFiles(*this, ref);
  // Row 5 ("TRONCO") holds fixed letters: its work file holds only words that keep them.
  auto work = ArchiveWords(DW + CellWorkFileName(5, 1), 6);
  ASSERT_FALSE(work.empty());
  for (const auto& w : work) EXPECT_TRUE(w[0] == 'T' && w[1] == 'R' && w[4] == 'C') << w;
}

TEST_F(Schema1JobTest, AGridWithBarsEndsItsWordsAtTheBars) {
  std::vector<std::string> rows = Blank(kGrid);
  Prepare(rows);
  // A bar left of (2, 4) and above (5, 2): four words split.
  ctx.Grid.BarsGrid = true;
  ctx.Grid.Bars[2][4] = '1';
  ctx.Grid.Bars[5][2] = '2';
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  Reference ref(ctx.Grid, AllWords(*this), false);
  ExpectJobFiles(*this, ref);
}

TEST_F(Schema1JobTest, WordNumbersAreTheEditorsNumbers) {
  Prepare(Blank(kGrid));
  ctx.Grid.BarsGrid = true;
  ctx.Grid.Bars[2][4] = '1';
  ctx.Grid.Bars[5][2] = '2';
  // An across word starting right after the top cell of a down word.
  ctx.Grid.Bars[5][3] = '1';
  auto& g = GS();
  g.CurrentGrid = ctx.Grid.Cells;
  g.GridExtent = ctx.Grid.Extent;
  g.Bars = ctx.Grid.Bars;
  g.BarsGrid = true;
  g.VOR = ctx.Grid.VOR;
  g.VORI = ctx.Grid.VORI;
  ASSERT_TRUE(BuildAcrossSlotTables(0, 0, g.VORI));
  ASSERT_TRUE(BuildDownSlotTables(0, g.VORI, g.VORI, g.VOR));
  GridWords words = FindGridWords(ctx.Grid);
  // As the searches number them: down, then across over the same table.
  ASSERT_TRUE(NumberDownSlots(1, g.VORI, g.VOR));
  ASSERT_TRUE(NumberAcrossSlots(1, g.VORI, 0));
  for (const auto& a : words.Across)
    EXPECT_EQ(a.Number, a.Len > 1 ? g.DefinitionNumbers[a.Row][a.Col - 1] : 0) << a.Row << "," << a.Col;
  for (const auto& d : words.Down) EXPECT_EQ(d.Number, DownWordNumber(d.Top, d.Col)) << d.Col;
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

struct Schema1RefusalTest : Schema1JobTest {
  // A first job has filled DS; what a refused job must leave as it is.
  void RunFirst() {
    Prepare(Blank(kGrid));
    ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done);
    sink = RecordingSink();
  }
};

TEST_F(Schema1RefusalTest, EachRefusalLeavesTheGridFolderAndTheSettingsAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void(Schema1RefusalTest&)> set;
  };
  const Case cases[] = {
      {"another grid in the editor", [](Schema1RefusalTest& t) { t.ctx.EditorCaption = "Prova.pxs"; }},
      {"stale index with the grid's own archives",
       [](Schema1RefusalTest& t) {
         t.stale = true;
         t.ctx.Folders.CodeX = t.ctx.Folders.CodeY = "DS";
       }},
      {"own archives on one side only", [](Schema1RefusalTest& t) { t.ctx.Folders.CodeX = "DS"; }},
      // Archives of an older version, without a record: "PxSche09.pxs" says.
      {"archives built for other black cells",
       [](Schema1RefusalTest& t) {
         t.ctx.Folders.CodeX = t.ctx.Folders.CodeY = "DS";
         t.companions[kBuiltGridFile][2][5] = kBlack;
         std::filesystem::remove(t.DS + kOwnArchivesRecordFile);
       }},
      {"no vowel grid", [](Schema1RefusalTest& t) { t.ctx.Options.VowelConsonant = true; }},
      // Program 2 stopped after a word list's merge, before its index steps.
      {"stale base index",
       [](Schema1RefusalTest& t) {
         LengthFlags flags{};
         flags[9] = 1;
         WriteLengthFlags(t.X + "PxVetFFO.Dat", flags);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    RunFirst();
    c.set(*this);
    auto before = Snapshot(DS);
    std::string settings = ReadFile(ini);
    bool staleBefore = stale;
    EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Refused);
    EXPECT_EQ(sink.errors.size(), c.name[0] == 'n' ? 0u : 1u);
    EXPECT_TRUE(Snapshot(DS) == before);
    EXPECT_EQ(ReadFile(ini), settings);
    EXPECT_EQ(stale, staleBefore);
    EXPECT_TRUE(sink.lines.empty());
  }
  EXPECT_EQ(sink.errors, std::vector<std::string>{StaleBaseIndexText(X)});
  // The box of the grid the archives were built for says what to do.
  TearDown();
  SetUp();
  RunFirst();
  cases[3].set(*this);
  EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Refused);
  EXPECT_EQ(sink.errors, std::vector<std::string>{
                             "Lo schema PxSche09.pxs non corrisponde\n\rallo schema in elaborazione "
                             "PxSche00.pxs.\n\rDal menu File|Cartella archivi\n\rdeselezionare 'Parole "
                             "Schema' oppure\n\rcreare gli archivi relativi allo\n\rschema in elaborazione."});
}

TEST_F(Schema1JobTest, TheGridsOwnArchivesAreFilteredInPlace) {
  Prepare(Blank(kGrid));
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done);
  Reference first(ctx.Grid, AllWords(*this), false);
  // A second run on the archives just built gives the same files.
  auto before = Snapshot(DS);
  ctx.Folders.CodeX = ctx.Folders.CodeY = "DS";
  sink = RecordingSink();
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  auto after = Snapshot(DS);
  for (const auto& [name, bytes] : before)
    if (name.rfind("FPa", 0) == 0 || name.rfind("PxTabIn", 0) == 0) EXPECT_EQ(after[name], bytes) << name;
  EXPECT_EQ(sink.lines.back(), kJobSucceededLine);
}

// Best-word files ("Cerca Parole Migliori 2") replace the input of their
// word; with the grid's own archives the result still goes under the grid
// archive's name, and the best-word files go once used.
TEST_F(Schema1JobTest, BestWordFilesFeedTheGridsOwnArchives) {
  Prepare(Blank(kGrid));
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done);
  ctx.Folders.CodeX = ctx.Folders.CodeY = "DS";
  for (int s = 1; s <= 4; ++s)  // across word 1, "CASA"
    WriteWordArchive(DS + BestWordsFileName('O', 1, 1, s), 4, {"CASA"}, "]]]]", false);
  RecordBestWords();
  sink = RecordingSink();
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  for (int s = 1; s <= 4; ++s) {
    EXPECT_EQ(ArchiveWords(DS + GridAcrossArchiveName(1, s), 4), std::vector<std::string>{"CASA"}) << s;
    EXPECT_FALSE(FileExists(DS + BestWordsFileName('O', 1, 1, s))) << s;
  }
}

TEST_F(Schema1JobTest, AStopLeavesOnlyWholeArchivesAndNoSuccess) {
  for (int step : {3, 5, 6, 7}) {
    SCOPED_TRACE(step);
    TearDown();
    SetUp();
    Prepare(Blank(kGrid));
    sink.stopInStep = step;
    sink.stopAfterPumps = 3;
    EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Stopped);
    EXPECT_TRUE(sink.errors.empty());
    EXPECT_TRUE(std::find(sink.lines.begin(), sink.lines.end(), kJobSucceededLine) == sink.lines.end());
    // Program 1 is kept off the grid's folder wherever the stop lands; only
    // a step 7 that ends keeps program 4 open until the index is made.
    EXPECT_EQ(ReadIniValueAt(ini, kIndexBuiltKey), "False");
    EXPECT_EQ(ReadIniValueAt(ini, "CBParSchX"), "0");
    for (const auto& [name, bytes] : Snapshot(DS)) {
      EXPECT_EQ(name.size() - name.rfind('.'), 4u) << "left beside its final name: " << name;
      if (name.rfind("FPa", 0) != 0) continue;
      int L = int(bytes.find_first_not_of('@'));
      ASSERT_GT(L, 0) << name;
      EXPECT_EQ(bytes.size() % size_t(L), 0u) << name;
      EXPECT_EQ(bytes[bytes.size() - size_t(L)], ']') << name;
    }
  }
}

// The grid's own archives are filtered in place, unchecked before: one out of
// order is found by the index.
TEST_F(Schema1JobTest, AnUnsortedArchiveStopsTheJobAndKeepsTheIndexStale) {
  Prepare(Blank(kGrid));
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done);
  ctx.Folders.CodeX = ctx.Folders.CodeY = "DS";
  // The grid archive of across word 1 ("CASA") sorted at place 2 loses its order.
  const std::string path = DS + GridAcrossArchiveName(1, 2);
  std::string bytes = ReadFile(path);
  ASSERT_GE(bytes.size(), 16u);
  std::string first = bytes.substr(4, 4);
  std::string last = bytes.substr(bytes.size() - 8, 4);
  bytes.replace(4, 4, last);
  bytes.replace(bytes.size() - 8, 4, first);
  WriteFile(path, bytes);
  ForgetCachedArchives();
  sink = RecordingSink();
  EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Failed);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0].rfind("File non ordinato: \n\r", 0), 0u) << sink.errors[0];
  EXPECT_NE(sink.lines.back(), kJobSucceededLine);
  EXPECT_EQ(ReadIniValueAt(ini, kIndexBuiltKey), "False");
  EXPECT_TRUE(stale);
}

TEST_F(Schema1JobTest, RowsNotInAscendingOrderNeedTheGridsOwnArchives) {
  Prepare(Blank(kGrid));
  std::swap(ctx.Grid.VOR[1], ctx.Grid.VOR[2]);
  std::swap(ctx.Grid.VORI[1], ctx.Grid.VORI[2]);
  EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Failed);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0].rfind("Le righe dello schema non sono ordinate.", 0), 0u);
}

TEST_F(Schema1JobTest, AnAcrossWordOfTheFilledPartIsFreeOrFilledWhole) {
  Prepare(Blank(kGrid));
  ctx.Grid.Extent.RigParzMin = 1;
  ctx.Grid.Extent.RigParzMax = 6;
  ctx.Grid.Cells[2][6] = '?';
  EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Failed);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0],
            "[R=  2 C=  1]  Parola: +++++?\n\rLa parola deve contenere tutti o nessun ?\n\r");
  EXPECT_NE(sink.lines.back(), kJobSucceededLine);
}

TEST_F(Schema1JobTest, NineWordsInALineStayWithinTheCountTables) {
  // Column 2 holds nine one-letter down runs; rows alternate three and two words.
  std::vector<std::string> rows;
  for (int r = 0; r < 17; ++r) rows.push_back(r % 2 == 0 ? "LAT" : "O#E");
  
  BuildArchives(SolutionWords(rows));
  SetGrid(Blank(rows));
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  Reference ref(ctx.Grid, AllWords(*this), false);
  ExpectJobFiles(*this, ref);
  RowWordCountTable down = RowWordCountTable::Read(DS + kRowWordCountDownFile);
  for (int k = 1; k <= 8; ++k)
    EXPECT_EQ(size_t(down.Get(2, k)), ArchiveWords(DS + CellArchiveName('V', 2 * k - 1, 2), 1).size()) << k;
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

TEST_F(Schema1JobTest, CompleteFixedWordsAreNoCandidatesOfOtherWordsAndMayNotRepeat) {
  // The down word "SOS" of column 3 is written whole: it is no candidate of
  // the other down word of three letters ("COS" of column 1).
  std::vector<std::string> rows = Blank(kGrid);
  rows[3][2] = 'S';
  rows[4][2] = 'O';
  rows[5][2] = 'S';
  Prepare(rows);
  ctx.Options.FixedLetters = true;
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done) << (sink.errors.empty() ? "" : sink.errors[0]);
  Reference ref(ctx.Grid, AllWords(*this), true);
  ExpectJobFiles(*this, ref);
  EXPECT_EQ(ReadFile(DW + "PxParFisseSch.Txt"), "SOS\r\n");
  for (const auto& w : ArchiveWords(DS + GridDownArchiveName(1), 3)) EXPECT_NE(w, "SOS");

  // The same word twice refuses the job at step 2, with both definition
  // numbers, at the first cell of the later word.
  TearDown();
  SetUp();
  BuildArchives({"ORO", "RAR", "OTO"});
  SetGrid({"ORO", "+#+", "ORO"});
  ctx.Options.FixedLetters = true;
  EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Failed);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].Text, "Schema: PxSche07.pxs\n\rParola \"ORO\" duplicata [01,03]\n\r");
  EXPECT_EQ(sink.boxes[0].Row, 3);
  EXPECT_EQ(sink.boxes[0].Col, 1);
}

// A wholly fixed word that no archive holds: its own box, then the box of the
// word without candidates, both at the word's first cell.
TEST_F(Schema1JobTest, AFixedWordMissingFromTheArchiveGivesTwoBoxesAtItsCell) {
  BuildArchives({"ORO", "RAR", "OTO", "OCA"});
  SetGrid({"+++", "+#+", "ZZZ"});
  ctx.Options.FixedLetters = true;
  EXPECT_EQ(RunSchema1Job(ctx), StepOutcome::Failed);
  ASSERT_EQ(sink.boxes.size(), 2u);
  EXPECT_EQ(sink.boxes[0].Text, "[R=  3 C=  1]  Parola: ZZZ\n\rLa parola non esiste in archivio");
  EXPECT_EQ(sink.boxes[1].Text, "[R=  3 C=  1] \n\rNon ci sono parole orizz.");
  // Program 1 is kept off the folder the job began to change; program 4
  // may close.
  EXPECT_FALSE(stale);
  EXPECT_EQ(ReadIniValueAt(ini, kIndexBuiltKey), "False");
  for (const auto& b : sink.boxes) {
    EXPECT_EQ(b.Title, "Errore!!");
    EXPECT_EQ(b.Row, 3);
    EXPECT_EQ(b.Col, 1);
  }
}

// A full disk stops the job with the write error and the file it could not
// write, as every program tells it: at the record of the grid the folder is
// built for (written first), at the first table, and at the index tables
// (written last).
TEST_F(Schema1JobTest, AFullDiskIsToldAsTheWriteErrorOfTheFile) {
  const struct {
    long room;
    const char* file;
  } cases[] = {{0, kOwnArchivesRecordFile}, {1000, "PxTabLOV.DAT"}, {100000, "PxTabInO.Idx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Prepare(Blank(kGrid));
    sink.errors.clear();
    StepOutcome outcome;
    {
      DiskFullAfter full(c.room);
      outcome = RunSchema1Job(ctx);
    }
    EXPECT_EQ(outcome, StepOutcome::Failed);
    ASSERT_EQ(sink.errors.size(), 1u);
    const std::string prefix = "Errore di scrittura sul disco: \n\r";
    ASSERT_EQ(sink.errors[0].rfind(prefix, 0), 0u) << sink.errors[0];
    EXPECT_EQ(sink.errors[0].substr(prefix.size()), DS + c.file);
  }
}

// Schema 1 killed at moments spread over a run that rebuilds the folder of
// another grid: program 1's key says "True" only over the archives and index
// tables of one whole run, with "PxSche09.pxs" naming that run's grid.
TEST_F(Schema1JobTest, AKilledJobLeavesTheKeyTrueOnlyOverTheFilesOfAWholeRun) {
  namespace fs = std::filesystem;
  Prepare(Blank(kGrid));
  auto gridText = [this] {
    std::string t;
    for (int r = 1; r <= ctx.Grid.Extent.RigMax; ++r)
      for (int c = 1; c <= ctx.Grid.Extent.ColMax; ++c) t += char(ctx.Grid.Cells[r][c]);
    return t;
  };
  ctx.Files.Save = [this, gridText](const std::string& name) {
    companions[name] = ctx.Grid.Cells;
    WriteFile(G + name, gridText());
    return true;
  };
  // The grid's folder as program 1 would read it, and the grid it is for.
  auto state = [this] {
    auto files = Snapshot(DS);
    std::erase_if(files, [](const auto& f) { return IsTemporaryFileName(f.first); });
    files["../" + std::string(kBuiltGridFile)] = ReadFile(G + kBuiltGridFile);
    return files;
  };
  ASSERT_EQ(RunSchema1Job(ctx), StepOutcome::Done);
  ASSERT_EQ(ReadIniValueAt(ini, kIndexBuiltKey), "True");
  const auto before = state();
  const std::string kept = root.path + "kept/";
  auto copyTree = [](const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
  };
  fs::create_directories(kept);
  copyTree(DS, kept + "DS");
  copyTree(G, kept + "G");
  const std::string settings = ReadFile(ini);
  auto restore = [&] {
    copyTree(kept + "DS", DS);
    copyTree(kept + "G", G);
    WriteFile(ini, settings);
  };

  // The next grid leaves its first row open: other archives at other positions.
  std::vector<std::string> rows = Blank(kGrid);
  for (char& ch : rows[0])
    if (ch != '#') ch = '?';
  SetGrid(rows);
  auto start = [this] {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ForgetCachedArchives();
      ::_exit(RunSchema1Job(ctx) == StepOutcome::Done ? 0 : 1);
    }
    return pid;
  };
  const auto t0 = std::chrono::steady_clock::now();
  int status = 0;
  ::waitpid(start(), &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto whole = std::chrono::steady_clock::now() - t0;
  ASSERT_EQ(ReadIniValueAt(ini, kIndexBuiltKey), "True");
  const auto after = state();
  ASSERT_TRUE(after != before);

  std::mt19937 rng(53);
  int sawBefore = 0, sawAfter = 0, sawFalse = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    restore();
    // Every third kill falls near the end, where the index is made.
    const double at = round % 3 == 2 ? std::uniform_real_distribution<double>(0.75, 1.05)(rng)
                                     : std::uniform_real_distribution<double>(0.0, 1.05)(rng);
    const pid_t pid = start();
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(whole) * at);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    const std::string key = ReadIniValueAt(ini, kIndexBuiltKey);
    if (key != "True") {
      EXPECT_EQ(key, "False");
      ++sawFalse;
      continue;
    }
    const auto now = state();
    EXPECT_TRUE(now == before || now == after) << "True over the files of no whole run";
    sawBefore += now == before;
    sawAfter += now == after;
  }
  // Where the kills fell depends on the machine's load: said, not checked.
  std::printf("kills: %d before any change, %d after the index, %d in between\n", sawBefore,
              sawAfter, sawFalse);
}

}  // namespace
}  // namespace pxtest
