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

// Where the duplicate check and the placed-word table report in program 1:
// its statistics window's list CBParDup, the fill engine's word flags and its
// main window's beep timer. The caller passes program 1's sink; the default
// bodies do nothing.
class DuplicateListSink {
 public:
  virtual ~DuplicateListSink() = default;
  virtual void ClearDuplicateList() {}
  virtual void AddDuplicateListLine(const std::string& /*line*/) {}
  virtual void SetDuplicateListText(const std::string& /*line*/) {}
  // The fixed-grid engine's flag of the word with this definition number.
  virtual void ClearEngineWordFlag(bool /*across*/, int /*definitionNumber*/) {}
  virtual void SetBeepTimer(bool /*enabled*/) {}
};

}  // namespace px
