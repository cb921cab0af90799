#pragma once
// Cell letter tables: 35 x 35 entries of 27 bytes, one record of 33,075
// bytes. Place k (1..26) of an entry holds the letter "A" + k - 1 (internal
// letter code) when that letter is possible, else a blank; place 27 is "$".
// In an archive folder the indexes mean (word length, letter position); in
// the grid archive folder DS and in memory they mean (grid row, column).
#include <array>
#include <string>
#include <string_view>

#include "grid/grid_types.h"

namespace px {

inline constexpr char kEveryLetterEntry[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ$";
inline constexpr char kNoLetterEntry[] = "                          $";

class CellLetterTable {
 public:
  static constexpr int kSide = 35;
  static constexpr int kEntryBytes = 27;
  static constexpr size_t kRecordBytes = 33075;

  // Every entry freshly initialised: 26 blanks and "$".
  CellLetterTable();

  // Entry (first, second), both 1..35: 27 bytes.
  char* Entry(int first, int second);
  const char* Entry(int first, int second) const;
  std::string_view EntryText(int first, int second) const {
    return std::string_view(Entry(first, second), kEntryBytes);
  }

  void ResetEntry(int first, int second);  // 26 blanks and "$"
  void AllowAll(int first, int second);    // "ABCDEFGHIJKLMNOPQRSTUVWXYZ$"
  void ResetAll();
  // Puts letter c ("A".."Z", internal code) at its place; other characters
  // are ignored.
  void AddLetter(int first, int second, char c) {
    if (IsCodeLetter(c)) Entry(first, second)[c - 'A'] = c;
  }
  bool Allows(int first, int second, char c) const;
  // No letter possible: places 1..26 all blank.
  bool IsEmpty(int first, int second) const;

  // Throws EInOutError ("File not found", "Read beyond end of file").
  static CellLetterTable Read(const std::string& path);
  // Throws EInOutError "Cannot create file %s".
  void Write(const std::string& path) const;

  std::string_view Bytes() const { return std::string_view(bytes_.data(), bytes_.size()); }

 private:
  std::array<char, kRecordBytes> bytes_;
};

// Adds every letter of a word of length L (1..35) to the entries [L][1..L]
// of an archive-folder table.
void AddWordToLengthTable(CellLetterTable& table, std::string_view word);

// Loads the in-memory cell letter table of program 1's readers (grid row,
// column): with the grid's own archives (both archive codes "DS") the table
// of DS as it is; otherwise the table of the archive folder given (word
// length, position), converted for the current grid: a black cell allows
// every letter, any other cell of rows 1..RigMax, columns 1..ColMax gets the
// entry [length][place] of the down word through it; cells outside the grid
// keep what the file held. Throws EInOutError when the file cannot be read.
CellLetterTable LoadGridCellLetters(const std::string& archiveFolder);

// Length of the down word through a grid cell of CurrentGrid and the cell's
// place in it, from the black cells (and the bars of a grid with bars).
void DownWordThroughCell(int row, int col, int& length, int& place);

// Both archive codes "DS": the searches of both directions read the grid's
// own archives.
bool GridOwnArchivesBothWays();

}  // namespace px
