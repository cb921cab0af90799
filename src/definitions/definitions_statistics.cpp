/*
 * Tallies the definitions table in one forward pass through CountDefinitions and turns the
 * tallies, beside the across archive's counts per length, into the lines of the statistics window.
 * Two small helpers give the share of a grid's words that have a record, and its text.
 */
#include "definitions/definitions_statistics.h"

#include <cmath>

#include "platform/messages.h"

namespace px {

namespace {

// Nearest whole number, halves to even.
int64_t RoundHalfEven(double x) { return static_cast<int64_t>(std::nearbyint(x)); }

}  // namespace

DefinitionsStatistics CountDefinitions(DefinitionsDatabase& db, const std::function<bool()>& stop,
                                       const std::function<bool(const std::string&)>& inArchive) {
  DefinitionsStatistics s;
  bool stopped = false;
  // Lines are counted for every record, placeholder-only ones too. Only the others count as words:
  // by length in 2..35, and, when inArchive is given and holds them, in 1..35.
  bool ok = db.CountRecordLines([&](const QString& word, int64_t lines, bool placeholderOnly) {
    s.definitionLines += lines;
    // A record still waiting for its first definition is no word yet.
    const int length = int(word.size());
    if (!placeholderOnly) {
      ++s.records;
      if (length >= 2 && length <= 35) ++s.wordsByLength[size_t(length)];
      if (length >= 1 && length <= 35 && inArchive && inArchive(word.toStdString()))
        ++s.archiveWordsByLength[size_t(length)];
    }
    if (stop && stop()) {
      stopped = true;
      return false;
    }
    return true;
  });
  s.readError = !ok;
  // completed needs both a successful read and no stop request.
  s.completed = ok && !stopped;
  return s;
}

std::vector<std::string> StatisticsReport(const DefinitionsStatistics& s,
                                          const std::array<int64_t, 36>& archiveCounts) {
  std::vector<std::string> lines;
  lines.push_back(kStatisticsHeading);
  // Length 1 has no line of its own but enters the totals.
  int64_t total = archiveCounts[1], held = s.archiveWordsByLength[1];
  for (int L = 2; L <= 35; ++L) {
    // The tiny addend nudges an exact half upward. For 1 of 8 the share is 12.50001 and prints
    // 13%, while the totals' plain rounding under the default mode takes 12.5 to 12.
    int64_t stored = s.archiveWordsByLength[L], archive = archiveCounts[L];
    total += archive;
    held += stored;
    // A length the archive has no word of has no share: 0, not "0/0(100%)".
    const int64_t pct = archive > 0 ? RoundHalfEven((stored + 0.00001) / (archive + 0.00001) * 100) : 0;
    lines.push_back(Format("N.ro parole di %2d lettere: %5lld/%lld(%lld%%)", L, (long long)stored,
                           (long long)archive, (long long)pct));
  }
  // An empty archive gives no share rather than a division by zero.
  int64_t pct = total > 0 ? RoundHalfEven(double(held) / double(total) * 100) : 0;
  lines.push_back(Format("N.ro parole totali......: %6lld/%lld(%lld%%)", (long long)held, (long long)total,
                         (long long)pct));
  // records minus held: the stored words that the archive lacks.
  lines.push_back(Format("N.ro parole nel DB......: %6lld (%lld non nell'archivio)", (long long)s.records,
                         (long long)(s.records - held)));
  lines.push_back(Format("N.ro definizioni........: %6lld", (long long)s.definitionLines));
  return lines;
}

double ShareWithDefinitions(int64_t found, int64_t notFound) {
  int64_t all = found + notFound;
  return all > 0 ? double(found) / double(all) * 100.0 : 0.0;
}

// Truncates, so 66.67 gives "66%".
std::string ShareText(double percent) { return Format("%d%%", int(percent)); }

}  // namespace px
