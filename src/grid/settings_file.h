#pragma once
// Settings files: name=value lines without sections, in the folder of the
// running executable. Names match without regard to case; the first matching
// line wins. Values cross this interface as UTF-8; the files are Windows-1252.
#include <string>
#include <vector>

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

// A settings file loaded once for several keys and written back whole when a
// value changed. Loading reports a missing file once and keeps the file in CR
// LF form, as every reader of the suite leaves it.
class SettingsFile {
 public:
  // A file of the executable's folder.
  explicit SettingsFile(const std::string& file);
  static SettingsFile AtPath(const std::string& path);

  bool Loaded() const { return loaded_; }
  // The value of key, or "" when no line has that name.
  std::string Value(const std::string& key, bool* found = nullptr) const;
  // Rewrites the key's line keeping the file's spelling; adds a missing key.
  void SetValue(const std::string& key, const std::string& value);
  // Writes the file when a value changed. False (after the file-error
  // message) when it is not loaded or cannot be written.
  bool Save();

 private:
  struct PathTag {};
  SettingsFile(PathTag, const std::string& path);
  std::string path_;
  std::string real_;
  std::vector<std::string> lines_;
  bool loaded_ = false;
  bool changed_ = false;
};

// The same on a file given by its full path.
std::string ReadIniValueAt(const std::string& path, const std::string& key, bool* found = nullptr);
bool WriteIniValueAt(const std::string& path, const std::string& key, const std::string& value);

// A whole number written in a settings value (blanks around it allowed).
bool ParseSettingsNumber(const std::string& text, int& value);

}  // namespace px
