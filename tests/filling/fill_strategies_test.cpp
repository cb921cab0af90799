// The three run kinds: many fillings of one grid into "PxGrSchI.pxs" (rate
// rule, number of grids, the old group kept when none is written), every
// grid of a group (the grids written in place of the group, backup, group
// check), and stops that lose no grid already written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fill_fixture.h"
#include "filling/fill_grid_file.h"
#include "filling/fill_group_file.h"
#include "grid/grid_group_file.h"
#include "platform/files.h"

using namespace px;
using namespace pxtest;

namespace {

const std::vector<std::string> kSquare = {"ABC", "DEF", "GHI", "ADG", "BEH", "CFI", "ABD", "XYZ"};

struct Strategies : FillFixture {
  std::string gridFolder;
  double clock = 0, tick = 2.0;  // days; every reading moves it on by tick units of 0.864 s

  void SetUp() override {
    FillFixture::SetUp();
    gridFolder = root.path + "Schemi/";
    MakeDirs(gridFolder);
    Words(kSquare);
  }
  FixedGridJob GroupJob(const FixedGridInput& in, FillRunKind kind) {
    FixedGridJob job = Job(in);
    job.Folders.GridFolder = gridFolder;
    job.Production.Kind = kind;
    job.Production.GridsPerMinute = 60;  // one grid a unit
    job.Production.Clock = [this] { return clock += tick / 100000.0; };
    return job;
  }
  std::vector<TMatr2020> Group(const std::string& name) {
    return FileExists(gridFolder + name) ? ReadGroupRecords(gridFolder + name) : std::vector<TMatr2020>{};
  }
  void WriteGroup(const std::vector<FixedGridInput>& grids) {
    std::vector<TMatr2020> records;
    for (const auto& g : grids) records.push_back(Record(g));
    WriteFile(gridFolder + kInputGroupFile, GroupRecordBytes(records));
  }
  static TMatr2020 Record(const FixedGridInput& in) {
    TVetB20 vori{};
    for (int p = 1; p <= in.Extent.RigMax; ++p) vori[in.VOR[p]] = Byte(p);
    return GroupRecordFromGrid(in.Grid, in.Extent.RigMax, in.Extent.ColMax, vori);
  }
  // The record's grid, checked complete and made of archive words.
  std::string RecordText(const TMatr2020& rec, bool checkFilled = true) {
    FixedGridInput in;
    EXPECT_TRUE(GroupRecordToInput(rec, TS{}, in));
    if (checkFilled) {
      FixedGridInput empty = in;
      for (int r = 1; r <= in.Extent.RigMax; ++r)
        for (int c = 1; c <= in.Extent.ColMax; ++c)
          if (IsCodeLetter(char(in.Grid[r][c]))) empty.Grid[r][c] = '+';
      EXPECT_EQ(CheckCompletedGrid(empty, in.Grid, dictionary, true), "");
    }
    return FormatFilledGrid(in.Grid, in.Extent);
  }
};

const FixedGridInput kOpen = GridFromRows({"+++", "+++", "+++"});
const FixedGridInput kDead = GridFromRows({"XYZ", "+++", "+++"});
const FixedGridInput kRow = GridFromRows({"+++"});  // every word of three letters fills it

TEST_F(Strategies, ManyFillingsWriteEachGridUnderTheRateRule) {
  struct Case {
    const char* name;
    double tick;
    int perMinute, wanted;
    int written;
  };
  // The square has two fills (one the other's transpose); the clock moves on
  // at each reading, the rule asks for more than 60 / n units between grids.
  const Case cases[] = {
      {"one grid a unit, 2 units apart", 2.0, 60, 75, 2},
      {"one grid a unit, exactly 1 unit apart", 1.0, 60, 75, 1},
      {"no time passes: only the first", 0.0, 60, 75, 1},
      {"one grid a minute, 2 units apart", 2.0, 1, 75, 1},
      {"no rate asked: every fill", 0.0, 0, 75, 2},
      {"one grid wanted", 2.0, 60, 1, 1},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    std::remove((gridFolder + kInputGroupFile).c_str());
    tick = tc.tick;
    FixedGridJob job = GroupJob(kOpen, FillRunKind::ManyFillings);
    job.Production.GridsPerMinute = tc.perMinute;
    job.Production.GridsWanted = tc.wanted;
    int announced = 0;
    job.GridWritten = [&](int n, const TMatr2020&) { announced = n; };
    TraceRecorder fast, ref;
    job.Trace = &fast;
    FixedGridResult r = TCls1().PPx920203(job);
    job.Trace = &ref;
    std::remove((gridFolder + kInputGroupFile).c_str());
    TCls1(FillEngineKind::Reference).PPx920203(job);
    EXPECT_EQ(fast.text, ref.text);
    ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
    EXPECT_EQ(r.GridsWritten, tc.written);
    EXPECT_EQ(announced, tc.written);
    const auto group = Group(kInputGroupFile);
    ASSERT_EQ(int(group.size()), tc.written);
    EXPECT_EQ(RecordText(group[0]), "ABC\nDEF\nGHI\n");
    if (group.size() > 1) EXPECT_EQ(RecordText(group[1]), "ADG\nBEH\nCFI\n");
    EXPECT_EQ(RecordText(group.back()), FormatFilledGrid(r.Grid, kOpen.Extent)) << "the last grid written comes back";
  }
}

TEST_F(Strategies, ManyFillingsWithoutAFillLeaveTheOldGroup) {
  WriteGroup({kOpen});
  const std::string before = ReadFile(gridFolder + kInputGroupFile);
  FixedGridResult r = TCls1().PPx920203(GroupJob(kDead, FillRunKind::ManyFillings));
  EXPECT_EQ(int(r.Outcome), int(FillOutcome::NoSolution));
  EXPECT_EQ(r.Message, "Nessuna soluzione per questo schema!");
  EXPECT_EQ(ReadFile(gridFolder + kInputGroupFile), before);
  std::remove((gridFolder + kInputGroupFile).c_str());
  TCls1().PPx920203(GroupJob(kDead, FillRunKind::ManyFillings));
  EXPECT_FALSE(FileExists(gridFolder + kInputGroupFile)) << "no empty group is made";
}

TEST_F(Strategies, PartialAreaGridsKeepTheRowOrderAndFreeTheCellsRightOfTheArea) {
  // Rows processed 2, 1, 3; the area leaves the last column out.
  FixedGridInput in = GridFromRows({"+++", "+++", "+++"}, {2, 1, 3});
  in.Extent.ColParzMax = 2;
  FixedGridResult r = TCls1().PPx920203(GroupJob(in, FillRunKind::ManyFillings));
  ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
  const auto group = Group(kInputGroupFile);
  ASSERT_FALSE(group.empty());
  FixedGridInput back;
  ASSERT_TRUE(GroupRecordToInput(group[0], TS{}, back));
  EXPECT_EQ(back.VOR, in.VOR);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_TRUE(IsCodeLetter(char(back.Grid[row][1])) && IsCodeLetter(char(back.Grid[row][2])));
    EXPECT_EQ(back.Grid[row][3], '+') << "cells right of the area are written free";
  }
}

