/*
 * Builds the index of the grid's own archives in two steps. Step 1 first runs the refusal checks
 * and then marks the index as changing. It scans each across archive at sort positions 1 to
 * min(length, 9) and each down archive at DownIndexSortPosition, filling a start group per archive
 * from the key letters, and writes both start tables even after a stop or an unsorted archive.
 * Step 2 ORs each down archive's letters into the cell letter table, writes it, and only then
 * marks the index built. Step 2 runs no checks of its own.
 */
#include "archive_builder/grid_archive_index.h"

#include <algorithm>

#include "archive_builder/best_letters.h"
#include "archive_builder/grid_step_support.h"
#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/index_tables.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {
namespace {

// Refusals before any work: another grid in the editor, or archives built
// for a grid with other slots, "?" cells or row order.
bool CheckGrid(GridJobContext& ctx) {
  // A refusal is reported through the sink, if there is one, and returns false.
  auto refuse = [&](const std::string& title, const std::string& text) {
    if (ctx.Sink) ctx.Sink->Error(title, text);
    return false;
  };
  if (ctx.EditorCaption != kWorkGridFile)
    return refuse("Informazione", GridNotProcessableText(ctx));
  // Without a loader (a headless rebuild) there is no companion grid to compare.
  if (!ctx.Files.Load) return true;
  if (!CheckBuiltGrid(ctx, false)) return false;
  // Archives a schema job left unbuilt (refused or stopped) are no index's.
  if (const std::string missing = FirstMissingIndexInput(ctx.Grid, ctx.Folders.PerGrid); !missing.empty())
    return refuse("Informazione", MissingOwnArchivesText(ctx.Grid, missing, false));
  return true;
}

// One start group from the key letters at place q of an archive's words.
// Throws GridJobError "File non ordinato" after filling the group.
void ScanStartGroup(GridJobContext& ctx, const std::string& path, int length, int q,
                    int32_t group[26], StepProgress& p) {
  ArchiveBlockScanner scan(FindFileAnyCase(path), length);
  StartGroupBuilder builder;
  bool sorted = true;
  const char* records;
  int64_t count;
  while (scan.Next(records, count)) {
    for (int64_t i = 0; i < count; ++i)
      if (!builder.Add(records[i * length + q - 1])) sorted = false;
    PollStop(ctx);
  }
  builder.Finish(group);
  p.Input = path;
  p.Length = length;
  p.Read = builder.Words();
  // p lives for the whole step, so TotalRead adds up across every archive scanned.
  p.TotalRead += builder.Words();
  if (ctx.Sink) ctx.Sink->Progress(p);
  if (!sorted) throw GridJobError("Errore!!", "File non ordinato: \n\r" + path);
}

}  // namespace

// Example: the first processed row at position s 3 and Len 4 give e 6. With rpm 5, rows at
// positions 3, 4, 5 and 6 count 3 done. With rpm 6, rpm >= e gives 1.
int DownIndexSortPosition(const GridJobContext& ctx, const GridWords& words, const DownWordSlot& d) {
  const auto& g = ctx.Grid;
  const int c = d.Col;
  if (g.Cells[d.Top][c] == '?' || !words.RowsAscending)
    return DownArchiveSortPosition(ctx, d, words.RowsAscending);
  const int rpm = ctx.Options.RigParzMin;
  const int s = g.VORI[d.RowsProcessed.front()];
  const int e = s + d.Len - 1;
  if (rpm >= e || s >= rpm) return 1;
  int done = 0;
  for (int r : d.Rows) done += g.VORI[r] <= rpm ? 1 : 0;
  // The result is never below 1, even when no row lies at or before rpm.
  return std::max(done, 1);
}

std::string FirstMissingIndexInput(const GridJobGrid& grid, const std::string& perGrid) {
  GridWords words;
  try {
    words = FindGridWords(grid);
  } catch (const GridJobError&) {
    // The check passes, and the job's own FindGridWords call then reports the error.
    return {};  // the job itself says why
  }
  auto missing = [&](const std::string& name) { return !FileExistsAnyCase(perGrid + name); };
  for (const auto& a : words.Across) {
    if (a.Number == 0) continue;
    if (a.Len == 2 && grid.Cells[a.Row][a.Col] == '?' && grid.Cells[a.Row][a.Col + 1] == '?') continue;
    // Each across word has one archive per sort position, up to 9: a word of 12 letters needs 9
    // files.
    for (int q = 1; q <= std::min(a.Len, 9); ++q)
      if (missing(GridAcrossArchiveName(a.Number, q))) return perGrid + GridAcrossArchiveName(a.Number, q);
  }
  for (const auto& d : words.Down) {
    // The index itself scans the name GridDownArchiveName, but step 2 reads the cell archive of a
    // one-letter word, and that is the file checked here.
    const std::string name = d.Len == 1 ? CellArchiveName('V', d.Top, d.Col) : GridDownArchiveName(d.Number);
    if (missing(name)) return perGrid + name;
  }
  return {};
}

