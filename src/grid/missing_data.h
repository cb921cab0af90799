#pragma once
// A program whose data root is gone (renamed or moved away) ends at start,
// after the boxes of the files it could not read; the last box names the
// folder that is missing and the command that lays it out again.
#include <string>

namespace px {

// The first folder, from the data root down to the start-up files' folders
// (Dati/C/DS/ and Dati/C/DB/), that does not exist; empty when all exist.
std::string MissingDataFolder();

// The text of the last box for that folder.
std::string MissingDataFolderText(const std::string& folder);

// When a data folder is missing: a beep and the box that names it. True
// when it was shown.
bool ShowMissingDataFolder();

}  // namespace px
