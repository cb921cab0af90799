/*
 * Tests grid group files, whose records are 1369-byte grid matrices of 37 bytes per row, holding a
 * grid, its edge marks and, in column 0, black cells or row-order keys. The writing path creates a
 * group, appends the grid in work and closes the group. The reading path opens a group for its
 * record count, seeks a record, decodes it into the grid state and writes the record on screen
 * back in place, at CtrTMR plus PiuOMenoUno. Empty, missing or undecodable input is reported in
 * one box with SilentAbort, and a refused record leaves the grid state as it was.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation_fixture.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

using namespace px;
using namespace pxtest;

namespace {

class GridGroupFile : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // Group files are made and looked for in the temporary folder.
    FD().GridFolder = tmp.path;
  }
  // A group of the given grids, written as the filling engine writes them.
  std::string MakeGroup(const std::vector<std::vector<std::string>>& grids) {
    // Each grid is laid in turn and appended as it stands, and the group is closed before its path
    // is returned.
    CreateOutputGridGroup();
    for (const auto& rows : grids) {
      LayGrid(rows);
      AppendOutputGrid(false);
    }
    CloseGridGroups();
    return tmp.file(kOutputGroupFile);
  }
  int Open(const std::string& path) {
    // The count starts at -1, so an open that never sets it shows.
    int count = -1;
    OpenGridGroup(path, count);
    return count;
  }
  void LoadRecord(int n) {
    // A failed seek stops the test before anything is loaded.
    ASSERT_TRUE(SeekGridGroupRecord(n));
    LoadGridGroupRecord();
  }
};

TEST_F(GridGroupFile, CreateAndThreeAppendsMakeThreeWholeRecords) {
  CreateOutputGridGroup();
  LayGrid({"AB+", "\x7f?C"});
  long beeps = BeepCount();
  // Only the append passed true beeps.
  AppendOutputGrid(true);
  AppendOutputGrid(false);
  AppendOutputGrid(false);
  EXPECT_EQ(BeepCount(), beeps + 1);
  EXPECT_EQ(GroupState().outputCount, 3);
  CloseGridGroups();
  std::string bytes = ReadFile(tmp.file("PxGrSchO.pxs"));
  // Three records of 1369 bytes each.
  ASSERT_EQ(bytes.size(), 4107u);
  // Each record is CurrentGrid: 127 in column 0 of every row, the edge marks.
  TMatr2020 rec;
  // The third record starts 2 × 1369 bytes in.
  std::memcpy(&rec, bytes.data() + 2 * 1369, 1369);
  EXPECT_EQ(rec[1][1], 'A');
  // The \x7f laid in row 2, column 1 is stored as kBlack.
  EXPECT_EQ(rec[2][1], kBlack);
  for (int r = 0; r < kMatrixSide; ++r) EXPECT_EQ(rec[r][0], kBlack) << r;
  // A grid 3 wide and 2 high has its edge marks in column 4 and in row 3.
  EXPECT_EQ(rec[1][4], kEdge);
  EXPECT_EQ(rec[3][1], kEdge);

  // Creating the group again empties it; the error group is a file of its own.
  CreateOutputGridGroup();
  CreateErrorGridGroup();
  AppendErrorGrid(false);
  CloseGridGroups();
  EXPECT_EQ(FileSize(tmp.file("PxGrSchO.pxs")), 0);
  // The error group holds one record.
  EXPECT_EQ(FileSize(tmp.file("PxGrSchOErr.pxs")), 1369);
  EXPECT_EQ(GroupState().errorCount, 1);
}

TEST_F(GridGroupFile, RecordsAreReadAndWrittenInPlace) {
  std::string path = MakeGroup({{"AB", "CD"}, {"EFG", "H+I", "?\x7fJ"}, {"K"}});
  // Three records, one per grid.
  EXPECT_EQ(Open(path), 3);

  LoadRecord(1);
  auto& g = GS();
  // Record 1 is the 3-by-3 grid.
  EXPECT_EQ(g.GridExtent.RigMax, 3);
  EXPECT_EQ(g.GridExtent.ColMax, 3);
  EXPECT_EQ(ShownRow(1), "EFG");
  EXPECT_EQ(ShownRow(3), "?\x7fJ");
  // Rows written in their natural order come back with identity orders.
  EXPECT_EQ((std::vector<int>{g.VORI[1], g.VORI[2], g.VORI[3]}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ((std::vector<int>{g.VOR[1], g.VOR[2], g.VOR[3]}), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(g.BarsGrid);
  // The bars frame is closed with '3' in row 4 and in column 4, one past the grid.
  EXPECT_EQ(g.Bars[4][1], '3');
  EXPECT_EQ(g.Bars[1][4], '3');
  EXPECT_EQ(g.GridExtent.RigParzMin, 1);
  EXPECT_EQ(g.GridExtent.RigParzMax, 3);

  // The toolbar stepped on to record 2; the record on screen before the step is 1.
  g.CurrentGrid[2][2] = Byte(EncodeLetter('Z'));
  // 2 plus -1 selects record 1 for the write, the Z that was put into row 2, column 2.
  GroupState().CtrTMR = 2;
  GroupState().PiuOMenoUno = -1;
  std::string before = ReadFile(path);
  WriteGridGroupRecord();
  std::string after = ReadFile(path);
  ASSERT_EQ(after.size(), before.size());
  // Records 0 and 2 are byte for byte as before; only record 1 changed.
  EXPECT_EQ(after.substr(0, 1369), before.substr(0, 1369));
  EXPECT_EQ(after.substr(2 * 1369), before.substr(2 * 1369));

  LoadRecord(0);
  EXPECT_EQ(ShownRow(1), "AB");
  EXPECT_EQ(g.GridExtent.RigMax, 2);
  LoadRecord(1);
  EXPECT_EQ(ShownRow(2), "HZI");
  LoadRecord(2);
  // Record 2 is the one-cell grid K.
  EXPECT_EQ(g.GridExtent.RigMax, 1);
  EXPECT_EQ(g.GridExtent.ColMax, 1);
  // A file of three records has no record 3.
  EXPECT_FALSE(SeekGridGroupRecord(3));
}

TEST_F(GridGroupFile, OrderKeysInColumnZeroGiveTheRowOrder) {
  LayGrid({"AB", "CD", "EF"});
  TMatr2020 rec = GS().CurrentGrid;
  // Column 0 holds the order keys '3', '1', '2' in place of black cells.
  rec[1][0] = '3';
  rec[2][0] = '1';
  rec[3][0] = '2';
  WriteFile(tmp.file("PxGrSchI.pxs"), std::string(reinterpret_cast<const char*>(&rec), 1369));
  // The state is reset, so the orders seen come from the record alone.
  ResetGridState();
  Open(tmp.file("PxGrSchI.pxs"));
  LoadRecord(0);
  auto& g = GS();
  EXPECT_EQ((std::vector<int>{g.VORI[1], g.VORI[2], g.VORI[3]}), (std::vector<int>{3, 1, 2}));
  // VOR is the inverse of VORI. VORI[1] = 3 gives VOR[3] = 1, VORI[2] = 1 gives VOR[1] = 2, and
  // VORI[3] = 2 gives VOR[2] = 3.
  EXPECT_EQ((std::vector<int>{g.VOR[1], g.VOR[2], g.VOR[3]}), (std::vector<int>{2, 3, 1}));
  // In the grid state column 0 is black again; the keys live only in the orders.
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(g.CurrentGrid[r][0], kBlack);
  // Saved back, the record keeps its order keys: the file is as it was.
  const std::string before = ReadFile(tmp.file("PxGrSchI.pxs"));
  // 0 plus 0 writes back record 0, with its keys rebuilt from the orders.
  GroupState().CtrTMR = 0;
  GroupState().PiuOMenoUno = 0;
  WriteGridGroupRecord();
  EXPECT_EQ(ReadFile(tmp.file("PxGrSchI.pxs")), before);
}

TEST_F(GridGroupFile, EmptyOrMissingGroupIsReportedAndChangesNothing) {
  std::string good = MakeGroup({{"AB"}, {"CD"}});
  EXPECT_EQ(Open(good), 2);
  GroupState().TotSche = 2;
  WriteFile(tmp.file("PxGrSchI.pxs"), "");
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"PxGrSchI.pxs", "File vuoto: \n\r"},
      {"PxGrSchI9.pxs", "File non trovato: \n\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.boxes.clear();
    // 7 is a value that a failed open must leave alone.
    int count = 7;
    // The empty file and the missing one each abort after one box that names the file.
    EXPECT_THROW(OpenGridGroup(tmp.file(c.name), count), SilentAbort);
    EXPECT_EQ(count, 7);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.last().text, c.text + tmp.file(c.name));
    // The group in view is still there to step through.
    LoadRecord(1);
    EXPECT_EQ(ShownRow(1), "CD");
  }
}

TEST_F(GridGroupFile, RecordsThatHoldNoGridAreRefused) {
  TMatr2020 noEdgeRow, noEdgeColumn;
  for (auto& row : noEdgeRow) row.fill('A');
  noEdgeRow[1][3] = kEdge;  // a width, but no row with "|" in column 1
  for (auto& row : noEdgeColumn) row.fill('A');
  noEdgeColumn[2][1] = kEdge;  // a height, but row 1 has no "|"
  std::string bytes = std::string(reinterpret_cast<const char*>(&noEdgeRow), 1369) +
                      std::string(reinterpret_cast<const char*>(&noEdgeColumn), 1369);
  WriteFile(tmp.file("PxGrSchI.pxs"), bytes);
  LayGrid({"XY"});
  // A copy of the state taken before, to show that the refused records change nothing.
  GridState before = GS();
  Open(tmp.file("PxGrSchI.pxs"));
  for (int n : {0, 1}) {
    messages.boxes.clear();
    ASSERT_TRUE(SeekGridGroupRecord(n));
    // Both records are refused, and the box numbers them from 1.
    EXPECT_THROW(LoadGridGroupRecord(), SilentAbort);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.last().text,
              "File non valido: \n\r" + tmp.file("PxGrSchI.pxs") + "\n\rRecord " + std::to_string(n + 1));
    EXPECT_EQ(GS().CurrentGrid, before.CurrentGrid);
    // ColMax stays at 2, from the grid XY.
    EXPECT_EQ(GS().GridExtent.ColMax, 2);
  }
}

TEST_F(GridGroupFile, RecordsWithBytesThatAreNoCellAreRefusedAndTheOthersRead) {
  const std::string path = MakeGroup({{"AB", "C+"}, {"AB", "C+"}, {"DE", "F?"}});
  const std::string bytes = *ReadWholeFile(path);
  const struct {
    const char* what;
    int r, c;
    char byte;
  } cases[] = {
      {"a NUL", 2, 2, '\0'},
      {"a blank", 1, 1, ' '},
      {"a digit", 1, 2, '7'},
      {"byte 180", 2, 1, char(180)},
      {"a lower-case letter", 1, 1, 'a'},
      {"a row without its edge mark", 2, 3, 'A'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = bytes;
    // Record 2 starts at byte 1369 and each row is 37 bytes, so (r, c) sits at 1369 + 37r + c. (2,
    // 3) is the edge mark of a row 2 wide.
    damaged[size_t(1369 + c.r * 37 + c.c)] = c.byte;  // in record 2
    WriteFile(path, damaged);
    TMatr2020 rec;
    std::memcpy(&rec, damaged.data() + 1369, 1369);
    TMatr2020 grid;
    int rows = 0, cols = 0;
    TVetB20 vori;
    // The decoder alone already refuses the damaged record.
    EXPECT_FALSE(DecodeGroupRecord(rec, grid, rows, cols, vori));
    Open(path);
    messages.boxes.clear();
    ASSERT_TRUE(SeekGridGroupRecord(1));
    EXPECT_THROW(LoadGridGroupRecord(), SilentAbort);
    EXPECT_EQ(messages.last().text, "File non valido: \n\r" + path + "\n\rRecord 2");
    // Record 3, after the damaged one, still loads.
    LoadRecord(2);
    EXPECT_EQ(ShownRow(1), "DE");
    EXPECT_EQ(ShownRow(2), "F?");
  }
}

TEST_F(GridGroupFile, WritingPastTheLastRecordIsRefused) {
  std::string path = MakeGroup({{"AB"}});
  Open(path);
  LoadRecord(0);
  // 1 plus 1 points at record 2 of a file with one record.
  GroupState().CtrTMR = 1;
  GroupState().PiuOMenoUno = 1;
  EXPECT_THROW(WriteGridGroupRecord(), EInOutError);
  // The refused write does not make the file longer.
  EXPECT_EQ(FileSize(path), 1369);
}

}  // namespace
