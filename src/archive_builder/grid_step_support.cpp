/*
 * Helpers that the cell-archive steps call around their scans. Cell letter tables are converted to
 * and from grids of 26-bit masks. Failures either throw GridJobError boxes or are refused through
 * the sink's Error. CheckBuiltGrid judges whether folder DS's archives fit the job's grid: first
 * from the record AskOwnArchives returns and, without one, by comparing "PxSche09.pxs" cell by
 * cell. The rest work out down-word sort positions and archive paths, and copy a scan's counts
 * into StepProgress for the sink, ending with a stop poll.
 */
#include "archive_builder/grid_step_support.h"

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/index_tables.h"
#include "grid/file_errors.h"
#include "grid/grid_content_rules.h"
#include "grid/letter_code.h"
#include "grid/settings_file.h"
#include "grid/user_messages.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {

// Rows and columns 1..kMaxSide are read, so row 0 and column 0 stay 0, meaning no letter.
CellMasks MasksOf(const CellLetterTable& table) {
  CellMasks m{};
  for (int r = 1; r <= kMaxSide; ++r)
    for (int c = 1; c <= kMaxSide; ++c) m[r][c] = EntryMask(table.Entry(r, c));
  return m;
}

CellMasks ReadCellMasks(const std::string& path) { return MasksOf(CellLetterTable::Read(path)); }

// Only rows 1..rows and columns 1..cols are set on a newly constructed table.
void WriteCellMasks(const std::string& path, const CellMasks& masks, int rows, int cols) {
  CellLetterTable t;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) SetEntryMask(t, r, c, masks[r][c]);
  t.Write(path);
}

// Only the exact, case-sensitive code "DS" counts as the job's own.
bool IsOwnCode(const std::string& code) { return code == "DS"; }

// R shows ctx.Grid.VORI[row], not row itself, while col appears as given: row 3 with VORI[3] = 7
// and column 5 give "[R=  7 C=  5] ", then "\n\r" and the text.
std::string CellMessage(const GridJobContext& ctx, int row, int col, const std::string& text) {
  return Format("[R= %2d C= %2d] \n\r", int(ctx.Grid.VORI[row]), col) + text;
}

void NoCandidates(const GridJobContext& ctx, int row, int col, bool whollyFixed,
                  const std::string& pattern, bool across, const std::string& input,
                  bool bestWordsRemoved) {
  std::vector<GridJobBox> boxes;
  // The missing-word box is pushed first, so it is listed before the no-candidates box; its word
  // is decoded from the internal code and converted from CP-1252 to UTF-8.
  if (whollyFixed)
    boxes.push_back({"Errore!!",
                     Format("[R= %2d C= %2d]  Parola: %s\n\rLa parola non esiste in archivio", row,
                            col, Cp1252ToUtf8(DecodeWord(pattern)).c_str()),
                     row, col, 0.6});
  std::string text =
      CellMessage(ctx, row, col, across ? "Non ci sono parole orizz." : "Non ci sono parole vertic.");
  // A search restricted the slot to its ranked words: what was written in
  // the grid since may fit none of them.
  // The search wrote one file per sort position of an across word: they
  // are named together.
  const std::string name = UpperAscii(NameOf(input));
  // Input names starting with "FPO" or "FPV", compared in upper case, mark best-word files; any
  // other input leaves just the bare no-candidates text.
  if (name.rfind("FPO", 0) == 0 || name.rfind("FPV", 0) == 0) {
    std::string files = BestWordsFileName(across ? 'O' : 'V', row, col, across ? 1 : 0);
    if (across) files[7] = '?';
    text += "\n\rLe parole della casella vengono dai file di parole migliori\n\r" +
            ctx.Folders.PerGrid + files + "\n\rdi una ricerca precedente";
    // bestWordsRemoved chooses the advice: rerun schema 1 when the files are gone, otherwise redo
    // the search or delete the files.
    if (bestWordsRemoved)
      text += ", che non hanno parole\n\rcon le lettere dello schema. Il lavoro ha cancellato\n\r"
              "tutti i file di parole migliori:\n\reseguire di nuovo \"Crea archivi per schema 1\".";
    else
      text += ". Ripetere la ricerca per la casella\n\r"
              "con le lettere dello schema, oppure cancellare i file.\n\r"
              "Per cancellarli eseguire \"Cerca parole per 1 definizione\"\n\r"
              "senza \"Salva parole su file\".";
  }
  boxes.push_back({"Errore!!", text, row, col});
  // Always thrown, never returned, as the [[noreturn]] declaration requires; the boxes travel with
  // the exception.
  throw GridJobError(std::move(boxes));
}

