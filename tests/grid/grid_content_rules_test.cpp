// Special-grid rules, companion-grid comparisons, archive folder and row
// order checks, the archive-changed warning and the deletion of archive files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "grid/folders.h"
#include "grid/grid_content_rules.h"
#include "grid/grid_state.h"
#include "platform/files.h"
#include "platform/silent_abort.h"
#include "slot_fixture.h"

namespace pxtest {
namespace {

using px::GS;

class GridContentRulesTest : public FoundationTest {};

TEST_F(GridContentRulesTest, SpecialGridRules) {
  // Each case picks the rule by the grid file name. Grid 04's rule is passed over when the code
  // given is 04 itself. A name with no rule, such as Mio.pxs, lets even '!' through.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* file;
    const char* code;
    bool ok;
    const char* cell;     // selected cell of the refusal
    const char* message;  // part of the message
  } cases[] = {
      {"letter in 0A", {"+?#", "+A+"}, "PxSche0A.pxs", "04", false, "SelectCell 2,2",
       "può contenere solo ? e/o +"},
      {"any case of the name", {"+?#", "+A+"}, "pxsche0a.PXS", "04", false, "SelectCell 2,2", ""},
      {"0A clean", {"+?#", "+?+"}, "PxSche0A.pxs", "04", true, "SelectCell 0,0", ""},
      {"03 with C", {"AB+", "#BC"}, "PxSche03.pxs", "04", false, "SelectCell 2,3",
       "può contenere solo A e/o B"},
      {"03 with A and B", {"AB+", "#BA"}, "PxSche03.pxs", "04", true, "SelectCell 0,0", ""},
      {"04 passed over by its own code", {"AB+", "#BA"}, "PxSche04.pxs", "04", true,
       "SelectCell 0,0", ""},
      {"04 with another code", {"+++", "#B+"}, "PxSche04.pxs", "0Z", false, "SelectCell 2,2",
       "non può contenere lettere"},
      {"07 with !", {"A?+", "#!+"}, "PxSche07.pxs", "04", false, "SelectCell 2,2",
       "può essere sostituito con '?'"},
      {"another name", {"A!+", "#!+"}, "Mio.pxs", "04", true, "SelectCell 0,0", ""},
  };
  // Each case gets a fresh RecordingEditor, so editor.calls.back() holds only this check's cell
  // selection. Clearing the boxes lets the count be exactly 0 on success and 1 on refusal.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RecordingEditor editor;
    px::RegisterEditor(&editor);
    messages.boxes.clear();
    Lay(k.rows);
    // The flag starts at the opposite of the expected result, so a check that leaves it untouched
    // fails the case whichever way it should have gone.
    bool ok = !k.ok;
    px::CheckSpecialGridContent(GS().CurrentGrid, ok, k.file, k.code);
    EXPECT_EQ(ok, k.ok);
    // A refusal selects the offending cell, row then column: in "03 with C" the C sits in row 2,
    // column 3, giving "SelectCell 2,3". An accepted grid ends on "SelectCell 0,0".
    EXPECT_EQ(editor.calls.back(), k.cell);
    EXPECT_EQ(messages.boxes.size(), k.ok ? 0u : 1u);
    if (!k.ok) {
      // Only a fragment of the text is matched. The empty fragment of the mixed-case case matches
      // any text, so that case checks only that the name is recognised whatever its case.
      EXPECT_NE(messages.last().text.find(k.message), std::string::npos);
    }
    // The editor is a local of this iteration, so it is unregistered before it goes out of scope.
    px::RegisterEditor(nullptr);
  }
}

