/*
 * Translates letters between the displayed A..Z and the internal code through two tables of the
 * grid state. LetterCode maps displayed to code, LetterOrder maps code to displayed, and
 * InstallLetterOrder keeps them inverse. Characters outside A..Z pass through unchanged, so
 * blanks, "?" and black cells survive any recoding.
 */
#include "grid/letter_code.h"

#include "grid/grid_state.h"

namespace px {

char EncodeLetter(char c) {
  if (c >= 'A' && c <= 'Z') return GS().LetterCode[c - 'A'];
  return c;
}

char DecodeLetter(char c) {
  if (c >= 'A' && c <= 'Z') return GS().LetterOrder[c - 'A'];
  return c;
}

std::string EncodeWord(std::string_view word) {
  // The word is cut to 35 characters before it is encoded; DecodeWord keeps the whole text.
  std::string out(word.substr(0, kMaxWord));
  for (char& c : out) c = EncodeLetter(c);
  return out;
}

std::string DecodeWord(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = DecodeLetter(c);
  return out;
}

void RecodeGridLetters(int mode) {
  auto& g = GS();
  // Both bounds are capped at 35, so a larger extent never reaches the frame or goes past the
  // matrix.
  for (int r = 1; r <= g.GridExtent.RigMax && r <= 35; ++r)
    for (int c = 1; c <= g.GridExtent.ColMax && c <= 35; ++c) {
      char ch = char(g.CurrentGrid[r][c]);
      // Any mode other than 1 decodes.
      g.CurrentGrid[r][c] = Byte(mode == 1 ? EncodeLetter(ch) : DecodeLetter(ch));
    }
}

bool IsLetterOrder(std::string_view order) {
  if (order.size() < 26) return false;
  bool seen[26] = {};
  for (int k = 0; k < 26; ++k) {
    char c = order[k];
    // A repeated letter fails the check: "AAC..." stops at k = 1.
    if (c < 'A' || c > 'Z' || seen[c - 'A']) return false;
    seen[c - 'A'] = true;
  }
  return true;
}

bool InstallLetterOrder(std::string_view order) {
  if (!IsLetterOrder(order)) return false;
  auto& g = GS();
  for (int k = 0; k < 26; ++k) {
    g.LetterOrder[k] = order[k];
    // Example: order "BAC..." sets LetterOrder[0] = 'B' and LetterCode[1] = 'A', so a displayed B
    // encodes to A and A decodes back to B.
    g.LetterCode[order[k] - 'A'] = char('A' + k);
  }
  return true;
}

}  // namespace px
