/*
 * Narrows the letters of the in-memory cell letter table by a cell's vowel or consonant mark, and
 * tests candidate words against a grid's marks and fixed letters. MarkAllows and MarkLetterMask
 * turn a mark into the displayed letters it lets stand; WordPlaceFilter reads the grids once per
 * slot into one bit mask per place, and the two word checks each build a filter with only their
 * own grid and ask it about one word.
 */
#include "archive_query/vowel_filter.h"

#include <algorithm>
#include <string>

#include "archive_query/archive_open.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/word_place.h"
#include "grid/letter_code.h"
#include "platform/program_state.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

namespace px {
namespace {


bool IsVowel(char displayed) {
  return displayed == 'A' || displayed == 'E' || displayed == 'I' || displayed == 'O' ||
         displayed == 'U';
}

bool InGrid(int r, int c) { return r >= 0 && r < kMatrixSide && c >= 0 && c < kMatrixSide; }

}  // namespace

VowelFilterState& VowelFilter() { return UnitState<VowelFilterState>(); }

bool MarkAllows(char code, char letter) {
  if (code == 'A') return IsVowel(letter);
  if (code == 'B') return !IsVowel(letter);
  return true;  // "+", "?", "@" and anything that is not a mark
}

uint32_t MarkLetterMask(char code) {
  uint32_t mask = 0;
  for (int k = 0; k < 26; ++k)
    if (MarkAllows(code, DecodeLetter(char('A' + k)))) mask |= 1u << k;
  return mask;
}

void ApplyVowelConsonantFilter(Byte row, Byte col, bool enabled, char code) {
  if (!enabled) return;
  if (row < 1 || row > 35 || col < 1 || col > 35) return;
  char* entry = AQ().CellLetters.Entry(row, col);
  // The mark is compared as a displayed letter, so the code given is decoded first.
  const char mark = DecodeLetter(code);
  bool anyLeft = false;
  for (int k = 0; k < 26; ++k)
    if (IsCodeLetter(entry[k]) && MarkAllows(mark, DecodeLetter(entry[k]))) anyLeft = true;
  // The notice only warns; the rebuild below still runs and leaves every slot blank.
  if (!anyLeft) {
    std::string shown = Cp1252ToUtf8(DecodeWord(std::string_view(entry, 27)));
    ShowMessage(MsgKind::Notice, "Attenzione!!",
                Format("R= %2d C= %2d Nessuna Voc. o Cons.: %s", row, col, shown.c_str()),
                MsgButtons::Ok);
  }
  // Rebuild the entry from the displayed letters that survive.
  std::string kept;
  for (int k = 0; k < 26; ++k)
    if (IsCodeLetter(entry[k])) {
      char d = DecodeLetter(entry[k]);
      if (MarkAllows(mark, d)) kept.push_back(d);
    }
  // Slot k holds its own code letter 'A'+k or a space, with '$' closing the 27 bytes; each kept
  // letter is re-encoded back into its own slot.
  for (int k = 0; k < 26; ++k) entry[k] = ' ';
  entry[26] = '$';
  for (char d : kept) {
    char e = EncodeLetter(d);
    if (IsCodeLetter(e)) entry[e - 'A'] = e;
  }
}

WordPlaceFilter::WordPlaceFilter(Byte row, Byte col, Byte start, int length, char direction,
                                 const TMatr2020* markGrid, const TMatr2020* fixedGrid)
    : off_(!markGrid && !fixedGrid), length_(std::clamp(length, 0, kMaxWord)) {
  letters_.fill(kEveryCodeLetter);
  others_.fill(true);
  // With both grids null every place stays open and Accepts returns at once.
  if (off_) return;
  const uint32_t vowels = MarkLetterMask('A');
  const uint32_t consonants = MarkLetterMask('B');
  for (int k = 1; k <= length_; ++k) {
    int r, c;
    WordPlaceCell(direction, row, col, start, k, r, c);
    // A place outside the matrix keeps every letter allowed.
    if (!InGrid(r, c)) continue;
    if (markGrid) {
      const char mark = DecodeLetter(char((*markGrid)[r][c]));
      if (mark == 'A') {
        letters_[k] &= vowels;
        others_[k] = false;  // a byte that is no letter decodes to itself, no vowel
      } else if (mark == 'B') {
        letters_[k] &= consonants;
      }
    }
    if (fixedGrid) {
      const char code = char((*fixedGrid)[r][c]);
      if (IsCodeLetter(code)) {
        // A fixed letter keeps a single bit; when the cell's mark excludes it, the mask becomes
        // zero and no word passes that place.
        letters_[k] &= 1u << (code - 'A');
        others_[k] = false;
      }
    }
  }
}

bool WordPlaceFilter::Accepts(std::string_view word, int first, int last) const {
  if (off_) return true;
  // Example: first 2, last 9, length_ 6 and a five-letter word test places 2..5.
  last = std::min({last, length_, int(word.size())});
  for (int k = std::max(first, 1); k <= last; ++k) {
    // A byte below 'A' wraps to a large unsigned value, so only 'A'..'Z' index the mask and every
    // other byte is judged by others_.
    const unsigned x = unsigned(Byte(word[k - 1])) - 'A';
    if (x < 26 ? !(letters_[k] >> x & 1u) : !others_[k]) return false;
  }
  return true;
}

void CheckWordVowelConsonant(Byte row, Byte col, bool enabled, bool& accepted,
                             const TMatr2020& markGrid, Byte first, Byte last, Byte start,
                             std::string_view word, char direction) {
  if (!enabled) return;
  WordPlaceFilter filter(row, col, start, last, direction, &markGrid, nullptr);
  if (!filter.Accepts(word, first, last)) accepted = false;
}

void CheckWordFixedLetters(Byte row, Byte col, bool enabled, bool& accepted,
                           const TMatr2020& fixedGrid, Byte first, Byte last, Byte start,
                           std::string_view word, char direction) {
  if (!enabled) return;
  WordPlaceFilter filter(row, col, start, last, direction, nullptr, &fixedGrid);
  if (!filter.Accepts(word, first, last)) accepted = false;
}

void ClearColumnMarks() { VowelFilter().RowLetterFlags.fill(0); }

}  // namespace px
