#pragma once
// The duplicate-word check of a grid: every complete across and down word is
// compared, on its first LetXParDup letters, with the words seen before it.
#include <string>

#include "grid/duplicate_list.h"
#include "grid/grid_types.h"

namespace px {

inline constexpr char kFixedWordsFile[] = "PxParFisseSch.Txt";

// Walks the complete words of grid (across row by row, then down column by
// column; the slot tables and the combined numbering must be current).
// duplicateFound is set for a duplicate at least MinDuplicateLength long;
// firstNumber and secondNumber receive the definition numbers of the last
// pair (the word checked, the earlier one). report 1 shows a message per
// duplicate. With insert and confirm both set, every complete word is also
// placed in the table of placed words (a word already placed stops the run).
// In program 1 the duplicate list of sink is filled; WorkFolder's
// "PxParFisseSch.Txt" receives the sorted complete words.
void CheckDuplicateWords(const std::string& gridName, const TMatr2020& grid, int& firstNumber,
                         int& secondNumber, bool& duplicateFound, int report, int confirm,
                         int insert, const TVetB20& orderKeys,
                         DuplicateListSink* sink = nullptr);

// The minimum length of a duplicate (the grid properties dialog's
// CBLungMinParDup).
int ReadMinDuplicateLength();


}  // namespace px
