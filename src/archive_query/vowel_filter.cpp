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

void CheckWordVowelConsonant(Byte row, Byte col, bool enabled, bool& accepted,
                             const TMatr2020& markGrid, Byte first, Byte last, Byte start,
                             std::string_view word, char direction) {
  if (!enabled) return;
  for (int k = first; k <= last && k <= int(word.size()); ++k) {
    int r, c;
    WordPlaceCell(direction, row, col, start, k, r, c);
    if (!InGrid(r, c)) continue;
    if (!MarkAllows(DecodeLetter(char(markGrid[r][c])), DecodeLetter(word[k - 1]))) {
      accepted = false;
      return;
    }
  }
}

void CheckWordFixedLetters(Byte row, Byte col, bool enabled, bool& accepted,
                           const TMatr2020& fixedGrid, Byte first, Byte last, Byte start,
                           std::string_view word, char direction) {
  if (!enabled) return;
  for (int k = first; k <= last && k <= int(word.size()); ++k) {
    int r, c;
    WordPlaceCell(direction, row, col, start, k, r, c);
    if (!InGrid(r, c)) continue;
    char code = char(fixedGrid[r][c]);
    if (IsLetter(code) && code != word[k - 1]) {
      accepted = false;
      return;
    }
  }
}

void ClearColumnMarks() { g_state.RowLetterFlags.fill(0); }

}  // namespace px
