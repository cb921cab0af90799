#include <algorithm>
#include <map>
#include <random>

#include "definitions/definitions_text.h"
#include "definitions/grid_solver.h"
#include "definitions_fixture.h"
#include "definitions/program2_state.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/grid_text_file.h"
#include "grid/saved_definitions.h"
#include "grid/slot_fixture.h"
#include "platform/cp1252.h"

using namespace px;
using pxtest::DefinitionsTest;

namespace {

std::string FileOf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// One unit per character: a column of 16 holds at most 15.
double Chars(const std::string& s) { return double(s.size()); }

}  // namespace

class DefinitionsTextTest : public DefinitionsTest {
 protected:
  void SetUp() override {
    DefinitionsTest::SetUp();
    ResetGridState();
    dd = tmp.path + "DD/";
    MakeDirs(dd);
  }
  DefinitionsTextFileResult Prepare(const std::vector<std::string>& entries, uint32_t seed = 1) {
    std::vector<std::string> bytes;
    for (const auto& e : entries) bytes.push_back(Utf8ToCp1252(e));
    EXPECT_TRUE(WriteTextLines(tmp.file("defs.txt"), bytes));
    DefinitionsTextFileJob job;
    job.definitionsFile = tmp.file("defs.txt");
    job.ddFolder = dd;
    job.outputFile = tmp.file("FFormatD.TXT");
    job.text.width = Chars;
    job.text.columnWidth = 16;
    job.text.wordsOf = GridWordsNumbered;
    job.text.db = &db;
    job.text.seed = seed;
    return PrepareDefinitionsTextFile(job);
  }
  std::string dd;
};

TEST_F(DefinitionsTextTest, SetsTheEntriesIntoTheColumnAndWritesThemBackTidied) {
  // 1 CASA, 4 RE, 5 NO across; 1 CANE down.
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  Add("CASA", "Dimora");
  Add("RE", "Sovrano\r\nNota musicale");
  Add("CANE", "Animale che abbaia volentieri");
  auto res = Prepare({"ORIZZONTALI:", "01. Manca definiz", "04. sovrano", "05. Manca definiz",
                      "VERTICALI:", "01.  Animale  che abbaia   volentieri  "});
  EXPECT_TRUE(res.error.empty()) << res.error;
  EXPECT_FALSE(res.noDefinitionsFile);
  EXPECT_FALSE(res.text.mismatch);
  // Numbers lose their leading zero and stay with their first word; a word
  // that does not fit is broken after the syllables that do, with a hyphen,
  // and a first syllable that does not fit moves whole to the next line.
  const std::string text = FileOf({"ORIZZONTALI: - ", "1.Dimora - ", "4.sovrano - ",
                                   "5.Manca definiz ", "di NO - ", "", "VERTICALI: - ",
                                   "1.Animale che ", "abbaia volen-", "tieri - "});
  EXPECT_EQ(pxtest::ReadFile(tmp.file("FFormatD.TXT")), text);
  EXPECT_EQ(pxtest::ReadFile(dd + "FFormatD.TXT"), text);
  // The single definition was drawn, the case-only difference passed the
  // check, the absent word was named.
  const std::string back = FileOf({"ORIZZONTALI:", "01. Dimora", "04. sovrano", "05. Manca definiz di NO",
                                   "VERTICALI:", "01. Animale che abbaia volentieri"});
  EXPECT_EQ(pxtest::ReadFile(tmp.file("defs.txt")), back);
  EXPECT_EQ(pxtest::ReadFile(dd + "FDefSche.Txt"), back);
}

TEST_F(DefinitionsTextTest, MissingDefinitionsAreDrawnFromOneSourceSeededPerJob) {
  Add("TRE", "Numero\r\nTerzetto\r\nPiccola trinita");
  std::vector<std::string> entries;
  std::map<std::string, int> drawn;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    entries = {"ORIZZONTALI:", "07. Manca definiz", "07. Manca definiz"};
    DefinitionsTextJob job;
    job.entries = &entries;
    job.width = Chars;
    job.columnWidth = 40;
    job.wordsOf = [](int n, bool) { return std::vector<NumberedWord>{{n == 7 ? "TRE" : "", 1, 1}}; };
    job.db = &db;
    job.seed = seed;
    auto res = PrepareDefinitionsText(job);
    ASSERT_EQ(entries[1].substr(0, 4), "07. ");
    ++drawn[entries[1].substr(4)];
    if (seed == 5) {
      auto again = entries;
      entries = {"ORIZZONTALI:", "07. Manca definiz", "07. Manca definiz"};
      PrepareDefinitionsText(job);
      EXPECT_EQ(entries, again);  // the same seed draws the same
    }
  }
  ASSERT_EQ(drawn.size(), 3u);
  for (const auto& [def, n] : drawn) EXPECT_TRUE(n > 60 && n < 140) << def << " " << n;
}