bool CheckCompanionGrid(GridJobContext& ctx, const std::string& name, TMatr2020& cells) {
  TVetB20 keys{};
  TMatr2020 bars{};
  // Without a loader, or when loading fails, false is returned with no message from this function.
  if (!ctx.Files.Load || !ctx.Files.Load(name, cells, keys, bars)) return false;
  if (ctx.Sink) ctx.Sink->ShowCompanionGrid(name, cells, keys);
  const auto& g = ctx.Grid;
  // Only black versus not black is compared, over the job grid's extent clipped to kMaxSide, so
  // letters and "?" may differ; the first mismatch shows the advice and returns false.
  for (int r = 1; r <= std::min<int>(g.Extent.RigMax, kMaxSide); ++r)
    for (int c = 1; c <= std::min<int>(g.Extent.ColMax, kMaxSide); ++c)
      if ((cells[r][c] == kBlack) != (g.Cells[r][c] == kBlack)) {
        if (ctx.Sink)
          ctx.Sink->Error("Informazione", GridMismatchAdvice(name, kWorkGridFile, ctx.EditorCaption));
        return false;
      }
  return true;
}

// The record decides first; only archives without one (FromGrid09) are compared cell by cell.
bool CheckBuiltGrid(GridJobContext& ctx, bool needIndex) {
  const auto& g = ctx.Grid;
  // Shows the text as an "Informazione" error and yields false, so each refusal fits in one return
  // statement.
  auto refuse = [&](const std::string& text) {
    if (ctx.Sink) ctx.Sink->Error("Informazione", text);
    return false;
  };
  // Folder DS says whose archives it holds, whole or not, from which base.
  OwnArchivesQuestion q;
  q.PerGridFolder = ctx.Folders.PerGrid;
  q.GridFolder = ctx.Folders.Grid;
  q.Program1Settings = ctx.Folders.Program1Settings;
  q.GridName = ctx.EditorCaption;
  q.Advice = BuildOwnArchivesAdvice(g, false);
  q.NeedIndex = needIndex;
  const OwnArchivesAnswer built = AskOwnArchives(q, OwnArchivesGridOf(g));
  const bool recorded = !built.FromGrid09;
  // With a record, the built grid is only shown, never compared; a missing file or failed load is
  // passed over here.
  if (recorded && ctx.Files.Load && FileExistsAnyCase(ctx.Folders.Grid + kBuiltGridFile)) {
    // Shown for a moment as always; the record says whose archives they are.
    TMatr2020 cells{}, bars{};
    TVetB20 keys{};
    if (ctx.Files.Load(kBuiltGridFile, cells, keys, bars) && ctx.Sink)
      ctx.Sink->ShowCompanionGrid(kBuiltGridFile, cells, keys);
  }
  if (!recorded) {
    // Archives without a record: "PxSche09.pxs" is compared as it always was.
    TMatr2020 cells{}, bars{};
    TVetB20 keys{};
    // Without a record, a missing or unloadable "PxSche09.pxs" fails the check, with no message
    // from this function.
    if (!ctx.Files.Load || !ctx.Files.Load(kBuiltGridFile, cells, keys, bars)) return false;
    if (ctx.Sink) ctx.Sink->ShowCompanionGrid(kBuiltGridFile, cells, keys);
    // Bar bytes '1' to '3' are compared as they are and any other byte counts as '0'; when
    // BarsGrid is false the grid side is '0' throughout, so a file byte '2' refuses.
    auto barCode = [](Byte b) { return b >= '1' && b <= '3' ? b : Byte('0'); };
    const int rows = std::min<int>(g.Extent.RigMax, kMaxSide), cols = std::min<int>(g.Extent.ColMax, kMaxSide);
    // The slots and the "?" cells that place the words' sort keys.
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c)
        if ((cells[r][c] == kBlack) != (g.Cells[r][c] == kBlack) ||
            (cells[r][c] == '?') != (g.Cells[r][c] == '?') ||
            barCode(bars[r][c]) != (g.BarsGrid ? barCode(g.Bars[r][c]) : Byte('0')))
          return refuse(GridMismatchAdvice(kBuiltGridFile, kWorkGridFile, ctx.EditorCaption));
    // The order the down records hold their letters in.
    for (int r = 1; r <= rows; ++r)
      if (keys[r] != 0 && g.VORI[r] != 0 && keys[r] != g.VORI[r])
        return refuse(RowOrderMismatchText(kBuiltGridFile) + "\n\r" + BuildOwnArchivesAdvice(g, false));
  }
  // A NotRecorded verdict accepts the archives once the comparison above has passed; the only
  // further test is the index flag.
  if (built.Verdict == OwnArchivesVerdict::NotRecorded) {
    // "PxSche09.pxs" came through the job's own loader and is the job's grid.
    const std::string& ini = ctx.Folders.Program1Settings;
    // With needIndex set and the settings file present, a value reading exactly "False" refuses;
    // any other value, or no settings file, passes.
    if (needIndex && FileExistsAnyCase(ini) && ReadIniValueAt(FindFileAnyCase(ini), kIndexBuiltKey) == "False")
      return refuse("Indice archivio non aggiornato!\n\rEseguire \"Crea Indice Archivi per Schema\"");
    return true;
  }
  // Otherwise the record's verdict rules: whole archives pass, and because of the short-circuit
  // built.Text is shown only when they are not whole.
  return built.Whole() || refuse(built.Text);
}