// A group run that wrote grids leaves the group in "PxGrSchI.Bak" and the
// grids written, and only those, in "PxGrSchI.pxs".
TEST_F(Strategies, AGroupGivesWayToItsFilledGridsAndStaysInItsBackup) {
  struct Case {
    const char* name;
    std::vector<FixedGridInput> group;
    int first;
    bool groupCheck;
    std::vector<std::string> filled;  // the grids written; "=k": record k as read
    std::vector<int> onlyInBackup;    // old records the group holds nothing of, from 1
    double tick = 2.0;                // units of 0.864 s between two readings of the clock
  };
  const Case cases[] = {
      {"from record 2, the records before and the one not filled go",
       {kOpen, kDead, kOpen}, 1, false, {"ABC\nDEF\nGHI\n", "ADG\nBEH\nCFI\n"}, {1, 2}},
      {"only the middle record fills", {kDead, kOpen, kDead}, 1, false, {"ABC\nDEF\nGHI\n", "ADG\nBEH\nCFI\n"},
       {1, 3}},
      {"the group check keeps the records that fill, as read", {kOpen, kDead, kOpen}, 0, true, {"=0", "=2"}, {2}},
      // Each grid ends its search at its first fill: the rate rule would lose it.
      {"the group check keeps grids filled in quick succession", {kOpen, kOpen, kOpen}, 0, true,
       {"=0", "=1", "=2"}, {}, 0.0},
      {"the group check ends a grid's search at its first fill", {kRow, kRow}, 0, true, {"=0", "=1"}, {}, 0.0},
      // The rate spaces out the fills of one grid only: each grid's first
      // fill is written, however soon after the last grid written.
      {"without the group check, every grid's first fill in quick succession", {kOpen, kOpen, kOpen}, 0, false,
       {"ABC\nDEF\nGHI\n", "ABC\nDEF\nGHI\n", "ABC\nDEF\nGHI\n"}, {}, 0.0},
      {"from record 2 in quick succession", {kOpen, kOpen, kOpen}, 1, false,
       {"ABC\nDEF\nGHI\n", "ABC\nDEF\nGHI\n"}, {1}, 0.0},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    tick = tc.tick;
    WriteGroup(tc.group);
    const auto old = Group(kInputGroupFile);
    FixedGridJob job = GroupJob(kOpen, FillRunKind::GridGroup);
    job.Production.FirstRecord = tc.first;
    job.Options.FlgCtrlGrSch = tc.groupCheck;
    FixedGridResult r = TCls1().PPx920203(job);
    ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
    EXPECT_EQ(r.GridsWritten, int(tc.filled.size()));
    const auto out = Group(kOutputGroupFile);
    ASSERT_EQ(out.size(), tc.filled.size());
    for (size_t k = 0; k < out.size(); ++k) {
      if (tc.filled[k][0] == '=') EXPECT_TRUE(out[k] == old[size_t(tc.filled[k][1] - '0')]) << k;
      else EXPECT_EQ(RecordText(out[k]), tc.filled[k]) << k;
    }
    EXPECT_TRUE(Group(kInputGroupFile) == out);
    EXPECT_TRUE(Group("PxGrSchI.Bak") == old);
    EXPECT_EQ(r.RecordsOnlyInBackup, tc.onlyInBackup);
  }
  // No grid written: the group stays and no backup is made; the output
  // group of an earlier run is not left to be read as this run's.
  std::remove((gridFolder + "PxGrSchI.Bak").c_str());
  WriteGroup({kDead, kDead});
  const auto old = Group(kInputGroupFile);
  ASSERT_FALSE(Group(kOutputGroupFile).empty());
  FixedGridResult r = TCls1().PPx920203(GroupJob(kOpen, FillRunKind::GridGroup));
  EXPECT_EQ(int(r.Outcome), int(FillOutcome::NoSolution));
  EXPECT_TRUE(Group(kInputGroupFile) == old);
  EXPECT_FALSE(FileExists(gridFolder + "PxGrSchI.Bak"));
  EXPECT_TRUE(FileExists(gridFolder + kOutputGroupFile));
  EXPECT_EQ(FileSize(gridFolder + kOutputGroupFile), 0);
}

