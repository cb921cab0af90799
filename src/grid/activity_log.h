#pragma once
// The activity log of the suite's programs, PxLogFile.txt in the program folder.
#include <string>

namespace px {

// Appends one line "dd/mm/yyyy - hh.nn.ss - text" to PxLogFile.txt.
void AppendActivityLog(const std::string& text);
inline constexpr char kActivityLogFile[] = "PxLogFile.txt";

}  // namespace px
