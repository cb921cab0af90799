// pxfill, the fill engine's command-line instrument, run as a process on the
// tests' data root: every number it takes is checked, and a group run says
// how many grids it wrote, also when the time limit stops it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "fill_fixture.h"
#include "filling/fill_group_file.h"
#include "grid/grid_group_file.h"

namespace pxtest {
namespace {

const QString kTool = QString(PX_BUILD_DIR) + "/tools/pxfill";

struct ToolRun {
  int status = -1;
  std::string out, err;
};

ToolRun Pxfill(const std::string& grid, const QStringList& args, const std::string& workingFolder = "") {
  QProcess p;
  if (!workingFolder.empty()) p.setWorkingDirectory(QString::fromStdString(workingFolder));
  p.start(kTool, QStringList{QString::fromStdString(grid), QString::fromStdString(TestDataRoot())} + args);
  ToolRun r;
  if (!p.waitForStarted(10000) || !p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished(5000);
    return r;
  }
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

// A grid text file: "#" black, "+" to fill.
std::string GridText(const std::vector<std::string>& rows) {
  std::string text;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (char c : rows[r]) text += c == '#' ? char(px::kBlack) : c;
    text += "|" + std::string(1, "123456789ABCDEFGHIJ"[r]) + "\r\n";
  }
  return text + std::string(rows[0].size() + 1, '|') + "0\r\n";
}

px::TMatr2020 Record(const std::vector<std::string>& rows) {
  const px::FixedGridInput in = GridFromRows(rows);
  px::TVetB20 vori{};
  for (int r = 1; r <= in.Extent.RigMax; ++r) vori[r] = px::Byte(r);
  return px::GroupRecordFromGrid(in.Grid, in.Extent.RigMax, in.Extent.ColMax, vori);
}

const std::vector<std::string> kSmall = {"+++", "+++", "+++"};
// An Italian-style 13x13 whose search runs for minutes.
const std::vector<std::string> kLong = {"+++++++++#++#", "+#+++#+++#+#+", "++++++++++++#", "+++++++++++++",
                                        "++#++++++++++", "+++++++++++++", "++++#++++++++", "++#+++++++#++",
                                        "+++++++#+++++", "++++++++++++#", "+++++++#+++++", "++++++#++++++",
                                        "++++++++++#++"};

TEST(PxfillTool, ABadNumberIsAUsageError) {
  TempDir dir;
  WriteFile(dir.path + "g.pxs", GridText(kSmall));
  const std::vector<QStringList> bad = {
      {"--time-limit", "-1"}, {"--time-limit", "0"},  {"--time-limit", "2s"}, {"--grids", "-5"},
      {"--grids", "0"},       {"--grids", "65536"},   {"--kind", "4"},        {"--srmp", "4"},
      {"--per-minute", "0"},  {"--first-record", "-1"}, {"--memo-cap", "-3"}, {"--dup-min", "x"},
      {"--trace", "-1"},      {"--area", "1,3,1"},     {"--area", "1,3,1,3,"}, {"--area", "0,3,1,3"},
      {"--grids"},            {"--free", "--seed", "-1"}, {"--free", "--attempts", "0"},
      {"--free", "--collect", "10000"}, {"--placements", "0"}, {"--placements", "1e6"}};
  for (const QStringList& args : bad) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const ToolRun r = Pxfill(dir.path + "g.pxs", args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("usage: pxfill", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // The same options with good numbers run.
  const ToolRun r = Pxfill(dir.path + "g.pxs", {"--time-limit", "60", "--grids", "5", "--area", "1,3,1,3"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// A bound on the words tried stops the run on the same word however fast the
// machine runs, with the pruning on and off, and says so, with an exit code
// of its own: the run proved nothing, unlike "no solution" (4).
TEST(PxfillTool, ABoundOnTheWordsTriedStopsTheRunThere) {
  TempDir dir;
  WriteFile(dir.path + "g.pxs", GridText(kLong));
  for (const QStringList& extra : {QStringList{}, QStringList{"--no-pruning"}}) {
    SCOPED_TRACE(extra.join(' ').toStdString());
    const ToolRun r = Pxfill(dir.path + "g.pxs", QStringList{"--placements", "5000", "--time-limit", "100"} + extra);
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_EQ(r.out.rfind("no fill: 5000 words tried\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(" placements 5000 "), std::string::npos) << r.out;
  }
}

TEST(PxfillTool, AGroupRunSaysHowManyGridsItWrote) {
  TempDir dir;
  // "Ctrl Gruppo Schemi": each grid that fills is written, however fast.
  WriteFile(dir.path + "g.pxs", GridText(kSmall));
  WriteFile(dir.path + px::kInputGroupFile,
            px::GroupRecordBytes({Record(kSmall), Record(kSmall), Record(kSmall)}));
  ToolRun r = Pxfill(dir.path + "g.pxs", {"--kind", "2", "--ctrl-group"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("grids written 3 to " + dir.path + px::kInputGroupFile + ", records read 3\n"),
            std::string::npos)
      << r.out;

  // The time limit stops the second grid; the first was written and stays.
  WriteFile(dir.path + "g.pxs", GridText(kLong));
  WriteFile(dir.path + px::kInputGroupFile, px::GroupRecordBytes({Record(kSmall), Record(kLong)}));
  r = Pxfill(dir.path + "g.pxs", {"--kind", "2", "--ctrl-group", "--time-limit", "3", "--no-pruning"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("time limit of 3 s reached: 1 grid written\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("no fill"), std::string::npos) << r.out;
  EXPECT_EQ(px::ReadGroupRecords(dir.path + px::kInputGroupFile).size(), 1u);
}

// Many fillings and a group run write group records, which keep no bars:
// on a grid with bars pxfill refuses them with program 1's message, and
// writes nothing; "-3-" fills it.
TEST(PxfillTool, AGridWithBarsIsRefusedForGroupRuns) {
  TempDir dir;
  const std::string grid = dir.path + "bars.pxs";
  std::filesystem::copy_file(std::string(PX_SAMPLES_DIR) + "/PxScheFiletti9x9.Esm", grid);
  const std::string group = px::GroupRecordBytes({Record(kSmall)});
  WriteFile(dir.path + px::kInputGroupFile, group);
  const std::vector<QStringList> runs = {{"--kind", "1"}, {"--kind", "1", "--grids", "3"}, {"--kind", "2"}};
  for (const QStringList& args : runs) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const ToolRun r = Pxfill(grid, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "pxfill: Lo schema bars.pxs ha i filetti. Le elaborazioni \"-1-\" e \"-2-\" scrivono gli schemi in "
              "un gruppo di schemi (PxGrSchI.pxs), che non conserva i filetti. Per riempire lo schema scegliere "
              "\"-3-\". (--kind 3)\n");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(ReadFile(dir.path + px::kInputGroupFile) == group);
    for (const char* name : {px::kOutputGroupFile, "PxGrSchI.Bak", "PxSchePz.pxs"})
      EXPECT_FALSE(std::filesystem::exists(dir.path + name)) << name;
  }
}

// A grid named without a folder lies in the current one: the deepest
// partial fill goes there, as beside a grid named with its folder.
TEST(PxfillTool, TheGridsFolderOfABareNameIsTheCurrentOne) {
  TempDir dir;
  WriteFile(dir.path + "g9.pxs", GridText(kSmall));
  for (const std::string name : {"g9.pxs", "./g9.pxs"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove(dir.path + "PxSchePz.pxs");
    const ToolRun r = Pxfill(name, {}, dir.path);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path + "PxSchePz.pxs"));
  }
}

// A full disk while the grids are written: the message names the group file
// (not its temporary file), the run's grids are said not kept, and the old
// group stays byte for byte with nothing left beside it.
TEST(PxfillTool, AFullDiskNamesTheGroupFileAndSaysNoGridWasKept) {
  // A group run writes each grid's first fill, so the third write is sure
  // to come; many fillings meet the full disk in the strategies' test.
  const struct {
    const char* kind;
    const char* written;  // the file the grids were going to
  } cases[] = {{"2", px::kOutputGroupFile}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.kind);
    TempDir dir;
    const std::vector<std::string> open = {"++++", "++++", "++++", "++++"};
    WriteFile(dir.path + "g.pxs", GridText(open));
    const std::string group = px::GroupRecordBytes({Record(open), Record(open), Record(open)});
    WriteFile(dir.path + px::kInputGroupFile, group);
    ToolRun r;
    {
      DiskFullAfter full(2 * px::kGridRecordSize + 100);  // room for two grids
      r = Pxfill(dir.path + "g.pxs", {"--kind", tc.kind, "--grids", "3", "--per-minute", "911"});
    }
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.out.find("grids written 0: the 2 grids of the run were not kept, records read"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("no fill: error: Errore di scrittura sul disco: " + dir.path + tc.written + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(ReadFile(dir.path + px::kInputGroupFile) == group);
    // No temporary file, no output group, no backup is left.
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
      const std::string name = e.path().filename();
      EXPECT_TRUE(name == px::kInputGroupFile || name == "g.pxs" || name == "PxSchePz.pxs") << name;
    }
  }
}

// On the base archives a group run refuses records whose rows are not in
// their natural order, as program 1 refuses such a grid there, naming them;
// nothing is written. From a record after them it runs.
TEST(PxfillTool, AGroupRecordWithRowsOutOfOrderIsRefusedOnTheBaseArchives) {
  TempDir dir;
  WriteFile(dir.path + "g.pxs", GridText(kSmall));
  const px::FixedGridInput in = GridFromRows(kSmall, {2, 1, 3});
  px::TVetB20 vori{};
  for (int p = 1; p <= 3; ++p) vori[in.VOR[p]] = px::Byte(p);
  const px::TMatr2020 swapped = px::GroupRecordFromGrid(in.Grid, 3, 3, vori);
  const std::string group = px::GroupRecordBytes({Record(kSmall), swapped, Record(kSmall), swapped});
  WriteFile(dir.path + px::kInputGroupFile, group);
  ToolRun r = Pxfill(dir.path + "g.pxs", {"--kind", "2"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, std::string("pxfill: ") + px::kInputGroupFile +
                       ", Record 2, 4: Le righe dello schema non sono ordinate. (--per-grid)\n");
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(ReadFile(dir.path + px::kInputGroupFile) == group);
  EXPECT_FALSE(px::FileExists(dir.path + px::kOutputGroupFile));
  WriteFile(dir.path + px::kInputGroupFile, px::GroupRecordBytes({swapped, Record(kSmall)}));
  r = Pxfill(dir.path + "g.pxs", {"--kind", "2", "--first-record", "1", "--ctrl-group"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("grids written 1"), std::string::npos) << r.out;
}

// A first record past the group's end is said so, with the group's size.
TEST(PxfillTool, AFirstRecordPastTheGroupsEndIsSaidSo) {
  TempDir dir;
  WriteFile(dir.path + "g.pxs", GridText(kSmall));
  const std::string group = px::GroupRecordBytes(std::vector<px::TMatr2020>(10, Record(kSmall)));
  WriteFile(dir.path + px::kInputGroupFile, group);
  const ToolRun r = Pxfill(dir.path + "g.pxs", {"--kind", "2", "--first-record", "10"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("no fill: refused: Schema 11 oltre la fine del gruppo (10 schemi): " + dir.path +
                       px::kInputGroupFile + "\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("File vuoto"), std::string::npos) << r.out;
  EXPECT_TRUE(ReadFile(dir.path + px::kInputGroupFile) == group);
}


// A "?" cell is one a fixed run leaves empty: a word that mixes "?" with
// cells to fill is refused before the search, naming the word's cell, and
// nothing is written (kinds 3 and 1 alike).
TEST(PxfillTool, AWordMixingQuestionCellsWithCellsToFillIsRefused) {
  std::string sample = ReadFile(std::string(PX_SAMPLES_DIR) + "/PxSche9x9.Esm");
  ASSERT_FALSE(sample.empty());
  auto withQuestion = [](std::string text, size_t at) { return text.replace(at, 1, "?"); };
  const std::string five = GridText({"+++++", "+++++", "+++++", "+++++", "+++++"});
  const struct {
    const char* name;
    std::string text;
    const char* cell;
  } cases[] = {
      {"9x9, (1,1)", withQuestion(sample, 0), "[R=  1 C=  1]  Parola: ?+++ La parola deve contenere tutti"},
      {"9x9, (1,2)", withQuestion(sample, 1), "[R=  1 C=  1]  Parola: +?++ La parola contiene più gruppi"},
      {"5x5, (1,1)", withQuestion(five, 0), "[R=  1 C=  1]  Parola: ?++++ La parola deve contenere tutti o nessun ?"},
      {"5x5, (1,2)", withQuestion(five, 1), "[R=  1 C=  1]  Parola: +?+++ La parola contiene più gruppi"},
  };
  for (const auto& k : cases)
    for (const char* kind : {"3", "1"}) {
      SCOPED_TRACE(std::string(k.name) + ", kind " + kind);
      TempDir dir;
      WriteFile(dir.path + "g.pxs", k.text);
      const ToolRun r = Pxfill(dir.path + "g.pxs", {"--kind", kind, "--time-limit", "20"});
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.out.find(std::string("no fill: refused: ") + k.cell), std::string::npos) << r.out;
      EXPECT_TRUE(ReadFile(dir.path + "g.pxs") == k.text);
      EXPECT_FALSE(std::filesystem::exists(dir.path + px::kInputGroupFile));
    }
}

// A slot no word can fill (the default archives hold no word of twenty
// letters): the check before the search tells it with the pruning, the
// search runs out without it; both are the answer "no fill", exit 4.
TEST(PxfillTool, ASlotNoWordCanFillIsNoFillWithThePruningOnAndOff) {
  TempDir dir;
  WriteFile(dir.path + "g.pxs", GridText({"++++++++++++++++++++"}));
  const ToolRun on = Pxfill(dir.path + "g.pxs", {"--time-limit", "20"});
  EXPECT_EQ(on.status, 4) << on.out;
  EXPECT_NE(on.out.find("no fill: refused: Rig= 1 Col= 1 - Lung Parola=20 Parola non presente in archivio:"),
            std::string::npos)
      << on.out;
  const ToolRun off = Pxfill(dir.path + "g.pxs", {"--time-limit", "20", "--no-pruning"});
  EXPECT_EQ(off.status, 4) << off.out;
  EXPECT_NE(off.out.find("no fill: no solution"), std::string::npos) << off.out;
}

}  // namespace
}  // namespace pxtest
