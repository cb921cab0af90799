/*
 * Runs the attempts of one grid and judges each one. The partial words' candidates are searched on
 * a copy with every "?" cell black. Each attempt then starts from one shared start grid, where
 * black cells are open again and fixed letters are written in. It places one randomly drawn
 * candidate per partial word, runs the archive completion when nothing overlaps, checks the words,
 * and hands a complete attempt to Settle to be collected or proposed. The counters, the random
 * generator and the last collected grid live in the engine, so they carry across the grids of a
 * group run. The state flag is read through Stopped, and Tick pumps the window.
 */
#include "filling/free_grid_engine.h"

#include <chrono>
#include <map>

#include "archive_query/job_archives.h"
#include "grid/file_errors.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

// The steady clock cannot go back, so a change of wall-clock time cannot stall or flood the pump.
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// 20'000'000 ns is 20 ms, the least gap between two calls of the Pump sink.
constexpr int64_t kPumpNs = 20'000'000;

bool SameRows(const TMatr2020& a, const TMatr2020& b, const TS& e) {
  for (int r = 1; r <= e.RigMax; ++r)
    if (a[r] != b[r]) return false;
  return true;
}

// Candidates of a list that agree with the fixed letters their span covers.
std::vector<size_t> AgreeingCandidates(const PartialWordCandidates& list, const FreeGridOptions& o) {
  // An across word keeps its row and advances its column per letter, and a down word does the
  // reverse. Only letter cells of FixedLetters constrain it. For example, "CASA" across at (2,3)
  // agrees with a fixed 'S' at [2][5], because k = 2 reads the 'S' of the word.
  std::vector<size_t> allowed;
  for (size_t i = 0; i < list.Words.size(); ++i) {
    const CandidateWord& w = list.Words[i];
    bool ok = true;
    for (size_t k = 0; ok && k < w.Word.size(); ++k) {
      const bool across = list.Slot.Direction == 'O';
      const Byte fixed = o.FixedLetters[size_t(across ? w.Row : w.Row + int(k))]
                                       [size_t(across ? w.Col + int(k) : w.Col)];
      ok = !IsCodeLetter(char(fixed)) || char(fixed) == w.Word[k];
    }
    if (ok) allowed.push_back(i);
  }
  return allowed;
}

// The grid as the candidate search sees it: every "?" cell black.
TMatr2020 FreeCellsBlack(const TMatr2020& grid, const TS& e) {
  TMatr2020 g = grid;
  for (int r = 1; r <= e.RigMax; ++r)
    for (int c = 1; c <= e.ColMax; ++c)
      if (g[r][c] == '?') g[r][c] = kBlack;
  return g;
}

// The start grid of every attempt: every black cell open again, the fixed
// letters written in where the grid has none.
TMatr2020 AttemptStartGrid(const TMatr2020& g, const TS& e, const FreeGridOptions& o,
                           const std::function<void(int, int, char)>& conflict) {
  // The "?" cells are already black in g, so they come out open as well.
  TMatr2020 start = g;
  for (int r = 1; r <= e.RigMax; ++r)
    for (int c = 1; c <= e.ColMax; ++c) {
      Byte& cell = start[r][c];
      if (cell == kBlack) cell = '+';
      const Byte fixed = o.FixedLetters[r][c];
      // Without FlgLetFis the fixed letters are ignored, so they never reach the grid.
      if (!o.FlgLetFis || !IsCodeLetter(char(fixed))) continue;
      if (!IsCodeLetter(char(cell))) cell = fixed;
      else if (cell != fixed && conflict) conflict(r, c, char(cell));
    }
  return start;
}

// Per partial word, the candidates an attempt may draw: with fixed letters
// those that agree with them, else all.
std::vector<std::vector<size_t>> DrawableCandidates(const std::vector<PartialWordCandidates>& lists,
                                                    const FreeGridOptions& o) {
  // Each index list matches its partial word by position. An empty list makes Place count one
  // overlap for that partial word.
  std::vector<std::vector<size_t>> drawable;
  for (const auto& list : lists) {
    if (o.FlgLetFis) {
      drawable.push_back(AgreeingCandidates(list, o));
    } else {
      std::vector<size_t> all(list.Words.size());
      for (size_t i = 0; i < all.size(); ++i) all[i] = i;
      drawable.push_back(std::move(all));
    }
  }
  return drawable;
}

}  // namespace

