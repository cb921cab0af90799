#include "archive_builder/across_letter_step.h"

#include <algorithm>
#include <set>
#include <vector>

#include "archive_builder/grid_step_support.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/archive_file.h"
#include "archive_query/index_tables.h"
#include "grid/duplicate_words.h"
#include "grid/letter_code.h"
#include "platform/messages.h"

namespace px {

namespace {

// The complete words of the grid: a word that repeats an earlier one on its
// first letters compared, and is long enough to count, refuses the job; the
// words go sorted to the work folder's list of fixed words.
void CheckFixedWords(const GridJobContext& ctx, const GridWords& words) {
  const std::vector<std::string> complete = CompleteGridWords(ctx, words);
  std::set<std::string> seen;
  std::vector<std::string> shown;
  for (const auto& w : complete) {
    const std::string key = w.substr(0, size_t(std::max(1, ctx.Options.LettersCompared)));
    if (!seen.insert(key).second && int(w.size()) >= ctx.Options.MinDuplicateLength)
      throw GridJobError("Errore!!", Format("Schema: %s", kFixedLettersGridFile) + "\n\r" +
                                         Format("Parola \"%s\" duplicata", DecodeWord(w).c_str()));
    shown.push_back(DecodeWord(w));
  }
  std::sort(shown.begin(), shown.end());
  WriteTextFile(ctx.Folders.Work + kFixedWordsFile, shown);
}

}  // namespace

StepOutcome BuildCellLetterTables(GridJobContext& ctx) {
  const auto& F = ctx.Folders;
  return RunStep(ctx, [&] {
    const GridWords words = FindGridWords(ctx.Grid);
    if (ctx.Options.FixedLetters) CheckFixedWords(ctx, words);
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
        if (!anyFixed) {
          kept = sets;
        } else {
          FilterRequest req;
          req.Length = L;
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
          if (n.Passed == 0) NoCandidates(ctx, a.Row, a.Col, allFixed, pattern, true);
        }
        for (int i = 0; i < L; ++i) allowed[a.Row][a.Col + i] = kept[size_t(i)];
        SetWordCells(p, a.Row, a.Col, true, {}, kept);
        ReportWord(ctx, p, n, totals, ctx.Options.StepByStep2);
        if (allowed[a.Row][a.Col] == 0)
          throw GridJobError("Errore!!", CellMessage(ctx, a.Row, a.Col,
                                                     "Non ci sono lettere per la casella."));
      }
    } catch (...) {
      writeTables();
      throw;
    }
    writeTables();
    return StepOutcome::Done;
  });
}

}  // namespace px
