#pragma once
// Counts over the whole definitions table ("&Statistica") and the report
// beside the across archive's word counts, and the share of a grid's words
// that have a record.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "definitions/definitions_database.h"

namespace px {

// The statistics' first line: what the two numbers of each length count.
inline constexpr char kStatisticsHeading[] = "Parole dell'archivio con definizione nel DB / parole dell'archivio";
inline constexpr char kStatisticsTotalsLine[] = "N.ro parole totali";

struct DefinitionsStatistics {
  std::array<int64_t, 36> wordsByLength{};  // 2..35 (shorter and empty words are not counted)
  // Of the stored words, those the across archive holds, by length 1..35.
  std::array<int64_t, 36> archiveWordsByLength{};
  int64_t records = 0;
  int64_t definitionLines = 0;
  bool completed = false;  // counted to the end of the table
  bool readError = false;  // a database error ended the count
};

// Every record read once, forward only, counted in place. stop() is asked
// after each record; true ends the count (not completed). inArchive: whether
// the across archive holds a word (none: no word is counted as held).
DefinitionsStatistics CountDefinitions(DefinitionsDatabase& db, const std::function<bool()>& stop = {},
                                       const std::function<bool(const std::string&)>& inArchive = {});

// The lines of the statistics window: what the numbers count, one line per
// length 2..35 and one of the totals, each of the archive's words those with
// a record beside all of them (so the share is of the archive's words, never
// past 100%), then the stored words with those the archive lacks, and the
// number of definitions. archiveCounts[L]: words of length L in the across
// archive.
std::vector<std::string> StatisticsReport(const DefinitionsStatistics& s,
                                          const std::array<int64_t, 36>& archiveCounts);

// Found words in percent of the looked-up words (0 when none).
double ShareWithDefinitions(int64_t found, int64_t notFound);
// "%d%%" of the whole part.
std::string ShareText(double percent);

}  // namespace px
