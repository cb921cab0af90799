#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "archive_query/archive_names.h"
#include "archive_query/control_files.h"
#include "archive_query/disk_activity_mark.h"
#include "free_grid_fixture.h"
#include "platform/files.h"

using namespace px;
using namespace pxtest;

namespace {

const std::vector<std::string> kWords = {
    "ALA",    "ALI",    "AMO",    "ANNO",   "ARCO",   "ARTE",   "CANE",   "CASA",   "CARO",
    "COSA",   "DENTE",  "DONO",   "ERA",    "ORA",    "ORO",    "OSSO",   "PANE",   "PALO",
    "PARTE",  "PASTA",  "PESO",   "RANA",   "RAMO",   "RETE",   "RISO",   "ROSA",   "SALE",
    "SANO",   "SERA",   "SETA",   "SOLE",   "SONO",   "TANA",   "TAPPO",  "TELA",   "TEMPO",
    "TERRA",  "TESTA",  "TIRO",   "TORO",   "TORTA",  "ALTO",   "ANTE",   "ASTA",   "ESTATE",
    "ONDA",   "OSTE",   "RESTO",  "SASSO",  "SETE",   "NASO",   "NOTA",   "NOTTE",  "ENTE",
    "ARTO",   "ORTO",   "ORSO",   "OTTO",   "ROTTA",  "SORTE",  "TORRE",  "CORSA",  "CORTE",
    "CANTO",  "CONTO",  "PORTA",  "POSTO",  "PRATO",  "SCALA",  "STATO",  "STRADA", "TRAMA",
    "ARENA",  "ATTORE", "CARTA",  "MARE",   "MONTE",  "NAVE",   "OCA",    "RE",     "ETA",
    "PERA",   "MELA",   "MORA",   "LANA",   "LATO",   "LETTO",  "LUNA",   "LUCE",   "MANO",
};

using FreeGrid = FreeGridFixture;

TEST(FreeGridNames, CandidateFilesKeepTwelveDistinctCharacters) {
  EXPECT_EQ(CandidateFileName('O', 1, 3, 7, 5), "FPPO0307.Dat");
  EXPECT_EQ(CandidateFileName('V', 3, 1, 1, 12), "FParPV12.Dat");
  EXPECT_EQ(CandidateFileName('O', 2, 1, 1, 100), "FParPOA0.Dat");
  std::set<std::string> names;
  for (int n = 1; n <= 630; ++n) {
    const std::string name = CandidateFileName('O', 2, 1, 1, n);
    EXPECT_EQ(name.size(), 12u) << n;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 630u);
}

TEST_F(FreeGrid, CandidatesCoverThePartialWordWhereTheGridLeavesRoom) {
  Words(kWords);
  // "ON" across at row 2, columns 3-4, two free cells before it and one after.
  const auto in = FreeGridFromRows({"#####", "??ON?", "#####"});
  const auto job = Job(in);
  // Besides the lists of the grid: ONDA would run past column 5, a word of
  // length 5 with ON at places 4-5 would start at column 0.
  WriteArchiveListFile(perGrid + "ListFilO.Dat", {{BaseArchiveName(4, 1), 4, 1, 1},
                                                  {BaseArchiveName(4, 2), 4, 2, 1},
                                                  {BaseArchiveName(2, 1), 2, 1, 1},
                                                  {BaseArchiveName(5, 4), 5, 4, 1}});
  TMatr2020 g = in.Grid;
  for (auto& row : g)
    for (auto& c : row)
      if (c == '?') c = kBlack;
  const auto found = SearchPartialWordsOfGrid(g, in.Extent, job.Folders, {}, {});
  ASSERT_EQ(int(found.Outcome), int(FreeGridOutcome::Done)) << found.Message;
  ASSERT_EQ(found.Across.size(), 1u);
  std::set<std::string> seen;
  for (const auto& w : found.Across[0].Words) {
    EXPECT_EQ(w.Row, 2);
    seen.insert(w.Word + "@" + std::to_string(w.Col));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"DONO@2", "SONO@2", "ON@3"}));
  // The candidate file and its count in the list-2 file.
  const auto list2 = ReadArchiveList2File(perGrid + "ListFi2O.Dat");
  ASSERT_EQ(list2.size(), 1u);
  EXPECT_EQ(list2[0].name, "FParPO01.Dat");
  EXPECT_EQ(list2[0].count, found.Across[0].Words.size());
  const std::string bytes = ReadFile(work + "FParPO01.Dat");
  ASSERT_EQ(bytes.size(), 38 * found.Across[0].Words.size());
  const auto& first = found.Across[0].Words[0];
  EXPECT_EQ(bytes.substr(0, first.Word.size()), first.Word);
  EXPECT_EQ(int(bytes[35]), int(first.Word.size()));
  EXPECT_EQ(int(bytes[36]), 2);
  EXPECT_EQ(int(bytes[37]), first.Col);
  // Down, O and N are partial words of one letter, named by their cell.
  const auto down = ReadArchiveList2File(perGrid + "ListFi2V.Dat");
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0].name, "FPPV0203.Dat");
  EXPECT_EQ(down[1].name, "FPPV0204.Dat");
  EXPECT_EQ(down[0].count, 1u);
}

