// Length flags, archive list files and the sort-position file.
#include <gtest/gtest.h>

#include "archive_query/archive_names.h"
#include "archive_query/control_files.h"
#include "grid/folders.h"
#include "grid/shared_utils.h"
#include "platform/silent_abort.h"
#include "test_support.h"

using namespace px;

// Byte L-1 of the file is the flag for length L, across 35 bytes. A file one byte short fails with
// "Read beyond end of file", and a missing file fails with "File not found".
TEST(LengthFlagsFile, ByteLMinusOneIsTheFlagOfLengthL) {
  pxtest::TempDir dir;
  std::string path = dir.file(kLengthFlagsFile);
  // 34 zero bytes then a 1, so length 35 is the only one flagged.
  pxtest::WriteFile(path, std::string(34, '\0') + '\1');
  LengthFlags f = ReadLengthFlags(path);
  for (int L = 1; L <= 34; ++L) EXPECT_EQ(f[L - 1], 0);
  EXPECT_EQ(f[34], 1);  // length 35 only
  // f[6] is the flag for length 7. The rewritten file keeps byte 34 and stays 35 bytes long: 6 + 1
  // + 27 + 1.
  f[6] = 1;
  WriteLengthFlags(path, f);
  EXPECT_EQ(pxtest::ReadFile(path), std::string(6, '\0') + '\1' + std::string(27, '\0') + '\1');
  pxtest::WriteFile(path, std::string(34, '\0'));
  try {
    ReadLengthFlags(path);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.text, "Read beyond end of file");
  }
  try {
    ReadLengthFlags(dir.file("none.Dat"));
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.text, "File not found");
  }
}

TEST(ArchiveListFiles, RecordsEndRecordAndSlotNumbers) {
  pxtest::TempDir dir;
  std::string path = dir.file(ArchiveListFileName('O'));
  WriteArchiveListFile(path, {});
  // Each record is 15 bytes: a 12-byte name, then three single bytes. The list ends with twelve
  // ']' and three 0xFF bytes, so an empty list is just that end record and reads back empty.
  EXPECT_EQ(pxtest::ReadFile(path), std::string(12, ']') + std::string(3, '\xFF'));
  EXPECT_TRUE(ReadArchiveListFile(path).empty());

  // Two cuts of slot 1, then the first of slot 2.
  std::vector<ArchiveListRecord> in = {{BaseArchiveName(7, 1), 7, 1, 1},
                                       {BaseArchiveName(8, 2), 8, 2, 1},
                                       {BaseArchiveName(9, 1), 9, 1, 2}};
  WriteArchiveListFile(path, in);
  std::string bytes = pxtest::ReadFile(path);
  // Three records plus the end record make 4 × 15 = 60 bytes.
  ASSERT_EQ(bytes.size(), 4u * 15);
  // The second record is FParT082.Dat followed by 8, 2 and 1, in the order of the initializer's
  // fields.
  EXPECT_EQ(bytes.substr(15, 15), std::string("FParT082.Dat") + '\x08' + '\x02' + '\x01');
  auto out = ReadArchiveListFile(path);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1].name, "FParT082.Dat");
  EXPECT_EQ(out[0].slot, out[1].slot);
  EXPECT_EQ(out[2].slot, out[1].slot + 1);

  std::string path2 = dir.file(ArchiveList2FileName('V'));
  WriteArchiveList2File(path2, {{"FParT071.Dat", 300}});
  bytes = pxtest::ReadFile(path2);
  // The name is followed by a 2-byte count, low byte first: 300 = 0x012C gives 0x2C then 0x01. The
  // list ends with twelve ']', then 0xFF and 0.
  EXPECT_EQ(bytes, std::string("FParT071.Dat") + '\x2C' + '\x01' + std::string(12, ']') + '\xFF' +
                       '\0');
  auto back = ReadArchiveList2File(path2);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].count, 300u);
  // A count that does not fit 16 bits is refused, the old file stays.
  EXPECT_THROW(WriteArchiveList2File(path2, {{"FParT071.Dat", 65536}}), EMyException);
  EXPECT_EQ(pxtest::ReadFile(path2), bytes);
}

TEST(PosSortMaxFile, WrittenFileIsReadBackByTheProgramsReader) {
  pxtest::TempDir ds;
  ResetFolders();
  // ReadPosSortMax reads from the per-grid folder, so that folder is pointed at the temporary one.
  FD().PerGridFolder = ds.path;
  std::array<Byte, 36> want{};
  for (int L = 1; L <= 35; ++L) want[L] = Byte(SortPositionsPerLength(L));
  WritePosSortMaxFile(ds.file(kPosSortMaxFile), want);
  std::string bytes = pxtest::ReadFile(ds.file(kPosSortMaxFile));
  EXPECT_EQ(bytes.size(), 144u);
  EXPECT_EQ(bytes.substr(0, 10), "0101030405");
  EXPECT_EQ(bytes.substr(46, 24), std::string("24") + "24242424242424242424" + "24");
  // The table is zeroed first, so any value that matches below has come from the file.
  PosSortMax().fill(0);
  ReadPosSortMax();
  for (int L = 1; L <= 35; ++L) EXPECT_EQ(PosSortMax()[L], want[L]) << L;
  // The folders are reset so later tests do not read this temporary folder.
  ResetFolders();
}
