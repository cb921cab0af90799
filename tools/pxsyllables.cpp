// Compares the syllable division of the definitions text with the Italian
// hyphenation patterns read by libhyphen, over a word list:
//   pxsyllables WORDLIST [PATTERNS]   (PATTERNS: /usr/share/hyphen/hyph_it_IT.dic)
// The patterns are first completed with libhyphen's substrings.pl, without
// which libhyphen misses most breaks of Debian's raw pattern file.
// Prints the share of words divided alike and the kinds of breaks that differ,
// each with its count and a few words.
#include <hyphen.h>

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "archive_query/default_archives.h"
#include "definitions/italian_syllables.h"

namespace {

std::set<size_t> OurBreaks(const std::string& word) {
  std::set<size_t> breaks;  // a break after the character at this index
  size_t k = 0;
  for (char c : px::HyphenateItalianWord(word)) {
    if (c == '_')
      breaks.insert(k - 1);
    else
      ++k;
  }
  return breaks;
}

std::set<size_t> PatternBreaks(HyphenDict* dict, const std::string& word) {
  std::string lower = word;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  std::vector<char> hyphens(lower.size() + 5, 0);
  char** rep = nullptr;
  int* pos = nullptr;
  int* cut = nullptr;
  std::set<size_t> breaks;
  // One letter may stand before the first break and two after the last, as
  // the definitions text allows.
  if (hnj_hyphen_hyphenate3(dict, lower.c_str(), int(lower.size()), hyphens.data(), nullptr, &rep,
                            &pos, &cut, 1, 2, 1, 2) == 0)
    for (size_t i = 0; i + 2 < lower.size(); ++i)
      if (hyphens[i] & 1) breaks.insert(i);
  if (rep) {
    for (size_t i = 0; i < lower.size(); ++i) std::free(rep[i]);
    std::free(rep);
    std::free(pos);
    std::free(cut);
  }
  return breaks;
}

bool Vowel(char c) { return std::string("AEIOU").find(c) != std::string::npos; }

// The kind of a break only one side makes: the letters around it.
std::string Kind(const std::string& w, size_t i, bool ours) {
  char a = w[i], b = w[i + 1];
  std::string side = ours ? "only ours " : "only patterns ";
  if (i == 0) return side + "one-letter first syllable";
  if (Vowel(a) && Vowel(b)) return side + "vowel|vowel";
  std::string around = std::string(1, Vowel(a) ? 'V' : a) + "|" + std::string(1, Vowel(b) ? 'V' : b);
  if (i + 2 < w.size()) around += Vowel(w[i + 2]) ? 'V' : w[i + 2];
  return side + around;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s WORDLIST [PATTERNS]\n", argv[0]);
    return 2;
  }
  const char* patterns = argc == 3 ? argv[2] : "/usr/share/hyphen/hyph_it_IT.dic";
  QTemporaryDir work;
  const QString completed = work.path() + "/patterns.dic";
  QProcess perl;
  perl.setStandardOutputFile(QProcess::nullDevice());
  perl.start("perl", {"/usr/share/libhyphen/substrings.pl", patterns, completed, "UTF-8"});
  if (!perl.waitForFinished(-1) || perl.exitCode() != 0) {
    std::fprintf(stderr, "cannot complete %s with substrings.pl\n", patterns);
    return 1;
  }
  HyphenDict* dict = hnj_hyphen_load(completed.toLocal8Bit().constData());
  if (!dict) {
    std::fprintf(stderr, "cannot read %s\n", patterns);
    return 1;
  }
  std::vector<std::string> words;
  try {
    words = px::ReadWordList(argv[1]);
  } catch (...) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  size_t counted = 0, alike = 0;
  std::map<std::string, std::pair<size_t, std::vector<std::string>>> kinds;
  for (const auto& full : words) {
    std::string w = full.substr(0, px::kHyphenatedWordLetters);
    if (w.size() <= 2) continue;
    ++counted;
    auto ours = OurBreaks(w), theirs = PatternBreaks(dict, w);
    if (ours == theirs) {
      ++alike;
      continue;
    }
    std::set<std::string> seen;
    for (size_t i : ours)
      if (!theirs.count(i)) seen.insert(Kind(w, i, true));
    for (size_t i : theirs)
      if (!ours.count(i)) seen.insert(Kind(w, i, false));
    for (const auto& k : seen) {
      auto& entry = kinds[k];
      ++entry.first;
      if (entry.second.size() < 4)
        entry.second.push_back(px::HyphenateItalianWord(w));
    }
  }
  hnj_hyphen_free(dict);
  std::printf("words %zu, divided alike %zu (%.2f%%)\n", counted, alike,
              counted ? 100.0 * double(alike) / double(counted) : 0.0);
  std::vector<std::pair<size_t, std::string>> order;
  for (const auto& [k, v] : kinds) order.push_back({v.first, k});
  std::sort(order.rbegin(), order.rend());
  for (size_t n = 0; n < order.size() && n < 40; ++n) {
    const auto& v = kinds[order[n].second];
    std::printf("%8zu  %-22s", v.first, order[n].second.c_str());
    for (const auto& s : v.second) std::printf(" %s", s.c_str());
    std::printf("\n");
  }
  return 0;
}