// The generator is seeded with job.Seed, so the same seed repeats the same draws. A matcher is
// added only when none was given and there is an activity sink to show.
FreeGridEngine::FreeGridEngine(const FreeGridJob& job) : job_(job), rng_(job.Seed) {
  // The attempts' archive searches show program 1's disk-activity mark too.
  if (!job_.Matcher && job_.Sinks.Activity)
    job_.Matcher = [activity = job_.Sinks.Activity](const std::string& folder, int length,
                                                    std::string_view pattern, int sortPos,
                                                    const std::function<bool(const char*)>& fn) {
      ForEachArchiveMatch(folder, length, pattern, sortPos, fn, activity);
    };
}

// With no state flag the run never stops from outside.
bool FreeGridEngine::Stopped() const { return job_.State && job_.State->load() == kFreeGridStop; }

// Returns false once stopped, so it can serve directly as the "go on" predicate of the searches
// and completion passes.
bool FreeGridEngine::Tick() {
  if (job_.Sinks.Pump) {
    const int64_t now = NowNs();
    if (now - lastPumpNs_ >= kPumpNs) {
      lastPumpNs_ = now;
      job_.Sinks.Pump();
    }
  }
  return !Stopped();
}

int FreeGridEngine::Place(TMatr2020& g, const TS& e, const PartialWordCandidates& list,
                          const std::vector<size_t>& allowed, bool across, PlacementMarks& forced,
                          PlacementMarks& marks) {
  // No candidate agrees with the fixed letters: the partial word cannot be
  // placed, and the attempt counts it as an overlap.
  if (allowed.empty()) return 1;
  // Draws uniformly by remainder among the agreeing candidates, not among all of them.
  const CandidateWord& w = list.Words[allowed[size_t(rng_() % allowed.size())]];
  // A partial word with a single candidate always gets that word. Its start cell is marked so that
  // WordsHold can tell a repeat that no other draw can avoid.
  if (list.Words.size() == 1) forced[size_t(w.Row)][size_t(w.Col)] = 1;
  const int L = int(w.Word.size());
  int overlaps = 0;
  // k = -1 is the cell before the word and k = L the cell after it.
  auto cell = [&](int k) -> Byte& { return across ? g[w.Row][w.Col + k] : g[w.Row + k][w.Col]; };
  // A placement never overwrites a letter that disagrees with it: the
  // disagreement is an overlap and the grid keeps its letter.
  auto put = [&](Byte& c, Byte v) {
    if (c == v) return;
    // A letter written over black or over a non-open cell counts as an overlap and still takes the
    // cell. A letter already in the cell counts as one and keeps the cell. A black written over
    // '+' costs nothing.
    if (IsCodeLetter(char(c)) || (v != kBlack && c != '+')) {
      ++overlaps;
      if (IsCodeLetter(char(c))) return;
    }
    c = v;
  };
  marks[size_t(w.Row)][size_t(across ? w.Col - 1 : w.Col)] = 1;
  // The closing black goes in only when the word does not touch the grid's edge on that side.
  if ((across ? w.Col : w.Row) > 1) put(cell(-1), kBlack);
  for (int k = 0; k < L; ++k) put(cell(k), Byte(w.Word[size_t(k)]));
  if ((across ? w.Col : w.Row) + L - 1 < (across ? e.ColMax : e.RigMax)) put(cell(L), kBlack);
  return overlaps;
}

void FreeGridEngine::Complete(TMatr2020& g, const TS& e, const PlacementMarks& marks,
                              FreeGridAttempt& a) {
  // The across pass uses the across folder and the down pass the down folder. Each slot visited
  // pumps and polls the stop flag through Tick.
  auto pass = [&](char d) {
    CompletionPass p{d == 'O' ? job_.Folders.AcrossFolder : job_.Folders.DownFolder, marks,
                     &a.MissingSlots, [this] { return Tick(); }, &job_.Matcher};
    a.Missing += CompleteSlots(g, e, d, p);
  };
  pass('O');
  pass('V');
  // An attempt with missing words after the first pair is not repeated, because its count is
  // final.
  if (a.Missing > 0) return;
  // Each pass pair may open new pieces to the next: repeat while it changes the grid.
  for (;;) {
    if (Stopped()) return;
    const TMatr2020 before = g;
    pass('O');
    pass('V');
    if (SameRows(before, g, e)) return;
  }
}

