#pragma once
// The vowel and consonant marks of a grid ("A" a vowel, "B" a consonant,
// "+", "?" and "@" anything) and its fixed letters, applied to the letters
// possible in a cell and to candidate words.
#include <array>
#include <cstdint>
#include <string_view>

#include "grid/grid_types.h"

namespace px {

struct VowelFilterState {
  // Per column, the marks printed by program 1's letter-matrix window.
  std::array<Byte, kMatrixSide> RowLetterFlags{};
};
VowelFilterState& VowelFilter();

// With enabled, removes from the in-memory cell letter table's entry
// (grid row, col) the letters the mark code excludes. When nothing would be
// left it says so first ("Attenzione!!"); the entry ends empty all the same.
void ApplyVowelConsonantFilter(Byte row, Byte col, bool enabled, char code);

// Walk places first..last of a word whose place 1 is the cell `start` of its
// line: across ('O') the cells (row, start + k - 1), down ('V') the cells
// (start + k - 1, col), grid rows and columns. accepted becomes false at the
// first letter that the mark grid's code of its cell excludes (vowel test,
// only when enabled) or that the fixed-letter grid's code does not allow.
void CheckWordVowelConsonant(Byte row, Byte col, bool enabled, bool& accepted,
                             const TMatr2020& markGrid, Byte first, Byte last, Byte start,
                             std::string_view word, char direction = 'V');
void CheckWordFixedLetters(Byte row, Byte col, bool enabled, bool& accepted,
                           const TMatr2020& fixedGrid, Byte first, Byte last, Byte start,
                           std::string_view word, char direction = 'V');

// The tests of CheckWordVowelConsonant and CheckWordFixedLetters for the
// words of one slot: what each place's cells allow, read from the grids once
// so that testing a word reads no grid. A null grid leaves its test off.
class WordPlaceFilter {
 public:
  WordPlaceFilter(Byte row, Byte col, Byte start, int length, char direction,
                  const TMatr2020* markGrid, const TMatr2020* fixedGrid);
  // Neither test on: every word passes.
  bool Off() const { return off_; }
  // Whether places first..last of the word (at most its length and the
  // length given) all hold what their cells allow.
  bool Accepts(std::string_view word, int first, int last) const;

 private:
  bool off_;
  int length_;
  // Per place 1..length: the letters "A".."Z" allowed (bit c for "A" + c),
  // and whether any other byte is.
  std::array<uint32_t, kMaxWord + 1> letters_;
  std::array<bool, kMaxWord + 1> others_;
};

// RowLetterFlags := 0.
void ClearColumnMarks();

// Whether a mark code lets a displayed letter stand in its cell.
bool MarkAllows(char displayedCode, char displayedLetter);
// The code letters (bit k for "A" + k) whose displayed letter a mark allows.
uint32_t MarkLetterMask(char displayedCode);

}  // namespace px
