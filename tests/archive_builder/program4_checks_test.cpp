// Program 4's checks and small routines on a table of folder cases.
#include "archive_builder/program4_checks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive_builder/program4_state.h"
#include "archive_query/control_files.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "platform/silent_abort.h"
#include "test_support.h"

namespace pxtest {
namespace {

// The cases sit on each side of the folder boundaries: 10 and 11 fall in different folders, and so
// do 17 and 18.
TEST(Program4Checks, WordLengthSubfolder) {
  const std::pair<int, const char*> cases[] = {{1, "1/"},  {10, "1/"}, {11, "2/"},
                                               {17, "2/"}, {18, "3/"}, {35, "3/"}};
  for (auto [length, folder] : cases) EXPECT_EQ(px::WordLengthSubfolder(length), folder) << length;
}

// Only the trailing digit of the last folder decides the result: D1 and G1 match even under
// different parents, while D1 and G2 do not.
TEST(Program4Checks, ArchiveFolderNumbers) {
  const struct {
    const char* x;
    const char* y;
    bool same;
  } cases[] = {
      {"/d/Dati/N/D1/", "/d/Dati/N/G2/", false},
      {"/d/Dati/N/D1/", "/d/Dati/R/G1/", true},
      {"/d/Dati/N/D1/", "/d/Dati/N/D1/", true},
  };
  for (const auto& c : cases) {
    // A fresh recorder for each case keeps boxes from earlier cases out of the count.
    MessageRecorder boxes;
    EXPECT_EQ(px::CheckArchiveFolderNumbers(c.x, c.y), c.same) << c.y;
    // A box is shown exactly when the check fails, and never on a match.
    EXPECT_EQ(boxes.boxes.empty(), c.same);
    if (!c.same)
      EXPECT_EQ(boxes.last().text, std::string("X: ") + c.x + "\n\rY: " + c.y +
                                       "\n\rLe due cartella hanno numeri diversi.\n\r"
                                       "Eseguire Cartella archivi per\n\rselezionare una nuova "
                                       "cartella");
  }
}

TEST(Program4Checks, InvertedWordsBoxesMustAgree) {
  MessageRecorder boxes;
  // Only a disagreeing pair of settings fails; two equal settings pass silently.
  EXPECT_TRUE(px::CheckInvertedWordsSetting(false, false));
  EXPECT_TRUE(px::CheckInvertedWordsSetting(true, true));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(px::CheckInvertedWordsSetting(true, false));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // rfind with position 0 succeeds only if the text begins with the expected phrase.
  EXPECT_EQ(boxes.last().text.rfind("Le due caselle con parole invertite", 0), 0u);
}

TEST(Program4Checks, RecordsAndLengthFlags) {
  TempDir dir;
  WriteFile(dir.file("f.dat"), std::string(100, 'x'));
  // 100 bytes in 8-byte records gives 12 whole records, and the last 4 bytes are dropped.
  EXPECT_EQ(px::CountFileRecords(dir.file("f.dat"), 8), 12);
  // A missing file throws instead of counting zero records.
  EXPECT_THROW(px::CountFileRecords(dir.file("none.dat"), 8), px::EInOutError);

  // A 13 x 15 grid clears the flags of lengths 1..15 only.
  px::ResetGridState();
  // Both resets keep folder and grid values left by other tests out of this one.
  px::ResetFolders();
  px::FD().PerGridFolder = dir.path;
  px::GS().GridExtent.RigMax = 13;
  px::GS().GridExtent.ColMax = 15;
  // Starting every flag at 1 makes the cleared entries show up as 0.
  px::P4().LengthFlagsVector.fill(1);
  px::ClearLengthFlagsFile();
  const px::LengthFlags flags = px::ReadLengthFlags(dir.file("PxVetFFO.Dat"));
  for (int L = 1; L <= 35; ++L) EXPECT_EQ(flags[L - 1], L <= 15 ? 0 : 1) << L;
}

TEST(Program4Checks, FailedCopiesAreReported) {
  TempDir dir;
  px::ResetFolders();
  px::FD().GridFolder = dir.path;
  MessageRecorder boxes;
  // The message names the source folder's PxVetFFO.Dat, not the requested file name.
  EXPECT_FALSE(px::CopyLengthFlagsFile(dir.path + "nowhere/", dir.path, "PxVetFFM.Dat"));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.last().text.find(dir.path + "nowhere/PxVetFFO.Dat"), std::string::npos)
      << boxes.last().text;
  // The grid folder has no PxSche00.pxs yet, so this copy fails.
  EXPECT_FALSE(px::CopyGridFile("PxSche00.pxs", "PxSche09.pxs"));
  EXPECT_EQ(boxes.last().text, "Schema non copiato");

  WriteFile(dir.file("PxSche00.pxs"), "+|1\r\n||0\r\n");
  // The copy is byte-exact, CRLF line ends included.
  EXPECT_TRUE(px::CopyGridFile("PxSche00.pxs", "PxSche09.pxs"));
  EXPECT_EQ(ReadFile(dir.file("PxSche09.pxs")), "+|1\r\n||0\r\n");
}

TEST(Program4Checks, AbortsEndTheJobSilently) {
  MessageRecorder boxes;
  // A nonzero value shows that the abort resets the engine state to 0.
  px::GS().EngineState = 64;
  EXPECT_THROW(px::AbortMaskLineWithoutPlus("ABC"), px::SilentAbort);
  EXPECT_EQ(boxes.last().text, "Riga=ABC\n\rLa riga deve contenere almeno un +");
  EXPECT_EQ(px::GS().EngineState, 0);
  EXPECT_THROW(px::AbortTooManyOpenFiles(31, 30), px::SilentAbort);
  EXPECT_EQ(boxes.last().text, "Il numero di file aperti 31\n\rnon può superare 30.");
  // Only the throw is checked here, not the message text.
  EXPECT_THROW(px::AbortRowsNotOrdered(), px::SilentAbort);
}

}  // namespace
}  // namespace pxtest