TEST_F(GridContentRulesTest, CompanionGridComparisons) {
  Lay({"AB#", "+?+"});
  px::TMatr2020 other = GS().CurrentGrid;
  // The flag starts true, so the first call must clear it when the black cells match.
  bool mismatch = true;
  // The fourth argument decides the message. With 0 a mismatch is only flagged, as the empty boxes
  // after the next call show. With 1 a box names the file.
  px::CheckSameBlackCells(GS().CurrentGrid, other, mismatch, 1, "PxSche05.pxs");
  EXPECT_FALSE(mismatch);
  // Row 2, column 2 holds '?' in the laid grid, so the copy now has one black cell more.
  other[2][2] = px::kBlack;
  px::CheckSameBlackCells(GS().CurrentGrid, other, mismatch, 0, "PxSche05.pxs");
  EXPECT_TRUE(mismatch);
  EXPECT_TRUE(messages.boxes.empty());
  px::CheckSameBlackCells(GS().CurrentGrid, other, mismatch, 1, "PxSche05.pxs");
  EXPECT_NE(messages.last().text.find("Lo schema PxSche05.pxs non corrisponde"), std::string::npos);

  px::TVetB20 a{}, b{};
  a[1] = 1, a[2] = 2, b[1] = 1, b[3] = 3;
  // Index 1 holds key 1 in both. Index 2 has a key only in a, and index 3 only in b, so nothing is
  // compared there and the orders agree.
  px::CheckGridRowOrder09(a, b, mismatch);
  EXPECT_FALSE(mismatch);  // zeros are no keys
  // Index 2 now holds 2 in a and 3 in b: two keys that differ.
  b[2] = 3;
  px::CheckGridRowOrder09(a, b, mismatch);
  EXPECT_TRUE(mismatch);
  EXPECT_NE(messages.last().text.find("PxSche09.pxs"), std::string::npos);
}

TEST_F(GridContentRulesTest, GridInWorkAgainstGrid09) {
  Lay({"AB+", "C#D"});
  LayOutTables();
  px::TMatr2020 grid09 = GS().CurrentGrid;
  bool mismatch = true;
  // A grid compared with an exact copy of itself passes and clears the flag.
  px::CheckGridContent00(GS().CurrentGrid, grid09, mismatch, "PxSche09.pxs");
  EXPECT_FALSE(mismatch);
  px::TMatr2020 work = GS().CurrentGrid;
  // Row 1, column 3 was '+' and now holds '!'.
  work[1][3] = '!';
  px::CheckGridContent00(work, grid09, mismatch, "PxSche05.pxs");  // other names: unchecked
  EXPECT_FALSE(mismatch);
  // Under the name PxSche09.pxs the changed cell is refused, and the message points at grid
  // PxSche00.pxs instead.
  px::CheckGridContent00(work, grid09, mismatch, "PxSche09.pxs");
  EXPECT_TRUE(mismatch);
  EXPECT_NE(messages.last().text.find("PxSche00.pxs"), std::string::npos);
}

TEST_F(GridContentRulesTest, LettersOfGrid07MergeIntoGrid00) {
  Lay({"A+?", "+#+"});
  px::TMatr2020 grid07 = GS().CurrentGrid;
  grid07[1][2] = 'X';  // goes into a cell without a letter
  grid07[1][3] = 'Y';  // the "?" of grid 00 is left alone
  px::TMatr2020 grid00 = GS().CurrentGrid;
  // grid00 is changed in place. The X of 07 fills the '+' at row 1, column 2, while the Y of 07 is
  // not let over the '?'.
  px::CheckGrid00Against07(grid07, grid00);
  EXPECT_EQ(grid00[1][2], 'X');
  EXPECT_EQ(grid00[1][3], '?');
  // Both grids now hold a letter at row 1, column 1, Z against A, so the merge stops with a box
  // and SilentAbort.
  grid07[1][1] = 'Z';
  EXPECT_THROW(px::CheckGrid00Against07(grid07, grid00), px::SilentAbort);
  EXPECT_NE(messages.last().text.find("I due caratteri non sono uguali"), std::string::npos);
}

