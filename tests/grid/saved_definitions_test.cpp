// The files that go with a saved grid: whatever program saves a grid, and
// wherever, no definitions file that still describes a saved grid is
// deleted or replaced; a file a save would replace is kept aside and told.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "foundation_fixture.h"
#include "slot_fixture.h"
#include "grid/folders.h"
#include "grid/grid_text_file.h"
#include "grid/saved_definitions.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "platform/files.h"

using namespace px;
using namespace pxtest;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kA = {"CASA", "A#RE", "NO#+"};
const std::vector<std::string> kB = {"TOPO", "E#RE", "LA#+"};
const char kDefsA[] = "ORIZZONTALI:\r\n01. Dimora\r\nVERTICALI:\r\n01. Cane\r\n";
const char kDefsB[] = "ORIZZONTALI:\r\n01. Piccolo roditore\r\nVERTICALI:\r\n01. Tessuti\r\n";

class SavedDefinitionsTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    RegisterEditor(&editor);
    RegisterHost(&host);
    schemi = tmp.path + "Schemi/";
    altro = tmp.path + "altro/";
    MakeDirs(schemi);
    MakeDirs(altro);
    FD().GridFolder = schemi;
    FD().DefinitionFilesFolder = tmp.path + "DD/";
    def = FD().DefinitionFilesFolder + "Def/";
    MakeDirs(def);
  }
  // The grid rows saved as folder + name, with the lookup of lookedUp (none
  // when empty) holding defs.
  void Save(const std::vector<std::string>& rows, const std::string& folder, const std::string& name,
            const std::vector<std::string>& lookedUp = {}, const std::string& defs = "",
            const std::vector<int>& keys = {}) {
    host.lookupFile.clear();
    if (!lookedUp.empty()) {
      host.lookedUpGrid = TextOf(lookedUp);
      host.lookupFile = tmp.path + "FDefSche.TXT";
      WriteFile(host.lookupFile, defs);
    }
    Lay(rows, {}, keys);
    ASSERT_TRUE(SaveUserGrid(folder, name));
  }
  static std::string TextOf(const std::vector<std::string>& rows) {
    Lay(rows);
    return GridTextBytes(GS().CurrentGrid, int(rows.size()), int(rows[0].size()), nullptr, GS().VORI);
  }
  // Every definitions file in Def/ by name: its text, and the grid its
  // record names ("A", "B", "?" for another, "" for none).
  std::map<std::string, std::pair<std::string, std::string>> Files() const {
    std::map<std::string, std::pair<std::string, std::string>> out;
    for (const auto& e : fs::directory_iterator(def)) {
      const std::string name = e.path().filename().string();
      if (name.ends_with(".pxs")) continue;
      const auto record = ReadWholeFile(DescribedGridPath(def + name));
      std::string of = record ? "?" : "";
      if (record && SameGridCells(*record, TextOf(kA))) of = "A";
      if (record && SameGridCells(*record, TextOf(kB))) of = "B";
      out[name] = {ReadFile(def + name), of};
    }
    return out;
  }
  RecordingEditor editor;
  RecordingHost host;
  std::string schemi, altro, def;
};

// A's definitions written by program 2's save; then every chain of the
// issue, each from that state: the file stays as it was and nothing is told.
TEST_F(SavedDefinitionsTest, ASaveOfAnotherFileOrOfTheSameGridKeepsItsDefinitions) {
  const struct {
    const char* what;
    std::vector<std::string> rows;
    bool other;  // into "altro/"
    const char* name;
    std::vector<int> keys;
  } cases[] = {
      {"the same grid copied to another folder", kA, true, "PxS001.pxs", {}},
      {"another grid as PxT001", kB, false, "PxT001.pxs", {}},
      {"another grid as PxA001", kB, false, "PxA001.pxs", {}},
      {"a puzzle in lower case", {"++++", "+#++", "++#+"}, false, "pxr001.pxs", {}},
      {"only the row order changed", kA, false, "PxS001.pxs", {3, 1, 2}},
      {"another grid over it, no lookup", kB, false, "PxS001.pxs", {}},
      {"another grid in another folder, no lookup", kB, true, "PxS001.pxs", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(def);
    MakeDirs(def);
    Save(kA, schemi, "PxS001.pxs", kA, kDefsA);
    ASSERT_EQ(ReadFile(def + "PxD001.txt"), kDefsA);
    messages.boxes.clear();
    Save(c.rows, c.other ? altro : schemi, c.name, {}, "", c.keys);
    const auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.at("PxD001.txt"), std::make_pair(std::string(kDefsA), std::string("A")));
    EXPECT_TRUE(messages.boxes.empty()) << messages.last().text;
  }
}

