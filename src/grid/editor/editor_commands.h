#pragma once
// The grid editor's commands that are neither editing nor row order: clear
// and restore cells, "Controlla schema", the incompatible-words check,
// rotation, the grid's picture on the clipboard (members of TFrmSch in
// editor_commands.cpp).
//
// "Controlla schema" checks the grid's words against the word archives; the
// archive library installs that step here, since the grid library cannot
// reach it.
#include <functional>
#include <string>

namespace px {

// Runs the check of the grid's words against the archives; returns whether
// every word was found while the word check is still active, so that the
// check of incompatible words follows.
using GridArchiveCheck = std::function<bool()>;
void SetGridArchiveCheck(GridArchiveCheck check);

// The letters of the clear commands.
inline constexpr char kVowels[] = "AEIOU";
inline constexpr char kConsonants[] = "BCDFGHJKLMNPQRSTVWXYZ";
inline constexpr char kAllLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Group length of the incompatible-words check of "Controlla schema".
constexpr int kIncompatibleGroupLength = 4;

}  // namespace px
