#pragma once
// Text on disk is Windows-1252, as in the original installation; text inside
// the programs (messages, Qt strings) is UTF-8.
#include <string>
#include <string_view>

namespace px {

std::string Cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace px