TEST_F(DefinitionsTextTest, AWrongDefinitionStopsAndKeepsTheEntriesTidiedSoFar) {
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  Add("CASA", "Dimora");
  Add("RE", "Sovrano");
  auto res = Prepare({"ORIZZONTALI:", "01.  Dimora", "04. Nota", "05. Manca definiz"});
  ASSERT_TRUE(res.text.mismatch);
  EXPECT_EQ(DefinitionMismatchText(res.text),
            "[R=  2 C=  3]  Parola: RE\n\rDefinizione: \"Nota\"\n\rLa parola non corrisponde alla definizione");
  EXPECT_EQ(pxtest::ReadFile(tmp.file("defs.txt")),
            FileOf({"ORIZZONTALI:", "01. Dimora", "04. Nota", "05. Manca definiz"}));
}

TEST_F(DefinitionsTextTest, AWordThatCannotBeReadStopsAndChangesNoFile) {
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  Add("CASA", "Dimora");
  pxtest::GarbleDatabasePages(DbFile());
  auto res = Prepare({"ORIZZONTALI:", "01. Manca definiz", "VERTICALI:", "01. Manca definiz"});
  EXPECT_TRUE(res.text.readError);
  EXPECT_EQ(res.text.readErrorWord, "CASA");
  EXPECT_NE(db.LastError().find("malformed"), std::string::npos) << db.LastError();
  EXPECT_EQ(pxtest::ReadFile(tmp.file("defs.txt")),
            FileOf({"ORIZZONTALI:", "01. Manca definiz", "VERTICALI:", "01. Manca definiz"}));
  EXPECT_FALSE(FileExists(dd + "FDefSche.Txt"));
}

// The page reads the lookup while it describes the grid in work, else the
// saved file the reading rule finds; a lookup of another state is none.
TEST_F(DefinitionsTextTest, LocatesTheDefinitionsFileByGridName) {
  FD().DefinitionFilesFolder = dd;
  const std::string grids = tmp.path + "Schemi/";
  MakeDirs(grids);
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  const std::string grid = GridInWorkKey();
  const std::string temp = GridDefinitionsTempFile();
  std::remove(temp.c_str());
  P2().DefinitionsInWorkGrid.clear();
  auto unnamed = LocateGridDefinitions("/x/PXSCHE00.PXS", grids, grid);
  EXPECT_EQ(unnamed.file, "");
  EXPECT_EQ(unnamed.saveName, "PxD_x_____.Txt");
  auto named = LocateGridDefinitions("PxS_Mia01.pxs", grids, grid);
  EXPECT_EQ(named.file, "");
  EXPECT_FALSE(named.saveEnabled);
  // Saved with its record: found by the rule.
  ASSERT_TRUE(SaveGridText(grids, "PxS_Mia01.pxs", false, GS().VORI));
  ASSERT_TRUE(WriteTextLines(temp, {"ORIZZONTALI:"}));
  ASSERT_TRUE(SaveDefinitionsAs(temp, dd + "Def/PxD_Mia01.txt", grid));
  std::remove(temp.c_str());
  named = LocateGridDefinitions("PxS_Mia01.pxs", grids, grid);
  EXPECT_EQ(named.file, dd + "Def/PxD_Mia01.txt");
  // A lookup there: only while it is of this grid.
  ASSERT_TRUE(WriteTextLines(temp, {"ORIZZONTALI:"}));
  for (const bool same : {true, false}) {
    P2().DefinitionsInWorkGrid = same ? grid : std::string();
    named = LocateGridDefinitions("PxS_Mia01.pxs", grids, grid);
    EXPECT_EQ(named.file, same ? temp : "");
    EXPECT_EQ(named.saveName, "PxD_Mia01.txt");
    unnamed = LocateGridDefinitions("PxSche00.pxs", grids, grid);
    EXPECT_EQ(unnamed.file, same ? temp : "");
  }
  std::remove(temp.c_str());

  std::remove(tmp.file("defs.txt").c_str());
  DefinitionsTextFileJob job;
  job.definitionsFile = tmp.file("defs.txt");
  job.ddFolder = dd;
  job.outputFile = tmp.file("FFormatD.TXT");
  job.text.width = Chars;
  auto res = PrepareDefinitionsTextFile(job);
  EXPECT_TRUE(res.noDefinitionsFile);
  EXPECT_EQ(pxtest::ReadFile(tmp.file("FFormatD.TXT")), "");
  EXPECT_FALSE(FileExists(tmp.file("defs.txt")));
}

