#pragma once
// The table in which the grid editor's word insertion records, cell by cell,
// the letters it writes while the result window inserts several ranked words
// at once; the word search then accepts any of them at the cell.
#include <array>

namespace px {

// Per cell [row][col] (1..35): 26 places, one per letter A..Z of the internal
// code (blank or the letter), then "$".
using InsertedLetterEntry = std::array<char, 27>;
using InsertedLetterMatrix = std::array<std::array<InsertedLetterEntry, 36>, 36>;
InsertedLetterMatrix& InsertedLetterTable();
// 26 blanks and "$".
void ResetInsertedLetters(int row, int col);
// Marks the letter (internal code A..Z) at the cell.
void RecordInsertedLetter(int row, int col, char letter);
// Every cell back to 26 blanks and "$": a grid loaded or a search started
// keeps no letters of an earlier grid or insert.
void ClearInsertedLetters();

}  // namespace px
