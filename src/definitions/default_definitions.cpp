/*
 * Turns a thesaurus text into definition records. ThesaurusRecords reads each headword line
 * "word|count", folds the word, and passes the next count lines to MeaningToDefinition. The
 * resulting lines gather per folded word in an ordered map, so headwords that fold alike merge and
 * records come out in key order. Each gathered list is then tidied and joined into one record.
 */
#include "definitions/default_definitions.h"

#include <QString>
#include <map>

#include "archive_query/default_archives.h"
#include "definitions/definition_lines.h"

namespace px {

namespace {

// Always returns at least one part, so parts[0] below exists: "" gives one empty part, and "a||b"
// gives "a", "", "b".
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t p = s.find(sep, start);
    parts.push_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return parts;
}

std::string Capitalised(const std::string& s) {
  QString q = QString::fromStdString(s);
  if (!q.isEmpty()) q[0] = q[0].toUpper();
  return q.toStdString();
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string MeaningToDefinition(std::string_view meaning, const std::string& headword,
                                int maxSynonyms) {
  auto parts = Split(meaning, '|');
  std::string gloss;
  std::string_view head = Trimmed(parts[0]);
  // "(agg. Bello)|carino" gives head "agg. Bello" and gloss "Bello"; "(agg.)" has no blank, so it
  // yields no gloss.
  if (head.size() >= 2 && head.front() == '(' && head.back() == ')') {
    head = head.substr(1, head.size() - 2);
    size_t blank = head.find(' ');  // the part of speech ends at the first blank
    if (blank != std::string_view::npos) gloss = std::string(Trimmed(head.substr(blank + 1)));
  }
  std::string synonyms;
  int n = 0;
  for (size_t i = 1; i < parts.size() && n < maxSynonyms; ++i) {
    std::string_view syn = Trimmed(parts[i]);
    if (syn.empty()) continue;
    auto folded = FoldWordListEntry(syn);
    if (folded && *folded == headword) continue;
    // n counts kept synonyms: the separator goes before all but the first, and the loop stops once
    // maxSynonyms are kept.
    if (n++) synonyms += ", ";
    synonyms += syn;
  }
  if (gloss.empty()) return Capitalised(synonyms);
  if (synonyms.empty()) return Capitalised(gloss);
  return Capitalised(gloss) + ": " + synonyms;
}

std::vector<DefinitionRecord> ThesaurusRecords(std::string_view text) {
  std::map<std::string, std::vector<std::string>> byWord;
  auto lines = Split(text, '\n');
  size_t i = 1;  // line 0 names the encoding
  while (i < lines.size()) {
    std::string_view entry = Trimmed(lines[i++]);
    size_t bar = entry.rfind('|');
    if (entry.empty() || bar == std::string_view::npos) continue;
    int meanings = std::atoi(std::string(entry.substr(bar + 1)).c_str());
    auto word = FoldWordListEntry(entry.substr(0, bar));
    // Meaning lines are consumed even when the word does not fold, so the next headword line stays
    // in step.
    for (int k = 0; k < meanings && i < lines.size(); ++k, ++i) {
      if (!word) continue;
      std::string def = MeaningToDefinition(Trimmed(lines[i]), *word);
      if (!def.empty()) byWord[*word].push_back(std::move(def));
    }
  }
  std::vector<DefinitionRecord> records;
  records.reserve(byWord.size());
  for (auto& [word, defs] : byWord) {
    // A refused tidy still returns its lines, so such a word keeps a record, with its lines as
    // gathered.
    TidyResult t = TidyDefinitionLines(defs);
    if (t.lines.empty()) continue;
    records.push_back({word, JoinDefinitionLines(t.lines), {}});
  }
  return records;
}

}  // namespace px
