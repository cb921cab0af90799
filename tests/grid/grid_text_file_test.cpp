/*
 * Tests for saving grids as text with SaveGridText and reading them back with LoadGridText into
 * the shared grid state returned by GS(): the cell matrix, the row-key vector VORI, its inverse
 * VOR and the bar matrix. The round-trip test lays a grid, saves it, overwrites memory with a
 * different grid and loads the file again, checking size, grid kind, rows, keys and frame. Other
 * tests check exact file bytes, lenient reading, refusal of bad files with the state left
 * unchanged, error messages, standard-folder folding, and the settings and editor calls made by
 * saves and opens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation_fixture.h"
#include "grid/filled_part.h"
#include "grid/inserted_letters.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

using namespace px;
using namespace pxtest;

namespace {

class GridTextFile : public FoundationTest {
 protected:
  // Reads from the fixture's temporary folder into the grid in work. Most tests rely on setSize
  // being true so that GridExtent is taken from the file.
  void Load(const std::string& name, bool setSize = true) {
    auto& g = GS();
    LoadGridText(tmp.path, name, g.CurrentGrid, g.VORI, g.VOR, g.Bars, {.setSize = setSize});
  }
};

// One round-trip case. Each rows string holds the shown cells of one grid row; bars holds one
// digit per cell; keys gives VORI for rows 1..n.
struct RoundTripCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<std::string> bars;  // empty: a grid with black cells
  std::vector<int> keys;          // empty: natural order
};

// Mixes the three cell kinds deterministically. For example, (0,0) has (r+c)%7==0 and gives
// '\x7f'; (0,3) has r*c==0 and gives '+'; (1,1) gives 'A'+2, that is 'C'.
std::vector<std::string> Square(int n) {
  std::vector<std::string> rows;
  for (int r = 0; r < n; ++r) {
    std::string s;
    for (int c = 0; c < n; ++c) s += (r + c) % 7 == 0 ? '\x7f' : (r * c) % 5 == 0 ? '+' : char('A' + (r + c) % 26);
    rows.push_back(s);
  }
  return rows;
}

// Returns the keys n, n-1, ..., 1, so Reversed(3) is {3, 2, 1}.
std::vector<int> Reversed(int n) {
  std::vector<int> k;
  for (int r = n; r >= 1; --r) k.push_back(r);
  return k;
}

TEST_F(GridTextFile, SavedAndLoadedAgainGivesTheSameGrid) {
  const std::vector<RoundTripCase> cases = {
      {"black cells", {"AB+?", "\x7f!CD", "E\x7f+Z"}, {}, {}},
      {"all bar codes on letters and +", {"AB+C", "+DE+", "F+G+"}, {"0123", "1230", "2301"}, {}},
      {"?, ! and black under bars", {"?!\x7f", "?!\x7f", "?!\x7f", "A+B"}, {"111", "222", "333", "000"}, {}},
      {"non-ascending row order", {"ABC", "DEF", "GHI", "JKL"}, {}, {3, 1, 4, 2}},
      {"35 columns", {std::string(35, 'A'), std::string(35, '+'), std::string(35, 'Q')}, {}, {}},
      {"1x1", {"A"}, {}, {}},
      {"35x35", Square(35), {}, {}},
      {"35 rows of 34 columns, reversed order", std::vector<std::string>(35, std::string(34, 'M')), {},
       Reversed(35)},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Each case starts from a fresh foundation, so nothing is left over from the previous case.
    ResetFoundation();
    LayGrid(tc.rows, tc.bars, tc.keys);
    auto& g = GS();
    // Size and keys are copied here because the LayGrid call before the load replaces both.
    const TS size = g.GridExtent;
    const TVetB20 keys = g.VORI;
    ASSERT_TRUE(SaveGridText(tmp.path, "T.pxs", false, g.VORI));

    // The file: RigMax + 1 lines of the cells, "|" and the key (no key on 35 columns).
    auto lines = SplitLines(ReadFile(tmp.file("T.pxs")));
    // There is one line per row plus the bottom edge line, so three rows give four lines.
    ASSERT_EQ(int(lines.size()), size.RigMax + 1);
    // Each line holds ColMax cells, a '|' and one key byte, so ColMax+2 bytes. At 35 columns that
    // would be 37, so the key is dropped and the line stays at 36.
    for (const auto& l : lines) EXPECT_EQ(int(l.size()), std::min(size.ColMax + 2, 36));
    EXPECT_EQ(lines.back().substr(0, size.ColMax + 1), std::string(size.ColMax + 1, '|'));

    // Something else in memory, with the kind the file must set.
    bool decisive = false;
    // The file can only show a bar grid through a non-zero bar digit, and a grid without bars only
    // through a '\x7f' cell.
    for (const auto& b : tc.bars) decisive |= b.find_first_not_of('0') != std::string::npos;
    for (const auto& r : tc.rows) decisive |= r.find('\x7f') != std::string::npos;
    LayGrid({"ZZZZZ", "ZZZZZ"});
    // When the file decides the kind, the flag is preset to the wrong value so the load must
    // change it. Otherwise it is preset to the expected value, which the load must keep. For
    // example, "35 columns" has neither, so the flag starts false.
    g.BarsGrid = decisive ? tc.bars.empty() : !tc.bars.empty();
    Load("T.pxs");

    EXPECT_EQ(g.GridExtent.RigMax, size.RigMax);
    EXPECT_EQ(g.GridExtent.ColMax, size.ColMax);
    EXPECT_EQ(g.BarsGrid, !tc.bars.empty());
    for (int r = 1; r <= size.RigMax; ++r) {
      EXPECT_EQ(ShownRow(r), tc.rows[r - 1]) << "row " << r;
      // A grid without bars reads back with every bar digit '0'.
      EXPECT_EQ(BarsRow(r), tc.bars.empty() ? std::string(size.ColMax, '0') : tc.bars[r - 1]);
      // A 35-column file carries no keys: its rows come back in natural order.
      EXPECT_EQ(g.VORI[r], size.ColMax == 35 ? r : keys[r]) << "row " << r;
      // VOR must be the inverse of VORI for every row.
      EXPECT_EQ(g.VOR[g.VORI[r]], r);
    }
    // VORI is ended by a 0 just after the last row.
    EXPECT_EQ(g.VORI[size.RigMax + 1], 0);
    // Frame and edges: black row and column 0, bars "3" past the last row and column.
    EXPECT_EQ(g.CurrentGrid[0][5], kBlack);
    EXPECT_EQ(g.CurrentGrid[size.RigMax][0], kBlack);
    EXPECT_EQ(g.CurrentGrid[1][size.ColMax + 1], kEdge);
    EXPECT_EQ(g.CurrentGrid[size.RigMax + 1][1], kEdge);
    EXPECT_EQ(g.Bars[size.RigMax + 1][1], '3');
    EXPECT_EQ(g.Bars[1][size.ColMax + 1], '3');
  }
}

// The file must hold the letters as shown, not their internal codes, and its bytes are compared in
// full.
TEST_F(GridTextFile, WritesDisplayedLettersByteForByte) {
  // Letters are held in the internal code; the file holds what the user sees.
  ASSERT_TRUE(InstallLetterOrder("ZYXWVUTSRQPONMLKJIHGFEDCBA"));
  LayGrid({"AB+", "?\x7f" "C"}, {}, {2, 1});
  EXPECT_EQ(GS().CurrentGrid[1][1], 'Z');
  ASSERT_TRUE(SaveGridText(tmp.path, "Nere.pxs", false, GS().VORI));
  // The keys {2,1} appear after each '|'. The bottom line has ColMax+1 pipes and then '0', and
  // every line ends in CR LF.
  EXPECT_EQ(ReadFile(tmp.file("Nere.pxs")), "AB+|2\r\n?\x7f" "C|1\r\n||||0\r\n");

  // With bars: letters shift by 32, 63, 89; "+" becomes "*", 247, "="; "?",
  // "!" and black cells under bars take bytes of their own (181..189).
  LayGrid({"AB+", "+?Z", "!\x7f?"}, {"123", "230", "131"});
  ASSERT_TRUE(SaveGridText(tmp.path, "Filetti.pxs", false, GS().VORI));
  EXPECT_EQ(ReadFile(tmp.file("Filetti.pxs")),
            "a\x81=|1\r\n\xF7\xB7Z|2\r\n\xB8\xBD\xB5|3\r\n||||0\r\n");
}

TEST_F(GridTextFile, ReadsKeylessLinesLfEndsAndAnotherCase) {
  // A line ending in "|" takes its own row number as key; LF line ends are
  // accepted; the file is found under another case.
  WriteFile(tmp.file("mio.PXS"), "AB|3\nCD|\nEF|1\n|||0\n");
  Load("Mio.pxs");
  auto& g = GS();
  EXPECT_EQ(g.GridExtent.RigMax, 3);
  EXPECT_EQ(g.GridExtent.ColMax, 2);
  // The order 3,2,1 is its own inverse, so VORI and VOR match.
  EXPECT_EQ((std::vector<int>{g.VORI[1], g.VORI[2], g.VORI[3]}), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ((std::vector<int>{g.VOR[1], g.VOR[2], g.VOR[3]}), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(ShownRow(2), "CD");
}

TEST_F(GridTextFile, KeysThatAreNoPermutationGiveTheNaturalOrder) {
  // The keys contain a duplicate 2 and a non-digit, so they are not a permutation and natural
  // order is used.
  WriteFile(tmp.file("T.pxs"), "AB|2\r\nCD|2\r\nEF|x\r\n|||0\r\n");
  Load("T.pxs");
  EXPECT_EQ((std::vector<int>{GS().VORI[1], GS().VORI[2], GS().VORI[3]}), (std::vector<int>{1, 2, 3}));
}

// The first file holds a '\x7f' cell, so the result is false even though the flag starts true. The
// second file decides nothing, so the flag stays false. In the third, the 'q' in a cell makes it a
// bar grid.
TEST_F(GridTextFile, TheGridKindFollowsTheCellsNotTheRowKeys) {
  // "q" is no order key, and in a cell it would be a letter under a bar.
  struct {
    const char* file;
    bool barsBefore, bars;
  } cases[] = {
      {"A\x7f|q\r\n|||0\r\n", true, false},
      {"AB|q\r\n|||0\r\n", false, false},
      {"Aq|1\r\n|||0\r\n", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFile(tmp.file("T.pxs"), c.file);
    GS().BarsGrid = c.barsBefore;
    Load("T.pxs");
    EXPECT_EQ(GS().BarsGrid, c.bars);
  }
}

TEST_F(GridTextFile, RowOrderIsAppliedBeforeTheFilledPart) {
  // Row 1 holds only "?"; rows 2 and 3 are processed first and second.
  WriteFile(tmp.file("T.pxs"), "??|3\r\nAB|1\r\nCD|2\r\n|||0\r\n");
  Load("T.pxs");
  const TS& e = GS().GridExtent;
  EXPECT_EQ(e.RigParzMin, 1);
  EXPECT_EQ(e.RigParzMax, 2);
  EXPECT_EQ(e.ColParzMin, 1);
  EXPECT_EQ(e.ColParzMax, 2);
  EXPECT_EQ(GS().FullGridExtent.RigParzMax, 3);
}

TEST_F(GridTextFile, MalformedFilesAreRefusedAndChangeNothing) {
  std::string tooLong;
  // Thirty-seven lines are one more than the 36 allowed.
  for (int i = 0; i < 37; ++i) tooLong += "AB|0\r\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"more than 36 lines", tooLong},
      {"first line without |", "ABC\r\n|||0\r\n"},
      {"later line without |", "AB|1\r\nCD\r\n|||0\r\n"},
      {"no bottom edge line", "AB|1\r\n"},
      {"no column", "|1\r\n|0\r\n"},
      {"cut short: 5 of 13 lines, no bottom edge", "AB|1\r\nCD|2\r\nEF|3\r\nGH|4\r\nIJ|5\r\n"},
      {"cut inside a row", "ABC|1\r\nDE"},
      {"rows of another width", "ABC|1\r\nDE|2\r\n||||0\r\n"},
      {"bottom edge of another width", "ABC|1\r\nDEF|2\r\n|||0\r\n"},
      {"a digit among the cells", "A1C|1\r\n||||0\r\n"},
      {"a blank among the cells", "A C|1\r\n||||0\r\n"},
      {"a control byte among the cells", std::string("A\x01" "C|1\r\n||||0\r\n")},
      {"a NUL among the cells", std::string("A\0C|1\r\n||||0\r\n", 14)},
      {"byte 180, between the folded letters and the folded marks", "A\xb4" "C|1\r\n||||0\r\n"},
      {"more than a key after the edge", "ABC|12\r\n||||0\r\n"},
  };
  RecordingEditor ed;
  RegisterEditor(&ed);
  // The caption and PreviousGridFolder are what a refused load must restore to NomeSchema and
  // GridFolder.
  ed.caption = "Vecchio.pxs";
  FD().PreviousGridFolder = "/previous/";
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The same grid is laid before every case, so the before state is identical each time.
    LayGrid({"AB+", "CD?"}, {"120", "300"}, {2, 1});
    GridState before = GS();
    // The name and folder are set to the new file, as an open sets them before loading, so their
    // restoration can be observed.
    ed.NomeSchema = "Nuovo.pxs";
    FD().GridFolder = tmp.path;
    WriteFile(tmp.file("Nuovo.pxs"), tc.bytes);
    messages.boxes.clear();
    auto& g0 = GS();
    EXPECT_FALSE(LoadGridText(tmp.path, "Nuovo.pxs", g0.CurrentGrid, g0.VORI, g0.VOR, g0.Bars, {}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.last().title, "Errore!!");
    // The text is the message, then "\n\r", then the full path.
    EXPECT_EQ(messages.last().text, "File non valido: \n\r" + tmp.file("Nuovo.pxs"));
    const auto& g = GS();
    EXPECT_EQ(g.CurrentGrid, before.CurrentGrid);
    EXPECT_EQ(g.Bars, before.Bars);
    EXPECT_EQ(g.VORI, before.VORI);
    EXPECT_EQ(g.VOR, before.VOR);
    // The size and kind of the 2x3 bar grid laid above must survive the refused load.
    EXPECT_EQ(g.GridExtent.RigMax, 2);
    EXPECT_EQ(g.GridExtent.ColMax, 3);
    EXPECT_TRUE(g.BarsGrid);
    EXPECT_EQ(ed.NomeSchema, "Vecchio.pxs");
    EXPECT_EQ(FD().GridFolder, "/previous/");
  }
}

TEST_F(GridTextFile, EmptyFileBeepsAndChangesNothing) {
  LayGrid({"AB", "CD"}, {}, {2, 1});
  GridState before = GS();
  WriteFile(tmp.file("Vuoto.pxs"), "");
  // An empty file only beeps: no message box appears and no state changes.
  long beeps = BeepCount();
  Load("Vuoto.pxs");
  EXPECT_EQ(BeepCount(), beeps + 1);
  EXPECT_TRUE(messages.boxes.empty());
  EXPECT_EQ(GS().CurrentGrid, before.CurrentGrid);
  EXPECT_EQ(GS().VORI, before.VORI);
  EXPECT_EQ(GS().GridExtent.RigMax, 2);
}

TEST_F(GridTextFile, MissingFileGivesTheFileErrorAndTheSilentAbort) {
  LayGrid({"AB", "CD"}, {"10", "02"}, {2, 1});
  GridState before = GS();
  // A non-zero EngineState lets the test see that the missing-file path resets it to 0 before
  // throwing SilentAbort.
  GS().EngineState = 64;
  EXPECT_THROW(Load("Manca.pxs"), SilentAbort);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.last().text, "File non trovato: \n\r" + tmp.file("Manca.pxs"));
  EXPECT_EQ(GS().EngineState, 0);
  EXPECT_EQ(GS().CurrentGrid, before.CurrentGrid);
  EXPECT_EQ(GS().Bars, before.Bars);
  EXPECT_EQ(GS().VORI, before.VORI);
}

TEST_F(GridTextFile, StandardGridsComeFromTheSchemiFolderItself) {
  const struct {
    const char* folder;
    const char* name;
    const char* expected;
  } cases[] = {
      {"/x/Schemi/sub/", "PxSche00.pxs", "/x/Schemi/"},
      {"/x/Schemi/a/b/", "PxGrSchI.pxs", "/x/Schemi/"},
      {"/x/Schemi/sub/", "PxGrSchO.pxs", "/x/Schemi/"},
      {"/x/Schemi/sub/", "Mio.pxs", "/x/Schemi/sub/"},
      {"/x/Altro/", "PxSche00.pxs", "/x/Altro/"},
      {"/x/Schemino/", "PxSche00.pxs", "/x/Schemino/"},
  };
  // Only the three standard names, found in a subfolder of a folder named exactly "Schemi", fold
  // up to that folder. Other names, other folders and "Schemino" stay unchanged.
  for (const auto& c : cases) EXPECT_EQ(FoldStandardGridFolder(c.folder, c.name), c.expected) << c.folder << c.name;

  MakeDirs(tmp.path + "Schemi/sub/");
  WriteFile(tmp.path + "Schemi/PxSche00.pxs", "AA|1\r\n|||0\r\n");
  // The two files differ, so the row shows which folder was read.
  WriteFile(tmp.path + "Schemi/sub/PxSche00.pxs", "BB|1\r\n|||0\r\n");
  auto& g = GS();
  // Loading an empty name with foldFolder set reads Schemi/PxSche00.pxs, giving "AA".
  LoadGridText(tmp.path + "Schemi/sub/", "", g.CurrentGrid, g.VORI, g.VOR, g.Bars,
               {.foldFolder = true});
  EXPECT_EQ(ShownRow(1), "AA");
}

TEST_F(GridTextFile, SavingPxSche0AAlsoReplacesTheSecondGridAndAnEmptyNameIsPxSche00) {
  LayGrid({"A+", "?B"});
  ASSERT_TRUE(SaveGridText(tmp.path, "PxSche0A.pxs", false, GS().VORI));
  // Saving under PxSche0A.pxs also copies the grid in work into SecondGrid.
  EXPECT_EQ(GS().SecondGrid, GS().CurrentGrid);
  ASSERT_TRUE(SaveGridText(tmp.path, "", false, GS().VORI));
  // No keys were given, so the rows carry the natural keys 1 and 2.
  EXPECT_EQ(ReadFile(tmp.file("PxSche00.pxs")), "A+|1\r\n?B|2\r\n|||0\r\n");
}

TEST_F(GridTextFile, UserSaveAppliesTheSaveSettingsAndClearsTheModifiedState) {
  RecordingEditor ed;
  RegisterEditor(&ed);
  std::vector<int> modes;
  ImpSche().CBSalva = true;
  ImpSche().CtrlImpostazSchema = [&](int mode) {
    modes.push_back(mode);
    return false;
  };
  LayGrid({"AB"});
  // A user save with CBSalva set calls the settings check with mode 1 and makes the editor call
  // EDisab.
  ASSERT_TRUE(SaveGridText(tmp.path, "U.pxs", true, GS().VORI));
  EXPECT_EQ(modes, std::vector<int>{1});
  EXPECT_TRUE(ed.Called("EDisab"));
  // A job's save leaves the settings and the editor alone.
  ed.calls.clear();
  ASSERT_TRUE(SaveGridText(tmp.path, "J.pxs", false, GS().VORI));
  EXPECT_EQ(modes.size(), 1u);
  EXPECT_TRUE(ed.calls.empty());
}

TEST_F(GridTextFile, SaveIntoAMissingFolderIsReported) {
  LayGrid({"AB"});
  std::string folder = tmp.path + "manca/";
  // The save fails and reports the missing file with the folder joined to the name.
  EXPECT_FALSE(SaveGridText(folder, "T.pxs", true, GS().VORI));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.last().text, "File non trovato: \n\r" + folder + "T.pxs");
}

// Saving on a full disk: the write error with the path, as every program
// tells it, and the old file whole.
TEST_F(GridTextFile, SaveOnAFullDiskIsTheWriteErrorAndKeepsTheOldFile) {
  LayGrid({"AB"});
  ASSERT_TRUE(SaveGridText(tmp.path, "T.pxs", false, GS().VORI));
  const std::string before = ReadFile(tmp.path + "T.pxs");
  LayGrid({"ABCDEFGHIJ", "ABCDEFGHIJ"});
  {
    // The scope ends the simulated full disk before the file is read back.
    DiskFullAfter full(0);
    EXPECT_FALSE(SaveGridText(tmp.path, "T.pxs", true, GS().VORI));
  }
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.last().text, "Errore di scrittura sul disco: \n\r" + tmp.path + "T.pxs");
  // The failed save must leave the earlier two-letter file intact.
  EXPECT_EQ(ReadFile(tmp.path + "T.pxs"), before);
}

TEST_F(GridTextFile, OpenedGridGetsItsCaptionAndOpenSettingsOnTheFinishedGrid) {
  RecordingEditor ed;
  RegisterEditor(&ed);
  ImpSche().CBApri = true;
  int colsSeen = 0, firstRowSeen = 0;
  ImpSche().CtrlImpostazSchema = [&](int mode) {
    // The settings run in mode 0 only after the grid is complete: three columns, and VOR[1] is 2
    // because of the keys 2,1.
    EXPECT_EQ(mode, 0);
    colsSeen = GS().GridExtent.ColMax;
    firstRowSeen = GS().VOR[1];
    return true;  // the settings changed the grid
  };
  WriteFile(tmp.file("Aperto.pxs"), "ABC|2\r\nDEF|1\r\n||||0\r\n");
  auto& g = GS();
  LoadGridText(tmp.path, "Aperto.pxs", g.CurrentGrid, g.VORI, g.VOR, g.Bars,
               {.storeInTab = true, .asOpened = true});
  EXPECT_EQ(colsSeen, 3);
  EXPECT_EQ(firstRowSeen, 2);
  EXPECT_EQ(ed.Caption(), "Aperto.pxs");
  EXPECT_TRUE(ed.Called("TabCaption Aperto.pxs"));
  // Unmodified by the open, modified again by the settings; then stored in the tab.
  auto pos = [&](const std::string& c) { return std::find(ed.calls.begin(), ed.calls.end(), c) - ed.calls.begin(); };
  EXPECT_LT(pos("EDisab"), pos("EAbil"));
  EXPECT_LT(pos("EAbil"), pos("SalvaTabSheet"));
  // A position below the call count means SalvaTabSheet was actually called.
  EXPECT_LT(pos("SalvaTabSheet"), long(ed.calls.size()));
}

// The letters recorded by a multi-word insert last until another grid comes
// into work; a companion grid read into a matrix of its own keeps them.
TEST_F(GridTextFile, OnlyTheGridInWorkForgetsTheInsertedLetters) {
  WriteFile(tmp.file("T.pxs"), "AB|1\r\nCD|2\r\n|||0\r\n");
  RecordInsertedLetter(1, 1, 'Z');
  // These separate matrices are not the grid in work; with setSize false, the recorded letter must
  // survive the load.
  TMatr2020 other{}, bars{};
  TVetB20 keys{}, order{};
  LoadGridText(tmp.path, "T.pxs", other, keys, order, bars, {.setSize = false});
  EXPECT_EQ(InsertedLetterTable()[1][1]['Z' - 'A'], 'Z');
  Load("T.pxs");
  // Loading into the grid in work resets the recorded entry to ' '.
  EXPECT_EQ(InsertedLetterTable()[1][1]['Z' - 'A'], ' ');
}

}  // namespace
