#pragma once
// Lines of the duplicate list (program 1's CBParDup): a displayed word and
// its definition number.
#include <string>

namespace px {

// A definition number as the list shows it: two digits up to 99, the whole
// number beyond (numbers reach 190).
std::string DefinitionNumberText(int n);
// "%-22s %2s" of a displayed word and its definition number.
std::string DuplicateListLine(const std::string& shownWord, int number);

}  // namespace px