// A save with a lookup of its grid writes its own file: over a file of
// another grid it first keeps that one aside, under a name it tells; the
// copy under the same name and the row order leave the file as it was.
TEST_F(SavedDefinitionsTest, ASaveWithItsLookupKeepsAsideTheFileOfAnotherGrid) {
  Save(kA, schemi, "PxS001.pxs", kA, kDefsA);
  // The same grid, row order changed, with a new lookup: same grid, its file.
  Save(kA, altro, "PxS001.pxs", kA, kDefsA, {2, 3, 1});
  EXPECT_TRUE(messages.boxes.empty());
  Save(kB, altro, "PxS001.pxs", kB, kDefsB);
  auto files = Files();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files.at("PxD001.txt"), std::make_pair(std::string(kDefsB), std::string("B")));
  EXPECT_EQ(files.at("PxD001 (altro schema).txt"), std::make_pair(std::string(kDefsA), std::string("A")));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.last().text.find(def + "PxD001 (altro schema).txt"), std::string::npos) << messages.last().text;
  EXPECT_NE(messages.last().text.find("era di un altro schema"), std::string::npos) << messages.last().text;
  // Back to A: B's goes aside under the next free name.
  Save(kA, schemi, "PxS001.pxs", kA, kDefsA);
  files = Files();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files.at("PxD001.txt").second, "A");
  EXPECT_EQ(files.at("PxD001 (altro schema 2).txt"), std::make_pair(std::string(kDefsB), std::string("B")));
  EXPECT_EQ(DefinitionsFileFor(def + "PxD001.txt", TextOf(kA)), DefinitionsFor::ThisGrid);
  EXPECT_EQ(DefinitionsFileFor(def + "PxD001.txt", TextOf(kB)), DefinitionsFor::OtherGrid);
  // The two grids saved in turn keep no file twice: A's is kept already.
  for (int k = 0; k < 4; ++k) {
    const bool b = k % 2 == 0;
    Save(b ? kB : kA, schemi, "PxS001.pxs", b ? kB : kA, b ? kDefsB : kDefsA);
  }
  files = Files();
  EXPECT_EQ(files.size(), 3u);
  EXPECT_EQ(files.at("PxD001.txt").second, "A");
  EXPECT_NE(messages.last().text.find("una sua copia uguale è già conservata come \"" + def +
                                      "PxD001 (altro schema 2).txt\""),
            std::string::npos)
      << messages.last().text;
}

// A file without a record (an older version's) is taken for what the grid
// file of its name holds. A save without a lookup moves it nowhere: a new
// grid file leaves it as it is, another grid over its grid file records it
// as the grid that file held. Only a save that writes a new one in its
// place sets it aside, and says only that.
TEST_F(SavedDefinitionsTest, AFileWithoutRecordMovesOnlyForANewFileInItsPlace) {
  Save(kA, schemi, "PxS001.pxs");
  WriteFile(def + "PxD001.txt", kDefsA);
  const auto unrecorded = std::make_pair(std::string(kDefsA), std::string());
  const struct {
    const char* what;
    std::vector<std::string> rows;
    const std::string* folder;
    const char* name;
  } untouched[] = {
      {"only the row order changed", kA, &schemi, "PxS001.pxs"},
      {"the same grid as a new file elsewhere", kA, &altro, "PxS001.pxs"},
      {"another grid as a new PxT001", kB, &schemi, "PxT001.pxs"},
  };
  for (const auto& c : untouched) {
    SCOPED_TRACE(c.what);
    Save(c.rows, *c.folder, c.name, {}, "", {3, 2, 1});
    EXPECT_EQ(Files(), (std::map<std::string, std::pair<std::string, std::string>>{{"PxD001.txt", unrecorded}}));
    EXPECT_TRUE(messages.boxes.empty()) << messages.last().text;
  }
  EXPECT_EQ(FindSavedDefinitions("PxS001.pxs", altro, TextOf(kA)).path, def + "PxD001.txt");

  // B over A's grid file: the file is A's, and says so.
  Save(kB, schemi, "PxS001.pxs");
  EXPECT_EQ(Files().at("PxD001.txt"), std::make_pair(std::string(kDefsA), std::string("A")));
  EXPECT_TRUE(messages.boxes.empty()) << messages.last().text;
  const SavedDefinitionsChoice ofB = FindSavedDefinitions("PxS001.pxs", schemi, TextOf(kB));
  EXPECT_EQ(ofB.path, "");
  EXPECT_TRUE(ofB.otherGrid);

  // A new file with its lookup where one without record lies: set aside,
  // without a grid to record.
  fs::remove(DescribedGridPath(def + "PxD001.txt"));
  Save(kB, altro, "PxS002.pxs");
  WriteFile(def + "PxD002.txt", kDefsA);
  Save(kB, schemi, "PxS002.pxs", kB, kDefsB);
  auto files = Files();
  EXPECT_EQ(files.at("PxD002.txt"), std::make_pair(std::string(kDefsB), std::string("B")));
  EXPECT_EQ(files.at("PxD002 (altro schema).txt"), unrecorded);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.last().text, "Il file \"" + def + "PxD002.txt\" delle definizioni non diceva di quale schema fosse: "
                                  "conservato come \"" + def + "PxD002 (altro schema).txt\".\n\r"
                                  "Le definizioni di questo schema sono in \"" + def + "PxD002.txt\".");
}

