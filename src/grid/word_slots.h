#pragma once
// Word slots of the grid in work: where each across and down word starts, how
// long it is, in which order its letters become known when the rows are
// processed in the order VOR, and the definition numbers of the words.
//
// Every table lives in GS() (grid/grid_state.h). Slot tables are indexed
// [processing position of the cell's row][column]: the entry of grid cell
// (r, c) is [VORI[r]][c]. Words are delimited by black cells, the edges of the
// grid and, in a grid with bars (GS().BarsGrid), by the bars of GS().Bars.
#include <string>

#include "grid/engine_slot_tables.h"  // CheckDownSlotPattern
#include "grid/filled_part.h"  // ComputeFilledBounds
#include "grid/grid_types.h"
#include "grid/slot_patterns.h"

namespace px {

// Message shown when a grid has more numbered cells than NumberedCells holds.
void ShowTooManyNumberedCells(int count);

// CellsPerTenThousand := 10000 div (RigMax x ColMax).
void SetCellsPerTenThousand();

// Fills AcrossSlotTable and the length flags. Byte 3 of an entry is the
// place of referenceColumn in the word when that column lies in the word
// before its last cell. Returns false (after ShowWordTooLong when showErrors
// is 1) on a word longer than 35; the table is then partly built.
bool BuildAcrossSlotTables(int referenceColumn, int showErrors, const TVetB20& orderKeys);

// Fills DownSlotTable, DownSlotTable2, DownCellLists, the length flags and the
// engine tables (grid/engine_slot_tables.h). Returns false as above.
bool BuildDownSlotTables(int showErrors, const TVetB20& orderKeys, const TVetB20& orderKeys2,
                         const TVetB20& order);


// Numbers the down words column by column into DefinitionNumbers
// [position][first column]. Returns false after the message when there are
// more than 99 (the numbering completes; numbers above 255 are not stored).
bool NumberDownSlots(int one, const TVetB20& orderKeys, const TVetB20& order, int unused = 0);
// Numbers the across words row by row into DefinitionNumbers
// [position][first column - 1] and fills AcrossSlotList (at most 99: a grid
// with more is refused with the message, and false returned).
bool NumberAcrossSlots(int clear, const TVetB20& orderKeys, int reportKind);
// The combined numbering shown in the editor: DefinitionNumbers[row][col],
// NumberedCells (at most 190: more is refused with a message, false),
// BlackCellCount and GridWordCount.
bool NumberGridDefinitions(const TVetB20& orderKeys);

// order := the inverse of the order keys (VOR from VORI).
void ApplyRowOrder(TVetB20& order, const TVetB20& orderKeys);

}  // namespace px