// A grid that numbers past 99: the lookup writes "100.", and the layout and
// the solver read the whole number (reading two digits took 100..109 for 10).
TEST_F(DefinitionsTextTest, GridsNumberedPast99KeepEveryEntry) {
  // 19 x 20, black wherever (4r + c) % 5 == 0: runs of four letters.
  std::mt19937 rng(3);
  std::vector<std::string> rows;
  for (int r = 0; r < 19; ++r) {
    std::string row;
    for (int c = 0; c < 20; ++c) row += (4 * r + c) % 5 == 0 ? '#' : char('A' + rng() % 26);
    rows.push_back(row);
  }
  pxtest::Lay(rows);
  auto across = [](int n) {
    auto w = GridWordsNumbered(n, false);
    return w.empty() ? std::string() : w[0].word;
  };
  int top = 0;
  for (const auto& row : GridDefinitionNumbers()) top = std::max(top, *std::max_element(row.begin(), row.end()));
  ASSERT_GT(top, 105);
  // An across word numbered past 99 whose first two digits number another.
  int n = 100;
  while (n <= top && (across(n).empty() || across(n / 10).empty())) ++n;
  ASSERT_LE(n, top);
  const std::string chosen = across(n), shorter = across(n / 10);
  ASSERT_NE(chosen, shorter);
  Add(chosen, "Altra\r\nScelta");
  Add(shorter, "Dieci");

  GridLookupResult found = LookUpGridDefinitions({&db, {}});
  ASSERT_EQ(found.list.SetDefinition(chosen, "Scelta"), 1);
  const std::string defs = tmp.file("FDefSche.TXT");
  ASSERT_TRUE(WriteGridDefinitionsFile(found.list, defs, {}, nullptr));

  DefinitionsTextFileJob job;
  job.definitionsFile = defs;
  job.ddFolder = dd;
  job.outputFile = tmp.file("FFormatD.TXT");
  job.text.width = Chars;
  job.text.columnWidth = 1e6;  // one line a part: no word is broken
  job.text.wordsOf = GridWordsNumbered;
  job.text.db = &db;
  auto res = PrepareDefinitionsTextFile(job);
  ASSERT_TRUE(res.error.empty()) << res.error;
  ASSERT_FALSE(res.text.mismatch) << DefinitionMismatchText(res.text);
  EXPECT_NE(pxtest::ReadFile(tmp.file("FFormatD.TXT")).find(std::to_string(n) + ".Scelta -"),
            std::string::npos);

  // Each entry back in the file keeps its own number and word.
  auto solve = ReadSolveDefinitions(defs);
  ASSERT_TRUE(solve);
  int past99 = 0;
  for (int k = 100; k <= top; ++k) {
    if (across(k).empty()) continue;
    ++past99;
    const int line = FindDefinitionLine(solve->across, k);
    ASSERT_GE(line, 0) << k;
    const std::string& text = solve->across[size_t(line)];
    EXPECT_EQ(DefinitionLineNumber(text), k);
    const std::string expected = std::to_string(k) + ". " +
                                 (k == n ? std::string("Scelta") : "Manca definiz di " + across(k));
    EXPECT_EQ(text, expected);
  }
  EXPECT_GE(past99, 2);
  const int line10 = FindDefinitionLine(solve->across, n / 10);
  ASSERT_GE(line10, 0);
  EXPECT_EQ(solve->across[size_t(line10)], (n / 10 < 10 ? "0" : "") + std::to_string(n / 10) + ". Dieci");
}
