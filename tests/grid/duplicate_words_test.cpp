// The duplicate-word check: which pairs count, the messages, program 1's
// duplicate list, the word-list file and the insert option.
#include <gtest/gtest.h>

#include <array>

#include "grid/duplicate_words.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/placed_words_table.h"
#include "slot_fixture.h"

namespace pxtest {
namespace {

using px::GS;

// Records every call the duplicate check makes on its list sink, so the tests can compare the list
// lines, the header text, how many times the beep timer was switched off and which word flags were
// cleared.
struct ListHost : px::DuplicateListSink {
  std::vector<std::string> items;
  std::string text;
  std::vector<std::string> flags;
  // Counts only calls that switch the timer off; a call with `on` true adds nothing.
  int timerOff = 0;
  void ClearDuplicateList() override { items.clear(); }
  void AddDuplicateListLine(const std::string& l) override { items.push_back(l); }
  void SetDuplicateListText(const std::string& l) override { text = l; }
  void SetBeepTimer(bool on) override { timerOff += on ? 0 : 1; }
  // Records "O" for an across word and "V" for a down word, followed by its number: across 1 gives
  // "O1", down 5 gives "V5".
  void ClearEngineWordFlag(bool across, int n) override {
    flags.push_back((across ? "O" : "V") + std::to_string(n));
  }
};

// Each test works in the temporary folder. Both archive folders sit under "Dati/N/D1/", so neither
// direction counts as reversed unless a case changes the folder.
class DuplicateWordsTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    px::FD().WorkFolder = tmp.path;
    px::FD().AcrossArchiveFolder = tmp.path + "Dati/N/D1/";
    px::FD().DownArchiveFolder = tmp.path + "Dati/N/D1/";
  }
  // `first` and `second` stay at -1 when the check finds no pair, as the "all letters" case
  // expects.
  struct Result {
    bool found;
    int first = -1, second = -1;
  };
  // Lays out the rows, in the fill order given by `keys` if any, and builds the slot tables. It
  // then runs the check and notes how many boxes are already shown. Only after that are the
  // reports shown. `insert` is passed for two arguments of the check.
  Result Run(const std::vector<std::string>& rows, int report = 0, int insert = 0,
             px::DuplicateListSink* list = nullptr, const std::vector<int>& keys = {}) {
    Lay(rows, {}, keys);
    LayOutTables();
    Result r{false};
    // Returns its reports instead of showing them; `r.first` and `r.second` are filled through
    // references.
    const auto reports = px::CheckDuplicateWords("Prova.pxs", GS().CurrentGrid, r.first, r.second,
                                                 r.found, report, insert, insert, GS().VORI, list);
    // Read by the tests, which expect 0: every box comes from ShowDuplicateReports, never from the
    // check itself.
    shownDuringCheck = messages.boxes.size();
    px::ShowDuplicateReports(reports, list);
    return r;
  }
  size_t shownDuringCheck = 0;
  // Pads the word to 22 columns, then adds a space and the number: "CASA" gives 18 blanks, then "
  // 01". Takes words of at most 22 letters.
  std::string Line(const std::string& word, const char* number) {
    return word + std::string(22 - word.size(), ' ') + " " + number;
  }
};

// Across CASA (number 1) and down CASA (number 5).
const std::vector<std::string> kSameWordTwice = {"#CASA", "C++++", "A++++", "S++++", "A++++"};

