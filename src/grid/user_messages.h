#pragma once
// The shared reporting of every program: bring up the grid editor at the cell
// concerned, beep, show the Italian message, then pause or abort silently.
#include <string>

#include "grid/grid_types.h"
#include "platform/pump.h"

namespace px {


// Sets EngineState to 0 and raises the silent abort.
[[noreturn]] void SilentAbortNow();

void ShowGridEditorAt(int row, int col);

// "[R= %2d C= %2d]"
std::string CellTag(int row, int col);

// Italian file-error message for a run-time error text ("File not found",
// "I/O error 32", ...). Mode 1 adds the hint for a missing truncated-word
// archive. abort 1 ends in the silent abort.
void ShowFileError(const std::string& path, const std::string& errorText, int mode, int abort);
// The message text alone (no box), for tests and logs.
std::string FileErrorText(const std::string& path, const std::string& errorText, int mode,
                          std::string* clipboardPattern = nullptr);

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
void ShowWordPatternError(int row, int col, const std::string& word, bool wordHasInnerQuestion);
void AskDisableWordCheckNoMatch(int row, int col, const std::string& word, int length,
                                bool& checkFlag);
void AskDisableWordCheckIncompatible(const std::string& first, const std::string& second,
                                     const std::string& common, bool& checkFlag);
void ShowGridNotProcessable();
void ShowGridToProcessNotProcessable(const std::string& name, const std::string& gridToProcess);
void ShowFoldersIncompatible(int abort);
void ShowRowOrderMismatch(const std::string& gridName);
void ShowGridMismatch(const std::string& name);

// mode 0: group record, 1: grid file. Returns mrYes, mrNo or mrCancel.
int AskSaveGridChanges(int mode);

// Appends one line "dd/mm/yyyy - hh.nn.ss - text" to PxLogFile.txt.
void AppendActivityLog(const std::string& text);
inline constexpr char kActivityLogFile[] = "PxLogFile.txt";

// Starts the launcher beside the running program and ends this one.
void StartLauncher();

}  // namespace px
