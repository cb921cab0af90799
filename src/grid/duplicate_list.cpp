/*
 * Formats definition numbers and duplicate-list lines for program 1's list.
 */
#include "grid/duplicate_list.h"

#include "grid/shared_utils.h"
#include "platform/messages.h"

namespace px {

std::string DefinitionNumberText(int n) {
  // Above 99 the number is written in full, so 190 stays "190".
  return n <= 99 ? ByteToTwoDigits(n) : std::to_string(n);
}

std::string DuplicateListLine(const std::string& shownWord, int number) {
  return Format("%-22s %2s", shownWord.c_str(), DefinitionNumberText(number).c_str());
}

}  // namespace px
