#include "archive_query/vowel_filter.h"

#include <string>

#include "archive_query/archive_open.h"
#include "grid/letter_code.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

#include "archive_query/word_place.h"

namespace px {
namespace {

VowelFilterState g_state;

bool IsVowel(char displayed) {
  return displayed == 'A' || displayed == 'E' || displayed == 'I' || displayed == 'O' ||
         displayed == 'U';
}

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }


bool InGrid(int r, int c) { return r >= 0 && r < kMatrixSide && c >= 0 && c < kMatrixSide; }

}  // namespace

VowelFilterState& VowelFilter() { return g_state; }

bool MarkAllows(char code, char letter) {
  if (code == 'A') return IsVowel(letter);
  if (code == 'B') return !IsVowel(letter);
  return true;  // "+", "?", "@" and anything that is not a mark
}

void ApplyVowelConsonantFilter(Byte row, Byte col, bool enabled, char code) {
  if (!enabled) return;
  if (row < 1 || row > 35 || col < 1 || col > 35) return;
  char* entry = AQ().CellLetters.Entry(row, col);
  const char mark = DecodeLetter(code);
  bool anyLeft = false;
  for (int k = 0; k < 26; ++k)
    if (IsLetter(entry[k]) && MarkAllows(mark, DecodeLetter(entry[k]))) anyLeft = true;
  if (!anyLeft) {
    std::string shown = Cp1252ToUtf8(DecodeWord(std::string_view(entry, 27)));
    ShowMessage(MsgKind::Notice, "Attenzione!!",
                Format("R= %2d C= %2d Nessuna Voc. o Cons.: %s", row, col, shown.c_str()),
                MsgButtons::Ok);
  }
  // Rebuild the entry from the displayed letters that survive.
  std::string kept;
  for (int k = 0; k < 26; ++k)
    if (IsLetter(entry[k])) {
      char d = DecodeLetter(entry[k]);
      if (MarkAllows(mark, d)) kept.push_back(d);
    }
  for (int k = 0; k < 26; ++k) entry[k] = ' ';
  entry[26] = '$';
  for (char d : kept) {
    char e = EncodeLetter(d);
    if (IsLetter(e)) entry[e - 'A'] = e;
  }
}

namespace {
// Clears accepted when the grid cell of any place first..last of the word
// refuses the word's letter there.
template <typename Allows>
void CheckWordPlaces(Byte row, Byte col, bool& accepted, const TMatr2020& grid, Byte first,
                     Byte last, Byte start, std::string_view word, char direction, Allows allows) {
  for (int k = first; k <= last && k <= int(word.size()); ++k) {
    int r, c;
    WordPlaceCell(direction, row, col, start, k, r, c);
    if (!InGrid(r, c)) continue;
    if (!allows(char(grid[r][c]), word[k - 1])) {
      accepted = false;
      return;
    }
  }
}
}  // namespace

void CheckWordVowelConsonant(Byte row, Byte col, bool enabled, bool& accepted,
                             const TMatr2020& markGrid, Byte first, Byte last, Byte start,
                             std::string_view word, char direction) {
  if (!enabled) return;
  CheckWordPlaces(row, col, accepted, markGrid, first, last, start, word, direction,
                  [](char mark, char letter) { return MarkAllows(DecodeLetter(mark), DecodeLetter(letter)); });
}

void CheckWordFixedLetters(Byte row, Byte col, bool enabled, bool& accepted,
                           const TMatr2020& fixedGrid, Byte first, Byte last, Byte start,
                           std::string_view word, char direction) {
  if (!enabled) return;
  CheckWordPlaces(row, col, accepted, fixedGrid, first, last, start, word, direction,
                  [](char code, char letter) { return !IsLetter(code) || code == letter; });
}

void ClearColumnMarks() { g_state.RowLetterFlags.fill(0); }

}  // namespace px
