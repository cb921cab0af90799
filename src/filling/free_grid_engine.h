#pragma once
// The free-grid engine: for one grid, the candidates of its partial words,
// then attempts until the grid's attempts run out, a result is accepted,
// enough results are collected or the state flag says otherwise. Every
// attempt starts again from the same start grid, places one random
// candidate per partial word, completes the other slots from the archives
// and is judged by its missing words and overlaps.
#include <functional>
#include <random>

#include "filling/free_grid_candidates.h"
#include "filling/free_grid_completion.h"
#include "filling/free_grid_job.h"

namespace px {

class FreeGridEngine {
 public:
  explicit FreeGridEngine(const FreeGridJob& job);

  // One grid. In a group run (groupRun) a grid with an empty slot still
  // gets its attempts; alone it gets none. Fixed letters that contradict the
  // grid's letters are reported to conflict (row, col, the grid's letter)
  // and the grid's letter stays.
  FreeGridResult RunGrid(const FreeGridInput& input, bool groupRun,
                         const std::function<void(int, int, char)>& conflict = {});

  // Counters of the run (over the grids of a group).
  int64_t AttemptsOfRun() const { return attemptsOfRun_; }
  int64_t Results() const { return results_; }
  int64_t ErrorGrids() const { return errorGrids_; }
  bool Accepted() const { return accepted_; }
  // Enough results were collected: the run ends.
  bool Enough() const { return enough_; }

 private:
  struct GridRun;
  bool Tick();
  // The candidates of the grid's partial words; false when the grid gets
  // no attempts (result then says why).
  bool SearchCandidates(const TMatr2020& g, const TS& e, bool groupRun,
                        CandidateSearchResult& found, FreeGridResult& result);
  // One attempt from the start grid: the placements, then the completion
  // and the words' check; nextGrid when no attempt of the grid can do better.
  void Attempt(GridRun& run, FreeGridAttempt& a, bool& nextGrid);
  // A complete attempt collected or proposed; true when the grid's attempts end.
  bool Settle(const TMatr2020& g, const TS& e, FreeGridResult& result, bool& nextGrid);
  int Place(TMatr2020& g, const TS& e, const PartialWordCandidates& list,
            const std::vector<size_t>& allowed, bool across,
            PlacementMarks& forced, PlacementMarks& marks);
  void Complete(TMatr2020& g, const TS& e, const PlacementMarks& marks, FreeGridAttempt& a);
  // Every complete word of three letters or more is an archive word, and
  // no word repeats; nextGrid when the repeat is of two forced words.
  bool WordsHold(const TMatr2020& g, const TS& e,
                 const PlacementMarks& forced, bool& nextGrid);
  bool Stopped() const;

  FreeGridJob job_;
  std::mt19937_64 rng_;
  int64_t attemptsOfRun_ = 0, results_ = 0, errorGrids_ = 0;
  bool accepted_ = false, enough_ = false;
  bool hasLast_ = false;
  TMatr2020 last_{};
  int64_t lastPumpNs_ = 0;
};

// The single-grid run: the job's grid, alone.
FreeGridResult ElaborateFreeGrid(const FreeGridJob& job);

}  // namespace px