// Only slots whose cells are all letters are checked. Archive lookups use sort position 1, with
// the whole word as the pattern.
bool FreeGridEngine::WordsHold(const TMatr2020& g, const TS& e, const PlacementMarks& forced,
                               bool& nextGrid) {
  std::map<std::string, std::vector<bool>> seen;  // word -> forced flag per occurrence
  for (char d : {'O', 'V'})
    for (const FreeGridSlot& s : GridSlots(g, e, d)) {
      const std::string cells = SlotCells(g, s);
      bool complete = true;
      for (char c : cells) complete = complete && IsCodeLetter(c);
      if (!complete) continue;
      if (s.Length >= 3) {
        bool found = false;
        const std::string& folder = d == 'O' ? job_.Folders.AcrossFolder : job_.Folders.DownFolder;
        // The first match sets found and answers false.
        const std::function<bool(const char*)> hit = [&](const char*) { return !(found = true); };
        if (job_.Matcher) job_.Matcher(folder, s.Length, cells, 1, hit);
        else ForEachArchiveMatch(folder, s.Length, cells, 1, hit);
        if (!found) return false;
      }
      // Words shorter than both MinDuplicateLength and 2 are not tracked for repeats. The forced
      // flag is taken only for across slots, whose marks sit at their start cell.
      if (s.Length >= std::max(job_.Options.MinDuplicateLength, 2))
        seen[cells].push_back(d == 'O' && forced[size_t(s.Row)][size_t(s.Col)]);
    }
  // The first repeated word in map order decides. nextGrid is set only when its first two
  // occurrences are both forced.
  for (const auto& [word, flags] : seen) {
    if (flags.size() < 2) continue;
    // Two forced words alike: no attempt of this grid can do better.
    if (flags[0] && flags[1]) nextGrid = true;
    return false;
  }
  return true;
}

// What the attempts of one grid share.
struct FreeGridEngine::GridRun {
  explicit GridRun(const TS& extent) : e(extent) {}
  // This references the input's extent, which must outlive the GridRun, as it does inside RunGrid.
  const TS& e;
  CandidateSearchResult found;
  std::vector<std::vector<size_t>> acrossDrawable, downDrawable;
  TMatr2020 start{};
  int leastMissing = -1, leastOverlaps = -1;
  int64_t errorGrids = 0;
};

bool FreeGridEngine::SearchCandidates(const TMatr2020& g, const TS& e, bool groupRun,
                                      CandidateSearchResult& found, FreeGridResult& result) {
  // A file error becomes an Error outcome whose message names the path.
  try {
    found = SearchPartialWordsOfGrid(g, e, job_.Folders, job_.Sinks.PartialWordDone,
                                     [this] { return Tick(); }, job_.Sinks.Activity);
  } catch (const EInOutError& err) {
    result.Outcome = FreeGridOutcome::Error;
    result.Message = FileErrorMessage(err.path, err.text);
    return false;
  }
  if (found.Outcome == FreeGridOutcome::Done) return true;
  result.Outcome = found.Outcome;
  result.Message = found.Message;
  result.Row = found.Row;
  result.Col = found.Col;
  result.SlotMessages = found.SlotMessages;
  // In a group run a grid with an empty slot still gets its attempts.
  return found.Outcome == FreeGridOutcome::EmptySlot && groupRun;
}

void FreeGridEngine::Attempt(GridRun& run, FreeGridAttempt& a, bool& nextGrid) {
  const FreeGridOptions& o = job_.Options;
  const TS& e = run.e;
  a.Grid = run.start;
  PlacementMarks marks{}, forced{};
  // All across lists are placed before the down lists, into fresh marks, on a copy of the start
  // grid.
  for (size_t i = 0; i < run.found.Across.size(); ++i)
    a.Overlaps += Place(a.Grid, e, run.found.Across[i], run.acrossDrawable[i], true, forced, marks);
  for (size_t i = 0; i < run.found.Down.size(); ++i)
    a.Overlaps += Place(a.Grid, e, run.found.Down[i], run.downDrawable[i], false, forced, marks);
  if (a.Overlaps > 0) {
    a.OverlapJudged = true;
    run.leastOverlaps = run.leastOverlaps < 0 ? a.Overlaps : std::min(run.leastOverlaps, a.Overlaps);
  } else {
    Complete(a.Grid, e, marks, a);
    run.leastMissing = run.leastMissing < 0 ? a.Missing : std::min(run.leastMissing, a.Missing);
    if (a.Missing > 0) {
      // std::max keeps an interval of 0 from dividing by zero. An interval of 3 keeps the failing
      // attempts numbered 0, 3, 6… of the run.
      if (o.SaveErrorGrids && attemptsOfRun_ % std::max<int64_t>(o.ErrorInterval, 1) == 0 &&
          !Stopped()) {
        ++errorGrids_;
        ++run.errorGrids;
        if (job_.Sinks.ErrorGrid) job_.Sinks.ErrorGrid(a.Grid);
      }
    } else if (!Stopped() &&
               (!job_.Sinks.CheckComplete || job_.Sinks.CheckComplete(a.Grid)) &&
               WordsHold(a.Grid, e, forced, nextGrid)) {
      a.Complete = true;
    }
  }
  a.LeastMissing = run.leastMissing;
  a.LeastOverlaps = run.leastOverlaps;
}

