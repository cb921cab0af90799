// The rebuild of the base index tables: the start table's entries relative
// to "J" across gaps, what each step leaves alone, an archive out of order.
#include <gtest/gtest.h>

#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/control_files.h"
#include "archive_query/index_tables.h"
#include "base_archive_fixture.h"
#include "definitions/base_archive_update.h"
#include "definitions/base_index_rebuild.h"

using namespace px;
using pxtest::BaseArchiveFixture;
using pxtest::FlagsOf;

namespace {

using IndexRebuild = BaseArchiveFixture;

// Builds the start table's path by plain string concatenation of the fixture's across folder and
// the base start table file name.
std::string StartTablePath(const BaseArchiveFolders& F) { return F.across + kBaseStartTableFile; }

TEST_F(IndexRebuild, StartEntriesFollowTheLettersAndOtherEntriesKeepTheirValues) {
  // Words of 5 letters at sort position 1 beginning with C (3), M (2), Z (4).
  std::vector<std::string> words{"CAAAA", "CBBBB", "CCCCC", "MAAAA", "MBBBB",
                                 "ZAAAA", "ZBBBB", "ZCCCC", "ZDDDD"};
  // Archive(5, 1) gets the nine words in sorted order, so the rebuilt group for length 5, position
  // 1 can be checked entry by entry below.
  WriteWordArchive(Archive(5, 1), 5, words, "]]]]]", false);
  // Entries of other lengths and of positions 25..30 of length 30 are left.
  auto table = ArchiveStartTable::Read(StartTablePath(F), StartTableKind::Base);
  // Plants 77 in groups the rebuild must either recompute (length 30, position 24) or leave alone
  // (length 30, positions 25 and 30, and length 6, which is not flagged).
  for (int p : {24, 25, 30}) table.Group(30, p)[3] = 77;
  table.Group(6, 1)[3] = 77;
  table.Write(StartTablePath(F));
  // Only lengths 5 and 30 are flagged, so only their groups are rebuilt.
  WriteLengthFlags(F.across + kLengthFlagsFile, FlagsOf({5, 30}));

  EXPECT_EQ(RebuildArchiveStartTable(job).end, ArchiveUpkeepEnd::Done);
  table = ArchiveStartTable::Read(StartTablePath(F), StartTableKind::Base);
  const int32_t* g = table.Group(5, 1);
  // One entry per letter A to Z: A and B hold 0, C through J hold 3, K and L hold 0, M through Y
  // hold 2 and Z holds 6.
  std::vector<int32_t> want{0, 0, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 2,
                            2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 6};
  EXPECT_EQ(std::vector<int32_t>(g, g + 26), want);
  EXPECT_EQ(table.Group(30, 24)[3], 0);  // an archive of sentinels alone
  EXPECT_EQ(table.Group(30, 25)[3], 77);
  EXPECT_EQ(table.Group(30, 30)[3], 77);
  EXPECT_EQ(table.Group(6, 1)[3], 77);
  // Steps 1/3 and 2/3 leave the flags; each progress line names its file.
  EXPECT_EQ(ReadLengthFlags(F.across + kLengthFlagsFile), FlagsOf({5, 30}));
  // One progress line per archive read: positions 1 to 5 of length 5 and 1 to 24 of length 30, so
  // 5 + 24 = 29 lines.
  ASSERT_EQ(progress.size(), 5u + 24u);
  // The first line's count matches the nine words written to Archive(5, 1).
  EXPECT_EQ(progress[0].read1, 9);
  EXPECT_EQ(progress.back().inputPath, Archive(30, 24));
  EXPECT_EQ(progress.back().outputPath, StartTablePath(F));
}

TEST_F(IndexRebuild, TheLastStepClearsEveryFlagAndCountsOnlyLongWords) {
  auto counts = PositionLetterCountTable::Read(F.across + kPositionLetterCountFile);
  // Plants a wrong count at length 12, position 12; only the rebuild of flagged length 12 can
  // overwrite it.
  counts.Set(12, 12, 0, 9999);
  counts.Write(F.across + kPositionLetterCountFile);
  auto letters = CellLetterTable::Read(F.across + kCellLetterTableFile);
  // Clears one entry of the cell letter table so that step 2/3 has something to restore.
  letters.ResetEntry(4, 1);
  letters.Write(F.across + kCellLetterTableFile);
  // Four lengths are flagged, and the last step must clear all of them, whatever lengths it reads.
  WriteLengthFlags(F.across + kLengthFlagsFile, FlagsOf({1, 2, 4, 12}));

  EXPECT_EQ(RebuildCellLetterTable(job).end, ArchiveUpkeepEnd::Done);
  auto out = RebuildPositionLetterCountTable(job);
  EXPECT_EQ(out.end, ArchiveUpkeepEnd::Done);
  EXPECT_TRUE(out.indexCurrent);
  EXPECT_EQ(ReadLengthFlags(F.across + kLengthFlagsFile), LengthFlags{});
  // Both tables agree with the archives again (lengths 1 and 2 untouched).
  EXPECT_EQ(Archived(true), Archived());
  // Step 3/3 read only length 12.
  EXPECT_EQ(progress.back().step, ArchiveUpkeepStep::PositionCountTable);
  EXPECT_EQ(progress.back().length, 12);
  EXPECT_EQ(progress.back().position, 12);
}

TEST_F(IndexRebuild, AnArchiveOutOfOrderIsReportedOnceAndNothingIsWritten) {
  for (int L : {7, 8}) {
    std::string b = pxtest::ReadFile(Archive(L, 2));
    // Swaps the second L-byte slice with the second-to-last one, putting the archive out of order;
    // for L = 7, bytes 7 to 13 trade places with the 7 bytes starting 14 from the end.
    std::swap_ranges(b.begin() + L, b.begin() + 2 * L, b.end() - 2 * L);
    pxtest::WriteFile(Archive(L, 2), b);
  }
  WriteLengthFlags(F.across + kLengthFlagsFile, FlagsOf({7, 8}));
  const std::string before = pxtest::ReadFile(StartTablePath(F));
  auto out = RebuildArchiveStartTable(job);
  EXPECT_EQ(out.end, ArchiveUpkeepEnd::Failed);
  // Both archives are out of order, yet the only message names length 7: the rebuild stops at the
  // first one it meets.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, ArchiveNotSortedText(Archive(7, 2)));
  EXPECT_EQ(pxtest::ReadFile(StartTablePath(F)), before);
  // The rebuild failed, so both flags stay set.
  EXPECT_EQ(ReadLengthFlags(F.across + kLengthFlagsFile), FlagsOf({7, 8}));
}

TEST_F(IndexRebuild, AMissingTableOrFlagsFileIsAFileError) {
  // Each pass removes a different one of the two files and expects the same single FileError
  // naming that file's path.
  for (const char* name : {kBaseStartTableFile, kLengthFlagsFile}) {
    SCOPED_TRACE(name);
    Fresh();
    std::remove((F.across + name).c_str());
    EXPECT_EQ(RebuildArchiveStartTable(job).end, ArchiveUpkeepEnd::Failed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, ArchiveUpkeepMessage::Kind::FileError);
    EXPECT_EQ(messages[0].text, "File not found");
    EXPECT_EQ(messages[0].path, F.across + name);
  }
}

}  // namespace
