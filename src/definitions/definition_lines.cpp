/*
 * Prepares definition lines for storage. TidyDefinitionLines drops blank lines and one leading
 * blank, refuses more than kMaxDefinitionLines, sorts with a case-insensitive collator, and keeps
 * each exact line once while counting the rest. CleanUpTypedLine maps typographic signs to plain
 * ones.
 */
#include "definitions/definition_lines.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <unordered_set>

#include "definitions/definitions_database.h"

namespace px {

TidyResult TidyDefinitionLines(const std::vector<std::string>& lines) {
  TidyResult r;
  if (lines.empty() || (lines.size() == 1 && lines[0] == kDefinitionPlaceholder)) {
    r.lines = lines;
    return r;
  }
  std::vector<QString> kept;
  for (const auto& line : lines) {
    QString s = QString::fromStdString(line);
    if (s.startsWith(' ')) s.remove(0, 1);
    // A line of blanks only is as empty as an empty one.
    if (!s.trimmed().isEmpty()) kept.push_back(s);
  }
  // The limit is checked on the lines left after blanks are dropped; a refused result returns the
  // input unchanged.
  if (kept.size() > size_t(kMaxDefinitionLines)) {
    r.refused = true;
    r.lines = lines;
    return r;
  }
  // The user's order; Italian where the system names none.
  static const QCollator collator = [] {
    // Runs once, on the first call: the collator is static, so a later locale change does not
    // reach it.
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::Italian, QLocale::Italy);
    QCollator c(locale);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  std::stable_sort(kept.begin(), kept.end(),
                   [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  std::unordered_set<std::string> seen;
  // Repeats are found by exact bytes, so lines that differ only in letter case are both kept.
  for (const QString& s : kept) {
    std::string u = s.toStdString();
    if (seen.insert(u).second)
      r.lines.push_back(std::move(u));
    else
      ++r.repeatsRemoved;
  }
  return r;
}

std::string CleanUpTypedLine(const std::string& line) {
  QString s = QString::fromStdString(line);
  s.replace(QChar(0x201C), '"').replace(QChar(0x201D), '"');
  s.replace(QChar(0x2019), '\'').replace(QChar(0x2018), '\'');
  s.replace(QChar(0x00C8), QChar(0x00C9));
  // Only the first ellipsis sign is replaced; later ones stay.
  int ellipsis = s.indexOf(QChar(0x2026));
  if (ellipsis >= 0) s.replace(ellipsis, 1, "...");
  s.replace(QChar(0x00AB), '"').replace(QChar(0x00BB), '"');
  s.replace(QChar(0x2014), "...");
  s.remove(QChar(0x00AC));
  return s.toStdString();
}

}  // namespace px
