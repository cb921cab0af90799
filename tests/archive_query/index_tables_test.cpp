// Start tables, count tables, prefix index and cell letter tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/index_tables.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/job_errors.h"
#include "platform/silent_abort.h"
#include "test_support.h"

using namespace px;

namespace {

// An archive whose words carry the given key letters at sort position 1.
std::shared_ptr<const WordArchive> ArchiveOfLetters(const pxtest::TempDir& dir,
                                                    const std::string& letters) {
  std::vector<std::string> words;
  // Each word is its key letter followed by two letters counted from its index, e.g. i = 27 gives
  // B and B, so up to 676 words stay distinct and only the first letter decides their order.
  for (size_t i = 0; i < letters.size(); ++i)
    words.push_back(std::string(1, letters[i]) + char('A' + i / 26 % 26) + char('A' + i % 26));
  std::string path = dir.file("FParT031.Dat");
  // Every call in one TempDir writes the same file name, so a later call replaces the archive an
  // earlier one wrote.
  WriteWordArchive(path, 3, words, "]]]", false);
  return LoadWordArchive(path, 3);
}

// Builds the 26 entries for sort position 1 and expects 0 backward steps. The archive's folder is
// removed on return, after the group is filled.
std::vector<int32_t> Group(const std::string& letters) {
  pxtest::TempDir dir;
  std::vector<int32_t> g(26);
  EXPECT_EQ(BuildStartGroup(*ArchiveOfLetters(dir, letters), 1, g.data()), 0);
  return g;
}

// Maps 'A'..'Z' to the group slots 0..25.
int L(char c) { return c - 'A'; }

}  // namespace

TEST(StartTable, GroupsInStoredFormWithLettersAfterJRelativeToJ) {
  // Words only with "M": A..L hold 0 (K and L in stored form too), M..Z n.
  auto m = Group(std::string(7, 'M'));
  // Seven M words: letters up to J store the running count (0), K and L store it minus J's count
  // (0 - 0), and M..Z store 7 - 0.
  for (char c = 'A'; c <= 'L'; ++c) EXPECT_EQ(m[L(c)], 0) << c;
  for (char c = 'M'; c <= 'Z'; ++c) EXPECT_EQ(m[L(c)], 7) << c;

  // Words for A..J only, 500 up to I: J holds n, K..Z 0, read back as n.
  std::string aj = std::string(500, 'C') + std::string(30, 'J');
  auto g = Group(aj);
  EXPECT_EQ(g[L('I')], 500);
  EXPECT_EQ(g[L('J')], 530);
  for (char c = 'K'; c <= 'Z'; ++c) {
    EXPECT_EQ(g[L(c)], 0);
    EXPECT_EQ(StartEnd(g.data(), L(c)), 530);
  }

  // 100 words up to J and 40 with K: stored K 40, computed 140, range 101..140.
  auto k = Group(std::string(100, 'B') + std::string(40, 'K'));
  // K stores 140 - 100 = 40. Its run starts one past J's end, 100 + 1 = 101.
  EXPECT_EQ(k[L('K')], 40);
  EXPECT_EQ(StartEnd(k.data(), L('K')), 140);
  EXPECT_EQ(LetterRange(k.data(), L('K')).first, 101);
  EXPECT_EQ(LetterRange(k.data(), L('K')).last, 140);
  EXPECT_EQ(LetterRange(k.data(), L('A')).first, 1);
  // A has no words, so the run is 1..0, with the last one below the first.
  EXPECT_EQ(LetterRange(k.data(), L('A')).last, 0);  // absent: empty run

  // Letters C, M, Z with C(C) = 3, C(M) = 5, C(Z) = 9.
  auto cmz = Group("CCCMMZZZZ");
  std::vector<int32_t> want(26);
  // C, M, Z end at 3, 5, 9. Up to J the stored ends are 3, M..Y store 5 - 3 = 2 and Z stores 9 - 3
  // = 6. M's run is then 3 + 1 .. 5.
  for (char c = 'C'; c <= 'J'; ++c) want[L(c)] = 3;
  for (char c = 'M'; c <= 'Y'; ++c) want[L(c)] = 2;
  want[L('Z')] = 6;
  EXPECT_EQ(cmz, want);
  EXPECT_EQ(LetterRange(cmz.data(), L('M')).first, 4);
  EXPECT_EQ(LetterRange(cmz.data(), L('M')).last, 5);
}

