// Word archive files: names, sort keys, sentinels, the block scan, the
// in-memory reader and the buffered writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "platform/silent_abort.h"
#include "test_support.h"

using namespace px;

namespace {

// Every word record the scanner delivers, and its high sentinel.
std::vector<std::string> ScanAll(const std::string& path, int L, std::string* high = nullptr) {
  // The scanner hands out one block at a time: each Next call points recs at n records of L bytes
  // laid end to end and returns false when none are left. Words are cut from every block in order,
  // and the high sentinel is read only once the scan is over.
  ArchiveBlockScanner scan(path, L);
  std::vector<std::string> words;
  const char* recs;
  int64_t n;
  while (scan.Next(recs, n))
    for (int64_t i = 0; i < n; ++i) words.emplace_back(recs + i * L, size_t(L));
  // Left empty when the file ends without a high sentinel; the scan test below relies on that to
  // tell the two shapes apart.
  if (high) *high = scan.HighSentinel();
  return words;
}

// Reads records 1 to WordCount only, so record 0 (the low sentinel) and the high sentinel after
// the last word are never listed as words.
std::vector<std::string> MemoryWords(const std::string& path, int L) {
  auto a = LoadWordArchive(path, L);
  std::vector<std::string> words;
  for (int64_t r = 1; r <= a->WordCount(); ++r) words.emplace_back(a->Record(r));
  return words;
}

// n distinct words of length L, ascending.
std::vector<std::string> Words(int L, int n) {
  // Writes k in base 26 with 'A' as the zero digit, right-aligned in a word of L letters. For
  // example, k = 27 with L = 3 gives "ABB" (27 = 1 × 26 + 1). Equal widths keep the words
  // ascending, and they stay distinct while n is at most 26 to the power L.
  std::vector<std::string> out;
  for (int k = 0; k < n; ++k) {
    std::string w(size_t(L), 'A');
    int v = k;
    for (int i = L - 1; i >= 0 && v > 0; --i, v /= 26) w[size_t(i)] = char('A' + v % 26);
    out.push_back(w);
  }
  return out;
}

// Frames the words as an archive: record 0 of L '@' bytes, the words, then L ']' bytes unless high
// is false. With high false the file ends right after its last word.
std::string Archive(int L, const std::vector<std::string>& words, bool high = true) {
  std::string bytes = std::string(size_t(L), '@');
  for (const auto& w : words) bytes += w;
  if (high) bytes += std::string(size_t(L), ']');
  return bytes;
}

}  // namespace

