// The vowel and consonant marks and the fixed letters applied to cells and
// words.
#include <gtest/gtest.h>

#include "archive_query/archive_open.h"
#include "archive_query/vowel_filter.h"
#include "grid/grid_state.h"
#include "platform/program_state.h"
#include "test_support.h"

using namespace px;

namespace {

// Builds a 27-character cell entry: 26 places indexed by letter, blank unless that letter is in
// letters, then "$". For example "AC" puts 'A' at 0 and 'C' at 2. Only the letters A to Z index
// inside the string.
std::string EntryOf(const std::string& letters) {
  std::string e(26, ' ');
  for (char c : letters) e[size_t(c - 'A')] = c;
  return e + "$";
}

// Program state is reset before and after each test, so cell letters set by one case never reach
// the next test.
struct VowelConsonantFilter : ::testing::Test {
  void SetUp() override {
    ResetProgramState();
  }
  void TearDown() override { ResetProgramState(); }
  // Copies the whole entry, "$" included, into the letter table of cell (2, 3), the cell every
  // case below filters.
  static void SetEntry(const std::string& letters) {
    std::string e = EntryOf(letters);
    std::copy(e.begin(), e.end(), AQ().CellLetters.Entry(2, 3));
  }
};

TEST_F(VowelConsonantFilter, NarrowsTheLettersOfACell) {
  struct Case {
    const char* letters;
    char code;
    const char* kept;
    bool warned;
  } cases[] = {
      {"ABC", 'A', "A", false}, {"ABC", 'B', "BC", false}, {"ABC", '?', "ABC", false},
      {"ABC", '+', "ABC", false}, {"E", 'B', "", true},   {"BCD", 'A', "", true},
  };
  // In these cases 'A' keeps only A of ABC and 'B' keeps B and C, while '?' and '+' keep
  // everything. A cell left with no letter is emptied and gives one box quoting its entry as it
  // was before the filter.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " " + c.code);
    pxtest::MessageRecorder rec;
    SetEntry(c.letters);
    ApplyVowelConsonantFilter(2, 3, true, c.code);
    EXPECT_EQ(AQ().CellLetters.EntryText(2, 3), EntryOf(c.kept));
    ASSERT_EQ(rec.boxes.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(rec.last().title, "Attenzione!!");
      EXPECT_EQ(rec.last().text, "R=  2 C=  3 Nessuna Voc. o Cons.: " + EntryOf(c.letters));
    }
  }
  // With the flag false, even the 'A' code leaves the entry as it was.
  SetEntry("ABC");
  ApplyVowelConsonantFilter(2, 3, false, 'A');
  EXPECT_EQ(AQ().CellLetters.EntryText(2, 3), EntryOf("ABC"));
}

TEST_F(VowelConsonantFilter, TestsWordsAgainstMarksAndFixedLetters) {
  TMatr2020 marks{}, fixed{};
  // '+' in every place puts no condition on any letter.
  for (auto& row : marks) row.fill('+');
  for (auto& row : fixed) row.fill('+');
  // Row 1 from column 2: a vowel, anything, a consonant.
  marks[1][2] = 'A';
  marks[1][4] = 'B';
  struct Case {
    const char* word;
    bool accepted;
  } cases[] = {{"ACT", true}, {"EET", true}, {"BCT", false}, {"ACE", false}};
  for (const auto& c : cases) {
    bool accepted = true;
    // The word starts at column 2 of row 1, so mark A at column 2 tests its first letter and mark
    // B at column 4 its third. BCT fails on B and ACE fails on E.
    CheckWordVowelConsonant(1, 0, true, accepted, marks, 1, 3, 2, c.word, 'O');
    EXPECT_EQ(accepted, c.accepted) << c.word;
  }
  // Every "+" lets any word through; a fixed letter only itself.
  bool accepted = true;
  // accepted carries over between these calls: it stays true through the first two, and XAZ sets
  // it false. With 'V' the word runs down column 5 from row 1, so fixed[2][5] tests its second
  // letter.
  CheckWordFixedLetters(0, 5, true, accepted, fixed, 1, 3, 1, "XYZ", 'V');
  EXPECT_TRUE(accepted);
  fixed[2][5] = 'Y';
  CheckWordFixedLetters(0, 5, true, accepted, fixed, 1, 3, 1, "XYZ", 'V');
  EXPECT_TRUE(accepted);
  CheckWordFixedLetters(0, 5, true, accepted, fixed, 1, 3, 1, "XAZ", 'V');
  EXPECT_FALSE(accepted);
}

}  // namespace
