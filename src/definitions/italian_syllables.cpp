#include "definitions/italian_syllables.h"

#include <cstddef>

#include "platform/cp1252.h"

namespace px {

namespace {

char Up(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool IsVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }
// Consonants that can close a syllable before another consonant or stand
// before a vowel: liquids, nasals and H.
bool IsLiquid(char c) { return c == 'H' || c == 'L' || c == 'M' || c == 'N' || c == 'R'; }
bool IsOther(char c) {
  switch (c) {
    case 'B': case 'C': case 'D': case 'F': case 'G': case 'P': case 'Q':
    case 'S': case 'T': case 'V': case 'Z':
      return true;
    default:
      return false;
  }
}
bool IsConsonant(char c) { return IsLiquid(c) || IsOther(c); }

// Two consonants an Italian word can begin with (S + consonant aside).
bool IsOnset(char a, char b) {
  if (b == 'R') return a == 'B' || a == 'C' || a == 'D' || a == 'F' || a == 'G' || a == 'P' ||
                       a == 'T' || a == 'V';
  if (b == 'L') return a == 'B' || a == 'C' || a == 'F' || a == 'G' || a == 'P';
  if (b == 'H') return a == 'C' || a == 'G';
  return a == 'G' && b == 'N';
}

// Whether a break falls after c1 in the window c1 c2 c3 (prev before c1).
bool BreaksAfter(char prev, char c1, char c2, char c3) {
  if (c1 == c2) return IsConsonant(c1);
  if (c1 == 'C' && c2 == 'Q') return IsVowel(c3);
  // An I between vowels sounds as a consonant and opens the next syllable
  // (NO_IA, PA_LA_IA), as U does in -UO- after A (A_UO_...).
  if ((c1 == 'A' || c1 == 'O') && c2 == 'I' && IsVowel(c3)) return true;
  if ((c1 == 'A' && c2 == 'U' && c3 == 'O') || (c1 == 'E' && c2 == 'I' && c3 == 'U')) return true;
  // A consonant closes the syllable only right after its vowel.
  bool closes = IsVowel(c1) || IsLiquid(c1) || (IsOther(c1) && IsVowel(prev));
  if (!closes) return false;
  if (c2 == 'S') return c3 != 'S';  // S + consonant begins a syllable
  if (!IsConsonant(c2)) return false;
  if (IsConsonant(c1) && IsOnset(c1, c2)) return false;  // the pair stays together
  return IsVowel(c3) || IsOnset(c2, c3);
}

}  // namespace

std::string HyphenateItalianWord(const std::string& word) {
  std::string w = Utf8ToCp1252(word);
  if (w.size() > size_t(kHyphenatedWordLetters)) w.resize(kHyphenatedWordLetters);
  return DivideItalianWord(Cp1252ToUtf8(w));
}

std::string DivideItalianWord(const std::string& word) {
  // One byte per character: accented letters become single non-ASCII bytes.
  std::string w = Utf8ToCp1252(word);
  if (w.size() <= 2) return Cp1252ToUtf8(w);
  std::string u;
  for (char c : w) u += Up(c);
  // A syllable needs a vowel on each side of a break (accented ones count).
  auto vowelish = [](char c) { return IsVowel(c) || (static_cast<unsigned char>(c) >= 0xC0); };
  std::string out;
  bool vowelBefore = false;
  for (size_t i = 0; i + 2 < w.size(); ++i) {
    out += w[i];
    vowelBefore = vowelBefore || vowelish(u[i]);
    if (!vowelBefore || !BreaksAfter(i ? u[i - 1] : '\0', u[i], u[i + 1], u[i + 2])) continue;
    bool vowelAfter = false;
    for (size_t k = i + 1; k < u.size() && !vowelAfter; ++k) vowelAfter = vowelish(u[k]);
    if (!vowelAfter) continue;
    out += '_';
    vowelBefore = false;
  }
  out += w.substr(w.size() - 2);
  return Cp1252ToUtf8(out);
}

}  // namespace px
