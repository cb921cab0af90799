#pragma once
// The lines of the launcher's description tabs.
#include <vector>

namespace px {

extern const std::vector<const char*> kDescriptionParolix1;
extern const std::vector<const char*> kDescriptionParolix2;
extern const std::vector<const char*> kDescriptionParolix4;
extern const std::vector<const char*> kDescriptionSupporto;

}  // namespace px
