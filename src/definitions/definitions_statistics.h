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

struct DefinitionsStatistics {
  std::array<int64_t, 36> wordsByLength{};  // 2..35 (shorter and empty words are not counted)
  int64_t records = 0;
  int64_t definitionLines = 0;
  bool completed = false;  // counted to the end of the table
  bool readError = false;  // a database error ended the count
};

// Every record read once, forward only, counted in place. stop() is asked
// after each record; true ends the count (not completed).
DefinitionsStatistics CountDefinitions(DefinitionsDatabase& db,
                                       const std::function<bool()>& stop = {});

// The lines of the statistics window: one per length 2..35, the totals and
// the number of definitions. archiveCounts[L]: words of length L in the
// across archive.
std::vector<std::string> StatisticsReport(const DefinitionsStatistics& s,
                                          const std::array<int64_t, 36>& archiveCounts);

// Found words in percent of the looked-up words (0 when none).
double ShareWithDefinitions(int64_t found, int64_t notFound);
// "%d%%" of the whole part.
std::string ShareText(double percent);

}  // namespace px
