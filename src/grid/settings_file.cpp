#include "grid/settings_file.h"

#include <strings.h>

#include <cerrno>
#include <vector>

#include "grid/folders.h"
#include "grid/user_messages.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/process.h"

namespace px {
namespace {

bool NameMatches(const std::string& line, const std::string& key, size_t* eq) {
  size_t p = line.find('=');
  if (p == std::string::npos) return false;
  *eq = p;
  return p == key.size() && ::strncasecmp(line.data(), key.data(), p) == 0;
}

}  // namespace

std::string SettingsFolder() {
  std::string exe = ExecutablePath();
  auto slash = exe.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}

std::string ReadIniValueAt(const std::string& path, const std::string& key, bool* found) {
  if (found) *found = false;
  std::string real = FindFileAnyCase(path);
  auto text = ReadWholeFile(real);
  if (!text) {
    ShowFileError(path, IoErrorText(errno), 0, 0);
    return {};
  }
  const std::vector<std::string> lines = SplitLines(*text);
  std::string value;
  std::string k = Utf8ToCp1252(key);
  for (const auto& line : lines) {
    size_t eq;
    if (NameMatches(line, k, &eq)) {
      value = Cp1252ToUtf8(line.substr(eq + 1));
      if (found) *found = true;
      break;
    }
  }
  // The file is kept with CR LF line ends, as every reader of the suite
  // leaves it; rewrite only when that changes its bytes.
  std::string normal;
  for (const auto& line : lines) normal += line + "\r\n";
  if (normal != *text) WriteFileAtomically(real, normal);
  return value;
}

bool WriteIniValueAt(const std::string& path, const std::string& key, const std::string& value) {
  std::string real = FindFileAnyCase(path);
  auto lines = ReadTextLines(real);
  if (!lines) {
    ShowFileError(path, IoErrorText(errno), 0, 0);
    return false;
  }
  std::string k = Utf8ToCp1252(key);
  // A value is one line: a line break in it would write further keys.
  std::string v = Utf8ToCp1252(value.substr(0, value.find_first_of("\r\n")));
  bool done = false;
  for (auto& line : *lines) {
    size_t eq;
    if (NameMatches(line, k, &eq)) {
      line = line.substr(0, eq) + "=" + v;
      done = true;
      break;
    }
  }
  if (!done) lines->push_back(k + "=" + v);
  if (!WriteTextLines(real, *lines)) {
    ShowFileError(path, IoErrorText(errno), 0, 0);
    return false;
  }
  return true;
}

std::string ReadIniValue(const std::string& file, const std::string& key) {
  return ReadIniValueAt(SettingsFolder() + file, key);
}

bool WriteIniValue(const std::string& file, const std::string& key, const std::string& value) {
  return WriteIniValueAt(SettingsFolder() + file, key, value);
}

}  // namespace px