// Two group grids whose area fills alike: the second grid's fill is no
// repeat of the first grid's, so both are written.
TEST_F(Strategies, AGroupGridFilledAsThePreviousGridIsWrittenToo) {
  const FixedGridInput top = GridFromRows({"ABC", "+++", "+++"});
  WriteGroup({top, top});
  FixedGridJob job = GroupJob(kOpen, FillRunKind::GridGroup);
  job.Input.Extent.RigParzMin = 2;
  FixedGridResult r = TCls1().PPx920203(job);
  ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
  const auto out = Group(kInputGroupFile);
  ASSERT_EQ(out.size(), 2u);
  for (const auto& rec : out) EXPECT_EQ(RecordText(rec), "ABC\nDEF\nGHI\n");
}

// A partial area whose record holds a "!" and letters right of it: the
// group check writes the record exactly as read, with its rows' keys; a
// grid the run filled leaves those cells free, so that the record's letters
// there are kept only in "PxGrSchI.Bak", which the end names.
TEST_F(Strategies, TheGroupCheckWritesARecordAsReadAndAFillNamesWhatItDropped) {
  FixedGridInput marked = GridFromRows({"+++#O", "+++#!", "+++#R"}, {3, 1, 2});
  WriteGroup({marked, kOpen});
  const auto old = Group(kInputGroupFile);
  for (const bool groupCheck : {true, false}) {
    SCOPED_TRACE(groupCheck ? "group check" : "fills");
    WriteFile(gridFolder + kInputGroupFile, GroupRecordBytes(old));
    FixedGridJob job = GroupJob(kOpen, FillRunKind::GridGroup);
    job.Input.Extent.ColParzMax = 3;
    job.Options.FlgCtrlGrSch = groupCheck;
    tick = 0;
    job.Production.GridsPerMinute = 0;
    FixedGridResult r = TCls1().PPx920203(job);
    ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
    const auto out = Group(kInputGroupFile);
    ASSERT_FALSE(out.empty());
    if (groupCheck) {
      ASSERT_EQ(out.size(), 2u);
      EXPECT_TRUE(out[0] == old[0]);
      EXPECT_TRUE(out[1] == old[1]);
      EXPECT_EQ(r.RecordsOnlyInBackup, std::vector<int>{});
    } else {
      FixedGridInput back;
      ASSERT_TRUE(GroupRecordToInput(out[0], TS{}, back));
      EXPECT_EQ(back.VOR, marked.VOR);
      for (int row = 1; row <= 3; ++row) {
        for (int c = 1; c <= 3; ++c) EXPECT_TRUE(IsCodeLetter(char(back.Grid[row][c])));
        EXPECT_EQ(back.Grid[row][5], '+');
      }
      EXPECT_EQ(r.RecordsOnlyInBackup, std::vector<int>{1});
    }
    EXPECT_TRUE(Group("PxGrSchI.Bak") == old);
  }
}

