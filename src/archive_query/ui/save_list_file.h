#pragma once
// Saving a window's word list to a text file of the user's choice.
#include <string>
#include <vector>

namespace px {

// Writes the lines, one a line, to path. An existing file is replaced only
// after the user agreed ("File già esistene."); a failed write shows the
// file-error message. False when nothing was written.
bool SaveListAskingToReplace(const std::string& path, const std::vector<std::string>& lines);

}  // namespace px