TEST(StartTable, AnEmptyArchiveGivesZerosAndAnUnsortedOneIsTold) {
  pxtest::TempDir dir;
  // Filled with 99 so the check shows that an empty archive writes every slot, not just the ones
  // it uses.
  std::vector<int32_t> g(26, 99);
  EXPECT_EQ(BuildStartGroup(*ArchiveOfLetters(dir, ""), 1, g.data()), 0);
  EXPECT_EQ(g, std::vector<int32_t>(26, 0));
  // Key letters going from M back to C: one backward step; values stay inside the archive.
  EXPECT_EQ(BuildStartGroup(*ArchiveOfLetters(dir, "AMMCC"), 1, g.data()), 1);
  EXPECT_TRUE(StartGroupFits(g.data(), 5));
  // A sort position past the first: the key letter is the letter there.
  WriteWordArchive(dir.file("FParT032.Dat"), 3, {"ZAB", "AAC", "BBA"}, "]]]", false);
  // At position 2 the key letters of ZAB, AAC, BBA are A, A, B, so A ends at 2 and B at 3,
  // whatever the first letters are.
  EXPECT_EQ(BuildStartGroup(*LoadWordArchive(dir.file("FParT032.Dat"), 3), 2, g.data()), 0);
  EXPECT_EQ(g[L('A')], 2);
  EXPECT_EQ(g[L('B')], 3);
}

TEST(StartTable, FilesRoundTripAtTheSpecifiedOffsetsAndShortFilesAreRefused) {
  pxtest::TempDir dir;
  ArchiveStartTable base(StartTableKind::Base);
  // 360360 bytes are 90090 four-byte values, which is 99 groups of 35 × 26.
  EXPECT_EQ(base.RecordBytes(), 360360u);
  base.Group(7, 3)[L('B')] = 1234;
  base.Write(dir.file(kBaseStartTableFile));
  std::string bytes = pxtest::ReadFile(dir.file(kBaseStartTableFile));
  ASSERT_EQ(bytes.size(), 360360u);
  // Group (7, 3) lies past 6 first-index blocks of 910 values and 2 groups of 26. Slot B is one
  // further, and each value takes 4 bytes.
  size_t off = ((7 - 1) * 910 + (3 - 1) * 26 + 1) * 4;
  // The value is read back as little-endian from its first two bytes.
  EXPECT_EQ(uint8_t(bytes[off]) | uint8_t(bytes[off + 1]) << 8, 1234);
  EXPECT_EQ(ArchiveStartTable::Read(dir.file(kBaseStartTableFile), StartTableKind::Base)
                .Group(7, 3)[1],
            1234);

  ArchiveStartTable down(StartTableKind::GridDown);
  // The down table has one index, 99 groups of 26 values, so 10296 bytes. A two-index Group call
  // on it is out of range.
  EXPECT_EQ(down.RecordBytes(), 10296u);
  down.Group(99)[25] = 7;
  down.Write(dir.file(kGridDownStartTableFile));
  EXPECT_EQ(pxtest::ReadFile(dir.file(kGridDownStartTableFile)).substr(((98 * 26) + 25) * 4, 1),
            std::string(1, '\7'));
  EXPECT_THROW(down.Group(1, 2), std::out_of_range);

  // 100 bytes are fewer than one record. The read fails with the runtime's I/O error text.
  pxtest::WriteFile(dir.file("short.Idx"), std::string(100, '\0'));
  try {
    ArchiveStartTable::Read(dir.file("short.Idx"), StartTableKind::GridDown);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.text, "Read beyond end of file");
  }
  EXPECT_THROW(CachedStartTable(dir.file("none.Idx"), StartTableKind::Base), EInOutError);
  auto cached = CachedStartTable(dir.file(kBaseStartTableFile), StartTableKind::Base);
  EXPECT_EQ(cached->Group(7, 3)[1], 1234);
  // A second load of the same path gives back the same cached object.
  EXPECT_EQ(CachedStartTable(dir.file(kBaseStartTableFile), StartTableKind::Base), cached);
}

TEST(StartTable, AGroupThatPointsPastItsArchiveIsAFileError) {
  pxtest::MessageRecorder rec;
  std::vector<int32_t> g(26, 0);
  g[L('J')] = 10;
  g[L('K')] = 5;  // E(K) = 15
  // J's end 10 plus K's 5 gives E(K) = 15. That fits an archive of 15 words but not one of 14, and
  // a negative value never fits.
  EXPECT_TRUE(StartGroupFits(g.data(), 15));
  EXPECT_FALSE(StartGroupFits(g.data(), 14));
  g[L('A')] = -1;
  EXPECT_FALSE(StartGroupFits(g.data(), 15));
  // The check only throws. The box comes from RunShowingJobErrors, which shows it and then ends
  // quietly with SilentAbort.
  EXPECT_THROW(CheckStartGroupFits(g.data(), 15, "/d/PxTabInd.IDX"), JobError);
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_THROW(RunShowingJobErrors([&] { CheckStartGroupFits(g.data(), 15, "/d/PxTabInd.IDX"); }),
               SilentAbort);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.last().title, "Errore!!");
  EXPECT_EQ(rec.last().text, "File non valido: \n\r/d/PxTabInd.IDX");
}