TEST_F(Strategies, AGroupRecordThatHoldsNoGridIsPassedOverAndKept) {
  // A NUL at cell (2,2) of the middle record, as a damaged file may hold.
  TMatr2020 bad = Record(kOpen);
  bad[2][2] = 0;
  WriteFile(gridFolder + kInputGroupFile, GroupRecordBytes({Record(kOpen), bad, Record(kOpen)}));
  FixedGridResult r = TCls1().PPx920203(GroupJob(kOpen, FillRunKind::GridGroup));
  ASSERT_EQ(int(r.Outcome), int(FillOutcome::Filled)) << r.Message;
  EXPECT_EQ(r.RefusedRecords, std::vector<int>{2});
  EXPECT_EQ(r.RecordsRead, 3);
  EXPECT_EQ(r.GridsWritten, 4) << "both good records filled, twice each";
  const auto backup = Group("PxGrSchI.Bak");
  EXPECT_EQ(std::count(backup.begin(), backup.end(), bad), 1) << "the backup keeps the bad record as it was";
  EXPECT_EQ(backup.size(), 3u);
  EXPECT_EQ(Group(kInputGroupFile).size(), 4u) << "the grids written take the group's place";
  EXPECT_EQ(r.RecordsOnlyInBackup, std::vector<int>{2});
}