TEST_F(FreeGrid, SearchFailuresNameTheSlot) {
  Words(kWords);
  struct Case {
    std::vector<std::string> rows;
    FreeGridOutcome outcome;
    const char* text;
  } cases[] = {
      {{"####", "?QXZ", "####"}, FreeGridOutcome::NoCandidates, "Alla parola parziale \"QXZ\""},
      {{"#+#", "#?#", "#?#"}, FreeGridOutcome::EmptySlot, "di lunghezza 1."},
  };
  for (const auto& c : cases) {
    const auto in = FreeGridFromRows(c.rows);
    const auto r = ElaborateFreeGrid(Job(in));
    EXPECT_EQ(int(r.Outcome), int(c.outcome)) << r.Message;
    EXPECT_NE(r.Message.find(c.text), std::string::npos) << r.Message;
    EXPECT_EQ(r.Attempts, 0);
  }
}

TEST_F(FreeGrid, SlotCompletionFollowsTheArchive) {
  Words(kWords);
  struct Case {
    const char* cells;
    bool ok;
    const char* after;  // "#" a cut
  } cases[] = {
      {"CASA", true, "CASA"},       // letters only, an archive word
      {"CASX", false, "CASX"},      // letters only, no such word
      {"++++", true, "++++"},       // nothing to agree with
      {"CA+A", true, "CASA"},       // one word agrees: it is written
      {"+UNA", true, "LUNA"},
      {"+ANO", true, "+ANO"},       // SANO and MANO: the cell stays open
      {"Q+CASA", true, "Q#CASA"},   // a cut leaves Q alone
  };
  for (const auto& c : cases) {
    std::string cells = c.cells, last;
    const bool ok = CompleteSlotCells(cells, folder, last);
    EXPECT_EQ(ok, c.ok) << c.cells;
    for (auto& ch : cells)
      if (ch == char(kBlack)) ch = '#';
    EXPECT_EQ(cells, c.after) << c.cells;
  }
}