std::string BuildOwnArchivesAdvice(const GridJobGrid& g, bool inProgram1) {
  return BuildOwnArchivesAdviceFor(g.VOR, g.Extent.RigMax, inProgram1);
}

// add keeps a word only when it has at least two cells and every one is a code letter, so a slot
// still holding "?", a blank or another mark is left out.
std::vector<std::string> CompleteGridWords(const GridJobContext& ctx, const GridWords& words) {
  std::vector<std::string> out;
  auto add = [&](std::string w) {
    if (w.size() < 2) return;
    for (char ch : w)
      if (!IsCodeLetter(ch)) return;
    out.push_back(std::move(w));
  };
  for (const auto& a : words.Across) {
    std::string w;
    // Across cells run from Col to Col+Len-1 on the word's row.
    for (int c = a.Col; c < a.Col + a.Len; ++c) w += char(ctx.Grid.Cells[a.Row][c]);
    add(w);
  }
  for (const auto& d : words.Down) {
    std::string w;
    // Down letters follow d.Rows in its stored order, which need not be top to bottom.
    for (int r : d.Rows) w += char(ctx.Grid.Cells[r][d.Col]);
    add(w);
  }
  return out;
}

namespace {
// Returns the 1-based place, in RowsProcessed order, of the first cell that is not "?", or 1 when
// every cell is "?"; cells "?", "?", "A" in that order give 3.
int FirstOpenPlace(const GridJobContext& ctx, const DownWordSlot& d) {
  for (int i = 0; i < d.Len; ++i)
    if (ctx.Grid.Cells[d.RowsProcessed[size_t(i)]][d.Col] != '?') return i + 1;
  return 1;
}
}  // namespace

