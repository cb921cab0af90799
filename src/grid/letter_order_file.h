#pragma once
// The letter order file "PxOrdLetIt.Dat" of an archive folder: the 26
// letters in the order of their internal codes (grid/letter_code.h).

#include <string>

namespace px {

inline constexpr char kLetterOrderFile[] = "PxOrdLetIt.Dat";

// Reads "PxOrdLetIt.Dat" of AcrossArchiveFolder; the grid on screen keeps its
// displayed letters. A missing, short or malformed file gives the file-error
// message and the silent abort, and leaves the order in force.
void LoadLetterOrder();

// The same file of `folder` checked the same way, for the command-line tools:
// "" when its order is installed, else the message on one line, in Italian
// ("File non valido: <path>", "File vuoto: <path>" for an empty one) and the
// order in force stays.
std::string InstallLetterOrderFile(const std::string& folder);

}  // namespace px