// The word matcher's letter bit sets give the words that reading the key's
// run gives, in the same order, to the end or up to where the caller stops:
// keys at every place, letters that fit nothing, and words longer than the
// archives' sort positions, read from the archive sorted at place 1.
TEST_F(FreeGrid, ArchiveMatchesAreTheWordsOfTheKeyRun) {
  std::mt19937 rng(5);
  const std::string letters = "AAEEIORSTNLC";
  std::set<std::string> words;
  while (words.size() < 1500) {
    std::string w(3 + rng() % 6, ' ');
    for (char& c : w) c = letters[rng() % letters.size()];
    words.insert(w);
  }
  while (words.size() < 1540) {
    std::string w(26, ' ');
    for (char& c : w) c = letters[rng() % 4];
    words.insert(w);
  }
  Words({words.begin(), words.end()});
  const std::vector<std::string> all(words.begin(), words.end());
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string& w = all[rng() % all.size()];
    std::string pattern(w.size(), rng() % 2 ? '?' : '+');
    for (size_t k = 0; k < w.size(); ++k)
      if (rng() % 3 == 0) pattern[k] = w[k];
    const size_t at = rng() % w.size();
    pattern[at] = i % 5 == 0 ? letters[rng() % letters.size()] : w[at];
    const int sortPos = int(at) + 1;
    for (size_t stop : {size_t(0), size_t(2)}) {
      std::vector<std::string> fast, run;
      auto into = [&](std::vector<std::string>& out) {
        return [&out, stop, L = w.size()](const char* word) {
          out.emplace_back(word, L);
          return stop == 0 || out.size() < stop;
        };
      };
      ForEachArchiveMatch(folder, int(w.size()), pattern, sortPos, into(fast));
      ForEachKeyRunMatch(folder, int(w.size()), pattern, sortPos, into(run));
      ASSERT_EQ(fast, run) << pattern << " at " << sortPos;
      compared += !run.empty();
    }
  }
  EXPECT_GT(compared, 3000);
}

// The missing-word count of a pass against an independent judge of each
// slot: every choice of up to three cuts over the dictionary.
TEST_F(FreeGrid, MissingWordsAgreeWithAnIndependentCount) {
  Words(kWords);
  std::mt19937 rng(11);
  const std::string letters = "AEORSTN";
  int total = 0;
  for (int round = 0; round < 12; ++round) {
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) {
      std::string row;
      for (int c = 0; c < 7; ++c) {
        const int k = int(rng() % 10);
        row += k < 5 ? '+' : letters[rng() % letters.size()];
      }
      rows.push_back(row);
    }
    const auto in = FreeGridFromRows(rows);
    TMatr2020 g = in.Grid;
    PlacementMarks marks{};
    std::vector<FreeGridAttempt::MissingSlot> missing;
    const int count = CompleteSlots(g, in.Extent, 'O', {folder, marks, &missing, {}});
    int expected = 0;
    for (const auto& row : rows) expected += SlotCompletes(row, dictionary) ? 0 : 1;
    EXPECT_EQ(count, expected) << "round " << round;
    total += count;
    EXPECT_EQ(int(missing.size()), count);
    // A completed row holds archive words only where it is complete.
    for (int r = 1; r <= 8; ++r) {
      const std::string now = RowText(g, in.Extent, r);
      size_t from = 0;
      for (size_t k = 0; k <= now.size(); ++k)
        if (k == now.size() || now[k] == '#') {
          const std::string seg = now.substr(from, k - from);
          if (seg.size() >= 3 && seg.find('+') == std::string::npos &&
              SlotCompletes(rows[size_t(r - 1)], dictionary))
            EXPECT_TRUE(dictionary.count(seg)) << seg << " in " << rows[size_t(r - 1)];
          from = k + 1;
        }
    }
  }
  // Both kinds of slot occur.
  EXPECT_GT(total, 0);
  EXPECT_LT(total, 12 * 8);
}

