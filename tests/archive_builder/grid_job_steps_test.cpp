// Single steps of the grid archive job where the end-to-end run does not
// reach: the vowel and consonant grid, and the sort position of a down word
// in the index.
#include "archive_builder/best_letters.h"
#include "archive_builder/grid_archive_index.h"
#include "archive_builder/grid_word_filter.h"
#include "archive_builder/grid_words.h"
#include "archive_query/archive_names.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/default_archives.h"
#include "grid_job_fixture.h"

using namespace px;

namespace pxtest {
namespace {

struct GridJobStepTest : GridJobFixture {};

TEST_F(GridJobStepTest, TheVowelGridKeepsVowelsOrConsonantsOfItsCells) {
  BuildArchives({"CASA", "ORTO", "SERA"});
  SetGrid({"++++", "++++", "++++"});
  ASSERT_EQ(BuildBestLetterTable(ctx), StepOutcome::Done);
  const CellLetterTable plain = CellLetterTable::Read(DS + kBestLetterTableFile);
  companions[kVowelGridFile] = ctx.Grid.Cells;
  companions[kVowelGridFile][1][1] = 'A';  // a vowel
  companions[kVowelGridFile][2][3] = 'T';  // a consonant
  companions[kVowelGridFile][3][4] = '+';  // no choice
  ctx.Options.VowelConsonant = true;
  ASSERT_EQ(BuildBestLetterTable(ctx), StepOutcome::Done);
  const CellLetterTable narrowed = CellLetterTable::Read(DS + kBestLetterTableFile);
  const std::string vowels = "AEIOU";
  for (char ch = 'A'; ch <= 'Z'; ++ch) {
    bool vowel = vowels.find(ch) != std::string::npos;
    EXPECT_EQ(narrowed.Allows(1, 1, ch), plain.Allows(1, 1, ch) && vowel) << ch;
    EXPECT_EQ(narrowed.Allows(2, 3, ch), plain.Allows(2, 3, ch) && !vowel) << ch;
  }
  EXPECT_EQ(narrowed.EntryText(3, 4), plain.EntryText(3, 4));
  // A black cell of the vowel grid where the grid has none refuses the step,
  // after the grid has been shown as it was read.
  companions[kVowelGridFile][2][2] = kBlack;
  sink = RecordingSink();
  EXPECT_EQ(BuildBestLetterTable(ctx), StepOutcome::Refused);
  EXPECT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.shown, std::vector<std::string>{std::string(kVowelGridFile) + ":" + char(kBlack)});
}

TEST_F(GridJobStepTest, TheDownWordsLettersComeFromTheDownFolder) {
  BuildArchives({"AAA", "BBB"}, 0);
  const std::string Y = root.path + "Dati/N/D2/";
  BuildDefaultArchives({"AAA", "CCC"}, {Y, DS, "", "D2"});
  ForgetCachedArchives();
  ctx.Folders.Down = Y;
  SetGrid({"+++", "+++", "+++"});
  ASSERT_EQ(BuildBestLetterTable(ctx), StepOutcome::Done);
  const CellLetterTable best = CellLetterTable::Read(DS + kBestLetterTableFile);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(EntryMask(best.Entry(r, c)), LetterBit('A')) << r << c;
}

TEST_F(GridJobStepTest, DownWordsAreIndexedAtTheSortPositionOfTheFilledPart) {
  // Column 1: rows 1..5; column 2: rows 1..2 and 4..5; column 3 rows 1..5 with "?" on top.
  SetGrid({"++?", "++?", "+#+", "+++", "+++"});
  struct Case {
    int rigParzMin;
    bool swapRows;  // rows 1 and 4 exchange their processing positions
    int col, top, expected;
  };
  const Case cases[] = {
      {1, false, 1, 1, 1},  // the filled part starts at the word's top
      {3, false, 1, 1, 3},  // straddles: three cells processed up to position 3
      {3, false, 2, 4, 1},  // wholly after the first row of the filled part
      {3, false, 2, 1, 1},  // wholly before it
      {1, false, 3, 1, 3},  // two "?" on top: the third place
      {1, true, 1, 1, 1},   // rows out of order: the first place without "?"
      {1, true, 3, 1, 1},   // processing order 4, 2, 3, 1, 5: row 4 comes first, without "?"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.top << " from " << c.rigParzMin);
    for (int k = 0; k < kMatrixSide; ++k) ctx.Grid.VOR[k] = ctx.Grid.VORI[k] = Byte(k);
    if (c.swapRows) {
      ctx.Grid.VOR[1] = 4, ctx.Grid.VOR[4] = 1;
      ctx.Grid.VORI[1] = 4, ctx.Grid.VORI[4] = 1;
    }
    ctx.Options.RigParzMin = c.rigParzMin;
    GridWords words = FindGridWords(ctx.Grid);
    const DownWordSlot& d = words.Down[size_t(words.DownAt[c.top][c.col])];
    EXPECT_EQ(d.Top, c.top);
    EXPECT_EQ(DownIndexSortPosition(ctx, words, d), c.expected);
  }
}

}  // namespace
}  // namespace pxtest
