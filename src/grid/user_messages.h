#pragma once
// The shared reporting of every program: bring up the grid editor at the cell
// concerned, beep, show the Italian message, then pause or abort silently.
#include <string>

#include "grid/editor_at_cell.h"
#include "grid/file_errors.h"
#include "grid/grid_state.h"
#include "grid/grid_types.h"
#include "platform/pump.h"

namespace px {

void ShowTooManyDownDefinitions(int count);
void ShowTooManyAcrossDefinitions(int count);
void ShowOnlyCharsAllowed(int row, int col, char cell, const std::string& first,
                          const std::string& second);
void ShowNoLettersAllowed(int row, int col, char letter);
void ShowCharMustBeReplaced(int row, int col, char ch, const std::string& gridName,
                            char replacement);
[[noreturn]] void ShowCellMustBeQuestionOrLetter(int row, int col, char ch);
[[noreturn]] void ShowCellMustBeQuestionBangOrLetter(int row, int col, char ch);
void ShowWordTooLong(int row, int col);
[[noreturn]] void ShowCellsDiffer00And07(int row, int col, char ch07, char ch00);
[[noreturn]] void ShowWordAllQuestion(int row, int col, const std::string& word);
// wordHasInnerQuestion: the word checked last by StripQuestionEnds still holds "?".
// The text names the word's cell (grid row, column) and the word as stripped.
std::string WordPatternErrorText(int row, int col, const std::string& word, bool wordHasInnerQuestion);
void ShowWordPatternError(int row, int col, const std::string& word, bool wordHasInnerQuestion);
void AskDisableWordCheckNoMatch(int row, int col, const std::string& word, int length,
                                bool& checkFlag);
void AskDisableWordCheckIncompatible(const std::string& first, const std::string& second,
                                     const std::string& common, bool& checkFlag);
void ShowGridNotProcessable();
void ShowGridToProcessNotProcessable(const std::string& name, const std::string& gridToProcess);
void ShowFoldersIncompatible(int abort);
// advice: what to do, on a line of its own after the text ("" none).
void ShowRowOrderMismatch(const std::string& gridName, const std::string& advice = {});
// What ShowRowOrderMismatch shows.
std::string RowOrderMismatchText(const std::string& gridName);
// A job that builds archives from a grid file refuses a grid whose changes
// the file does not hold.
std::string GridNotSavedText(const std::string& name);
// "Lo schema NAME non corrisponde allo schema in elaborazione [WORK]."
std::string GridMismatchText(const std::string& name, const std::string& workGrid = "");
// The same with the advice its name calls for ("PxSche09.pxs": deselect
// "Parole Schema" or build the archives; "PxSche05.pxs", "PxSche0B.pxs"),
// by the editor's caption: what ShowGridMismatch shows.
std::string GridMismatchAdvice(const std::string& name, const std::string& workGrid,
                               const std::string& caption);
void ShowGridMismatch(const std::string& name);

}  // namespace px
