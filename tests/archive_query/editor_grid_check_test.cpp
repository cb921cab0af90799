// The archive step of the editor's "Controlla schema": the grid's words
// looked up, then checked against their crossings; the incompatible-words
// check follows only when every word was found and the check is still on.
#include <gtest/gtest.h>

#include "archive_query/grid_check_command.h"
#include "archive_query/grid_word_check.h"
#include "archive_query/index_tables.h"
#include "archive_query/ui/word_check_frame.h"
#include "archive_query/word_check_job.h"
#include "grid/editor_link.h"
#include "grid/job_errors.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"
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

// The box shows the missing word's cell; then the editor is back on the
// cell it was on before the check.
TEST_F(EditorGridCheck, AMissingWordIsReportedAndEndsTheCheck) {
  struct CellEditor : GridEditorLink {
    int row = 3, col = 5;
    void SelectedCell(int& r, int& c) const override { r = row, c = col; }
    void SelectCell(int r, int c) override { row = r, col = c; }
  } editor;
  RegisterEditor(&editor);
  SetGrid({"ABCDE", "FGXIJ", "KLMNO"});
  pxtest::MessageRecorder rec;
  std::vector<std::pair<int, int>> cellAtBox;
  SetMessageResponder([&](const MessageRecord& r) {
    rec.boxes.push_back(r);
    cellAtBox.emplace_back(editor.row, editor.col);
    return int(mrOk);
  });
  EXPECT_FALSE(CheckGridAgainstArchives());
  RegisterEditor(nullptr);
  EXPECT_FALSE(WordCheck().GridWordsOk);
  ASSERT_FALSE(rec.boxes.empty());
  EXPECT_EQ(cellAtBox[0], std::make_pair(2, 1));  // the across word FGXIJ
  EXPECT_EQ(std::make_pair(editor.row, editor.col), std::make_pair(3, 5));
}

TEST_F(EditorGridCheck, AWordCheckSwitchedOffSkipsTheCrossings) {
  SetGrid({"ABCDE", "FGHIJ", "KLMNO"});
  WordCheck().CellCheck.WordCheckActive = 0;
  WordCheck().CellCheck.AllWordsFit = false;
  EXPECT_FALSE(CheckGridAgainstArchives());
  EXPECT_TRUE(WordCheck().GridWordsOk);
  EXPECT_FALSE(WordCheck().CellCheck.AllWordsFit);  // the crossing check did not run
}

// A start table that does not fit its archive ends the check: nothing is
// shown while it runs; its frame shows the words it found missing before,
// then the error, and the job ends with EngineState 0.
TEST_F(EditorGridCheck, AnErrorEndsTheCheckAndIsShownAfterWhatItGathered) {
  SetGrid({"ABCDE", "FGXIJ", "KLMNO"});
  // The down words (length 3) are searched after the across ones.
  const std::string table = folder + kBaseStartTableFile;
  ArchiveStartTable t = ArchiveStartTable::Read(table, StartTableKind::Base);
  t.Group(3, 1)[0] = 99999;
  t.Write(table);
  pxtest::MessageRecorder rec;
  GS().EngineState = 64;
  WordCheckJob job;
  EXPECT_THROW(px::CheckGridAgainstArchives(job), JobError);
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_EQ(job.missingWords.size(), 1u);

  GS().EngineState = 64;
  EXPECT_THROW(RunShowingJobErrors([] {
                 RunWordCheck(nullptr, [](WordCheckJob& j) { px::CheckGridAgainstArchives(j); });
               }),
               SilentAbort);
  EXPECT_EQ(GS().EngineState, 0);
  ASSERT_EQ(rec.boxes.size(), 2u);
  EXPECT_NE(rec.boxes[0].text.find("Parola non presente in archivio"), std::string::npos);
  EXPECT_EQ(rec.boxes[1].text, "File non valido: \n\r" + table);
}

}  // namespace
