#pragma once
// The duplicate-word check of a grid: every complete across and down word is
// compared, on its first LetXParDup letters, with the words seen before it.
#include <string>
#include <vector>

#include "grid/duplicate_list.h"
#include "grid/grid_types.h"

namespace px {

inline constexpr char kFixedWordsFile[] = "PxParFisseSch.Txt";

// Walks the complete words of grid (across row by row, then down column by
// column; the slot tables and the combined numbering must be current).
// duplicateFound is set for a duplicate at least MinDuplicateLength long;
// firstNumber and secondNumber receive the definition numbers of the last
// pair (the word checked, the earlier one). report 1 gathers a message per
// duplicate, which the caller shows once the check has returned
// (ShowDuplicateReports). With insert and confirm both set, every complete
// word is also placed in the table of placed words (a word already placed
// stops the run). In program 1 the duplicate list of sink is filled;
// WorkFolder's "PxParFisseSch.Txt" receives the sorted complete words.
struct DuplicateReport {
  int row = 0, col = 0;  // the cell the editor shows
  std::string text;
};
struct DuplicateCheckReports {
  std::vector<DuplicateReport> duplicates;
  // "PxParFisseSch.Txt" could not be written (its path), else empty.
  std::string unwrittenFile;
};
[[nodiscard]] DuplicateCheckReports CheckDuplicateWords(
    const std::string& gridName, const TMatr2020& grid, int& firstNumber, int& secondNumber,
    bool& duplicateFound, int report, int confirm, int insert, const TVetB20& orderKeys,
    DuplicateListSink* sink = nullptr);

// The boxes of a duplicate check, once it has returned: per duplicate the
// grid editor at its cell, a beep and the message (program 1 then stops the
// beep timer of sink); then the file error of an unwritten word list.
void ShowDuplicateReports(const DuplicateCheckReports& reports, DuplicateListSink* sink);

// Whether a word (display letters, `length` of them) repeats the word of an
// earlier "%-22s %2s" list line: the first `letters` characters of the word
// and the blank after it against those of the line's first length + 1.
bool RepeatsListedWord(const std::string& listLine, const std::string& shown, int length,
                       size_t letters);
// "Schema: <grid>" and "Parola "<word>" duplicata [<earlier>,<this>]", the
// numbers as two digits.
std::string DuplicateWordText(const std::string& gridName, const std::string& shown,
                              int earlierNumber, int number);

// The minimum length of a duplicate (the grid properties dialog's
// CBLungMinParDup).
int ReadMinDuplicateLength();


}  // namespace px
