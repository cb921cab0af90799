#pragma once
// Test helper shared by the archive tests: checks a folder of base archives
// and its tables against what its archives hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/control_files.h"
#include "archive_query/index_tables.h"

namespace pxtest {

using namespace px;

// Everything that must hold in an archive folder: every archive of every
// length and sort position sorted by its key without repeats, framed by its
// sentinels, holding the same words as sort position 1; the start table, the
// cell letter table and the count table equal to what the archives give.
// Gives the words of sort position 1 by length; problems go to gtest.
// tablesCurrent false: the archives alone (their tables are stale).
inline void CheckArchiveFolder(const std::string& folder,
                               std::vector<std::vector<std::string>>& byLength,
                               bool tablesCurrent = true) {
  byLength.assign(36, {});
  auto start = ArchiveStartTable::Read(folder + kBaseStartTableFile, StartTableKind::Base);
  auto letters = CellLetterTable::Read(folder + kCellLetterTableFile);
  auto counts = PositionLetterCountTable::Read(folder + kPositionLetterCountFile);
  for (int L = 1; L <= 35; ++L) {
    SCOPED_TRACE("length " + std::to_string(L));
    std::vector<std::string> first;
    for (int p = 1; p <= SortPositionsPerLength(L); ++p) {
      SCOPED_TRACE("sort position " + std::to_string(p));
      auto a = LoadWordArchive(folder + BaseArchiveName(L, p), L);
      EXPECT_EQ(a->Record(0), std::string(size_t(L), '@'));
      ASSERT_TRUE(a->HasHighSentinel());
      EXPECT_EQ(a->RecordCount(), a->WordCount() + 2);  // nothing after the high sentinel
      std::vector<std::string> words;
      std::string previousKey;
      for (int64_t r = 1; r <= a->WordCount(); ++r) {
        std::string w(a->Record(r));
        ASSERT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            << w;
        std::string key = SortKey(w, p);
        ASSERT_LT(previousKey, key) << "record " << r;  // ascending, no repeats
        previousKey = key;
        words.push_back(w);
      }
      std::sort(words.begin(), words.end());
      if (p == 1)
        first = words;
      else
        EXPECT_TRUE(words == first) << "other words than at sort position 1";
      if (!tablesCurrent) continue;
      // Start group: equal to the one the archive gives, and every word of a
      // letter's run carries that letter at p.
      std::vector<int32_t> rebuilt(26);
      EXPECT_EQ(BuildStartGroup(*a, p, rebuilt.data()), 0);
      const int32_t* g = start.Group(L, p);
      EXPECT_EQ(std::vector<int32_t>(g, g + 26), rebuilt);
      EXPECT_TRUE(StartGroupFits(g, a->WordCount()));
      for (int c = 0; c < 26; ++c) {
        auto range = LetterRange(g, c);
        for (int64_t r = range.first; r <= range.last; ++r)
          ASSERT_EQ(a->RecordData(r)[p - 1], 'A' + c) << "record " << r;
      }
    }
    if (!tablesCurrent) {
      byLength[size_t(L)] = std::move(first);
      continue;
    }
    for (int i = 1; i <= L; ++i) {
      std::set<char> seen;
      for (const auto& w : first) seen.insert(w[size_t(i - 1)]);
      for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_EQ(letters.Allows(L, i, c), seen.count(c) == 1) << "position " << i << " " << c;
    }
    for (int i = 10; i <= L; ++i)
      for (int c = 0; c < 26; ++c)
        EXPECT_EQ(counts.Get(L, i, c),
                  std::count_if(first.begin(), first.end(),
                                [&](const std::string& w) { return w[size_t(i - 1)] == 'A' + c; }));
    byLength[size_t(L)] = std::move(first);
  }
  EXPECT_EQ(byLength[1].size(), 26u);
  EXPECT_EQ(byLength[2].size(), 676u);
  if (!tablesCurrent) return;
  EXPECT_EQ(ReadLengthFlags(folder + kLengthFlagsFile), LengthFlags{});
}


}  // namespace pxtest