// A length is spelled with two digits and a sort position with one character: 1 to 9 as digits,
// then letters from 'A' for 10. So length 12 at position 10 gives "FParT12A", and position 24
// gives 'O'.
TEST(ArchiveNames, EveryKindIsSpelledAsSpecified) {
  struct {
    std::string got, want;
  } cases[] = {
      {BaseArchiveName(7, 1), "FParT071.Dat"},
      {BaseArchiveName(12, 10), "FParT12A.Dat"},
      {BaseArchiveName(30, 24), "FParT30O.Dat"},
      // Lengths 1 and 2 exist at sort position 1 only.
      {BaseArchiveName(2, 2), "FParT021.Dat"},
      {BaseArchiveName(1, 5), "FParT011.Dat"},
      {TruncatedArchiveName(2, 1, 0, 1), "FPa2010" "1.Dat"},
      {PositionTripleArchiveName(9, 57), "FPaT0957.Dat"},
      {GridAcrossArchiveName(31, 3), "FParO313.Dat"},
      {GridDownArchiveName(12), "FParV120.Dat"},
      {CellArchiveName('V', 6, 9), "FPaV0609.Dat"},
      {UnorderedDownArchiveName(4), "FPaXV040.Dat"},
      {BestWordsFileName('O', 3, 4, 2), "FPO03042.Dat"},
      {BestWordsFileName('V', 3, 4, 2), "FPV03040.Dat"},
      {CellWorkFileName(1, 12), "FPWO0112.Dat"},
      {GroupWordFileName(1, 5, 2, 3), "FPG1052" "3.Dat"},
      {MergeTempFileName(11), "FAppoggB.Dat"},
      {PrefixIndexFileName("FParT051.Dat"), "FParT051.IDX"},
      {WordListWorkFileName(5, 10), "FPaWk05A.Txt"},
      {ArchiveListFileName('O'), "ListFilO.Dat"},
      {ArchiveList2FileName('V'), "ListFi2V.Dat"},
      {TruncatedArchiveSubfolder(10) + TruncatedArchiveSubfolder(11) +
           TruncatedArchiveSubfolder(17) + TruncatedArchiveSubfolder(18),
       "1/2/2/3/"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // Lengths 1 and 2 have a single sort position, and every longer length is capped at 24, so
  // length 35 also has 24.
  EXPECT_EQ(SortPositionsPerLength(2), 1);
  EXPECT_EQ(SortPositionsPerLength(24), 24);
  EXPECT_EQ(SortPositionsPerLength(35), 24);
}

// The load-time check: record 0, letters only, the high sentinel last, and
// the words ascending at the named position or, for a name without one, at
// whichever positions they do.
TEST(ArchiveCheck, FindsThePositionsAtWhichTheWordsAscend) {
  // The result is a mask with bit p set for each sort position at which the words ascend.
  auto bit = [](int p) { return uint64_t(1) << p; };
  // The words are ZAB, BAC and CBA. At position 1, ZAB comes before BAC and breaks the order. At 3
  // the keys are BZA, CBA, ACB, which do not ascend. Only position 2 gives ascending keys.
  const std::string atTwo = "@@@ZABBACCBA]]]";  // keys at 2: ABZ ACB BAC
  struct {
    const char* name;
    std::string bytes;
    int declared;
    uint64_t want;
    ArchiveOrder order = ArchiveOrder::Rotation;
  } cases[] = {
      {"sorted at 2 only", atTwo, 0, bit(2)},
      {"named at 2", atTwo, 2, bit(2)},
      {"named at 1", atTwo, 1, 0},
      {"one word: every position", "@@@ABC]]]", 0, bit(1) | bit(2) | bit(3)},
      {"equal neighbours", "@@@ABCABC]]]", 1, bit(1)},
      {"no high sentinel, a part of a record after", "@@@ABCABD]", 1, bit(1)},
      {"no record 0", "@@", 0, 0},
      {"record 0 not all @", "@A@ABC]]]", 0, 0},
      {"a sentinel inside", "@@@ABC]]]ABD]]]", 0, 0},
      {"a low sentinel inside", "@@@ABC@@@ABD]]]", 0, 0},
      {"a lower-case letter", "@@@ABcABD]]]", 0, 0},
      {"a high sentinel damaged after its first byte", "@@@ABC]\xA0]", 0, 0},
      {"a high sentinel cut by a NUL", std::string("@@@ABC]]\0", 10), 1, 0},
      {"a high sentinel of other printable characters", "@@@ABC]ZZ", 1, bit(1)},
      // Equal at letter 3, then the rotation looks at letter 1, the passes
      // of the best-word files at letter 2.
      {"rotation order at 3", "@@@ABCBAC]]]", 3, bit(3)},
      {"rotation order, best-word file", "@@@ABCBAC]]]", 3, 0, ArchiveOrder::BestWords},
      {"best-word order", "@@@BACABC]]]", 3, bit(3), ArchiveOrder::BestWords},
      {"best-word order, base archive", "@@@BACABC]]]", 3, 0},
      {"best-word order, grid archive", "@@@BACABC]]]", 3, bit(3), ArchiveOrder::Either},
      {"rotation order, grid archive", "@@@ABCBAC]]]", 3, bit(3), ArchiveOrder::Either},
      {"best-word order, every position", "@@@BACCAD]]]", 0, bit(1) | bit(2) | bit(3), ArchiveOrder::BestWords},
  };
  // A mask of 0 means the file was refused as malformed, or its words do not ascend at the
  // position its name declares.
  for (const auto& c : cases)
    EXPECT_EQ(ArchiveSortPositions(c.bytes, 3, c.declared, c.order), c.want) << c.name;
  // The position comes from the last character of the name, and 'C' stands for 12. The lower-case
  // name below shows that names are matched without regard to case.
  EXPECT_EQ(DeclaredArchiveOrder("/a/FPO0301C.Dat").position, 12);
  EXPECT_EQ(DeclaredArchiveOrder("fpo03013.dat").order, ArchiveOrder::BestWords);
  // A down best-word file at any position: 1 or the first "+" of its slot.
  EXPECT_EQ(DeclaredArchiveOrder("FPV01010.Dat").position, 0);
  EXPECT_EQ(DeclaredArchiveOrder("FPV01010.Dat").order, ArchiveOrder::Rotation);
  EXPECT_EQ(DeclaredArchiveOrder("FParO053.Dat").order, ArchiveOrder::Either);
  EXPECT_EQ(DeclaredArchiveOrder("FParT053.Dat").order, ArchiveOrder::Rotation);
  EXPECT_EQ(DeclaredArchiveOrder("FPaO0609.Dat").position, 0);
  EXPECT_EQ(DeclaredSortPosition("/a/FParT12A.Dat"), 10);
  EXPECT_EQ(DeclaredSortPosition("fparo053.dat"), 3);
  EXPECT_EQ(DeclaredSortPosition("FPG1052" "3.Dat"), 3);
  EXPECT_EQ(DeclaredSortPosition("FParV050.Dat"), 0);
  EXPECT_EQ(DeclaredSortPosition("FPaO0609.Dat"), 0);
}

// The key rotates the word left by p − 1 letters, so the letter at p comes first. KeyToWord undoes
// the rotation for every p from 1 to the length.
TEST(ArchiveKeys, RotateToTheSortPositionAndBack) {
  EXPECT_EQ(SortKey("ABCDE", 3), "CDEAB");
  EXPECT_EQ(SortKey("ABCDE", 1), "ABCDE");
  EXPECT_EQ(SortKey("ABCDE", 5), "EABCD");
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(KeyToWord(SortKey("ABCDE", p), p), "ABCDE");
  std::vector<std::string> w = {"BAC", "ABD", "CAA", "AAZ"};
  // Sorted by key, the order is AAC, ACB, AZA, BDA, which is why CAA comes first and ABD last.
  SortWordsByKey(w, 2);  // keys ACB, BDA, AAC, AZA
  EXPECT_EQ(w, (std::vector<std::string>{"CAA", "BAC", "AAZ", "ABD"}));
}

TEST(ArchiveBlocks, BlockSizeIsTheLargestMultipleOfTheLengthInto8192) {
  // 8192 / 35 = 234 whole records of 35 bytes, which is 8190 bytes. For length 3, 2730 records
  // also give 8190 bytes. For length 1 the block is exactly 8192 bytes.
  EXPECT_EQ(ArchiveBlockBytes(35), 8190);
  EXPECT_EQ(ArchiveBlockBytes(35) / 35, 234);
  EXPECT_EQ(ArchiveBlockBytes(1), 8192);
  EXPECT_EQ(ArchiveBlockBytes(3), 8190);
}

// The block scan and the in-memory reader agree on every shape of file,
// including the ones the scan must end cleanly on.
TEST(ArchiveBlocks, ScanAndMemoryReaderDeliverTheSameWords) {
  pxtest::TempDir dir;
  struct Case {
    const char* name;
    int L;
    std::string bytes;
    std::vector<std::string> words;
    bool high;
  };
  // This gives 233 words, one fewer than the case before it. The two 35-letter files therefore put
  // the high sentinel one record apart, around the 234-record block size.
  const auto full35 = Words(35, 8192 / 35 - 1);  // with record 0: one full block
  std::vector<std::string> block1;
  // The words repeat A to Z. Only the record count and the block boundary matter here, so the
  // words need not ascend.
  for (int k = 0; k < 8192; ++k) block1.push_back(std::string(1, char('A' + k % 26)));
  const auto many3 = Words(3, 9000);
  std::vector<Case> cases = {
      {"empty archive: 2 x L bytes", 5, Archive(5, {}), {}, true},
      {"one full block, then a block of only the sentinel", 35, Archive(35, Words(35, 234)),
       Words(35, 234), true},
      {"L = 35, sentinel inside the first block", 35, Archive(35, full35), full35, true},
      {"L = 1, one full block of 8192 records, then the sentinel", 1, Archive(1, block1), block1,
       true},
      {"several blocks", 3, Archive(3, many3), many3, true},
      {"no high sentinel", 4, Archive(4, Words(4, 3000), false), Words(4, 3000), false},
      {"no high sentinel, file ends on a block", 4,
       Archive(4, Words(4, 2048), false), Words(4, 2048), false},
      {"short last record dropped", 5, Archive(5, Words(5, 3), false) + "AB", Words(5, 3), false},
      {"only record 0", 6, std::string(6, '@'), {}, false},
      {"shorter than a record", 6, std::string(3, '@'), {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a path of its own, so no case can be handed an archive that LoadWordArchive
    // kept from an earlier case.
    std::string path = dir.file(std::string("a") + std::to_string(&c - cases.data()) + ".Dat");
    pxtest::WriteFile(path, c.bytes);
    std::string high;
    EXPECT_EQ(ScanAll(path, c.L, &high), c.words);
    EXPECT_EQ(!high.empty(), c.high);
    auto a = LoadWordArchive(path, c.L);
    EXPECT_EQ(MemoryWords(path, c.L), c.words);
    EXPECT_EQ(a->HasHighSentinel(), c.high);
    if (c.high) {
      // The high sentinel is the record just after the last word, and it can be read by index like
      // any word.
      EXPECT_EQ(a->Record(a->WordCount() + 1)[0], ']');
    }
  }
}

TEST(ArchiveReader, RecordsOutsideTheFileAreASeekErrorNotAReadPastIt) {
  pxtest::TempDir dir;
  std::string path = dir.file("FParT041.Dat");
  pxtest::WriteFile(path, Archive(4, {"ABCD"}));
  auto a = LoadWordArchive(path, 4);
  EXPECT_EQ(a->Record(1), "ABCD");
  // With one word there are records 0 to 2 (the low sentinel, the word, the high sentinel). Record
  // 3 and record −1 fall outside the file and throw instead of reading past it.
  EXPECT_THROW(a->Record(3), EMyException);
  EXPECT_THROW(a->Record(-1), EMyException);
}

TEST(ArchiveReader, ReloadsAReplacedFileAndFindsAnotherCase) {
  pxtest::TempDir dir;
  // The file is written in capitals but loaded under a mixed-case name, so the lookup must match
  // the name without regard to case.
  pxtest::WriteFile(dir.file("FPART041.DAT"), Archive(4, {"ABCD"}));
  auto first = LoadWordArchive(dir.file("FParT041.Dat"), 4);
  EXPECT_EQ(first->WordCount(), 1);
  // While the file is unchanged, a second load returns the same handle instead of reading the file
  // again.
  EXPECT_EQ(LoadWordArchive(dir.file("FParT041.Dat"), 4), first);  // kept while unchanged
  WriteWordArchive(dir.file("FPART041.DAT"), 4, {"ABCD", "BCDE"}, "]]]]", false);
  EXPECT_EQ(LoadWordArchive(dir.file("FParT041.Dat"), 4)->WordCount(), 2);
  // Rewriting the file gives later loads the new contents, while a handle taken earlier still sees
  // its own single word.
  EXPECT_EQ(first->WordCount(), 1);  // a holder keeps the bytes it had
  // Length from the leading "@" of record 0.
  EXPECT_EQ(LoadWordArchive(dir.file("FParT041.Dat"), 0)->Length(), 4);
  try {
    LoadWordArchive(dir.file("FParT051.Dat"), 5);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.text, "Cannot open file " + dir.file("FParT051.Dat"));
  }
}

TEST(ArchiveWriter, WritesSentinelsAndDropsRepeatsAndLeavesTheOldFileOnFailure) {
  pxtest::TempDir dir;
  std::string path = dir.file("FParT031.Dat");
  // With the last argument true, repeated words are written once. Five words in give 3 written,
  // and that count is returned.
  int64_t n = WriteWordArchive(path, 3, {"ABC", "ABC", "ABD", "XYZ", "XYZ"}, "]]]", true);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(pxtest::ReadFile(path), "@@@ABCABDXYZ]]]");
  {
    // The writer is destroyed at the end of this block without being committed. Appending a word
    // of the wrong length throws before anything reaches the archive.
    ArchiveWriter w(path, 3);
    w.AppendLowSentinel();
    w.Append("QQQ");
    EXPECT_THROW(w.Append("TOOLONG"), std::invalid_argument);
    // Not committed: the archive stays as it was and no work file is left.
  }
  EXPECT_EQ(pxtest::ReadFile(path), "@@@ABCABDXYZ]]]");
  // Only the archive remains in the folder afterwards, so the uncommitted writer removed its work
  // file.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path)) ++files, (void)e;
  EXPECT_EQ(files, 1);
  // Many blocks: the scan reads back what was written.
  auto words = Words(7, 5000);
  WriteWordArchive(dir.file("FParT071.Dat"), 7, words, "]]]]]]]", true);
  EXPECT_EQ(ScanAll(dir.file("FParT071.Dat"), 7), words);
  // A path that cannot be opened fails when the writer is constructed, not on the first append.
  EXPECT_THROW(ArchiveWriter(dir.file("no/such/folder/F.Dat"), 3), EInOutError);
}

TEST(ArchiveSentinels, HighSentinelComesFromTheLineOfItsLength) {
  pxtest::TempDir dir;
  EXPECT_EQ(LowSentinel(4), "@@@@");
  std::string text;
  // Line L of the file starts with "]" and the digits of L, then 40 'x'. The sentinel for length L
  // is the first L characters of that line, so length 3 gives "]3x".
  for (int L = 1; L <= 35; ++L) text += "]" + std::to_string(L) + std::string(40, 'x') + "\r\n";
  pxtest::WriteFile(dir.file("PxTappoF.TXT"), text);
  EXPECT_EQ(ReadHighSentinel(dir.path, 3), "]3x");
  EXPECT_EQ(ReadHighSentinel(dir.path, 35).size(), 35u);
  struct {
    std::string content;
    const char* error;
  } bad[] = {
      {"]]]\r\n]]]\r\n", "Read beyond end of file"},  // fewer lines than the length
      {"]]]\r\n]]]\r\n]\r\n", "Invalid file format"},  // line 3 shorter than 3
      {"]]]\r\n]]]\r\nABC\r\n", "Invalid file format"},  // no "]"
  };
  // Each bad file is written over the good one. ADD_FAILURE is reached only if no EInOutError was
  // thrown, and the error text names the cause.
  for (const auto& b : bad) {
    pxtest::WriteFile(dir.file("PxTappoF.TXT"), b.content);
    try {
      ReadHighSentinel(dir.path, 3);
      ADD_FAILURE() << b.content;
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.text, b.error);
    }
  }
  pxtest::TempDir empty;
  // A folder without the sentinel file fails with the same error type.
  EXPECT_THROW(ReadHighSentinel(empty.path, 3), EInOutError);
}