TEST_F(Strategies, AStoppedRunLosesNoGridAlreadyWritten) {
  std::atomic<bool> stop{false};
  for (FillRunKind kind : {FillRunKind::ManyFillings, FillRunKind::GridGroup}) {
    SCOPED_TRACE(int(kind));
    stop = false;
    WriteGroup({kOpen, kOpen, kOpen});
    const auto old = Group(kInputGroupFile);
    FixedGridJob job = GroupJob(kOpen, kind);
    job.Stop = &stop;
    job.GridWritten = [&](int, const TMatr2020&) { stop = true; };
    FixedGridResult r = TCls1().PPx920203(job);
    EXPECT_EQ(int(r.Outcome), int(FillOutcome::Stopped));
    ASSERT_EQ(r.GridsWritten, 1);
    const auto group = Group(kInputGroupFile);
    ASSERT_EQ(group.size(), 1u) << "the grid written, alone";
    EXPECT_EQ(RecordText(group[0]), "ABC\nDEF\nGHI\n");
    EXPECT_TRUE(Group("PxGrSchI.Bak") == old);
    // Many fillings replace every old record; the group run, those after
    // the one it filled, which the stop left unread.
    const std::vector<int> onlyInBackup =
        kind == FillRunKind::GridGroup ? std::vector<int>{2, 3} : std::vector<int>{1, 2, 3};
    EXPECT_EQ(r.RecordsOnlyInBackup, onlyInBackup);
    if (kind == FillRunKind::GridGroup) EXPECT_TRUE(Group(kOutputGroupFile) == group);
  }
}

// A full disk while the grids are written: the run fails naming the group
// file (not its temporary file), keeps none of its grids and leaves the old
// group whole, with nothing beside it.
TEST_F(Strategies, AFullDiskNamesTheGroupFileAndKeepsTheOldGroup) {
  // Many fillings find two grids in the open grid, the group run one in
  // each of its three grids: the disk has room for one grid less.
  for (FillRunKind kind : {FillRunKind::ManyFillings, FillRunKind::GridGroup}) {
    SCOPED_TRACE(int(kind));
    const int room = kind == FillRunKind::GridGroup ? 2 : 1;
    WriteGroup({kOpen, kOpen, kOpen});
    const auto old = Group(kInputGroupFile);
    FixedGridJob job = GroupJob(kOpen, kind);
    job.Production.GridsWanted = 3;
    FixedGridResult r;
    {
      DiskFullAfter full(room * kGridRecordSize + 100);
      r = TCls1().PPx920203(job);
    }
    EXPECT_EQ(int(r.Outcome), int(FillOutcome::Error));
    const char* target = kind == FillRunKind::GridGroup ? kOutputGroupFile : kInputGroupFile;
    EXPECT_EQ(r.Message, "Errore di scrittura sul disco: \n\r" + gridFolder + target);
    EXPECT_EQ(r.GridsWritten, room);
    EXPECT_EQ(r.GroupFile, "") << "no grid of the run is kept";
    EXPECT_TRUE(Group(kInputGroupFile) == old);
    // No temporary file, output group or backup is left (the deepest grid reached may be).
    for (const auto& e : std::filesystem::directory_iterator(gridFolder)) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name == kInputGroupFile || name == kDeepestGridFile) << name;
    }
  }
}

// A missing or empty group is a file error; a first record past the end of
// a group that holds grids is said as such, not as an empty file.
TEST_F(Strategies, AMissingEmptyOrExhaustedGroupIsRefused) {
  FixedGridJob job = GroupJob(kOpen, FillRunKind::GridGroup);
  FixedGridResult r = TCls1().PPx920203(job);
  EXPECT_EQ(int(r.Outcome), int(FillOutcome::Error));
  EXPECT_NE(r.Message.find(kInputGroupFile), std::string::npos);
  WriteFile(gridFolder + kInputGroupFile, "");
  r = TCls1().PPx920203(job);
  EXPECT_EQ(int(r.Outcome), int(FillOutcome::Error));
  EXPECT_EQ(r.Message, "File vuoto: \n\r" + gridFolder + kInputGroupFile);
  WriteGroup({kOpen, kOpen});
  job.Production.FirstRecord = 2;
  r = TCls1().PPx920203(job);
  EXPECT_EQ(int(r.Outcome), int(FillOutcome::Refused));
  EXPECT_EQ(r.Message, "Schema 3 oltre la fine del gruppo (2 schemi): \n\r" + gridFolder + kInputGroupFile);
  EXPECT_FALSE(FileExists(gridFolder + kOutputGroupFile));
}

}  // namespace
