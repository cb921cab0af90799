#pragma once
// Settings files: name=value lines without sections, in the folder of the
// running executable. Names match without regard to case; the first matching
// line wins. Values cross this interface as UTF-8; the files are Windows-1252.
#include <string>

namespace px {

// Folder that holds the settings files (the executable's folder, ending in '/').
std::string SettingsFolder();

// The value of key, or "" when no line has that name. A missing file gives the
// file-error message and "".
std::string ReadIniValue(const std::string& file, const std::string& key);
// Rewrites the key's line keeping the file's spelling of the name; a key with
// no line yet is added. The file is replaced whole. Returns false (after the
// file-error message) when the file is missing or cannot be written.
bool WriteIniValue(const std::string& file, const std::string& key, const std::string& value);

// The same on a file given by its full path.
std::string ReadIniValueAt(const std::string& path, const std::string& key, bool* found = nullptr);
bool WriteIniValueAt(const std::string& path, const std::string& key, const std::string& value);

}  // namespace px