std::string MissingOwnArchivesText(const GridJobGrid& grid, const std::string& missing, bool inProgram1) {
  return "Gli archivi dello schema non sono completi:\n\rmanca " + missing + "\n\r" +
         BuildOwnArchivesAdvice(grid, inProgram1);
}

StepOutcome BuildArchiveIndexStep1(GridJobContext& ctx) {
  if (!CheckGrid(ctx)) return StepOutcome::Refused;
  const auto& F = ctx.Folders;
  return RunStep(ctx, [&] {
    const GridWords words = FindGridWords(ctx.Grid);
    // The tables are rewritten: whole again only after step 2.
    MarkGridIndexChanging(ctx);
    ArchiveStartTable acrossTable(StartTableKind::GridAcross), downTable(StartTableKind::GridDown);
    StepProgress p;
    p.Step = 10;
    // Keeps only the first unsorted message; after it the loops skip every remaining word.
    std::string unsorted;
    bool stopped = false;
    // The exceptions are caught here and turned into the flags, so that the tables below are still
    // written.
    auto scan = [&](const std::string& path, int L, int q, int32_t* group) {
      if (stopped) return;
      try {
        ScanStartGroup(ctx, path, L, q, group, p);
      } catch (const GridJobError& e) {
        if (unsorted.empty()) unsorted = e.what();
      } catch (const GridJobStopped&) {
        stopped = true;
      }
    };
    // A stop or an archive out of order skips the rest; the tables are written.
    p.Output = F.PerGrid + kGridAcrossStartTableFile;
    for (const auto& a : words.Across) {
      if (a.Number == 0 || !unsorted.empty()) continue;
      if (a.Len == 2 && ctx.Grid.Cells[a.Row][a.Col] == '?' && ctx.Grid.Cells[a.Row][a.Col + 1] == '?')
        continue;
      p.Row = a.Row;
      p.Col = a.Col;
      for (int q = 1; q <= std::min(a.Len, 9); ++q) {
        p.SortPosition = q;
        scan(F.PerGrid + GridAcrossArchiveName(a.Number, q), a.Len, q, acrossTable.Group(a.Number, q));
      }
    }
    // The across table is written before the down scan starts, whatever the across scan met.
    acrossTable.Write(F.PerGrid + kGridAcrossStartTableFile);
    p.Output = F.PerGrid + kGridDownStartTableFile;
    for (const auto& d : words.Down) {
      if (d.Number == 0 || !unsorted.empty()) continue;
      const int q = DownIndexSortPosition(ctx, words, d);
      p.Row = d.Top;
      p.Col = d.Col;
      p.SortPosition = q;
      scan(F.PerGrid + GridDownArchiveName(d.Number), d.Len, q, downTable.Group(d.Number));
    }
    downTable.Write(F.PerGrid + kGridDownStartTableFile);
    // The throw comes only after both tables are written. The index stays marked as changing,
    // because only step 2 marks it built.
    if (!unsorted.empty()) throw GridJobError("Errore!!", unsorted);
    return stopped ? StepOutcome::Stopped : StepOutcome::Done;
  });
}

StepOutcome BuildArchiveIndexStep2(GridJobContext& ctx) {
  const auto& F = ctx.Folders;
  return RunStep(ctx, [&] {
    const GridWords words = FindGridWords(ctx.Grid);
    CellLetterTable table;
    StepProgress p;
    p.Step = 11;
    p.Output = F.PerGrid + kCellLetterTableFile;
    for (const auto& d : words.Down) {
      const int L = d.Len, c = d.Col;
      const std::string path =
          F.PerGrid + (L == 1 ? CellArchiveName('V', d.Top, c) : GridDownArchiveName(d.Number));
      ArchiveBlockScanner scan(FindFileAnyCase(path), L);
      std::vector<LetterMask> seen(size_t(L), 0);
      const char* records;
      int64_t count;
      while (scan.Next(records, count)) {
        for (int64_t i = 0; i < count; ++i)
          for (int k = 0; k < L; ++k) seen[size_t(k)] |= LetterBit(records[i * L + k]);
        PollStop(ctx);
      }
      for (int k = 0; k < L; ++k) {
        // Letter k of a down archive is in processing order, so it belongs to grid row
        // RowsProcessed[k]. It is ORed onto whatever the entry already holds.
        const int r = d.RowsProcessed[size_t(k)];
        SetEntryMask(table, r, c, EntryMask(table.Entry(r, c)) | seen[size_t(k)]);
      }
      p.Row = d.Top;
      p.Col = c;
      p.Length = L;
      p.Input = path;
      p.Read = scan.WordsRead();
      p.TotalRead += scan.WordsRead();
      if (ctx.Sink) {
        ctx.Sink->Progress(p);
        if (ctx.Options.StepByStepOther) ctx.Sink->StepPause();
      }
    }
    table.Write(F.PerGrid + kCellLetterTableFile);
    // Runs only if every archive was read and the table written; an exception skips it.
    SetGridIndexState(ctx, true);
    return StepOutcome::Done;
  });
}

}  // namespace px
