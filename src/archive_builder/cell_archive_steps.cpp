/*
 * Runs the down and across word filters of the grid's own archives and builds their letter tables.
 * Each slot, taken in order of its free cells, gets a FilterRequest that names its input archive
 * and the letters each of its cells may hold. FilterArchive returns the letters that passing words
 * leave at each place, and these are ORed into the table being gathered. The down steps read the
 * across table and write the down one, and the across steps do the reverse, so each step needs the
 * other's file from an earlier step. In mode 2 the passing words are also written out through an
 * ArchiveWriter.
 */
#include "archive_builder/cell_archive_steps.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "archive_builder/grid_step_support.h"
#include "archive_query/archive_names.h"
#include "archive_query/best_word_files.h"
#include "archive_query/archive_writer.h"
#include "archive_query/index_tables.h"
#include "grid/grid_content_rules.h"
#include "platform/files.h"
#include "grid/user_messages.h"
#include "grid/letter_code.h"
#include "platform/cp1252.h"

namespace px {
namespace {

// Words are worked by the number of their free cells: wholly fixed words
// first.
template <class Slot, class Cells>
std::vector<const Slot*> ByFreeCells(const GridJobContext& ctx, const std::vector<Slot>& slots,
                                     Cells cellsOf) {
  // Each slot is keyed by its count of free cells: a slot of length 5 with 2 fixed cells gets key
  // 3. The sort is stable, so slots with equal keys keep the order of the slots vector.
  std::vector<std::pair<int, const Slot*>> order;
  for (const auto& s : slots) {
    int fixed = 0;
    for (auto [r, c] : cellsOf(s)) fixed += IsFixedCell(ctx, r, c) ? 1 : 0;
    order.push_back({s.Len - fixed, &s});
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const Slot*> out;
  for (const auto& o : order) out.push_back(o.second);
  return out;
}

std::vector<std::pair<int, int>> DownCells(const DownWordSlot& d) {
  std::vector<std::pair<int, int>> v;
  for (int r : d.Rows) v.push_back({r, d.Col});
  return v;
}

// The cells run from a.Col to a.Col + Len - 1 on one row: Col 3 with Len 4 gives columns 3 to 6.
std::vector<std::pair<int, int>> AcrossCells(const AcrossWordSlot& a) {
  std::vector<std::pair<int, int>> v;
  for (int c = a.Col; c < a.Col + a.Len; ++c) v.push_back({a.Row, c});
  return v;
}

// An empty list gives true.
bool AllQuestion(const GridJobContext& ctx, const std::vector<std::pair<int, int>>& cells) {
  for (auto [r, c] : cells)
    if (ctx.Grid.Cells[r][c] != '?') return false;
  return true;
}

// A word of the filled part must be left free ("?") or filled whole: one
// with some cells "?" ends the job. Outside the filled part it is worked.
void CheckQuestionCells(const GridJobContext& ctx, const AcrossWordSlot& a) {
  const TS& e = ctx.Grid.Extent;
  // Rows outside RigParzMin..RigParzMax, bounds included, are never checked.
  if (a.Row < e.RigParzMin || a.Row > e.RigParzMax) return;
  std::string word;
  int questions = 0;
  for (int c = a.Col; c < a.Col + a.Len; ++c) {
    word += char(ctx.Grid.Cells[a.Row][c]);
    questions += word.back() == '?';
  }
  // Example: "AB?" of length 3 has one "?", which is neither 0 nor 3, so the job ends with a box
  // that selects the word's first cell.
  if (questions == 0 || questions == a.Len) return;
  throw GridJobError({{"Errore!!",
                       CellTag(a.Row, a.Col) + "  Parola: " + Cp1252ToUtf8(DecodeWord(word)) + "\n\r" +
                           "La parola deve contenere tutti o nessun ?" + "\n\r",
                       a.Row, a.Col}});
}

// Commits the writer, and removes the best-word file the word was read from.
void FinishOutput(std::optional<ArchiveWriter>& out, const std::string& bestWords) {
  // In mode 1 the optional is empty, so nothing is committed or removed; an empty bestWords path
  // removes nothing.
  if (!out) return;
  out->Commit();
  if (!bestWords.empty()) std::remove(bestWords.c_str());
}

}  // namespace

StepOutcome BuildDownCellArchives(GridJobContext& ctx, int mode) {
  const auto& F = ctx.Folders;
  return RunStep(ctx, [&] {
    const GridWords words = FindGridWords(ctx.Grid);
    // With the own code in folder Y, these cell archives are this step's own inputs (see `own`
    // below), so they are deleted only in mode 1 when the base archives of Y are read.
    if (mode == 1 && !IsOwnCode(F.CodeY)) DeleteArchiveFiles(F.PerGrid, "FPaV*.Dat", 0, "XXX", 0);
    const CellMasks across = ReadCellMasks(F.PerGrid + kAcrossFilteredLetterFile);
    const RowWordCountTable acrossCounts = RowWordCountTable::Read(F.PerGrid + kRowWordCountAcrossFile);
    // The grid's own complete words are not candidates of another word.
    std::set<std::string> fixedWords;
    // Only mode 2 with fixed letters collects them, and only words at least MinDuplicateLength
    // long, which is the same bound that sets the Drop filter below.
    if (mode == 2 && ctx.Options.FixedLetters)
      for (const auto& w : CompleteGridWords(ctx, words))
        if (int(w.size()) >= ctx.Options.MinDuplicateLength) fixedWords.insert(w);
    // If any down best-word file exists, the row-order refusal below is lifted.
    const bool bestWordFiles = AnyBestWordFile(F.PerGrid, 'V');
    CellMasks down{};
    RowWordCountTable counts;
    // Called both at the normal end and before an exception is rethrown, so the tables on disk
    // always hold the words filtered so far.
    auto writeTables = [&] {
      counts.Write(F.PerGrid + kRowWordCountDownFile);
      WriteCellMasks(F.PerGrid + kDownFilteredLetterFile, down, words.Rows, words.Cols);
    };
    StepTotals totals;
    StepProgress p;
    p.Step = mode == 1 ? 3 : 5;
    p.AcrossCounts = &acrossCounts;
    p.DownCounts = &counts;
    try {
      // Unsorted rows are refused only when the base archives of folder Y would be read: a
      // best-word file or the own code supplies an input that does not depend on that order.
      if (!words.RowsAscending && !bestWordFiles && !IsOwnCode(F.CodeY))
        throw GridJobError("Informazione",
                           "Le righe dello schema non sono ordinate.\n\rOrdinare le righe oppure "
                           "eseguire\n\r\"Crea archivi per schema 3\"");
      for (const DownWordSlot* dp : ByFreeCells(ctx, words.Down, DownCells)) {
        const DownWordSlot& d = *dp;
        const int L = d.Len, r = d.Top, c = d.Col;
        // sortAt picks which sorted base archive of length L is read. It is also shown as the
        // word's sort position in the progress report.
        const int sortAt = DownSortPosition(ctx, d);
        const std::string bestWords = BestWordFilePath(F.PerGrid, BestWordsFileName('V', r, c, 0));
        const std::string own =
            F.PerGrid + (L == 1 ? CellArchiveName('V', r, c) : GridDownArchiveName(d.Number));
        FilterRequest req;
        req.Length = L;
        // The input is chosen in this order: the best-word file if one was found, then the base
        // archive of folder Y at sortAt, then, with the own code, the grid's own archive. A
        // one-letter word's own archive is its cell archive.
        const bool base = bestWords.empty() && !IsOwnCode(F.CodeY);
        req.Input = !bestWords.empty() ? bestWords : base ? BaseArchivePath(F.Down, L, sortAt) : own;
        // The grid's own archive is read at sort position 1, and a base archive at its own sortAt.
        req.SortAt = base ? sortAt : 1;
        if (!bestWords.empty()) {
          // Best words 2 writes its file in the order of the archive sorted at
          // the slot's first "+" of "PxSche02.pxs": the word's archive is
          // written in the order the index reads it.
          req.SortAt = DownArchiveSortPosition(ctx, d, words.RowsAscending);
          req.SortInMemory = true;
        }
        // Letters of a base word run from the top; those of the grid's own
        // down archives in processing order.
        const std::vector<int>& rows = base ? d.Rows : d.RowsProcessed;
        // allowed[i] is the across letter set of the word's i-th cell. kept[i] comes back holding
        // the letters the filter kept at that place.
        std::vector<LetterMask> allowed(size_t(L), 0), kept(size_t(L), 0);
        std::string pattern;
        bool allFixed = true;
        for (int i = 0; i < L; ++i) {
          allowed[size_t(i)] = across[rows[size_t(i)]][c];
          pattern += char(ctx.Grid.Cells[rows[size_t(i)]][c]);
          // allFixed stays true only if every cell of the word is fixed.
          if (!IsFixedCell(ctx, rows[size_t(i)], c)) allFixed = false;
        }
        req.Allowed = allowed.data();
        req.Kept = kept.data();
        std::optional<ArchiveWriter> out;
        if (mode == 2) out.emplace(own, L);
        req.Out = out ? &*out : nullptr;
        // The lambda captures fixedWords, allFixed and pattern by reference, and these stay alive
        // until FilterArchive returns.
        if (!fixedWords.empty() && L >= ctx.Options.MinDuplicateLength)
          req.Drop = [&](std::string_view w) {
            // A wholly fixed word does not reject itself.
            return fixedWords.count(std::string(w)) != 0 && !(allFixed && w == pattern);
          };
        SetWordProgress(p, r, c, L, sortAt, req.Input, own);
        SetWordCells(p, r, c, false, rows, allowed);
        const FilterCounts n = FilterArchive(ctx, req, totals);
        FinishOutput(out, bestWords);
        // The letters kept are ORed into the down table at the same rows that were used to read
        // allowed.
        for (int i = 0; i < L; ++i) down[rows[size_t(i)]][c] |= kept[size_t(i)];
        // Word counts are stored only in mode 2; in mode 1 the down count table is written with no
        // entries set here.
        if (mode == 2) SetWordCount(counts, c, d.Index, n.Written);
        if (n.Passed == 0) NoCandidates(ctx, r, c, allFixed, pattern, false, req.Input);
        ReportWord(ctx, p, n, totals, ctx.Options.StepByStepOther);
      }
    } catch (...) {
      // The tables are written before the exception goes on to RunStep, which turns it into the
      // step's outcome.
      writeTables();
      throw;
    }
    writeTables();
    return StepOutcome::Done;
  });
}

StepOutcome BuildAcrossCellArchives(GridJobContext& ctx, int mode) {
  const auto& F = ctx.Folders;
  return RunStep(ctx, [&] {
    const GridWords words = FindGridWords(ctx.Grid);
    // Same rule as the down step, for the across cell archives "FPaO*.Dat" and code X.
    if (mode == 1 && !IsOwnCode(F.CodeY)) DeleteArchiveFiles(F.PerGrid, "FPaO*.Dat", 0, "XXX", 0);
    const CellMasks down = ReadCellMasks(F.PerGrid + kDownFilteredLetterFile);
    const RowWordCountTable downCounts = RowWordCountTable::Read(F.PerGrid + kRowWordCountDownFile);
    // A cell to be filled starts empty and takes the letters of the passing
    // words; any other cell ("?", a fixed letter) starts with its down letters.
    CellMasks across{};
    for (int r = 1; r <= words.Rows; ++r)
      for (int c = 1; c <= words.Cols; ++c) {
        const Byte cell = ctx.Grid.Cells[r][c];
        // A fixed cell or a "?" cell keeps its down letters. A free "+" or code-letter cell starts
        // at 0, so only the across words can fill it.
        const bool empty = !IsFixedCell(ctx, r, c) && (cell == '+' || IsCodeLetter(char(cell)));
        across[r][c] = empty ? 0 : down[r][c];
      }
    RowWordCountTable counts;
    StepTotals totals;
    StepProgress p;
    p.Step = mode == 1 ? 4 : 6;
    p.AcrossCounts = &counts;
    p.DownCounts = &downCounts;
    try {
      for (const AcrossWordSlot* ap : ByFreeCells(ctx, words.Across, AcrossCells)) {
        const AcrossWordSlot& a = *ap;
        const int L = a.Len, r = a.Row, c = a.Col;
        // Across words of length 1 or 2 made only of "?" are not filtered and get no count. The
        // index job skips two-"?" words in the same way.
        if (L <= 2 && AllQuestion(ctx, AcrossCells(a))) continue;
        CheckQuestionCells(ctx, a);
        std::vector<LetterMask> allowed(size_t(L), 0), kept(size_t(L), 0);
        std::string pattern;
        bool anyFixed = false, allFixed = true;
        for (int i = 0; i < L; ++i) {
          allowed[size_t(i)] = down[r][c + i];
          pattern += char(ctx.Grid.Cells[r][c + i]);
          if (IsFixedCell(ctx, r, c + i))
            anyFixed = true;
          else
            allFixed = false;
        }
        // A word with any fixed cell looks for no best-word file and reads its work file in folder
        // DW.
        const std::string bestWords = anyFixed ? std::string() : BestWordFilePath(F.PerGrid, BestWordsFileName('O', r, c, 1));
        const std::string own =
            F.PerGrid + (L == 1 ? CellArchiveName('O', r, c) : GridAcrossArchiveName(a.Number, 1));
        FilterRequest req;
        req.Length = L;
        req.Input = anyFixed                  ? F.Work + CellWorkFileName(r, c)
                    : !bestWords.empty()      ? bestWords
                    : !IsOwnCode(F.CodeX)     ? BaseArchivePath(F.Across, L, 1)
                                              : own;
        req.Allowed = allowed.data();
        req.Kept = kept.data();
        std::optional<ArchiveWriter> out;
        if (mode == 2) out.emplace(own, L);
        req.Out = out ? &*out : nullptr;
        SetWordProgress(p, r, c, L, 1, req.Input, own);
        SetWordCells(p, r, c, true, {}, allowed);
        const FilterCounts n = FilterArchive(ctx, req, totals);
        // The best-word files stay for step 7, which removes them all.
        FinishOutput(out, "");
        for (int i = 0; i < L; ++i) across[r][c + i] |= kept[size_t(i)];
        // Mode 1 stores Passed + 2: with 10 words passed the entry is 12.
        SetWordCount(counts, r, a.Index, mode == 2 ? n.Written : n.Passed + 2);
        if (n.Passed == 0) NoCandidates(ctx, r, c, allFixed, pattern, true, req.Input);
        ReportWord(ctx, p, n, totals, ctx.Options.StepByStep2);
      }
    } catch (...) {
      // As in the down step, the across table is written even when the step fails.
      WriteCellMasks(F.PerGrid + kAcrossFilteredLetterFile, across, words.Rows, words.Cols);
      throw;
    }
    WriteCellMasks(F.PerGrid + kAcrossFilteredLetterFile, across, words.Rows, words.Cols);
    return StepOutcome::Done;
  });
}

}  // namespace px
