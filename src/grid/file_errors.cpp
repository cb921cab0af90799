/*
 * Builds and shows Italian messages for file errors. FileErrorText puts a prefix for the library's
 * error text in front of the path and, for a missing truncated-word archive, adds a hint and the
 * pattern that the file's name encodes. ShowFileError also puts that pattern on the clipboard,
 * beeps, shows the box and may abort. The group-record functions append a list of bad record
 * numbers to the invalid-format text.
 */
#include "grid/file_errors.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include "grid/grid_state.h"
#include "grid/grid_types.h"
#include "platform/messages.h"

namespace px {

std::string FileErrorText(const std::string& path, const std::string& errorText, int mode,
                          std::string* clipboardPattern) {
  static const struct {
    const char* error;
    const char* prefix;
  } kPrefixes[] = {
      {"Invalid filename", "Impossibile aprire il file: \n\r"},
      {"Read beyond end of file", "Read beyond end of file: \n\r"},
      {"File not found", "File non trovato: \n\r"},
      {"I/O error 32", "File già aperto: \n\r"},
      {"I/O error 103", "File non aperto: \n\r"},
      {"Disk write error", "Errore di scrittura sul disco: \n\r"},
      {"File empty", "File vuoto: \n\r"},
      {"Invalid file format", "File non valido: \n\r"},
  };
  std::string prefix;
  // An unlisted error text gives no prefix, and the result is then the path alone.
  for (const auto& p : kPrefixes)
    if (errorText == p.error) prefix = p.prefix;
  // The writers' "Cannot create file %s" and "Disk write error: %s" carry
  // their path.
  if (errorText.rfind("Cannot create file", 0) == 0) prefix = "Impossibile creare il file: \n\r";
  // These prefix tests run after the table and override it for texts that carry a path.
  if (errorText.rfind("Disk write error", 0) == 0) prefix = "Errore di scrittura sul disco: \n\r";
  std::string extra;
  if (errorText == "File not found" && mode == 1) {
    extra = "\n\rEseguire \"Crea Archivi parole troncate\" per creare il file.";
    // Truncated-word archive: "FPa" + a (dropped in front) + LL + b (behind).
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto p = name.find("FPa");
    // The counts in front and behind are single characters of OrderKeyDigits
    // (a count of 10 or more is a letter); the length is two decimal digits.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The seven characters from "FPa" must fit in the name, and the length must be two digits;
    // e.g. "07" gives 7.
    if (p != std::string::npos && p + 7 <= name.size() && digit(name[p + 4]) &&
        digit(name[p + 5])) {
      int a = OrderKeyIndex(name[p + 3]);
      int len = (name[p + 4] - '0') * 10 + (name[p + 5] - '0');
      int b = OrderKeyIndex(name[p + 6]);
      // A negative index drops the pattern; the hint stays.
      if (a >= 0 && b >= 0) {
        std::string pattern = std::string(a, '?') + std::string(len, '+') + std::string(b, '?');
        if (clipboardPattern) *clipboardPattern = pattern;
        extra += "\n\r" + pattern + Format(" (%2d,%2d,%2d)", a, len, b);
      }
    }
  }
  return prefix + path + extra;
}

std::string FileErrorMessage(const std::string& path, const std::string& errorText) {
  const std::string text = FileErrorText(path, errorText, 0);
  // When no prefix applies, FileErrorText returns the bare path, so the raw error text is put in
  // front instead.
  return text == path ? errorText + ": " + path : text;
}

void ShowFileError(const std::string& path, const std::string& errorText, int mode, int abort) {
  RestoreApplication();
  std::string pattern;
  std::string text = FileErrorText(path, errorText, mode, &pattern);
  // The clipboard is set only under a GUI application; otherwise the cast yields null and this
  // step is skipped.
  if (!pattern.empty())
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      app->clipboard()->setText(QString::fromStdString(pattern));
  Beep();
  ShowErrorBox(text);
  // With abort 1, SilentAbortNow follows the box.
  if (abort == 1) SilentAbortNow();
}

std::string GroupRecordList(const std::vector<int>& records) {
  constexpr size_t kNamed = 10;
  std::string list;
  for (size_t i = 0; i < records.size() && i < kNamed; ++i)
    list += (i ? ", " : "") + std::to_string(records[i]);
  // E.g. 13 records name the first 10, then " e altri 3".
  if (records.size() > kNamed) list += Format(" e altri %d", int(records.size() - kNamed));
  return "Record " + list;
}

std::string BadGroupRecordsText(const std::string& path, const std::vector<int>& records) {
  return FileErrorText(path, "Invalid file format", 0) + "\n\r" + GroupRecordList(records);
}

void ShowBadGroupRecords(const std::string& path, const std::vector<int>& records, int abort) {
  RestoreApplication();
  Beep();
  ShowErrorBox(BadGroupRecordsText(path, records));
  if (abort == 1) SilentAbortNow();
}

}  // namespace px