TEST(CountTables, PositionLetterCountsAndRowWordCounts) {
  pxtest::TempDir dir;
  PositionLetterCountTable t;
  // Lengths and positions both start at 10, so 9 is out of range on either index.
  EXPECT_THROW(t.Get(9, 10, 0), std::out_of_range);   // no length 9
  EXPECT_THROW(t.Get(10, 9, 0), std::out_of_range);   // no position 9
  for (int k = 0; k < 65535; ++k) ASSERT_TRUE(t.Add(12, 11, L('E')));
  // Counts are capped at 65535, and an Add that would pass the cap returns false.
  EXPECT_FALSE(t.Add(12, 11, L('E')));  // would pass 65,535
  EXPECT_EQ(t.Get(12, 11, L('E')), 65535);
  t.Write(dir.file(kPositionLetterCountFile));
  std::string bytes = pxtest::ReadFile(dir.file(kPositionLetterCountFile));
  ASSERT_EQ(bytes.size(), 35152u);
  // 2-byte counts in blocks of 26 × 26 per length from 10 and 26 per position from 10. E is slot
  // 4, and 65535 puts 0xFF in the low byte.
  size_t off = ((12 - 10) * 676 + (11 - 10) * 26 + 4) * 2;
  EXPECT_EQ(uint8_t(bytes[off]), 0xFF);
  auto back = PositionLetterCountTable::Read(dir.file(kPositionLetterCountFile));
  EXPECT_EQ(back.Get(12, 11, L('E')), 65535);
  back.ClearLength(12);
  EXPECT_EQ(back.Get(12, 11, L('E')), 0);

  RowWordCountTable rows;
  rows.Set(35, 8, 77);
  rows.Write(dir.file(kRowWordCountAcrossFile));
  EXPECT_EQ(pxtest::ReadFile(dir.file(kRowWordCountAcrossFile)).size(), 1120u);
  EXPECT_EQ(RowWordCountTable::Read(dir.file(kRowWordCountAcrossFile)).Get(35, 8), 77);
}

TEST(PrefixIndexFile, RangesOfOneTwoAndThreeLetterPrefixes) {
  pxtest::TempDir dir;
  std::string path = dir.file("FParT041.Dat");
  WriteWordArchive(path, 4, {"ABCA", "ABCB", "ABDA", "BAAA", "ZZZZ"}, "]]]]", false);
  PrefixIndex idx;
  ASSERT_TRUE(idx.Build(*LoadWordArchive(path, 4), 1));
  // Entry (A, B, C) holds the last record number with prefix ABC, here 2.
  EXPECT_EQ(idx.Entry(0, 1, 2), 2);  // ABC
  struct {
    const char* prefix;
    int64_t first, last;
  } cases[] = {{"ABC", 1, 2}, {"ABD", 3, 3}, {"AB", 1, 3}, {"A", 1, 3},
               {"B", 4, 4},   {"C", 5, 4},   {"ZZZ", 5, 5}, {"AAA", 1, 0}};
  for (const auto& c : cases) {
    auto r = idx.Range(c.prefix);
    EXPECT_EQ(r.first, c.first) << c.prefix;
    EXPECT_EQ(r.last, c.last) << c.prefix;
  }
  idx.Write(dir.file(PrefixIndexFileName("FParT041.Dat")));
  EXPECT_EQ(pxtest::ReadFile(dir.file("FParT041.IDX")).size(), 35152u);
  EXPECT_EQ(PrefixIndex::Read(dir.file("FParT041.IDX")).Range("AB").last, 3);
  WriteWordArchive(path, 4, {"BAAA", "ABCA"}, "]]]]", false);
  // A build over words out of order returns false.
  EXPECT_FALSE(idx.Build(*LoadWordArchive(path, 4), 1));  // not sorted
}

