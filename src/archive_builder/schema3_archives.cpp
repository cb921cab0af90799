/*
 * Builds the grid archives of a grid whose rows are processed out of top-to-bottom order, in two
 * passes over the context's grid and folders. The down pass checks the job first. For each down
 * word it filters a source archive by the letters each cell allows, rewrites every word it keeps
 * into the rows' processing order, sorts those keys and writes them between a low and a high
 * sentinel. The across pass then writes one filtered copy of the base archive per sort position
 * and marks the archives as whole.
 */
#include "archive_builder/schema3_archives.h"

#include <algorithm>

#include "archive_builder/grid_step_support.h"
#include "archive_builder/grid_words.h"
#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/best_word_files.h"
#include "archive_query/archive_writer.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_text_file.h"
#include "grid/shared_utils.h"
#include "grid/user_messages.h"
#include "platform/files.h"

namespace px {
namespace {

// The letters a cell takes: any, or for a letter of the grid that letter
// and those the editor's insertions recorded there.
LetterMask CellAllows(const GridJobContext& ctx, const Schema3Options& o, int r, int c) {
  const char ch = char(ctx.Grid.Cells[r][c]);
  // A cell holding no code letter, such as a "?" cell, admits every letter.
  if (!IsCodeLetter(ch)) return kEveryLetter;
  LetterMask m = LetterBit(ch);
  // The inserted-letter matrix is indexed by row, then column; its entry widens the mask beyond
  // the grid's own letter.
  if (o.Inserted) m |= EntryMask((*o.Inserted)[size_t(r)][size_t(c)].data());
  return m;
}

// Throws a GridJobError at the first failed check, in this order: a grid in the editor other than
// the work grid, rows in ascending order, or a saved work grid that differs from the grid in
// memory.
void CheckJobGrid(const GridJobContext& ctx, const GridWords& words) {
  if (ctx.EditorCaption != kWorkGridFile)
    throw GridJobError("Attenzione", ctx.Folders.Grid + ctx.EditorCaption + "\n\r" +
                                         "non può essere elaborato.\n\r" + "Schema da elaborare: \n\r" +
                                         ctx.Folders.Grid + kWorkGridFile);
  if (words.RowsAscending)
    throw GridJobError("Errore!!",
                       "Le righe dello Schema non devono essere\n\rordinate. Modificare l'ordine "
                       "delle righe\n\rtrascinando con il mause i relativi numeri.");
  // "PxSche09.pxs" is copied from the grid file: the grid the archives are
  // built from must be that file, its letters and row order included.
  const auto& g = ctx.Grid;
  if (!GridFileHolds(ctx.Folders.Grid + kWorkGridFile, g.Cells, g.Extent.RigMax, g.Extent.ColMax,
                     g.BarsGrid ? &g.Bars : nullptr, g.VORI))
    throw GridJobError("Errore!!", GridNotSavedText(kWorkGridFile));
}

}  // namespace

int Schema3DownSortPosition(const std::string& cells) {
  const size_t plus = cells.find_first_not_of('?');
  if (plus == std::string::npos || cells.find('?') == std::string::npos) return 1;
  return int(plus) + 1;
}

StepOutcome BuildSchema3DownArchives(GridJobContext& ctx, const Schema3Options& o) {
  const auto& F = ctx.Folders;
  return RunStep(ctx, [&] {
    const GridWords words = FindGridWords(ctx.Grid);
    CheckJobGrid(ctx, words);
    // The grid's letters filter every word: they are the archives' own.
    MarkGridArchivesChanging(ctx, ctx.Grid, true, 3);
    CopyFileBlocks(FindFileAnyCase(F.Grid + kWorkGridFile), F.Grid + kBuiltGridFile);
    // With base archives as input, the down best-word files and the grid archives matching these
    // masks are removed before any new archive is written.
    if (!o.OwnAcross) {
      auto notice = [&](const std::string& t) { if (ctx.Sink) ctx.Sink->Notice(t); };
      DeleteBestWordFiles(F.PerGrid, 'V', notice);
      for (const char* mask : {"FParO*.Dat", "FParV*.Dat", "FPaO*.Dat", "FPaV*.Dat", "FPa*.Bak"})
        DeleteArchiveFiles(F.PerGrid, mask, 0, "XXX", 0, {}, notice);
    }
    StepTotals totals;
    StepProgress p;
    p.Step = 3;
    p.Schema = 3;
    // Column by column, top to bottom.
    std::vector<const DownWordSlot*> order;
    for (const auto& d : words.Down) order.push_back(&d);
    std::stable_sort(order.begin(), order.end(), [](const DownWordSlot* a, const DownWordSlot* b) {
      return a->Col != b->Col ? a->Col < b->Col : a->Top < b->Top;
    });
    for (const DownWordSlot* d : order) {
      const int L = d->Len, r = d->Top, c = d->Col;
      PollStop(ctx);
      // A one-letter run after schema 2 keeps the cell archive schema 2 wrote.
      if (L == 1 && o.OwnAcross) continue;
      std::string marks;
      // One mark per row in processing order: "?" where the grid cell is "?", "+" for any other
      // cell.
      for (int row : d->RowsProcessed) marks += ctx.Grid.Cells[row][c] == '?' ? '?' : '+';
      const int sortAt = Schema3DownSortPosition(marks);
      // Where each letter of the word goes: its row's place in the processing order.
      std::vector<int> place(static_cast<size_t>(L));
      // place[i] is the index of the word's i-th row in RowsProcessed: rows 2,3,4 processed as
      // 4,2,3 give {1,2,0}, so the letter in row 4 leads the key.
      for (int i = 0; i < L; ++i)
        place[size_t(i)] = int(std::find(d->RowsProcessed.begin(), d->RowsProcessed.end(), d->Rows[size_t(i)]) -
                               d->RowsProcessed.begin());
      std::vector<LetterMask> allowed(static_cast<size_t>(L));
      for (int i = 0; i < L; ++i) allowed[size_t(i)] = CellAllows(ctx, o, d->Rows[size_t(i)], c);

      FilterRequest req;
      req.Length = L;
      // With OwnAcross the input is schema 2's unordered archive of this down word. Otherwise it
      // is the base archive of length L at the word's sort position, capped by the positions that
      // length has.
      req.Input = o.OwnAcross ? F.Across + UnorderedDownArchiveName(d->Number)
                              : BaseArchivePath(F.Across, L, std::min(sortAt, SortPositionsPerLength(L)));
      req.Allowed = allowed.data();
      std::vector<std::string> keys;
      std::string key(size_t(L), ' ');
      // Each word Drop receives is rewritten into key. A key equal to the one just stored is not
      // stored again.
      req.Drop = [&](std::string_view w) {
        for (int i = 0; i < L; ++i) key[size_t(place[size_t(i)])] = w[size_t(i)];
        if (keys.empty() || keys.back() != key) keys.push_back(key);
        return true;
      };
      const std::string output =
          F.PerGrid + (L == 1 ? CellArchiveName('V', r, c) : GridDownArchiveName(d->Number));
      SetWordProgress(p, r, c, L, sortAt, req.Input, output);
      FilterCounts n = FilterArchive(ctx, req, totals);
      // Sorting waits until the whole input is read, because the rearranged letters no longer
      // follow the input's order.
      SortWordsByKey(keys, sortAt);
      const std::string high = ReadHighSentinel(F.PerGrid, L);
      ArchiveWriter out(output, L, true);
      out.AppendLowSentinel();
      for (const auto& k : keys) out.Append(k);
      out.Append(high);
      out.Commit();
      n.Written = out.RecordsWritten();
      // Both counts include the two sentinels, which are taken out before subtracting: 102 read
      // and 82 written give 20 rejected.
      n.Rejected = n.Read - 2 - (n.Written - 2);
      ReportWord(ctx, p, n, totals, false);
    }
    if (o.OwnAcross) {
      DeleteArchiveFiles(F.PerGrid, "FPaX*.Dat", 0, "XXX", 0, {},
                         [&](const std::string& t) { if (ctx.Sink) ctx.Sink->Notice(t); });
      // The across archives are schema 2's: the archives are whole now.
      RecordOwnArchivesState(F.PerGrid, false);
    }
    return StepOutcome::Done;
  });
}

// Makes no job checks and clears no archives. Each archive is written through req.Out as the
// filter reads the base archive sorted at d.
StepOutcome BuildSchema3AcrossArchives(GridJobContext& ctx, const Schema3Options& o) {
  const auto& F = ctx.Folders;
  return RunStep(ctx, [&] {
    const GridWords words = FindGridWords(ctx.Grid);
    MarkGridArchivesChanging(ctx, ctx.Grid, true, 3);
    StepTotals totals;
    StepProgress p;
    p.Step = 4;
    p.Schema = 3;
    for (const auto& a : words.Across) {
      const int L = a.Len, r = a.Row, c = a.Col;
      PollStop(ctx);
      std::vector<LetterMask> allowed(static_cast<size_t>(L));
      for (int i = 0; i < L; ++i) allowed[size_t(i)] = CellAllows(ctx, o, r, c + i);
      // Base archives exist up to position 24.
      const int positions = L == 1 ? 1 : std::min(L, 24);
      // A 5-letter word gets positions 1 to 5, a 30-letter word stops at 24, and a one-letter run
      // gets one cell archive.
      for (int d = 1; d <= positions; ++d) {
        FilterRequest req;
        req.Length = L;
        req.Input = BaseArchivePath(F.Across, L, d);
        req.SortAt = d;
        req.Allowed = allowed.data();
        const std::string output =
            F.PerGrid + (L == 1 ? CellArchiveName('O', r, c) : GridAcrossArchiveName(a.Number, d));
        ArchiveWriter out(output, L);
        req.Out = &out;
        SetWordProgress(p, r, c, L, d, req.Input, output);
        const FilterCounts n = FilterArchive(ctx, req, totals);
        out.Commit();
        ReportWord(ctx, p, n, totals, false);
      }
    }
    // The down pass came first: the archives are whole, their index to make.
    if (!F.PerGrid.empty()) RecordOwnArchivesState(F.PerGrid, false);
    return StepOutcome::Done;
  });
}

}  // namespace px
