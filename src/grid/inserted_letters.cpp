/*
 * Keeps one table for the whole process of the letters recorded at each cell. Each entry has 26
 * places, one per letter, which stay blank until RecordInsertedLetter writes that letter there,
 * and place 26 always holds "$". The reset and clear calls put entries back to that blank state. A
 * cell outside 1..35 and a character outside A..Z are ignored.
 */
#include "grid/inserted_letters.h"

#include "grid/grid_types.h"

namespace px {

namespace {
void ClearEntry(InsertedLetterEntry& e) {
  e.fill(' ');
  e[26] = '$';
}
}  // namespace

InsertedLetterMatrix& InsertedLetterTable() {
  // The table is a function-local static, so it is filled with blank entries once, on the first
  // call to any of these functions.
  static InsertedLetterMatrix table = [] {
    InsertedLetterMatrix t;
    for (auto& row : t)
      for (auto& e : row) ClearEntry(e);
    return t;
  }();
  return table;
}

void ResetInsertedLetters(int row, int col) {
  if (row < 1 || row > kMaxSide || col < 1 || col > kMaxSide) return;
  ClearEntry(InsertedLetterTable()[row][col]);
}

void ClearInsertedLetters() {
  for (auto& row : InsertedLetterTable())
    for (auto& e : row) ClearEntry(e);
}

void RecordInsertedLetter(int row, int col, char letter) {
  if (row < 1 || row > kMaxSide || col < 1 || col > kMaxSide) return;
  if (letter < 'A' || letter > 'Z') return;
  // Each letter has its own place: 'C' goes to place 2, so recording the same letter twice at a
  // cell changes nothing.
  InsertedLetterTable()[row][col][letter - 'A'] = letter;
}

}  // namespace px
