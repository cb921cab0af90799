/*
 * Loads a settings file of name=value lines into memory, serves case-insensitive lookups and
 * updates, and writes the lines back whole. The constructor finds the file's real spelling on disk
 * and refuses anything that is not a regular file. It then reads and splits the text, and rewrites
 * the file at once when its bytes are not in CR LF form. Value and SetValue work only on the
 * in-memory lines and convert between UTF-8 and Windows-1252. Save writes only a loaded, changed
 * file, choosing owner-only permissions when any line holds a non-empty password. The free
 * Read/Write functions build a fresh SettingsFile for every call.
 */
#include "grid/settings_file.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "grid/file_errors.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/process.h"

namespace px {
namespace {

// The name is everything before the first '='. It matches only with the same length, ignoring
// case: key "PORT" matches "Port=25" with eq 4, but key "POR" does not. A line without '=' never
// matches. eq is set even when the names differ.
bool NameMatches(const std::string& line, const std::string& key, size_t* eq) {
  size_t p = line.find('=');
  if (p == std::string::npos) return false;
  *eq = p;
  return p == key.size() && ::strncasecmp(line.data(), key.data(), p) == 0;
}

// A settings file that holds a password (the mail account's, a database
// connection's) is readable by its owner alone; any other follows the umask.
FileReaders ReadersOf(const std::vector<std::string>& lines) {
  static constexpr std::string_view kSuffix = "_password";
  for (const auto& line : lines) {
    const size_t eq = line.find('=');
    // A password key with an empty value does not count, so "db_password=" leaves the file under
    // the umask.
    if (eq == std::string::npos || eq + 1 >= line.size()) continue;
    const std::string_view key(line.data(), eq);
    // 15 is the length of the literal. The suffix test needs a longer key, so a bare "_password"
    // name does not count.
    if ((key.size() == 15 && ::strncasecmp(key.data(), "PasswordEMailPx", 15) == 0) ||
        (key.size() > kSuffix.size() &&
         ::strncasecmp(key.data() + key.size() - kSuffix.size(), kSuffix.data(), kSuffix.size()) == 0))
      return FileReaders::OwnerOnly;
  }
  return FileReaders::ByUmask;
}

}  // namespace

std::string SettingsFolder() {
  std::string exe = ExecutablePath();
  auto slash = exe.find_last_of('/');
  // "/opt/px/grid" gives "/opt/px/"; a path without '/' gives "./".
  return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}

SettingsFile::SettingsFile(const std::string& file) : SettingsFile(PathTag{}, SettingsFolder() + file) {}

SettingsFile SettingsFile::AtPath(const std::string& path) { return SettingsFile(PathTag{}, path); }

SettingsFile::SettingsFile(PathTag, const std::string& path)
    : path_(path), real_(FindFileAnyCase(path)) {
  // A FIFO or a device under the file's name would hold the program up at
  // its start for ever: only a file is opened.
  struct stat st;
  // A stat failure, such as a missing file, falls through to ReadWholeFile, which reports it
  // through errno.
  if (::stat(real_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    ShowFileError(path_, IoErrorText(S_ISDIR(st.st_mode) ? EISDIR : EINVAL), 0, 0);
    return;
  }
  auto text = ReadWholeFile(real_);
  if (!text) {
    ShowFileError(path_, IoErrorText(errno), 0, 0);
    return;
  }
  loaded_ = true;
  lines_ = SplitLines(*text);
  // Rewrite only when the CR LF form changes the file's bytes.
  std::string normal;
  // CR LF follows every line, the last included, so "A=1\nB=2" becomes "A=1\r\nB=2\r\n" and the
  // file is rewritten.
  for (const auto& line : lines_) normal += line + "\r\n";
  if (normal != *text) WriteFileAtomically(real_, normal, false, ReadersOf(lines_));
}

std::string SettingsFile::Value(const std::string& key, bool* found) const {
  if (found) *found = false;
  const std::string k = Utf8ToCp1252(key);
  for (const auto& line : lines_) {
    size_t eq;
    if (NameMatches(line, k, &eq)) {
      if (found) *found = true;
      // Everything after the first '=' is the value, so "a=b=c" gives "b=c".
      return Cp1252ToUtf8(line.substr(eq + 1));
    }
  }
  return {};
}

void SettingsFile::SetValue(const std::string& key, const std::string& value) {
  const std::string k = Utf8ToCp1252(key);
  // A value is one line: a line break in it would write further keys.
  const std::string v = Utf8ToCp1252(value.substr(0, value.find_first_of("\r\n")));
  // Set even when the value is unchanged, so Save will write.
  changed_ = true;
  for (auto& line : lines_) {
    size_t eq;
    if (NameMatches(line, k, &eq)) {
      line = line.substr(0, eq) + "=" + v;
      return;
    }
  }
  // A new name is appended at the end, spelled as the caller gave it.
  lines_.push_back(k + "=" + v);
}

bool SettingsFile::Save() {
  // A file that failed to load is never created by Save.
  if (!loaded_) return false;
  if (!changed_) return true;
  // Permissions are computed from the current lines, so adding a password key makes the file
  // owner-only on this save.
  if (!WriteTextLines(real_, lines_, ReadersOf(lines_))) {
    ShowFileError(path_, IoErrorText(errno), 0, 0);
    return false;
  }
  // Cleared only after a successful write, so a later Save retries.
  changed_ = false;
  return true;
}

std::string ReadIniValueAt(const std::string& path, const std::string& key, bool* found) {
  if (found) *found = false;
  return SettingsFile::AtPath(path).Value(key, found);
}

bool WriteIniValueAt(const std::string& path, const std::string& key, const std::string& value) {
  SettingsFile f = SettingsFile::AtPath(path);
  if (!f.Loaded()) return false;
  f.SetValue(key, value);
  return f.Save();
}

std::string ReadIniValue(const std::string& file, const std::string& key) {
  return ReadIniValueAt(SettingsFolder() + file, key);
}

bool WriteIniValue(const std::string& file, const std::string& key, const std::string& value) {
  return WriteIniValueAt(SettingsFolder() + file, key, value);
}

bool ParseSettingsNumber(const std::string& text, int& value) {
  const size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  const size_t b = text.find_last_not_of(" \t");
  // " 25 " gives "25"; strtol then takes an optional sign, and end must reach the terminator, so
  // "12x" is refused.
  const std::string digits = text.substr(a, b - a + 1);
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(digits.c_str(), &end, 10);
  // The INT_MIN/INT_MAX test matters where long is wider than int.
  if (end == digits.c_str() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
    return false;
  value = int(v);
  return true;
}

}  // namespace px
