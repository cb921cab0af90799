// "Cerca Parole Migliori 2": the budget, the pattern, the passes that bring
// the words kept under the budget, repeated completions, and the words that
// get no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "archive_query/best_word_files.h"
#include "archive_query/best_words2.h"
#include "archive_query/own_archives_record.h"
#include "archive_query/ui/word_search_commands.h"
#include "grid/editor_link.h"
#include "platform/messages.h"
#include "search_fixture.h"

namespace pxtest {
namespace {

TEST(BestWords2, BudgetAndPattern) {
  EXPECT_EQ(px::BestWords2Budget(10000, 30), 3100);
  EXPECT_EQ(px::BestWords2Budget(50, 1), 1);  // never 0: the passes must end
  const struct {
    const char* cells;
    int P, NPlus, Q, NQ;
  } cases[] = {
      {"++??", 1, 2, 1, 2},  // "?" after the "+" run: its place once the run is out
      {"?++?", 2, 2, 1, 2},
      {"A+?B", 2, 1, 2, 1},
      {"AB??", 0, 0, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    const auto p = px::ReadBestWords2Pattern(c.cells);
    EXPECT_EQ(p.P, c.P);
    EXPECT_EQ(p.NPlus, c.NPlus);
    EXPECT_EQ(p.Q, c.Q);
    EXPECT_EQ(p.NQ, c.NQ);
  }
}

struct BestWords2Test : SearchFixture {
  px::BestWords2Job Job(const std::vector<std::string>& pattern, int percent) {
    px::BestWords2Job job;
    job.Percent = percent;
    job.DownFolder = folder;
    job.PerGridFolder = ds;
    for (size_t r = 0; r < pattern.size(); ++r)
      for (size_t c = 0; c < pattern[r].size(); ++c)
        job.Pattern[r + 1][c + 1] = px::Byte(pattern[r][c] == '#' ? px::kBlack : pattern[r][c]);
    return job;
  }
  std::vector<std::string> Written(int row, int col, int length) {
    auto a = px::LoadWordArchive(ds + px::BestWordsFileName('V', row, col, 0), length);
    std::vector<std::string> out;
    for (int64_t k = 0; k < a->RecordCount(); ++k) out.emplace_back(a->Record(k));
    return out;
  }
};

TEST_F(BestWords2Test, KeepsTheLargestGroupsUnderTheBudget) {
  // Groups by the first two letters: AA 4 completions, BA 3, AB 2, AC 1.
  BuildArchives({"AAAA", "AAAB", "AAAC", "AAAD", "ABAA", "ABAB", "ACAA", "BAAA", "BAAB", "BAAC"});
  SetGrid({"????", "????", "????", "????"});
  std::vector<int> thresholds;
  auto job = Job({"+???", "+???", "????", "????"}, 49);  // budget 10 x 50 / 100 = 5
  job.Pass = [&](int t, int64_t budget, int64_t) {
    EXPECT_EQ(budget, 5);
    thresholds.push_back(t);
  };
  const auto result = px::SearchBestWords2(job);
  EXPECT_EQ(thresholds, (std::vector<int>{1, 4}));  // the histogram tells the second pass
  ASSERT_EQ(result.Words.size(), 1u);  // the other columns hold only "?"
  const std::string high(4, ']');
  EXPECT_EQ(Written(1, 1, 4),
            (std::vector<std::string>{"@@@@", "AAAA", "AAAB", "AAAC", "AAAD", high}));
  EXPECT_EQ(result.DownCounts[1][1], 6);
  EXPECT_TRUE(result.Messages.empty());
}

TEST_F(BestWords2Test, RepeatedCompletionsAreWrittenOnceAndEmptyKeepsAreReported) {
  BuildArchives({"AAAA", "AAAB", "ABAA", "ABBA"});
  SetGrid({"????", "????", "????", "????"});
  // "+" at place 1..2, "?" at place 3; place 4 is a letter: AAAA and AAAB
  // share their completion.
  auto job = Job({"+???", "+???", "????", "A???"}, 99);
  auto result = px::SearchBestWords2(job);
  EXPECT_EQ(Written(1, 1, 4), (std::vector<std::string>{"@@@@", "AAAA", "ABAA", "ABBA", "]]]]"}));
  EXPECT_TRUE(result.Messages.empty());

  // A budget that only a group bigger than any can beat keeps nothing.
  job = Job({"+???", "+???", "????", "A???"}, 1);
  result = px::SearchBestWords2(job);
  ASSERT_EQ(result.Messages.size(), 1u);
  EXPECT_EQ(result.Messages[0].Title, "Errore!!");
  EXPECT_EQ(result.Messages[0].Text, "[R=  1 C=  1] \n\rNon ci sono parole vertic.");
  EXPECT_EQ(Written(1, 1, 4), (std::vector<std::string>{"@@@@", "]]]]"}));
}

TEST_F(BestWords2Test, WordsOfOneKindOfCellGetNoFileAndOldFilesGo) {
  BuildArchives({"AAAA", "AAAB"});
  SetGrid({"????", "????", "????", "????"});
  std::filesystem::create_directories(ds);
  px::WriteTextFile(ds + "FPO01011.Dat", {"x"});
  const auto result = px::SearchBestWords2(Job({"++??", "++??", "++??", "++??"}, 30));
  EXPECT_TRUE(result.Words.empty());
  EXPECT_FALSE(std::filesystem::exists(ds + "FPO01011.Dat"));
  EXPECT_FALSE(std::filesystem::exists(ds + "FPV01010.Dat"));
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

// The command: a word that keeps nothing is reported with the editor on its
// first cell.
TEST_F(BestWords2Test, TheCommandShowsTheWordsCellBeforeItsBox) {
  struct Editor00 : px::GridEditorLink {
    int row = 1, col = 1;
    Editor00() { caption = "PxSche00.pxs"; }
    void SelectedCell(int& r, int& c) const override { r = row, c = col; }
    void SelectCell(int r, int c) override { row = r, col = c; }
  } editor;
  px::RegisterEditor(&editor);
  BuildArchives({"AAAA", "AAAB", "ABAA", "ABBA"});
  SetGrid({"????", "????", "????", "????"});
  WriteFile(root.path + "PxSche02.pxs", "??+?|1\r\n???A|2\r\n????|3\r\n????|4\r\n|||||0\r\n");
  MessageRecorder boxes;
  std::vector<std::pair<int, int>> cellAtBox;
  px::SetMessageResponder([&](const px::MessageRecord& r) {
    boxes.boxes.push_back(r);
    cellAtBox.emplace_back(editor.row, editor.col);
    return int(px::mrOk);
  });
  px::SearchBestWords2Command(1, {});
  px::RegisterEditor(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "[R=  1 C=  3] \n\rNon ci sono parole vertic.");
  EXPECT_EQ(cellAtBox[0], std::make_pair(1, 3));
}

// Words kept equal to the budget pass after pass: the threshold still rises.
TEST_F(BestWords2Test, KeptEqualToTheBudgetStillEnds) {
  BuildArchives({"AAAA", "AAAB", "BAAA", "BAAB"});
  SetGrid({"????", "????", "????", "????"});
  std::vector<int> thresholds;
  auto job = Job({"+???", "+???", "????", "????"}, 99);  // budget 4
  job.Pass = [&](int t, int64_t, int64_t) { thresholds.push_back(t); };
  const auto result = px::SearchBestWords2(job);
  EXPECT_EQ(thresholds, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Written(1, 1, 4), (std::vector<std::string>{"@@@@", "]]]]"}));
  EXPECT_EQ(result.Messages.size(), 1u);
}

// On the grid's own archives the files are made only of the whole archives
// of the grid in work: another grid's, or half built ones, are refused
// before any file of DS changes (the old files and the grid they were made
// for stay).
TEST_F(BestWords2Test, OnTheGridsOwnArchivesOnlyItsWholeArchivesAreRead) {
  BuildArchives({"AAAA", "AAAB"});
  SetGrid({"????", "????", "????", "????"});
  const std::string oldFile = ds + px::BestWordsFileName('V', 1, 1, 0);
  WriteFile(oldFile, "@@@@]]]]");
  auto job = Job({"+???", "+???", "????", "????"}, 30);
  job.ExactMode = true;
  const auto& g = px::GS();
  const px::OwnArchivesGrid inWork{g.CurrentGrid, g.GridExtent.RigMax, g.GridExtent.ColMax, nullptr, g.VORI};
  px::TMatr2020 otherCells = g.CurrentGrid;
  otherCells[1][1] = px::kBlack;
  const px::OwnArchivesGrid other{otherCells, g.GridExtent.RigMax, g.GridExtent.ColMax, nullptr, g.VORI};
  const struct {
    const char* what;
    std::function<void()> make;
    const char* says;
  } cases[] = {
      {"another grid's", [&] { px::RecordOwnArchivesBuilding(ds, other, {}); px::RecordOwnArchivesState(ds, true); },
       "creati per un altro schema"},
      {"half built", [&] { px::RecordOwnArchivesBuilding(ds, inWork, {}); }, "non sono completi"},
  };
  for (const auto& k : cases) {
    k.make();
    const auto result = px::SearchBestWords2(job);
    EXPECT_TRUE(result.Refused) << k.what;
    ASSERT_EQ(result.Messages.size(), 1u) << k.what;
    EXPECT_NE(result.Messages[0].Text.find(k.says), std::string::npos) << result.Messages[0].Text;
    EXPECT_NE(result.Messages[0].Text.find("Crea archivi per schema 1"), std::string::npos);
    EXPECT_EQ(ReadFile(oldFile), "@@@@]]]]") << k.what;
    EXPECT_FALSE(std::filesystem::exists(ds + px::kBestWordGridFile)) << k.what;
  }
}

}  // namespace
}  // namespace pxtest