// The grid settings may turn the grid as it is written: a lookup of the grid
// before is none of the grid saved, and no file is written from it.
TEST_F(SavedDefinitionsTest, AGridWrittenOtherwiseThanLookedUpTakesNoLookup) {
  const std::string lookup = tmp.path + "FDefSche.TXT";
  WriteFile(lookup, kDefsA);
  GridDefinitionsSave save("PxS001.pxs", std::nullopt, lookup);
  ASSERT_TRUE(save.BeforeGridWrite(TextOf(kA)));
  EXPECT_TRUE(save.AfterGridWrite(TextOf(kB)));
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(messages.boxes.empty());
}

// The one reading rule, for the page, the PDF and the solver: the name's own
// file when it is this grid's, else the newest file kept for this grid.
TEST_F(SavedDefinitionsTest, TheReadersFindTheFileOfTheirGridKeptFilesIncluded) {
  const std::vector<std::string> puzzle = {"++++", "+#++", "++#+"};
  Save(kA, schemi, "PxS001.pxs", kA, kDefsA);
  Save(puzzle, schemi, "PxR001.pxs");
  Save(kB, altro, "PxS001.pxs", kB, kDefsB);
  ASSERT_EQ(Files().at("PxD001 (altro schema).txt").second, "A");
  const struct {
    const char* what;
    const char* name;
    const std::string* folder;
    std::vector<std::string> grid;
    const char* file;  // "" none
    bool otherGrid;
  } cases[] = {
      {"B, its own file", "PxS001.pxs", &altro, kB, "PxD001.txt", false},
      {"A, whose file was kept", "PxS001.pxs", &schemi, kA, "PxD001 (altro schema).txt", true},
      {"A's puzzle in lower case", "pxr001.PXS", &schemi, puzzle, "PxD001 (altro schema).txt", true},
      {"A's puzzle where no solution is", "PxR001.pxs", &def, puzzle, "", true},
      {"a third grid", "PxS001.pxs", &schemi, {"ARTE", "R#OR", "ET#+"}, "", true},
      {"no file at all", "PxS003.pxs", &schemi, kA, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SavedDefinitionsChoice found = FindSavedDefinitions(c.name, *c.folder, TextOf(c.grid));
    EXPECT_EQ(found.path, *c.file ? def + c.file : std::string());
    EXPECT_EQ(found.otherGrid, c.otherGrid);
  }
  // The newest kept file of the grid, by the number in its name: kept under
  // a clock set back, it is dated before the older one. The next one kept
  // is numbered after it.
  fs::copy_file(def + "PxD001 (altro schema).txt", def + "PxD001 (altro schema 7).txt");
  fs::copy_file(def + "PxD001 (altro schema).txt.pxs", def + "PxD001 (altro schema 7).txt.pxs");
  fs::last_write_time(def + "PxD001 (altro schema 7).txt", fs::file_time_type::clock::now() - std::chrono::hours(48));
  EXPECT_EQ(FindSavedDefinitions("PxS001.pxs", schemi, TextOf(kA)).path, def + "PxD001 (altro schema 7).txt");
  EXPECT_EQ(KeptFileNumber(def + "PxD001 (ALTRO SCHEMA 12).TXT"), 12);
  EXPECT_EQ(KeptFileNumber(def + "PxD001 (altro schema).txt"), 1);
  EXPECT_EQ(KeptFileNumber(def + "PxD001 (altro schema x).txt"), 0);
  Save(kA, schemi, "PxS001.pxs", kA, kDefsA);
  EXPECT_EQ(Files().at("PxD001 (altro schema 8).txt").second, "B");
}

// The page's "S&alva" goes through the same rule: the file it writes records
// the grid looked up, and one of another grid there is kept aside under the
// name its question told.
TEST_F(SavedDefinitionsTest, ThePagesSaveRecordsItsGridAndKeepsAsideAnotherGridsFile) {
  Save(kA, schemi, "PxS001.pxs", kA, kDefsA);
  const std::string own = def + "PxD001.txt";
  const std::string work = tmp.path + "FDefSche.TXT";
  WriteFile(work, kDefsB);
  EXPECT_EQ(SaveDefinitionsQuestion(def + "PxD009.txt", TextOf(kB)), "");
  EXPECT_EQ(SaveDefinitionsQuestion(own, TextOf(kA)), own + "\n\rFile già esistene.\n\rSostituire il File?");
  const std::string asked = SaveDefinitionsQuestion(own, TextOf(kB));
  EXPECT_EQ(asked, own + "\n\rFile già esistene.\n\rLe sue definizioni sono di un altro schema, o di questo com'era "
                         "prima.\n\rSarà conservato come \"" + def + "PxD001 (altro schema).txt\".\n\rSostituire il File?");
  ASSERT_TRUE(SaveDefinitionsAs(work, own, TextOf(kB)));
  auto files = Files();
  EXPECT_EQ(files.at("PxD001.txt"), std::make_pair(std::string(kDefsB), std::string("B")));
  EXPECT_EQ(files.at("PxD001 (altro schema).txt"), std::make_pair(std::string(kDefsA), std::string("A")));
  EXPECT_EQ(FindSavedDefinitions("PxR001.pxs", schemi, TextOf({"++++", "+#++", "++#+"})).path,
            def + "PxD001 (altro schema).txt");
  // A file without record there: said, and kept with the grid its grid
  // file holds, which then still finds it; with no grid file of its name,
  // kept without one.
  Save(kA, schemi, "PxS002.pxs");
  for (const char* name : {"PxD002.txt", "PxD003.txt"}) {
    SCOPED_TRACE(name);
    WriteFile(def + name, kDefsA);
    const std::string takenFor = GridTakenForDefinitionsFile(def + name, "", schemi);
    EXPECT_EQ(takenFor.empty(), std::string(name) == "PxD003.txt");
    EXPECT_NE(SaveDefinitionsQuestion(def + name, TextOf(kB), takenFor).find("Non dice di quale schema siano"),
              std::string::npos);
    ASSERT_TRUE(SaveDefinitionsAs(work, def + name, TextOf(kB), takenFor));
  }
  files = Files();
  EXPECT_EQ(files.at("PxD002.txt").second, "B");
  EXPECT_EQ(files.at("PxD002 (altro schema).txt"), std::make_pair(std::string(kDefsA), std::string("A")));
  EXPECT_EQ(FindSavedDefinitions("PxS002.pxs", schemi, TextOf(kA)).path, def + "PxD002 (altro schema).txt");
  EXPECT_EQ(files.at("PxD003 (altro schema).txt"), std::make_pair(std::string(kDefsA), std::string()));
  // One whose grid file holds the grid looked up is that grid's: replaced,
  // as a grid's save does, without keeping it.
  WriteFile(def + "PxD004.txt", kDefsA);
  Save(kB, schemi, "PxS004.pxs");
  const std::string takenFor = GridTakenForDefinitionsFile(def + "PxD004.txt", "PxS004.pxs", schemi);
  EXPECT_EQ(SaveDefinitionsQuestion(def + "PxD004.txt", TextOf(kB), takenFor),
            def + "PxD004.txt\n\rFile già esistene.\n\rSostituire il File?");
  ASSERT_TRUE(SaveDefinitionsAs(work, def + "PxD004.txt", TextOf(kB), takenFor));
  files = Files();
  EXPECT_EQ(files.at("PxD004.txt"), std::make_pair(std::string(kDefsB), std::string("B")));
  EXPECT_FALSE(files.count("PxD004 (altro schema).txt"));
  // Outside the definitions folder no reader takes a file for a grid.
  EXPECT_EQ(GridTakenForDefinitionsFile(altro + "PxD002.txt", "", schemi), "");
}

// What kills left in the folder goes at the next start: the suite's
// temporary files and old records, named as the suite names them, without
// their file; a record beside its file stays, and so does every file of the
// user's, whatever its name or age (a folder or a FIFO too, which nothing
// waits on).
TEST_F(SavedDefinitionsTest, TheNextStartRemovesWhatKillsLeft) {
  Save(kA, schemi, "PxS001.pxs", kA, kDefsA);
  const std::vector<std::string> killed = {"PxD001.txt.~pxeiL1nP", "PxD001 (altro schema).txt.pxs.~pxx2bD5f",
                                           "PxD002.txt.pxs", "PxD004 (altro schema 2).txt.pxs"};
  const std::vector<std::string> users = {"PxD001.txt.backup", "Note.txt.backup", "PxD002.txt.bozza1",
                                          "Definizioni.2024.agosto", "mio.schema.pxs", "Copia.PxS001.pxs",
                                          "Note.txt.pxs", "PxD005.doc.pxs", "PxD001.txt.~pxeiL1n"};
  const std::string record = ReadFile(def + "PxD001.txt.pxs");
  for (const std::string& name : killed) WriteFile(def + name, name.ends_with(".pxs") ? record : "x");
  for (const std::string& name : users) WriteFile(def + name, "mio");
  WriteFile(def + "PxD003.txt.pxs", record);
  fs::create_directory(def + "PxD006.txt.pxs");
  for (const char* fifo : {"PxD001.txt.fifo01", "PxD001.txt.~pxfifo01"})
    ASSERT_EQ(::mkfifo((def + fifo).c_str(), 0600), 0);
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const auto& e : fs::directory_iterator(def))
    if (e.path().filename() != "PxD003.txt.pxs") fs::last_write_time(e.path(), old);
  RemoveKilledDefinitionsWrites(def);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(def)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  // PxD003's record may be a save's under way.
  std::vector<std::string> want = {"PxD001.txt", "PxD001.txt.pxs", "PxD003.txt.pxs", "PxD006.txt.pxs",
                                   "PxD001.txt.fifo01", "PxD001.txt.~pxfifo01"};
  want.insert(want.end(), users.begin(), users.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(left, want);
  for (const std::string& name : users) EXPECT_EQ(ReadFile(def + name), "mio") << name;
}

// A kill at any step of a save of B over A's grid file, with and without
// B's lookup, and whether A's file has its record or not: A's definitions
// are still there for A, and no reader takes a file for B that is not B's.
TEST_F(SavedDefinitionsTest, AKillInsideASaveLosesNoneAndMisleadsNoReader) {
  for (const bool recorded : {true, false})
    for (const bool withLookup : {true, false})
      for (int kill = 0; kill <= 6; ++kill) {
        SCOPED_TRACE(std::string(recorded ? "recorded" : "unrecorded") + (withLookup ? ", lookup" : "") +
                     ", kill after step " + std::to_string(kill));
        fs::remove_all(def);
        MakeDirs(def);
        Save(kA, schemi, "PxS001.pxs", kA, kDefsA);
        if (!recorded) fs::remove(def + "PxD001.txt.pxs");
        const auto before = ReadWholeFile(schemi + "PxS001.pxs");
        const std::string ofB = TextOf(kB);
        WriteFile(host.lookupFile, kDefsB);
        const pid_t pid = fork();
        if (pid == 0) {
          int step = 0;
          auto next = [&] {
            if (++step == kill) _exit(0);
          };
          GridDefinitionsSave save("PxS001.pxs", before, withLookup ? host.lookupFile : "", next);
          save.BeforeGridWrite(ofB);
          Lay(kB);
          if (!SaveGridText(schemi, "PxS001.pxs", true, GS().VORI)) _exit(1);
          next();
          save.AfterGridWrite(ofB);
          _exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const auto held = ReadWholeFile(schemi + "PxS001.pxs");
        ASSERT_TRUE(held);
        const bool nowB = SameGridCells(*held, ofB);
        // A's definitions, for A wherever its grid file is.
        Save(kA, altro, "PxS001.pxs");
        const std::string ofA = FindSavedDefinitions("PxS001.pxs", altro, TextOf(kA)).path;
        EXPECT_EQ(ReadFile(ofA), kDefsA);
        bool keptA = false;
        for (const auto& [name, file] : Files()) keptA |= file.first == kDefsA;
        EXPECT_TRUE(keptA);
        const std::string forB = FindSavedDefinitions("PxS001.pxs", schemi, ofB).path;
        if (nowB && !forB.empty()) EXPECT_EQ(ReadFile(forB), kDefsB);
        EXPECT_TRUE(nowB || forB.empty());
      }
}

}  // namespace