// Attempts with a fixed seed: partial words stay where the user wrote them,
// every complete slot of an attempt without missing words is an archive
// word, and a second run with the seed repeats the first.
TEST_F(FreeGrid, AttemptsKeepThePartialWordsAndTheArchiveWords) {
  Words(kWords);
  const auto in = FreeGridFromRows({
      "???????",
      "??ROSA?",
      "???????",
      "?T?????",
      "?E?????",
      "???????",
  });
  auto run = [&](std::vector<FreeGridAttempt>& attempts) {
    auto job = Job(in, 42);
    job.Options.AttemptsPerGrid = 30;
    job.Sinks.Attempt = [&](const FreeGridAttempt& a) { attempts.push_back(a); };
    return ElaborateFreeGrid(job);
  };
  std::vector<FreeGridAttempt> attempts, again;
  const auto r = run(attempts);
  EXPECT_EQ(int(r.Outcome), int(FreeGridOutcome::Done)) << r.Message;
  EXPECT_EQ(r.Attempts, 31);
  ASSERT_EQ(attempts.size(), 31u);
  int clean = 0;
  for (const auto& a : attempts) {
    EXPECT_EQ(RowText(a.Grid, in.Extent, 2).substr(2, 4), "ROSA");
    EXPECT_EQ(a.Grid[4][2], 'T');
    EXPECT_EQ(a.Grid[5][2], 'E');
    EXPECT_EQ(int(a.MissingSlots.size()), a.Missing);
    if (a.Missing || a.Overlaps) continue;
    ++clean;
    for (char d : {'O', 'V'})
      for (const auto& s : GridSlots(a.Grid, in.Extent, d)) {
        const std::string w = SlotCells(a.Grid, s);
        if (w.size() >= 3 && w.find('+') == std::string::npos)
          EXPECT_TRUE(dictionary.count(w)) << w;
      }
  }
  EXPECT_GT(clean, 0);
  run(again);
  ASSERT_EQ(again.size(), attempts.size());
  for (size_t k = 0; k < again.size(); ++k) EXPECT_EQ(again[k].Grid, attempts[k].Grid);
}

struct StatisticsWindow : ArchiveReaderSink {
  std::vector<std::string> marks;
  bool MoreButtonUp() const override { return true; }
  void SetDiskActivityMark(const std::string& mark) override { marks.push_back(mark); }
};

// Program 1's statistics window marks every archive search of the run: the
// candidate search and the searches of the attempts, each closed with "=_=".
TEST_F(FreeGrid, ArchiveSearchesShowProgram1sDiskActivity) {
  Words(kWords);
  FD().RunningExeName = "PAROLIX1.EXE";
  const auto in = FreeGridFromRows({"???????", "??ROSA?", "???????", "?T?????"});
  StatisticsWindow candidates, run;
  auto job = Job(in, 42);
  TMatr2020 cores = in.Grid;  // the partial words alone, as the run searches them
  for (auto& row : cores)
    for (Byte& cell : row)
      if (cell == '?') cell = kBlack;
  SearchPartialWordsOfGrid(cores, in.Extent, Folders(), {}, {}, &candidates);
  job.Options.AttemptsPerGrid = 3;
  job.Sinks.Activity = &run;
  ElaborateFreeGrid(job);
  ASSERT_FALSE(candidates.marks.empty());
  EXPECT_GT(run.marks.size(), candidates.marks.size());
  for (size_t k = 0; k < run.marks.size(); ++k)
    EXPECT_EQ(run.marks[k], k % 2 ? "=_=" : "HDR") << k;
  FD().RunningExeName.clear();
}

