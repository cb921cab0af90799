#pragma once
// Italian syllable division of one word, for breaking definitions text at the
// end of a line.
#include <string>

namespace px {

inline constexpr int kHyphenatedWordLetters = 20;

// The word (UTF-8; only its first 20 characters are used) with "_" at each
// syllable break. Words of at most two characters come back unchanged; the
// last syllable keeps at least two characters, every syllable holds a vowel,
// and accented or foreign letters never cause a break. A consonant group goes
// with the next vowel only when an Italian word can begin with it (RIT_MO,
// TEC_NI_CA, but A_STRO, A_TRIO, BA_GNO); double consonants are divided
// (TUT_TO, AC_QUA); neighbouring vowels stay together, save an I between
// vowels, which opens the next syllable (NO_IA).
std::string HyphenateItalianWord(const std::string& word);

// The same division over the whole word, however long.
std::string DivideItalianWord(const std::string& word);

}  // namespace px