TEST(CellLetters, EntriesAndFiles) {
  pxtest::TempDir dir;
  CellLetterTable t;
  EXPECT_EQ(t.EntryText(1, 1), kNoLetterEntry);
  EXPECT_TRUE(t.IsEmpty(3, 2));
  AddWordToLengthTable(t, "CAB");
  // An entry is 26 letter places and a closing '$'. CAB puts C at place 1 of length 3, in column 3
  // of the string.
  EXPECT_EQ(t.EntryText(3, 1), "  C                       $");
  EXPECT_TRUE(t.Allows(3, 2, 'A'));
  EXPECT_FALSE(t.Allows(3, 2, 'B'));
  t.AllowAll(35, 35);
  t.Write(dir.file(kCellLetterTableFile));
  std::string bytes = pxtest::ReadFile(dir.file(kCellLetterTableFile));
  ASSERT_EQ(bytes.size(), 33075u);
  // Entries are 27 bytes, 35 per row. (3, 1) starts at (2 × 35 + 0) × 27, and (35, 35) is the last
  // 27 bytes.
  EXPECT_EQ(bytes.substr(((3 - 1) * 35 + (1 - 1)) * 27, 27), "  C                       $");
  EXPECT_EQ(bytes.substr(33075 - 27), kEveryLetterEntry);
  auto back = CellLetterTable::Read(dir.file(kCellLetterTableFile));
  EXPECT_EQ(back.EntryText(3, 3), " B                        $");
  EXPECT_THROW(t.Entry(36, 1), std::out_of_range);
}

TEST(CellLetters, GridReadersConvertTheLengthTableCellByCell) {
  pxtest::TempDir x, ds;
  ResetGridState();
  ResetFolders();
  FD().PerGridFolder = ds.path;
  // Archive-folder table: entry [L][i] holds the letter 'A' + L - 1 at place i.
  CellLetterTable byLength;
  for (int len = 1; len <= 35; ++len)
    for (int i = 1; i <= len; ++i) byLength.AddLetter(len, i, char('A' + (len - 1) % 26));
  byLength.AllowAll(35, 35);
  byLength.Write(x.file(kCellLetterTableFile));
  // A 4 x 2 grid: column 1 black at row 3, column 2 open.
  auto& g = GS();
  g.GridExtent.RigMax = 4;
  g.GridExtent.ColMax = 2;
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 2; ++c) g.CurrentGrid[r][c] = '+';
  g.CurrentGrid[3][1] = kBlack;
  CellLetterTable t = LoadGridCellLetters(x.path);
  EXPECT_EQ(t.EntryText(3, 1), kEveryLetterEntry);  // black
  // (1, 1) lies in the two-cell row word and the rows 1–2 word of column 1, and both give B.
  EXPECT_TRUE(t.Allows(1, 1, 'B'));                 // word of 2, place 1
  EXPECT_TRUE(t.Allows(2, 1, 'B'));
  // The black cell at (3, 1) cuts column 1, so row 4 there is a word of one cell.
  EXPECT_TRUE(t.Allows(4, 1, 'A'));                 // word of 1
  EXPECT_TRUE(t.Allows(4, 2, 'D'));                 // word of 4
  EXPECT_EQ(t.EntryText(35, 35), kEveryLetterEntry);  // outside the grid: as read
  // Entry [3][2] of the length table is position 2 of three-letter words.
  EXPECT_TRUE(byLength.Allows(3, 2, 'C'));
  // The grid entry (3, 2) comes from the cell's own words, not from entry [3][2] of the length
  // table.
  EXPECT_FALSE(t.Allows(3, 2, 'C'));
  // With bars, a bar on top of row 3 splits column 2.
  g.BarsGrid = true;
  for (auto& row : g.Bars) row.fill('0');
  // The bar splits column 2 into rows 1–2 and 3–4, so both parts are two-letter words and allow B.
  g.Bars[3][2] = '2';
  t = LoadGridCellLetters(x.path);
  EXPECT_TRUE(t.Allows(2, 2, 'B'));
  EXPECT_TRUE(t.Allows(4, 2, 'B'));
  // Both codes "DS": the table of DS as it is.
  CellLetterTable own;
  own.AddLetter(3, 1, 'Q');
  own.Write(ds.file(kCellLetterTableFile));
  FD().ArchiveCodeX = FD().ArchiveCodeY = "DS";
  // With both codes DS, the per-grid folder's table is returned without any change.
  EXPECT_EQ(LoadGridCellLetters(x.path).EntryText(3, 1), own.EntryText(3, 1));
  // Folders and grid state are shared globals, so they are reset to keep later tests apart.
  ResetFolders();
  ResetGridState();
}
