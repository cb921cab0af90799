#pragma once
// The words of the grid in work read cell by cell: where the word through a
// cell starts and how long it is, and the "?" pattern of an across word.
#include <string>

namespace px {

// Start and length of the across / down word through grid cell (row, col)
// (a black cell gives its own place and length 0).
void AcrossWordAt(int row, int col, int& start, int& length);
void DownWordAt(int row, int col, int& start, int& length);

// Removes the leading and trailing "?" of word; innerQuestion tells whether a
// "?" remains inside.
void StripQuestionEnds(std::string& word, bool& innerQuestion);

// Reads the across word of length cells at (row, col). kind 1 reports a word
// that mixes "?" with other cells, kind 2 a word made of "?" only (both end
// in the silent abort where the message says so); 0 reports nothing.
void CheckAcrossSlotPattern(int row, int col, int length, int kind, bool& allQuestion);

}  // namespace px
