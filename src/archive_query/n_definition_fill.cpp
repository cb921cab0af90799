/*
 * Turns definition labels into slots and fills them depth by depth in a backtracking loop over
 * best-word searches. Fill keeps one page of remaining candidates per depth: Search replaces a
 * depth's page with a fresh ranking, TakeNext removes one candidate and places it, and Undo
 * restores the grid as it was before the last placement. The shared state byte starts at 64; a
 * search error sets it to 0, and the loop runs only while it is 1 or 64.
 */
#include "archive_query/n_definition_fill.h"

#include <algorithm>
#include <random>

#include "grid/grid_state.h"
#include "grid/letter_code.h"

namespace px {

BestWordSlot SlotOfLabel(const std::string& label) {
  BestWordSlot none;
  // The number is checked against kMaxNumberedCells after each digit, so a long run of digits
  // cannot overflow n.
  if (label.size() < 2 || (label[0] != 'O' && label[0] != 'V')) return none;
  int n = 0;
  for (size_t k = 1; k < label.size(); ++k) {
    if (label[k] < '0' || label[k] > '9') return none;
    n = n * 10 + (label[k] - '0');
    if (n > kMaxNumberedCells) return none;
  }
  if (n < 1) return none;
  const TNodo cell = GS().NumberedCells[size_t(n)];
  // A numbered cell with row or column 0 is taken as no cell.
  if (cell.Rig == 0 || cell.Col == 0) return none;
  BestWordSlot s = SlotThrough(label[0], cell.Rig, cell.Col);
  // The label names the slot that starts at its numbered cell.
  if (s.Row != cell.Rig || s.Col != cell.Col) return none;
  return s;
}

namespace {

// The fill's working state: one record, reset at every fill.
struct Fill {
  const NDefinitionJob& job;
  Byte& state;
  NDefinitionResult result;
  std::vector<std::vector<std::string>> pages;  // candidates still to try (internal code)
  std::vector<TMatr2020> undo;                  // the default undo
  std::mt19937 rng;
  std::string word;  // NDefWord
  bool lastSearchEmpty = true;
  int count = 0;

  Fill(const NDefinitionJob& j, Byte& s) : job(j), state(s), rng(j.Seed) {}

  void Search(int depth) {
    const BestWordSlot& slot = result.Slots[size_t(depth)];
    BestWordJob b;
    b.Settings = job.Settings;
    auto& s = b.Settings;
    s.DirPar = slot.Direction;
    s.RigRif = s.RigIPV = slot.Row;
    s.ColIPO = s.ColRif = slot.Col;
    s.PosInCtr = 1;
    s.PosFiCtr = slot.Length;
    s.MinPar = 1;
    s.NParMax = 9999;
    // A word already in the grid is no candidate for another slot.
    s.CheckDuplicates = true;
    b.Folders = job.Folders;
    b.State = &state;
    b.InsertedLetters = job.InsertedLetters;
    b.CandidateCheck = job.CandidateCheck;
    b.Progress = job.Progress;
    if (job.Starting) job.Starting(slot);
    BestWordSearch search;
    const BestWordResult r = search.Run(b);
    if (job.Searched) job.Searched(r);
    if (r.Error.kind != BestWordError::None) {
      result.Error = r.Error;
      state = 0;
    }
    auto& page = pages[size_t(depth)];
    page.clear();
    std::vector<std::string> shown;
    for (const auto& e : r.Ranking) {
      page.push_back(e.Word);
      shown.push_back(DecodeWord(e.Word));
    }
    lastSearchEmpty = page.empty();
    if (job.Candidates) job.Candidates(depth, shown);
  }

  void Place(const BestWordSlot& slot, const std::string& w) {
    if (job.Place) {
      job.Place(slot, w);
      return;
    }
    auto& g = GS().CurrentGrid;
    // The grid is pushed before the agreement check, so a clashing word leaves an undo entry but
    // no change, and each placement still matches one Undo.
    undo.push_back(g);
    for (int i = 1; i <= slot.Length; ++i) {
      int r, c;
      slot.Cell(i, r, c);
      if (IsCodeLetter(char(g[r][c])) && char(g[r][c]) != w[size_t(i - 1)]) return;
    }
    for (int i = 1; i <= slot.Length; ++i) {
      int r, c;
      slot.Cell(i, r, c);
      g[r][c] = Byte(w[size_t(i - 1)]);
    }
  }

  void Undo() {
    if (job.Undo) {
      job.Undo();
    } else if (!undo.empty()) {
      GS().CurrentGrid = undo.back();
      undo.pop_back();
    }
  }

  // InsertNextCandidate.
  void TakeNext(int depth) {
    word.clear();
    ++result.Taken;
    auto& page = pages[size_t(depth)];
    if (!page.empty()) {
      size_t k = 0;
      // With RandomPick the index is rng() modulo the page size; otherwise the first candidate in
      // ranking order is taken.
      if (job.RandomPick) k = size_t(rng() % page.size());
      word = page[k];
      page.erase(page.begin() + long(k));
      Place(result.Slots[size_t(depth)], word);
    }
    // An empty word here means the page was exhausted, which the backtrack loop reads as a cue to
    // go one slot earlier.
    if (job.Taken) job.Taken(depth, DecodeWord(word), int(page.size()), result.Taken);
  }
};

}  // namespace

NDefinitionResult FillGridForNDefinitions(const NDefinitionJob& job) {
  Byte localState = 64;
  // Callers may share the state byte through job.State; it is reset to 64 either way.
  Byte& state = job.State ? *job.State : localState;
  state = 64;
  Fill f(job, state);
  const int n = std::min<int>(int(job.Labels.size()), kMaxNDefinitionSlots);
  for (int k = 0; k < n; ++k) f.result.Slots.push_back(SlotOfLabel(job.Labels[size_t(k)]));
  if (n == 0) return f.result;
  for (int k = 0; k < n; ++k)
    if (f.result.Slots[size_t(k)].Length == 0) {
      f.result.Error.kind = BestWordError::NoSlot;
      f.result.Error.Word = job.Labels[size_t(k)];
      state = 0;
      return f.result;
    }
  f.pages.assign(size_t(n), {});

  int depth = 0;
  f.Search(0);
  while (state == 1 || state == 64) {
    if (depth == 0 && f.lastSearchEmpty) break;
    if (depth >= n) break;
    if (f.pages[size_t(depth)].empty()) {
      // No candidate here: take words back until an earlier slot has one left.
      do {
        f.Undo();
        --depth;
        f.TakeNext(depth);
      } while (f.word.empty() && depth != 0 && state != 0);
      if (depth != 0 || !f.word.empty()) ++depth;
    } else {
      f.TakeNext(depth);
      ++depth;
    }
    // The new depth is searched on the changed grid; at depth n every slot holds a word and the
    // loop ends on its next turn.
    if (depth != 0 && depth < n && state != 0) f.Search(depth);
    if (depth > f.result.MaxDepth) {
      f.result.MaxDepth = depth;
      if (job.Reached) job.Reached(depth, n);
    }
  }
  f.result.Filled = depth >= n && f.result.Error.kind == BestWordError::None;
  // The backtrack returned to slot 0 with no candidate left and no search error.
  f.result.NoSolution = state == 64 && depth == 0 && f.word.empty();
  return f.result;
}

}  // namespace px
