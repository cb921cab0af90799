/*
 * Rewrites each numbered across word's archives at sort positions up to min(L, 9), filtered
 * against the letters the down masks leave in its cells. Each position takes its source in turn:
 * the best-word file when there is one, else the base archive sorted there, else, with the own
 * code, the grid archive already in place. Word counts per row feed the progress report, and the
 * best-word files are deleted after the step whatever its outcome.
 */
#include "archive_builder/sorted_grid_archives.h"

#include <algorithm>
#include <vector>

#include "archive_builder/grid_step_support.h"
#include "archive_query/archive_names.h"
#include "archive_query/best_word_files.h"
#include "archive_query/archive_writer.h"
#include "archive_query/index_tables.h"
#include "grid/grid_content_rules.h"
#include "platform/files.h"

namespace px {

StepOutcome FinishGridArchives(GridJobContext& ctx) {
  const auto& F = ctx.Folders;
  auto removeBestWords = [&] {
    DeleteBestWordFiles(F.PerGrid, 0);
  };
  StepOutcome outcome = RunStep(ctx, [&] {
    const GridWords words = FindGridWords(ctx.Grid);
    const CellMasks down = ReadCellMasks(F.PerGrid + kDownFilteredLetterFile);
    const RowWordCountTable downCounts = RowWordCountTable::Read(F.PerGrid + kRowWordCountDownFile);
    // With base archives position 1 is the output of step 6.
    const bool own = IsOwnCode(F.CodeX);
    // Only the own code rebuilds position 1; otherwise a 5-letter word gets positions 2 to 5.
    const int first = own ? 1 : 2;
    RowWordCountTable counts;
    StepTotals totals;
    StepProgress p;
    p.Step = 7;
    p.AcrossCounts = &counts;
    p.DownCounts = &downCounts;
    for (const auto& a : words.Across) {
      const int L = a.Len, r = a.Row, c = a.Col;
      if (a.Number == 0) continue;
      bool allQuestion = true;
      std::vector<LetterMask> allowed(size_t(L), 0);
      for (int i = 0; i < L; ++i) {
        allowed[size_t(i)] = down[r][c + i];
        if (ctx.Grid.Cells[r][c + i] != '?') allQuestion = false;
      }
      // Words of one or two cells that are all "?" are skipped; longer all-"?" words are still
      // filtered.
      if (allQuestion && L <= 2) continue;
      for (int s = first; s <= std::min(L, 9); ++s) {
        const std::string output = F.PerGrid + GridAcrossArchiveName(a.Number, s);
        const std::string bestWords = BestWordFilePath(F.PerGrid, BestWordsFileName('O', r, c, s));
        FilterRequest req;
        req.Length = L;
        req.SortAt = 1;
        if (!bestWords.empty()) {
          req.Input = bestWords;
        } else if (!own) {
          req.Input = BaseArchivePath(F.Across, L, s);
          req.SortAt = s;
        } else {
          req.Input = output;
        }
        req.Allowed = allowed.data();
        ArchiveWriter out(output, L);
        req.Out = &out;
        SetWordProgress(p, r, c, L, s, req.Input, output);
        SetWordCells(p, r, c, true, {}, allowed);
        const FilterCounts n = FilterArchive(ctx, req, totals);
        out.Commit();
        SetWordCount(counts, r, a.Index, n.Written);
        if (n.Passed == 0) NoCandidates(ctx, r, c, false, "", true, req.Input, true);
        ReportWord(ctx, p, n, totals, ctx.Options.StepByStepOther);
      }
    }
    SetGridIndexState(ctx, false);
    return StepOutcome::Done;
  });
  // Called outside RunStep, so the best-word files go whatever outcome the step returns.
  removeBestWords();
  return outcome;
}

}  // namespace px