// The row order is the order a fill visits the rows: the numbers and the
// duplicates found are those of the grid read in its natural order.
TEST_F(DuplicateWordsTest, ReorderedRowsGiveTheSameNumbersAndFindings) {
  std::vector<std::string> texts;
  std::array<std::array<px::Byte, 37>, 37> numbers{};
  // Three fill orders: natural, reversed, and a shuffle. Each must give the natural order's
  // definition numbers and box text.
  for (const std::vector<int>& keys : {std::vector<int>{}, std::vector<int>{5, 4, 3, 2, 1},
                                       std::vector<int>{3, 1, 5, 2, 4}}) {
    // Labels each pass by its first key, with 0 for the natural order.
    SCOPED_TRACE(keys.empty() ? 0 : keys[0]);
    messages.boxes.clear();
    ListHost list;
    const Result r = Run(kSameWordTwice, 1, 0, &list, keys);
    EXPECT_TRUE(r.found);
    // The later word (down, number 5) is reported first and the earlier one (across, number 1)
    // second.
    EXPECT_EQ(r.first, 5);
    EXPECT_EQ(r.second, 1);
    ASSERT_EQ(messages.boxes.size(), 1u);
    // The natural order runs first, so it sets the numbers the other two orders are compared with.
    if (keys.empty()) numbers = GS().DefinitionNumbers;
    EXPECT_EQ(GS().DefinitionNumbers, numbers);
    texts.push_back(messages.boxes[0].text);
    EXPECT_EQ(texts.back(), texts.front());
  }
}

TEST_F(DuplicateWordsTest, WhichPairsAreDuplicates) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    // `letters` is how many leading letters are compared, with 35 meaning the whole word;
    // `minLength` is the shortest word that counts.
    int letters, minLength;
    const char* acrossFolder;
    const char* downFolder;
    bool found;
    int first, second;
  } cases[] = {
      {"same word across and down", kSameWordTwice, 35, 3, "N", "N", true, 5, 1},
      {"shorter than the minimum", kSameWordTwice, 35, 5, "N", "N", false, 5, 1},
      {"first three letters", {"CASA", "####", "CASO"}, 3, 3, "N", "N", true, 2, 1},
      {"all letters", {"CASA", "####", "CASO"}, 35, 3, "N", "N", false, -1, -1},
      {"prefix, three letters", {"CAS#", "####", "CASA"}, 3, 3, "N", "N", true, 2, 1},
      {"prefix, all letters: the blank differs", {"CAS#", "####", "CASA"}, 35, 3, "N", "N", false,
       -1, -1},
      {"across reversed", {"#ROMA", "A++++", "M++++", "O++++", "R++++"}, 35, 3, "R", "N", true, 5, 1},
      {"down reversed", {"#ROMA", "A++++", "M++++", "O++++", "R++++"}, 35, 3, "N", "R", true, 5, 1},
      {"both reversed", {"#ROMA", "A++++", "M++++", "O++++", "R++++"}, 35, 3, "R", "R", false, -1,
       -1},
      {"no archive reversed", {"#ROMA", "A++++", "M++++", "O++++", "R++++"}, 35, 3, "N", "N", false,
       -1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Clears the grid settings so that no case inherits the previous one's limits.
    px::ResetGridState();
    GS().LetXParDup = px::Byte(k.letters);
    GS().MinDuplicateLength = px::Byte(k.minLength);
    // Replacing "N" with "R" in a folder makes that direction read reversed. In "#ROMA" the across
    // word is ROMA and column 1 reads AMOR down. Reversing one of them makes the pair equal;
    // reversing both, or neither, does not.
    px::FD().AcrossArchiveFolder = tmp.path + "Dati/" + k.acrossFolder + "/D1/";
    px::FD().DownArchiveFolder = tmp.path + "Dati/" + k.downFolder + "/D1/";
    Result r = Run(k.rows);
    EXPECT_EQ(r.found, k.found);
    EXPECT_EQ(r.first, k.first);
    EXPECT_EQ(r.second, k.second);
  }
  // Every case ran with report 0, so nothing was shown.
  EXPECT_TRUE(messages.boxes.empty());  // report 0: silent
}

