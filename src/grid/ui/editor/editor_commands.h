#pragma once
// The grid editor's commands that are neither editing nor row order: clear
// and restore cells, "Controlla schema", the incompatible-words check,
// rotation, the grid's picture on the clipboard (members of TFrmSch in
// editor_commands.cpp).
#include <string>

namespace px {

// The letters of the clear commands.
inline constexpr char kVowels[] = "AEIOU";
inline constexpr char kConsonants[] = "BCDFGHJKLMNPQRSTVWXYZ";
inline constexpr char kAllLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Group length of the incompatible-words check of "Controlla schema".
constexpr int kIncompatibleGroupLength = 4;

}  // namespace px
