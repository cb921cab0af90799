// The archive step of the editor's "Controlla schema": the grid's words
// looked up, then checked against their crossings; the incompatible-words
// check follows only when every word was found and the check is still on.
#include <gtest/gtest.h>

#include "archive_query/grid_check_command.h"
#include "archive_query/grid_word_check.h"
#include "archive_query/word_check_job.h"
#include "search_fixture.h"

using namespace px;

namespace {

struct EditorGridCheck : pxtest::SearchFixture {
  void SetUp() override {
    SearchFixture::SetUp();
    auto words = GridWords({"ABCDE", "FGHIJ", "KLMNO"});
    auto filler = pxtest::RandomWords(300, 3, 6, 5);
    words.insert(words.end(), filler.begin(), filler.end());
    BuildArchives(words);
  }
  bool CheckGridAgainstArchives() {
    WordCheckJob job;
    const bool goOn = px::CheckGridAgainstArchives(job);
    ShowWordCheckNotices(job);
    return goOn;
  }
};

TEST_F(EditorGridCheck, AGoodGridGoesOnToTheIncompatibleWords) {
  SetGrid({"ABCDE", "FGHIJ", "KLMNO"});
  pxtest::MessageRecorder rec;
  EXPECT_TRUE(CheckGridAgainstArchives());
  EXPECT_TRUE(WordCheck().GridWordsOk);
  EXPECT_TRUE(WordCheck().CellCheck.AllWordsFit);
  EXPECT_TRUE(rec.boxes.empty());
}

TEST_F(EditorGridCheck, AMissingWordIsReportedAndEndsTheCheck) {
  SetGrid({"ABCDE", "FGXIJ", "KLMNO"});
  pxtest::MessageRecorder rec;
  EXPECT_FALSE(CheckGridAgainstArchives());
  EXPECT_FALSE(WordCheck().GridWordsOk);
  EXPECT_FALSE(rec.boxes.empty());
}

TEST_F(EditorGridCheck, AWordCheckSwitchedOffSkipsTheCrossings) {
  SetGrid({"ABCDE", "FGHIJ", "KLMNO"});
  WordCheck().CellCheck.WordCheckActive = 0;
  WordCheck().CellCheck.AllWordsFit = false;
  EXPECT_FALSE(CheckGridAgainstArchives());
  EXPECT_TRUE(WordCheck().GridWordsOk);
  EXPECT_FALSE(WordCheck().CellCheck.AllWordsFit);  // the crossing check did not run
}

}  // namespace