bool FreeGridEngine::Settle(const TMatr2020& g, const TS& e, FreeGridResult& result, bool& nextGrid) {
  const FreeGridOptions& o = job_.Options;
  if (o.Collect) {
    // A collected grid equal to the previous one, even from an earlier grid of the group, is
    // neither output nor counted.
    if (!hasLast_ || !SameRows(last_, g, e)) {
      ++results_;
      ++result.Results;
      if (job_.Sinks.Output) job_.Sinks.Output(g);
      last_ = g;
      hasLast_ = true;
    }
    if (results_ >= o.ResultsWanted) return enough_ = true;
    return false;
  }
  ++results_;
  ++result.Results;
  // With no Propose sink every proposal reads as No, so the attempts go on.
  const FreeGridAnswer answer = job_.Sinks.Propose ? job_.Sinks.Propose(g) : FreeGridAnswer::No;
  if (answer == FreeGridAnswer::NextGrid) nextGrid = true;
  if (answer != FreeGridAnswer::Yes) return false;
  return accepted_ = true;
}

FreeGridResult FreeGridEngine::RunGrid(const FreeGridInput& input, bool groupRun,
                                       const std::function<void(int, int, char)>& conflict) {
  FreeGridResult result;
  const TS& e = input.Extent;
  const FreeGridOptions& o = job_.Options;
  // An earlier next-grid request is cleared so that it does not end this grid at once.
  if (job_.State && job_.State->load() == kFreeGridNextGrid) job_.State->store(kFreeGridRunning);
  const TMatr2020 g = FreeCellsBlack(input.Grid, e);
  // An early return therefore shows the grid as the search saw it.
  result.Grid = g;

  ArchiveJob archives;
  GridRun run(e);
  if (!SearchCandidates(g, e, groupRun, run.found, result)) return result;
  run.start = AttemptStartGrid(g, e, o, conflict);
  run.acrossDrawable = DrawableCandidates(run.found.Across, o);
  run.downDrawable = DrawableCandidates(run.found.Down, o);

  bool gridDone = false;
  while (!gridDone) {
    FreeGridAttempt a;
    a.AttemptOfGrid = result.Attempts;
    a.AttemptOfRun = attemptsOfRun_;
    bool nextGrid = false;
    Attempt(run, a, nextGrid);
    result.Grid = a.Grid;
    if (job_.Sinks.Attempt) job_.Sinks.Attempt(a);
    if (a.Complete) gridDone = Settle(a.Grid, e, result, nextGrid);
    // The limit is tested before Attempts is incremented, so AttemptsPerGrid = 25 gives attempts 0
    // through 25, which is 26 in all.
    if (nextGrid || (job_.State && job_.State->load() == kFreeGridNextGrid) ||
        result.Attempts >= o.AttemptsPerGrid)
      gridDone = true;
    ++result.Attempts;
    ++attemptsOfRun_;
    if (Stopped()) {
      result.Outcome = FreeGridOutcome::Stopped;
      break;
    }
  }
  result.ErrorGrids = run.errorGrids;
  // The result starts as Error, and a normal run reaches here still holding it, so this replaces
  // it with Done. accepted_ belongs to the engine, so once a proposal is accepted, later grids
  // also report Accepted.
  if (accepted_) result.Outcome = FreeGridOutcome::Accepted;
  else if (result.Outcome != FreeGridOutcome::Stopped && result.Outcome != FreeGridOutcome::EmptySlot)
    result.Outcome = FreeGridOutcome::Done;
  // A request made during the attempts is cleared, so the next grid of a group starts running.
  if (job_.State && job_.State->load() == kFreeGridNextGrid) job_.State->store(kFreeGridRunning);
  result.LeastMissing = run.leastMissing;
  result.LeastOverlaps = run.leastOverlaps;
  return result;
}

FreeGridResult ElaborateFreeGrid(const FreeGridJob& job) {
  FreeGridEngine engine(job);
  // Not a group run, so a grid with an empty slot gets no attempts, and conflicting fixed letters
  // go unreported.
  return engine.RunGrid(job.Input, false);
}

}  // namespace px
