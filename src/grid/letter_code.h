#pragma once
// Letters inside grids and archives are held in an internal code, a
// permutation of A..Z read from "PxOrdLetIt.Dat" of the across archive folder.
#include <cstdint>
#include <string>
#include <string_view>

namespace px {

inline constexpr char kBuiltInLetterOrder[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// A set of code letters as bits (bit k for "A" + k): all of them.
inline constexpr uint32_t kEveryCodeLetter = (1u << 26) - 1;

char EncodeLetter(char c);
char DecodeLetter(char c);
// Cut to 35 characters.
std::string EncodeWord(std::string_view word);
std::string DecodeWord(std::string_view text);
// mode 1 encodes, mode 2 decodes the letters of CurrentGrid.
void RecodeGridLetters(int mode);
// Whether the first 26 characters are the letters A..Z, each once.
bool IsLetterOrder(std::string_view order);
// Installs an order (26 capitals, each once). Returns false and changes
// nothing when it is not a permutation of A..Z.
bool InstallLetterOrder(std::string_view order);

}  // namespace px
