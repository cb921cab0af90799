#pragma once
// Tables and helpers of the fixed-grid filling engine, built from the slot
// tables of grid/word_slots.h. BuildDownSlotTables runs the first seven
// builders in order; the engine calls the rest.
#include <functional>
#include <string>

#include "grid/grid_state.h"
#include "grid/grid_types.h"

namespace px {

// Tables of the fixed-grid engine, built with the down slot tables. All are
// [processing position][column] unless stated; DownCellLists entries are
// 1-based (k = 1..count), unused entries 0. They are the engine's, not the
// grid model's: the grid model reads only DownCellLists and
// DownWordCompletionPosition while it builds the down slot tables.
struct EngineSlotTables {
  // Per cell of a down word, the processing positions of the word's cells
  // processed no later than it: [pos][col][k].
  std::array<std::array<std::array<Byte, 36>, 36>, 36> DownCellLists{};
  std::array<std::array<std::array<Byte, 36>, 36>, 36> DownCellLists2{};
  TMLunVer DownSlotTableByRow{};  // [grid row][column]
  std::array<std::array<Byte, 36>, 36> FirstCellOfDownWord{};
  std::array<std::array<Byte, 36>, 36> DownWordCompleted{};
  std::array<std::array<Byte, 36>, 36> DownWordCompletionPosition{};
  std::array<std::array<Byte, 36>, 36> DownWordCompletionPlace{};
  std::array<std::array<Byte, 36>, 36> PreviousCellHoldsQuestion{};
  std::array<std::array<Byte, 36>, 36> PreviousCellRow{};
  TMatr2020 LetterBeforeBlockMatrix{};
  // Links between the across words of AcrossSlotList (numbers 1..99).
  static constexpr int kMaxCrossingList = 20;
  std::array<std::array<Byte, kMaxAcrossSlots + 1>, kMaxAcrossSlots + 1> WordCrossingCounts{};
  std::array<std::array<Byte, kMaxCrossingList + 1>, kMaxAcrossSlots + 1> CrossingLists{};  // 1-based
  std::array<Byte, kMaxAcrossSlots + 1> CrossingListCounts{};
};
// The running program's engine tables (platform/program_state.h).
EngineSlotTables& EngineTables();

// DownCellLists (ascending and descending) and byte 3 of DownSlotTable.
void BuildDownCellLists(const TVetB20& orderKeys);
void BuildFirstCellFlags(const TVetB20& order);
void BuildDownSlotTableByRow(const TVetB20& orderKeys);
// DownWordCompleted and DownWordCompletionPosition.
void BuildCompletionTables(const TVetB20& orderKeys);
void BuildCompletionPlaces(const TVetB20& orderKeys);
void BuildPreviousCellFlags(const TVetB20& orderKeys, const TVetB20& order);
void BuildPreviousCellRows(const TVetB20& orderKeys, const TVetB20& order);

// LetterBeforeBlockMatrix: the grid rows with the letter just before each
// black cell replaced by its successor.
void BuildLetterBeforeBlockMatrix();
// WordCrossingCounts between the entries of AcrossSlotList.
void CountWordCrossings();
// CrossingLists: for each across word, the linked all-"?" words longer than 2.
// A word with more than 20 links refuses the grid: message, EngineState 0,
// false.
bool BuildCrossingLists(const TVetB20& orderKeys);

// The down word of the cell at (position, col), its letters taken in
// processing order. kind 1 reports a word made of "?" only.
void CheckDownSlotPattern(int position, int col, int length, const TVetB20& order, int kind,
                          bool& allQuestion);

// Writes word into the slot through a cell of matrix: direction 'O' takes a
// grid row, 'V' a processing position; any other direction does nothing.
void PutWordInGrid(char direction, int rowOrPosition, int col, TMatr2020& matrix,
                   const std::string& word);

// The grid editor's FlgParComp := 1 when the cells from (row, col) over the
// length of the word through the cell hold no "+" and no "?".
void SetWordCompleteFlagAcross(int row, int col);
void SetWordCompleteFlagDown(int row, int col);

// Loads the down words fitting each cell of the filled part into its letter
// trie: streamDownWords(position, col, length, firstPlace, lastPlace) stands
// for the archive reader's StreamDownWordsIntoTrie. Stops when EngineState
// is cleared.
using DownWordStreamer = std::function<void(int position, int col, int length, int firstPlace,
                                            int lastPlace)>;
void LoadDownWordsIntoTries(const DownWordStreamer& streamDownWords);

// One line per cell of the across word through (position, col), drawn at
// x 1 and y (i - s) x 15: "%2d %3d %2d %s" with the row-letter flag of column
// i, the position, i and the 27 letters of the cell (displayed letters).
struct LetterMatrixSource {
  std::function<int(int col)> RowLetterFlag;
  // The 27-entry cell letter table entry of grid cell (row, col), internal code.
  std::function<std::string(int row, int col)> CellLetters;
  std::function<void(int x, int y, const std::string& text)> DrawText;
  // Messages go through after the lines (program 1: not while its main
  // window is minimised).
  bool PumpAfter = true;
};
void PaintLetterMatrix(int position, int col, const LetterMatrixSource& source);

}  // namespace px