TEST_F(FreeGrid, ChoicesReachTheRun) {
  Words(kWords);
  const auto in = FreeGridFromRows({"???????", "??ROSA?", "???????", "???????"});
  {  // collecting: distinct results up to the number wanted, then the run ends
    auto job = Job(in);
    job.Options.Collect = true;
    job.Options.ResultsWanted = 2;
    job.Options.AttemptsPerGrid = 500;
    std::vector<TMatr2020> out;
    job.Sinks.Output = [&](const TMatr2020& g) { out.push_back(g); };
    FreeGridEngine engine(job);
    const auto r = engine.RunGrid(in, false);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_TRUE(engine.Enough());
    EXPECT_LT(r.Attempts, 501);
    if (out.size() == 2) EXPECT_NE(out[0], out[1]);
  }
  {  // proposing: "No" goes on, "Yes" ends the run with the grid
    auto job = Job(in);
    job.Options.AttemptsPerGrid = 500;
    int asked = 0;
    job.Sinks.Propose = [&](const TMatr2020&) {
      return ++asked == 2 ? FreeGridAnswer::Yes : FreeGridAnswer::No;
    };
    const auto r = ElaborateFreeGrid(job);
    EXPECT_EQ(int(r.Outcome), int(FreeGridOutcome::Accepted));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(r.Results, 2);
  }
  {  // attempts per grid, and the error grids at their interval
    auto job = Job(in);
    job.Options.AttemptsPerGrid = 19;
    job.Options.ErrorInterval = 3;
    int errors = 0, expected = 0;
    job.Sinks.ErrorGrid = [&](const TMatr2020&) { ++errors; };
    job.Sinks.Attempt = [&](const FreeGridAttempt& a) {
      expected += a.Missing > 0 && a.AttemptOfRun % 3 == 0;
    };
    const auto r = ElaborateFreeGrid(job);
    EXPECT_EQ(r.Attempts, 20);
    EXPECT_EQ(errors, expected);
    job.Options.SaveErrorGrids = false;
    errors = 0;
    ElaborateFreeGrid(job);
    EXPECT_EQ(errors, 0);
  }
  {  // fixed letters: a placed candidate agrees with them, and they stay
    const auto on = FreeGridFromRows({"???????", "??ON???", "???????"});
    auto job = Job(on);
    job.Options.FlgLetFis = true;
    job.Options.FixedLetters[2][2] = 'S';
    job.Options.AttemptsPerGrid = 20;
    int clean = 0;
    job.Sinks.Attempt = [&](const FreeGridAttempt& a) {
      EXPECT_EQ(a.Grid[2][2], 'S');
      if (a.Overlaps) return;
      ++clean;
      EXPECT_EQ(RowText(a.Grid, on.Extent, 2).substr(1, 5), "SONO#");
    };
    ElaborateFreeGrid(job);
    EXPECT_GT(clean, 0);
    // A fixed letter against the grid's own: reported, and the grid's letter stays.
    job.Options.FixedLetters[2][3] = 'X';
    job.Options.AttemptsPerGrid = 0;
    std::vector<std::string> conflicts;
    FreeGridEngine engine(job);
    engine.RunGrid(on, false, [&](int r, int c, char ch) {
      conflicts.push_back(std::to_string(r) + "," + std::to_string(c) + ch);
    });
    EXPECT_EQ(conflicts, (std::vector<std::string>{"2,3O"}));
  }
}

TEST_F(FreeGrid, StopEndsTheRunQuickly) {
  Words(kWords);
  const auto in = FreeGridFromRows({"???????", "??ROSA?", "???????", "?T?????", "?E?????"});
  auto job = Job(in);
  job.Options.AttemptsPerGrid = 100000000;
  std::atomic<int> state{kFreeGridRunning};
  job.State = &state;
  std::chrono::steady_clock::time_point asked;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    asked = std::chrono::steady_clock::now();
    state = kFreeGridStop;
  });
  const auto r = ElaborateFreeGrid(job);
  const auto done = std::chrono::steady_clock::now();
  stopper.join();
  EXPECT_EQ(int(r.Outcome), int(FreeGridOutcome::Stopped));
  EXPECT_LT(std::chrono::duration<double>(done - asked).count(), 0.5);
  int64_t seen = 0;
  // "Next grid" ends this grid's attempts only.
  std::atomic<int> next{kFreeGridRunning};
  job.State = &next;
  seen = 0;
  job.Sinks.Attempt = [&](const FreeGridAttempt&) {
    if (++seen == 5) next = kFreeGridNextGrid;
  };
  const auto n = ElaborateFreeGrid(job);
  EXPECT_EQ(int(n.Outcome), int(FreeGridOutcome::Done));
  EXPECT_EQ(n.Attempts, 5);
  EXPECT_EQ(next.load(), kFreeGridRunning);
}

}  // namespace