TEST_F(GridContentRulesTest, ArchiveFolderKindAndCode) {
  // The C in the folder path is not among the allowed letters NR. The box quotes the letter X, the
  // folder and the hint passed as the fourth argument.
  EXPECT_FALSE(px::CheckArchiveFolder("/d/Dati/C/DS/", 'X', "NR", "[Disattiv. Parole schema]", "D"));
  EXPECT_EQ(messages.last().text,
            "Dati X) /d/Dati/C/DS/\n\rCartella degli archivi errata.\n\rEseguire Cartella archivi "
            "per\n\rselezionare una nuova cartella\n\rSuggerimento: [Disattiv. Parole schema]");
  messages.boxes.clear();
  // The same folder passes once C is among the allowed letters.
  EXPECT_TRUE(px::CheckArchiveFolder("/d/Dati/C/DS/", 'Y', "CNR", "x", "D"));
  EXPECT_TRUE(px::CheckArchiveFolder("/d/Dati/R/D1/", 'Y', "NR", "x", "D"));
  // R with D1 and C with DS both pass, but N with G1 is refused, so the last folder must fit the
  // code D. A bare root has neither part.
  EXPECT_FALSE(px::CheckArchiveFolder("/d/Dati/N/G1/", 'Y', "NR", "x", "D"));
  EXPECT_FALSE(px::CheckArchiveFolder("/", 'Y', "NR", "x", "D"));
  // Only the two refusals since the clear put up a box.
  EXPECT_EQ(messages.boxes.size(), 2u);
}

TEST_F(GridContentRulesTest, RowOrderAgainstTheDownArchive) {
  const std::string normal = "/d/Dati/N/D1/", reversed = "/d/Dati/R/D1/", own = "/d/Dati/C/DS/";
  // Row keys 3, 1, 2 make an order that is neither increasing nor decreasing.
  Lay({"A", "B", "C"}, {}, {3, 1, 2});
  // The C folder is accepted whatever the row order.
  EXPECT_TRUE(px::CheckRowOrderMatchesArchive(own));
  // EngineState is set first, to show that the refusal leaves it as it was.
  GS().EngineState = 64;
  EXPECT_THROW(px::CheckRowOrderMatchesArchive(normal), px::SilentAbort);
  EXPECT_NE(messages.last().text.find("non sono ordinate"), std::string::npos);
  EXPECT_EQ(GS().EngineState, 64);

  // Keys 3, 2, 1 run backwards. The N folder refuses them with the decreasing message, and the R
  // folder accepts them.
  Lay({"A", "B", "C"}, {}, {3, 2, 1});
  EXPECT_THROW(px::CheckRowOrderMatchesArchive(normal), px::SilentAbort);
  EXPECT_NE(messages.last().text.find("ordinate(decr)"), std::string::npos);
  EXPECT_TRUE(px::CheckRowOrderMatchesArchive(reversed));

  // Without keys the rows keep their natural order, which the N folder accepts.
  Lay({"A", "B", "C"});
  EXPECT_TRUE(px::CheckRowOrderMatchesArchive(normal));
}

TEST_F(GridContentRulesTest, ArchiveChangedWarning) {
  // WarnArchiveChanged reads its file from this folder.
  px::FD().AcrossArchiveFolder = tmp.path;
  Lay({"ABCDE", "ABCDE"});
  // There is one byte per word length, index k standing for length k + 1. The grid laid here is 5
  // wide and 2 high.
  std::string flags(35, '\0');
  flags[6] = 1;  // length 7: longer than the grid
  WriteFile(tmp.path + "PxVetFFO.Dat", flags);
  // A flagged length of 7 cannot occur in a grid 5 wide, so the call returns false.
  EXPECT_FALSE(px::WarnArchiveChanged("PxVetFFO.Dat"));
  flags[3] = 1;  // length 4
  WriteFile(tmp.path + "PxVetFFO.Dat", flags);
  // A flagged length of 4 fits within the width of 5, so the call warns and returns true.
  EXPECT_TRUE(px::WarnArchiveChanged("PxVetFFO.Dat"));
  EXPECT_NE(messages.last().text.find("Sono state inserite/cancellate"), std::string::npos);

  WriteFile(tmp.path + "PxVetFFM.Dat", std::string(20, '\0'));
  // Twenty bytes are shorter than the 35-byte file read above, so the read fails and the call
  // aborts after a box.
  EXPECT_THROW(px::WarnArchiveChanged("PxVetFFM.Dat"), px::SilentAbort);
  EXPECT_NE(messages.last().text.find("Read beyond end of file"), std::string::npos);
  // A missing file aborts the same way, with its own message.
  EXPECT_THROW(px::WarnArchiveChanged("Nessuno.Dat"), px::SilentAbort);
  EXPECT_NE(messages.last().text.find("File non trovato"), std::string::npos);
}