int DownSortPosition(const GridJobContext& ctx, const DownWordSlot& d) {
  // A top cell that is not "?" gives 1 whatever order RowsProcessed holds.
  return ctx.Grid.Cells[d.Top][d.Col] != '?' ? 1 : FirstOpenPlace(ctx, d);
}

int DownArchiveSortPosition(const GridJobContext& ctx, const DownWordSlot& d, bool rowsAscending) {
  // Without ascending rows the top-cell test is skipped: Top holding a letter while processing
  // meets "?" and then "A" gives 2 here, where DownSortPosition gives 1.
  return rowsAscending ? DownSortPosition(ctx, d) : FirstOpenPlace(ctx, d);
}

void CheckWholeArchive(const std::string& path, int length, const std::string& advice) {
  if (!FileExistsAnyCase(path)) return;
  const std::string found = FindFileAnyCase(path);
  // The found path, with its actual case, is both loaded and named in the message; empty advice
  // adds no extra line.
  const auto a = LoadWordArchive(found, length);
  if (!a->Whole())
    throw GridJobError("Errore!!", FileErrorText(found, "Invalid file format", 0) +
                                       (advice.empty() ? "" : "\n\r" + advice));
}

std::string BaseArchivePath(const std::string& folder, int length, int p) {
  return folder + BaseArchiveName(length, BaseSortPosition(length, p));
}

// written counts the two sentinels, so the stored value is the word count: 50 records written
// store 48, and 2 or fewer store 0. Lines outside 1..kMaxSide are ignored as well.
void SetWordCount(RowWordCountTable& table, int line, int k, int64_t written) {
  // A ninth word of a line has no entry in the table.
  if (line >= 1 && line <= kMaxSide && k >= 1 && k <= 8)
    table.Set(line, k, int32_t(std::max<int64_t>(0, written - 2)));
}

void SetWordProgress(StepProgress& p, int row, int col, int length, int sortPosition,
                     const std::string& input, const std::string& output) {
  p.Row = row;
  p.Col = col;
  p.Length = length;
  p.SortPosition = sortPosition;
  p.Input = input;
  p.Output = output;
}

// Each entry is built in the cell-table format, letter k at place k or a blank and "$" at place
// 26, which ShownLetters reads back. Down words take their row from rows[i], so rows must be at
// least as long as masks; across words ignore rows and step the column.
void SetWordCells(StepProgress& p, int row, int col, bool across, const std::vector<int>& rows,
                  const std::vector<LetterMask>& masks) {
  p.WordCells.clear();
  for (size_t i = 0; i < masks.size(); ++i) {
    TNodo cell{Byte(across ? row : rows[i]), Byte(across ? col + int(i) : col)};
    std::string e(27, ' ');
    for (int k = 0; k < 26; ++k)
      if (masks[i] >> k & 1) e[size_t(k)] = char('A' + k);
    e[26] = '$';
    p.WordCells.push_back({cell, e});
  }
}

// Without a sink it returns at once, so p keeps its old counts and no stop poll is made. Otherwise
// the counts are copied in before Progress, the step-by-step pause comes before the poll, and
// PollStop may throw GridJobStopped out of here.
void ReportWord(GridJobContext& ctx, StepProgress& p, const FilterCounts& n,
                const StepTotals& totals, bool stepByStep) {
  if (!ctx.Sink) return;
  p.Read = n.Read;
  p.Written = n.Written;
  p.Rejected = n.Rejected;
  p.TotalRead = totals.Read;
  p.TotalWritten = totals.Written;
  p.TotalRejected = totals.Rejected;
  ctx.Sink->Progress(p);
  if (stepByStep) ctx.Sink->StepPause();
  PollStop(ctx);
}

}  // namespace px
