/*
 * Works out, for each across word of the grid, the letters each of its cells may take, starting
 * from step 1's best-letter table in folder DS. When the fixed-letter option is on, a duplicate
 * check on the grid's complete words runs first and can refuse the job. A word with a fixed letter
 * filters a position-1 archive of its length through its per-cell letter sets, and the letters
 * that survive become its cells' allowed letters. A word without a fixed letter keeps the best
 * letters unchanged. The allowed-letter table and the across word counts are written at the end,
 * and also when an exception leaves the loop early.
 */
#include "archive_builder/across_letter_step.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "archive_builder/grid_step_support.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/archive_file.h"
#include "archive_query/index_tables.h"
#include "grid/duplicate_list.h"
#include "grid/duplicate_words.h"
#include "grid/letter_code.h"
#include "platform/messages.h"

namespace px {

namespace {

// The combined numbering of the grid's definitions: a cell where an across
// or a down word of two letters or more begins gets the next number, row by
// row.
std::array<std::array<int, 36>, 36> DefinitionNumbersOf(const GridWords& words) {
  // Zero marks a cell where no definition begins; rows and columns are 1-based as in the grid, so
  // the 36 entries cover sides up to 35.
  std::array<std::array<int, 36>, 36> numbers{};
  int next = 1;
  for (int r = 1; r <= words.Rows; ++r)
    for (int c = 1; c <= words.Cols; ++c) {
      // A cell starts a definition when it is the first column of its across word or the first
      // processed row of its down word; one-letter words get no number. A cell where both start
      // takes one number: if row 1, column 1 starts both, it gets 1 and the next start gets 2.
      const int a = words.AcrossAt[r][c], d = words.DownAt[r][c];
      const bool across = a >= 0 && words.Across[size_t(a)].Len > 1 &&
                          words.Across[size_t(a)].Col == c;
      const bool down = d >= 0 && words.Down[size_t(d)].Len > 1 &&
                        words.Down[size_t(d)].RowsProcessed.front() == r;
      if (across || down) numbers[r][c] = next++;
    }
  return numbers;
}

// The duplicate-word check of the fixed-letter grid: every complete word is
// compared with the words before it (across row by row, then down column by
// column) on its first compared letters; each duplicate long enough to count
// is a box at the first cell of the word with the larger definition number,
// and any such box refuses the job. The sorted words go to the work folder's
// list of fixed words in any case.
void CheckFixedWords(const GridJobContext& ctx, const GridWords& words) {
  const auto numbers = DefinitionNumbersOf(words);
  struct Seen {
    std::string line;
    int number;
  };
  std::vector<Seen> seen;
  std::vector<std::string> shownWords;
  std::vector<GridJobBox> boxes;
  // At least one letter is compared, even when the option is zero or negative.
  const size_t letters = size_t(std::max(1, ctx.Options.LettersCompared));
  auto check = [&](const std::vector<std::pair<int, int>>& cells, bool across) {
    std::string w;
    for (auto [r, c] : cells) w += char(ctx.Grid.Cells[r][c]);
    // A word that still has a cell without a letter, or that has one letter only, is neither
    // checked nor listed.
    if (w.size() < 2 || !std::all_of(w.begin(), w.end(), [](char ch) { return IsCodeLetter(ch); })) return;
    const int L = int(w.size());
    const int number = numbers[cells.front().first][cells.front().second];
    const std::string shown = DecodeWord(w);
    // Only the first earlier word that it repeats counts: the break after a match ends the scan
    // whether or not the word is long enough for a box.
    for (const Seen& s : seen) {
      if (!RepeatsListedWord(s.line, shown, L, letters)) continue;
      if (L >= ctx.Options.MinDuplicateLength) {
        GridJobBox b{"Errore!!", DuplicateWordText(kFixedLettersGridFile, shown, s.number, number)};
        // The box defaults to the across word's first cell or the down word's last listed cell;
        // when the earlier word has the larger number, the scan below moves it to the cell bearing
        // that number.
        std::pair<int, int> at = across ? cells.front() : cells.back();
        if (s.number > number) {
          for (int r = 1; r <= words.Rows; ++r)
            for (int c = 1; c <= words.Cols; ++c)
              if (numbers[r][c] == s.number) at = {r, c};
        }
        b.Row = at.first;
        b.Col = at.second;
        boxes.push_back(std::move(b));
      }
      break;
    }
    // Duplicates join the list too, so a later repeat can match any earlier occurrence, and the
    // first one found wins.
    seen.push_back({DuplicateListLine(shown, number), number});
    shownWords.push_back(shown);
  };
  for (const auto& a : words.Across) {
    std::vector<std::pair<int, int>> cells;
    for (int c = a.Col; c < a.Col + a.Len; ++c) cells.push_back({a.Row, c});
    check(cells, true);
  }
  std::vector<const DownWordSlot*> down;
  for (const auto& d : words.Down) down.push_back(&d);
  // Down words go by column, then by their first processed row; the stable sort keeps the found
  // order among ties.
  std::stable_sort(down.begin(), down.end(), [](const DownWordSlot* x, const DownWordSlot* y) {
    return x->Col != y->Col ? x->Col < y->Col : x->RowsProcessed.front() < y->RowsProcessed.front();
  });
  for (const DownWordSlot* d : down) {
    std::vector<std::pair<int, int>> cells;
    for (int r : d->Rows) cells.push_back({r, d->Col});
    check(cells, false);
  }
  // The list is written before the refusal is thrown, so it exists even when duplicates end the
  // job.
  std::sort(shownWords.begin(), shownWords.end());
  WriteTextFile(ctx.Folders.Work + kFixedWordsFile, shownWords);
  if (!boxes.empty()) throw GridJobError(std::move(boxes));
}

}  // namespace

StepOutcome BuildCellLetterTables(GridJobContext& ctx) {
  const auto& F = ctx.Folders;
  return RunStep(ctx, [&] {
    const GridWords words = FindGridWords(ctx.Grid);
    // A refusal from the duplicate check is thrown before any table is read or written.
    if (ctx.Options.FixedLetters) CheckFixedWords(ctx, words);
    // Step 1's best letters, one mask per cell, are the starting sets.
    const CellMasks best = ReadCellMasks(F.PerGrid + kBestLetterTableFile);
    CellMasks allowed{};
    RowWordCountTable counts;
    StepTotals totals;
    StepProgress p;
    p.Step = 2;
    p.AcrossCounts = &counts;
    auto writeTables = [&] {
      WriteCellMasks(F.PerGrid + kAcrossFilteredLetterFile, allowed, words.Rows, words.Cols);
      counts.Write(F.PerGrid + kRowWordCountAcrossFile);
    };
    try {
      for (const auto& a : words.Across) {
        const int L = a.Len;
        std::vector<LetterMask> sets(size_t(L), 0), kept(size_t(L), 0);
        std::string pattern;
        bool anyFixed = false, allFixed = true;
        for (int i = 0; i < L; ++i) {
          const int c = a.Col + i;
          pattern += char(ctx.Grid.Cells[a.Row][c]);
          // A fixed cell allows only its own letter; allFixed stays true only when every cell of
          // the word is fixed.
          if (IsFixedCell(ctx, a.Row, c)) {
            sets[size_t(i)] = LetterBit(char(ctx.Grid.Cells[a.Row][c]));
            anyFixed = true;
          } else {
            sets[size_t(i)] = best[a.Row][c];
            allFixed = false;
          }
        }
        p.Row = a.Row;
        p.Col = a.Col;
        p.Length = L;
        FilterCounts n;
        // Without a fixed letter, no archive is read and no work file or word count is written; n
        // stays zero.
        if (!anyFixed) {
          kept = sets;
        } else {
          FilterRequest req;
          req.Length = L;
          // With the own folder code the grid's archives in folder DS are read: a one-letter word
          // uses its cell archive at its first cell, a longer word the across archive of its
          // number at position 1. Otherwise the base archive of length L, position 1, of the
          // across folder is read.
          req.Input = IsOwnCode(F.CodeX)
                          ? F.PerGrid + (L == 1 ? CellArchiveName('O', a.Row, a.Col)
                                                : GridAcrossArchiveName(a.Number, 1))
                          : BaseArchivePath(F.Across, L, 1);
          req.Allowed = sets.data();
          req.Kept = kept.data();
          ArchiveWriter out(F.Work + CellWorkFileName(a.Row, a.Col), L);
          req.Out = &out;
          n = FilterArchive(ctx, req, totals);
          out.Commit();
          SetWordProgress(p, a.Row, a.Col, L, 1, req.Input, out.Path());
          SetWordCount(counts, a.Row, a.Index, n.Written);
          // When no archive word passes the letter sets, the word's pattern and whether all its
          // cells were fixed are reported.
          if (n.Passed == 0) NoCandidates(ctx, a.Row, a.Col, allFixed, pattern, true);
        }
        // The kept masks replace the cells' letters; for a word without fixed letters these are
        // the best letters unchanged.
        for (int i = 0; i < L; ++i) allowed[a.Row][a.Col + i] = kept[size_t(i)];
        SetWordCells(p, a.Row, a.Col, true, {}, kept);
        ReportWord(ctx, p, n, totals, ctx.Options.StepByStep2);
        // Only the word's first cell is tested for an empty set.
        if (allowed[a.Row][a.Col] == 0)
          throw GridJobError({{"Errore!!",
                               CellMessage(ctx, a.Row, a.Col, "Non ci sono lettere per la casella."),
                               a.Row, a.Col}});
      }
    } catch (...) {
      // The tables then hold the words done so far; they are written before the exception goes on.
      writeTables();
      throw;
    }
    writeTables();
    return StepOutcome::Done;
  });
}

}  // namespace px
