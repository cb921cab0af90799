// The files that go with a saved grid: whatever program saves a grid, and
// wherever, no definitions file that still describes a saved grid is
// deleted or replaced; a file a save would replace is kept aside and told.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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
}

// A file without a record is read as before: taken for what its grid file
// holds. A save that keeps the grid keeps it; a save of another grid sets it
// aside and says how to make this grid's, and following that writes them.
TEST_F(SavedDefinitionsTest, AFileWithoutRecordIsSetAsideWhenItsGridFileTakesAnotherGrid) {
  Save(kA, schemi, "PxS001.pxs");
  WriteFile(def + "PxD001.txt", kDefsA);
  Save(kA, schemi, "PxS001.pxs", {}, "", {3, 2, 1});
  EXPECT_EQ(Files().at("PxD001.txt"), std::make_pair(std::string(kDefsA), std::string()));
  EXPECT_TRUE(messages.boxes.empty());

  Save(kB, schemi, "PxS001.pxs");
  auto files = Files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files.at("PxD001 (altro schema).txt"), std::make_pair(std::string(kDefsA), std::string()));
  ASSERT_EQ(messages.boxes.size(), 1u);
  const std::string told = messages.last().text;
  EXPECT_NE(told.find(def + "PxD001 (altro schema).txt"), std::string::npos) << told;
  EXPECT_NE(told.find("Cerca Definizioni Parole Schema, poi Salva con nome... con lo stesso nome"), std::string::npos);
  Save(kB, schemi, "PxS001.pxs", kB, kDefsB);
  files = Files();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files.at("PxD001.txt"), std::make_pair(std::string(kDefsB), std::string("B")));
  EXPECT_EQ(messages.boxes.size(), 1u);

  // The page's own "S&alva" over it leaves a file without a record.
  WriteFile(tmp.path + "FDefSche.TXT", kDefsA);
  ASSERT_TRUE(CopyDefinitionsFile(tmp.path + "FDefSche.TXT", def + "PxD001.txt"));
  EXPECT_EQ(Files().at("PxD001.txt"), std::make_pair(std::string(kDefsA), std::string()));
}

// A kill at any step from the grid's save to the last file written: A's
// definitions are still there with A's record, and no file is taken for B
// that is not B's.
TEST_F(SavedDefinitionsTest, AKillBetweenTheGridsSaveAndItsDefinitionsLosesNone) {
  for (int kill = 0; kill <= 4; ++kill) {
    SCOPED_TRACE("kill after step " + std::to_string(kill));
    fs::remove_all(def);
    MakeDirs(def);
    Save(kA, schemi, "PxS001.pxs", kA, kDefsA);
    const auto before = ReadWholeFile(schemi + "PxS001.pxs");
    WriteFile(host.lookupFile, kDefsB);
    const pid_t pid = fork();
    if (pid == 0) {
      Lay(kB);
      if (!SaveGridText(schemi, "PxS001.pxs", true, GS().VORI)) _exit(1);
      int step = 0;
      if (step == kill) _exit(0);
      KeepDefinitionsOfSavedGrid("PxS001.pxs", before, TextOf(kB), host.lookupFile, [&] {
        if (++step == kill) _exit(0);
      });
      _exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    bool keptA = false;
    for (const auto& [name, file] : Files()) {
      keptA |= file == std::make_pair(std::string(kDefsA), std::string("A"));
      if (file.second == "B") EXPECT_EQ(file.first, kDefsB) << name;
      else EXPECT_EQ(file, std::make_pair(std::string(kDefsA), std::string("A"))) << name;
    }
    EXPECT_TRUE(keptA);
    EXPECT_NE(DefinitionsFileFor(SavedDefinitionsPath("PxS001.pxs"), TextOf(kB)), DefinitionsFor::Unrecorded);
  }
}

}  // namespace