TEST_F(GridContentRulesTest, WildcardMasks) {
  // Matching ignores case. '*' takes any run of characters and '?' exactly one.
  EXPECT_TRUE(px::MatchWildcard("FPO12.Dat", "FPO*.Dat"));
  EXPECT_TRUE(px::MatchWildcard("fpo12.DAT", "FPO*.Dat"));
  EXPECT_FALSE(px::MatchWildcard("FPV12.Dat", "FPO*.Dat"));
  EXPECT_TRUE(px::MatchWildcard("FPA10520.Dat", "FPA?05??.Dat"));
  // The name is one character short: after "05" only "2" is left for the two '?' before ".Dat".
  EXPECT_FALSE(px::MatchWildcard("FPA1052.Dat", "FPA?05??.Dat"));
  EXPECT_TRUE(px::MatchWildcard("FPa.Bak", "FPa*.Bak"));
}

TEST_F(GridContentRulesTest, DeletingArchiveFiles) {
  namespace fs = std::filesystem;
  // The sorted names in the temporary folder, so that lists compare regardless of directory order.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(tmp.path)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  for (const char* n : {"FPO01011.Dat", "fpo02021.dat", "FPV01010.Dat", "FPA10510.Dat", "FPA00520.Dat",
                        "FPA10520.Dat", "FPA20530.Dat"})
    WriteFile(tmp.path + n, "x");
  // Not the suite's: a folder, a FIFO and a symlink under archives' names,
  // and a user's copies named otherwise.
  fs::create_directory(tmp.path + "FPO03031.Dat");
  // A FIFO under an archive's name; mkfifo returns 0 on success.
  ASSERT_EQ(::mkfifo((tmp.path + "FPO04041.Dat").c_str(), 0600), 0);
  // A symlink named like an archive, pointing at FPV01010.Dat.
  fs::create_symlink(tmp.path + "FPV01010.Dat", tmp.path + "FPO05051.Dat");
  for (const char* n : {"FPO0101 copia.Dat", "FPO01011.Dat.bak", "FPO0101.Dat", "FPO010111.Dat"})
    WriteFile(tmp.path + n, "mio");
  // These entries must survive every deletion. namesWithoutUsers drops them from the listing so
  // that only the suite's archives are compared.
  const std::vector<std::string> users = {"FPO0101 copia.Dat", "FPO01011.Dat.bak", "FPO0101.Dat", "FPO010111.Dat",
                                          "FPO03031.Dat", "FPO04041.Dat", "FPO05051.Dat"};
  auto namesWithoutUsers = [&] {
    std::vector<std::string> out = names();
    std::erase_if(out, [&](const std::string& n) { return std::count(users.begin(), users.end(), n) > 0; });
    return out;
  };

  // FPO*.Dat also fits the user's copies. Yet only the regular files FPO01011.Dat and fpo02021.dat
  // go, the second despite its lower-case name.
  px::DeleteArchiveFiles(tmp.path, "FPO*.Dat", 0, "XXX", 0);
  EXPECT_EQ(namesWithoutUsers(), (std::vector<std::string>{"FPA00520.Dat", "FPA10510.Dat", "FPA10520.Dat",
                                                           "FPA20530.Dat", "FPV01010.Dat"}));
  // symlink_status looks at each entry itself, not at what a link points to.
  for (const std::string& n : users) EXPECT_TRUE(fs::exists(fs::symlink_status(tmp.path + n))) << n;
  // The copy keeps its own content.
  EXPECT_EQ(ReadFile(tmp.path + "FPO0101 copia.Dat"), "mio");
  // The copies are removed by hand. The folder, FIFO and symlink stay, to show that the later
  // deletions pass them over too.
  for (const std::string& n : users)
    if (n != "FPO03031.Dat" && n != "FPO04041.Dat" && n != "FPO05051.Dat") fs::remove(tmp.path + n);
  // Truncated archives of length 7 cut to 5 letters: a dropped in front, b behind.
  px::LengthFlagsByLength flags{};
  // Length 7 is not flagged, so nothing goes. The eight entries are the four FPA files,
  // FPV01010.Dat and the folder, FIFO and symlink.
  px::DeleteArchiveFiles(tmp.path, "FPA?05??.Dat", 7, "FPA", 5, flags);  // length not flagged
  EXPECT_EQ(names().size(), 8u);
  flags[7] = 1;
  px::DeleteArchiveFiles(tmp.path, "FPA?05??.Dat", 7, "FPA", 5, flags);
  EXPECT_EQ(names(), (std::vector<std::string>{"FPA10520.Dat", "FPA20530.Dat", "FPO03031.Dat", "FPO04041.Dat",
                                               "FPO05051.Dat", "FPV01010.Dat"}));
  // Groups: a + kept + b at least the length.
  px::DeleteArchiveFiles(tmp.path, "FPA?05??.Dat", 8, "FPG", 5, {});
  // With no flags the group call deleted nothing.
  EXPECT_EQ(names().size(), 6u);
  flags[8] = 1;
  // Length 8 is now flagged. FPA10520 (1 + 5 + 2 = 8) and FPA20530 (2 + 5 + 3 = 10) both reach 8
  // and go.
  px::DeleteArchiveFiles(tmp.path, "FPA?05??.Dat", 8, "FPG", 5, flags);
  EXPECT_EQ(names(), (std::vector<std::string>{"FPO03031.Dat", "FPO04041.Dat", "FPO05051.Dat", "FPV01010.Dat"}));
  // No deletion put up a box, even with the folder, FIFO and symlink in the way.
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(GridContentRulesTest, CompanionGridShownForAMoment) {
  // Records the caption and cell (1,1) at each layout, so the order of what was shown can be
  // checked.
  struct ShowingEditor : RecordingEditor {
    std::vector<std::string> shown;
    void TrDatiSchema(int, int, const px::TVetB20&, const px::TVetB20&) override {
      shown.push_back(caption + ":" + char(px::GS().CurrentGrid[1][1]));
    }
  } editor;
  px::RegisterEditor(&editor);
  editor.caption = "Mio.pxs";
  Lay({"AB", "CD"});
  auto& g = GS();
  // A bar, a used-length flag and a work-bar copy that differs from Bars are set, so the test can
  // see what each becomes after the call.
  g.Bars[1][1] = '2';
  g.UsedLengthFlags[2] = 1;
  px::TMatr2020 other = g.CurrentGrid;
  // The companion differs at (1,1), which tells the two layouts apart.
  other[1][1] = 'Z';
  g.WorkBars = g.Bars;
  g.WorkBars[1][1] = '1';
  const px::TVetB20 vori = g.VORI, vor = g.VOR;
  g.GridExtent.RigMax = 9;  // the loaded grid's size, put back from the arguments
  // The companion is laid out under its own name first, then the grid in work under the editor's
  // caption. The last two arguments, 2 and 2, become the extent.
  px::ShowGridInEditor("PxSche09.pxs", other, 0, vori, vor, vor, vori, 2, 2);
  EXPECT_EQ(editor.shown, (std::vector<std::string>{"PxSche09.pxs:Z", "Mio.pxs:A"}));
  EXPECT_EQ(g.CurrentGrid[1][1], 'A');
  EXPECT_EQ(g.Bars[1][1], '2');
  // RigMax is taken from the arguments, not from the 9 set before. The used-length flag for 2 ends
  // up cleared, not restored.
  EXPECT_EQ(g.GridExtent.RigMax, 2);
  EXPECT_EQ(g.UsedLengthFlags[2], 0);
  EXPECT_EQ(editor.Caption(), "Mio.pxs");
  EXPECT_TRUE(editor.Called("TabCaption Mio.pxs"));
  px::RegisterEditor(nullptr);
}

}  // namespace
}  // namespace pxtest