TEST_F(DuplicateWordsTest, ReportSelectsTheLaterWordAndStopsTheBeep) {
  // An executable named Parolix1 makes this program 1, the only one that fills the duplicate list
  // (see OutsideProgramOneNoListIsTouched).
  px::ComputeProgramIdentity(tmp.path + "Parolix1");
  ListHost host;
  RecordingEditor editor;
  // The recording editor captures the SelectCell call that the report makes.
  px::RegisterEditor(&editor);
  Result r = Run(kSameWordTwice, 1, 0, &host);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(shownDuringCheck, 0u);  // the box comes once the check has returned
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.last().title, "Errore!!");
  EXPECT_EQ(messages.last().text,
            "Schema: Prova.pxs\n\rParola \"CASA\" duplicata [01,05]\n\r");
  EXPECT_TRUE(editor.Called("SelectCell 5,1"));  // the down word, at its last cell
  // The report switches the beep off exactly once.
  EXPECT_EQ(host.timerOff, 1);
  EXPECT_EQ(host.items, (std::vector<std::string>{" Lista parole duplicate", Line("CASA", "01"),
                                                  Line("CASA", "05")}));
  EXPECT_EQ(host.text, " Lista parole duplicate");
  px::RegisterEditor(nullptr);
}

TEST_F(DuplicateWordsTest, ShortDuplicateIsListedButNotFlagged) {
  px::ComputeProgramIdentity(tmp.path + "Parolix1");
  ListHost host;
  // CASA has four letters, below the minimum of 5: it is not flagged, yet the header and both CASA
  // lines are still listed.
  GS().MinDuplicateLength = 5;
  Result r = Run(kSameWordTwice, 1, 0, &host);
  EXPECT_FALSE(r.found);
  EXPECT_TRUE(messages.boxes.empty());
  EXPECT_EQ(host.items.size(), 3u);
}

TEST_F(DuplicateWordsTest, CleanGridListAndWordFile) {
  px::ComputeProgramIdentity(tmp.path + "Parolix1");
  ListHost host;
  // The second row holds "+": neither compared, listed nor written.
  Result r = Run({"ROMA", "A+#B", "MARE"}, 0, 0, &host);
  EXPECT_FALSE(r.found);
  EXPECT_EQ(host.items, (std::vector<std::string>{" Nessuna parola duplicata"}));
  EXPECT_EQ(host.text, " Nessuna parola duplicata");
  EXPECT_EQ(ReadFile(tmp.path + "PxParFisseSch.Txt"), "ABE\r\nMARE\r\nRAM\r\nROMA\r\n");
}

TEST_F(DuplicateWordsTest, AnUnwrittenWordFileIsReportedAfterTheCheck) {
  // The folder "manca/" does not exist, so writing the word file fails. The box naming it must
  // come after the check returns.
  px::FD().WorkFolder = tmp.path + "manca/";
  Run({"ROMA", "A+#B", "MARE"});
  EXPECT_EQ(shownDuringCheck, 0u);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.last().text.find(tmp.path + "manca/PxParFisseSch.Txt"), std::string::npos);
}

TEST_F(DuplicateWordsTest, InsertOptionPlacesEveryCompleteWord) {
  px::ComputeProgramIdentity(tmp.path + "Parolix1");
  ListHost host;
  // An in-memory store collects the placed words; it is removed at the end so later tests do not
  // use it.
  px::MemoryPlacedWordStore store;
  px::SetPlacedWordStore(&store);
  // Set before the run; the insert option must leave it at 0.
  GS().EngineState = 64;
  Run(kSameWordTwice, 0, 1, &host);
  EXPECT_TRUE(store.Contains("CASA"));
  EXPECT_EQ(GS().EngineState, 0);  // the second CASA was already placed
  // Both complete words have their engine flag cleared, across 1 and down 5.
  EXPECT_EQ(host.flags, (std::vector<std::string>{"O1", "V5"}));
  px::SetPlacedWordStore(nullptr);
}

// No program identity is set here, so the list is left alone and the beep timer is not switched,
// though the pair is still found.
TEST_F(DuplicateWordsTest, OutsideProgramOneNoListIsTouched) {
  ListHost host;
  Result r = Run(kSameWordTwice, 1, 0, &host);
  EXPECT_TRUE(r.found);
  EXPECT_TRUE(host.items.empty());
  EXPECT_EQ(host.timerOff, 0);
}

}  // namespace
}  // namespace pxtest
