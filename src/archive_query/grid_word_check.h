#pragma once
// The check of the grid's words against the word archives.
//  - CheckGridWords: every word that holds a letter must match a word of the
//    archive, letter for letter; in sub-word mode (program 4's search for one
//    definition) a missing word is replaced by its longest sub-word that is
//    in the archive, with black cells put round it.
//  - CheckCellWords: every word must match an archive word whose letters are
//    also possible in each of its cells, given the words that cross it.
// Both leave DefinitionNumbers, the editor's selection and (CheckCellWords)
// the in-memory cell letter table as they found them.
#include <array>
#include <cstdint>
#include <string>

#include "grid/grid_types.h"

namespace px {

struct WordCheckJob;  // archive_query/word_check_job.h

struct GridCheckState {
  char Pass = 'O';        // across or down pass in progress
  bool PerGrid = false;   // both archive codes "DS": the grid's own archives
  bool Found = false;     // result of the current word's search
  int32_t Record = 0;
  Byte SortPosition = 0, SpanLength = 0;
  // Sub-word bounds per direction (0 across, 1 down); 0 when none found.
  std::array<Byte, 2> SubWordFirst{}, SubWordLast{};
  // Sub-word mode put black cells into the grid (program 4 then marks it
  // modified).
  bool GridChanged = false;
};

struct CellCheckState {
  char Pass = 'O';
  bool PerGrid = false;
  bool AllWordsFit = true;
  bool WordFits = false;
  bool Grid09Mismatch = false;
  // -1 while a failing word asks the user, 0 after the user said no more.
  int32_t WordCheckActive = -1;
  // The word checked: its row (across) or column (down), first and last
  // cell, length.
  Byte TargetLine = 0, TargetFirst = 0, TargetLast = 0, TargetLength = 0;
  // The crossing word.
  Byte CrossFirst = 0, CrossLength = 0, CrossPlace = 0;
  bool CrossFound = false;
  int32_t CrossRecord = 0;
  Byte CrossSortPosition = 0, CrossSpanLength = 0;
  std::string DownPattern, AcrossPattern, RecordInHand;
};

// The globals of the word check, one instance per program.
struct WordCheckGlobals {
  GridCheckState GridCheck;
  CellCheckState CellCheck;
  bool GridWordsOk = true;
  // Per definition number 1..100: whether CheckCellWords checks the word.
  TVFlgDefOSch AcrossDefinitionChecks{};
  TVFlgDefOSch DownDefinitionChecks{};
  TMatr2020 WordCheckGrid{};
};
WordCheckGlobals& WordCheck();
void ResetWordCheck();

// compareWithGrid09: in per-grid mode the grid must have the black cells of
// "PxSche09.pxs"; grid: the copy of CurrentGrid whose words are read;
// abortOnFailure: a missing word ends the job; exactSearch false: sub-word
// mode. Result in WordCheck().GridWordsOk. job: what the window lends the
// check; a missing word's report is left in job.missingWords.
void CheckGridWords(GridCheckState& state, bool compareWithGrid09, TMatr2020 grid,
                    bool abortOnFailure, bool exactSearch, WordCheckJob& job);

// Result in state.AllWordsFit. letterGrid1 and letterGrid2 are the vowel
// and consonant marks and the fixed letters handed to the cell letter scan.
// With askOnFailure a failing word that holds a letter asks job's question
// and stops the run (EngineState 0); a crossing word holding a black cell
// is read with "?" there and leaves a notice in job.
void CheckCellWords(CellCheckState& state, bool askOnFailure, const TMatr2020& grid,
                    const TMatr2020& letterGrid1, const TMatr2020& letterGrid2,
                    bool compareWithGrid09, bool checkAllWords, bool showProgress,
                    bool stopAtFirstFailure, WordCheckJob& job);

// Fills the two flag vectors: every word, or with the check level "Medio"
// (mediumLevel, the search dialog's RBMedio) only the words near the target
// slot at (grid row, col) in direction 'O' or 'V'.
void ApplyWordCheckLevel(WordCheckGlobals& work, char direction, Byte row, Byte col,
                         bool mediumLevel);

// The in-memory cell letter table for a pass: the grid's own table in
// per-grid mode, otherwise the table of the down folder (across pass) or of
// the across folder (down pass), converted to grid cells. A table that
// cannot be read ends the job after the file-error message.
void LoadCellLetterTable(const CellCheckState& state);
// Converts a (length, place) table read from an archive folder to grid
// cells: a black cell allows every letter; any other cell takes the entry of
// the crossing word through it (the down word in the across pass, the across
// word in the down pass) at the cell's place.
void ConvertCellLetterTable(const CellCheckState& state, const TMatr2020& grid);
// Reads the start tables the pass searches (a missing one throws EInOutError).
void LoadArchiveStartTables(const GridCheckState& state);
// Per-grid mode only: state.Grid09Mismatch when the black cells differ from
// those of "PxSche09.pxs" of the grid folder (job.grid09Mismatch: its message
// is shown after the check).
void CheckGridAgainstGrid09(CellCheckState& state, WordCheckJob& job);
// "PxSche09.pxs" of the grid folder (the folder folded for that name when
// foldFolder) shown in the editor for a moment when the editor is visible,
// the grid in work's size and row order kept; whether its black cells differ
// from the grid in work's (report 1: with the message). A file that cannot
// be read gives its message and the silent abort.
bool Grid09BlackCellsDiffer(bool foldFolder, int report);

// UsedLengthFlags of lengths 1 to the larger side of the grid.
void MarkGridLengthsUsed();

}  // namespace px
