#pragma once
// What the cell-archive steps share: the grid's words and letter tables as
// masks, the names of their inputs and outputs, the fixed letters and the
// messages that end a step.
#include <array>
#include <string>
#include <vector>

#include "archive_builder/grid_word_filter.h"
#include "archive_builder/grid_words.h"

namespace px {

class CellLetterTable;

// Letter sets of the grid's cells [grid row][column].
using CellMasks = std::array<std::array<LetterMask, 36>, 36>;
CellMasks ReadCellMasks(const std::string& path);
CellMasks MasksOf(const CellLetterTable& table);
// Grid cells take their masks; cells outside the grid keep 26 blanks and "$".
void WriteCellMasks(const std::string& path, const CellMasks& masks, int rows, int cols);

bool IsOwnCode(const std::string& code);

// A letter written in the grid is fixed when the job uses fixed letters.
inline bool IsFixedCell(const GridJobContext& ctx, int r, int c) {
  return ctx.Options.FixedLetters && IsCodeLetter(char(ctx.Grid.Cells[r][c]));
}

// "[R= %2d C= %2d] " and the text, R the number shown beside the row.
std::string CellMessage(const GridJobContext& ctx, int row, int col, const std::string& text);
// How a user clears the best-word files a search left in DS.
inline constexpr char kClearBestWordsAdvice[] =
    "Per cancellarlo eseguire \"Cerca parole per 1 definizione\"\n\r"
    "senza \"Salva parole su file\".";
// A word without candidates: the box of a wholly fixed word missing from the
// archive, then "Non ci sono parole orizz." / "vertic.", both at the word's
// first cell. When the words came from a best-word file (input), the box
// names the slot's best-word files and how to go on: bestWordsRemoved when
// the job deletes every best-word file on its way out, as step 7 does.
[[noreturn]] void NoCandidates(const GridJobContext& ctx, int row, int col, bool whollyFixed,
                               const std::string& pattern, bool across, const std::string& input = "",
                               bool bestWordsRemoved = false);

// Loads a companion grid file ("PxSche03.pxs", "PxSche09.pxs"), which must
// have its black cells where the job's grid has them; the sink is shown it
// before the comparison. False after the message when it cannot be loaded or
// differs.
bool CheckCompanionGrid(GridJobContext& ctx, const std::string& name, TMatr2020& cells);
// Folder DS must hold the whole archives of the job's grid, made from the
// base archives in place (and their index, needIndex). Archives without a
// record are judged by "PxSche09.pxs", the grid they were built for: its
// black cells, bars and "?" cells and its row order must be the job's
// grid's. False after the refusal's message.
bool CheckBuiltGrid(GridJobContext& ctx, bool needIndex);
// What works when the grid's own archives are missing or were built for
// another row order than the grid's: the job that builds them for its
// order, as program 4 (or, inProgram1, program 1's box) tells it.
std::string BuildOwnArchivesAdvice(const GridJobGrid& grid, bool inProgram1);

// The grid's complete words of two letters or more (every cell a letter),
// across row by row, then down column by column, in the internal code.
std::vector<std::string> CompleteGridWords(const GridJobContext& ctx, const GridWords& words);

// The base archive of the across (X) or down (Y) folder of length L wanted at
// sort position p: its path (lengths 1 and 2 at position 1).
std::string BaseArchivePath(const std::string& folder, int length, int p);

// The sort position of a down word's base archive: the place, in processing
// order, of its first cell that is not "?" when its first cell is "?"; else 1.
int DownSortPosition(const GridJobContext& ctx, const DownWordSlot& d);
// The sort position at which the index made after a schema job reads a down
// word's grid archive: DownSortPosition, or with the rows not in ascending
// order the place in processing order of its first cell that is not "?".
int DownArchiveSortPosition(const GridJobContext& ctx, const DownWordSlot& d, bool rowsAscending);

// An archive a job reads from another job or from the base words (a base
// archive, a best-word file) must be whole, as the readers check it: the low
// sentinel first, letters only, in order, the high sentinel last, whole
// records. Else the job ends with "File non valido: ", the path and the
// advice given. A missing file is left to the step that opens it.
void CheckWholeArchive(const std::string& path, int length, const std::string& advice = "");

// The count table's entry for word k of a line, when the table has one.
void SetWordCount(RowWordCountTable& table, int line, int k, int64_t written);

// The word in hand, as the views show it.
void SetWordProgress(StepProgress& p, int row, int col, int length, int sortPosition,
                     const std::string& input, const std::string& output);
// The word's cells (grid row, column) and the letters each allows, for the
// letter view.
void SetWordCells(StepProgress& p, int row, int col, bool across, const std::vector<int>& rows,
                  const std::vector<LetterMask>& masks);
// Progress after a scanned word.
void ReportWord(GridJobContext& ctx, StepProgress& p, const FilterCounts& n,
                const StepTotals& totals, bool stepByStep);

}  // namespace px
