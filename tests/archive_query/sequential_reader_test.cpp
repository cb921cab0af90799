// The order in which the sequential reader hands out the words of a slot,
// its end, its letter stepping and its prefix mode.
#include <gtest/gtest.h>

#include <cstring>

#include "archive_query/archive_writer.h"
#include "archive_query/sequential_reader.h"
#include "platform/files.h"
#include "search_fixture.h"

using namespace px;

namespace {

struct SequentialArchiveReader : pxtest::SearchFixture {
  void SetUp() override {
    SearchFixture::SetUp();
    auto& e = GS().GridExtent;
    e.RigMax = e.ColMax = 9;
    e.RigParzMin = e.ColParzMin = 1;
    e.RigParzMax = e.ColParzMax = 9;
  }
  // Reads the across slot at row 1, column 1 until the end.
  std::vector<std::string> ReadAll(int length, bool prefixMode = false,
                                   const std::string& partial = "", int prefixLength = 0) {
    std::vector<std::string> out;
    std::string word(35, ' ');
    word.replace(0, size_t(length), std::string(size_t(length), '+'));
    for (int guard = 0; guard < 100000; ++guard) {
      ReadNextArchiveWord(1, 1, length, prefixLength, word, partial, 1, false, prefixMode, 'O');
      if (SequentialReader().ArchiveEndReached) break;
      out.push_back(word.substr(0, size_t(length)));
    }
    return out;
  }
};

TEST_F(SequentialArchiveReader, HandsOutTheWordsInArchiveOrder) {
  auto words = pxtest::RandomWords(400, 5, 5, 9);
  BuildArchives(words);
  auto a = Archive(5, 1);
  std::vector<std::string> all;
  for (int64_t i = 1; i <= a->WordCount(); ++i) all.emplace_back(a->Record(i));
  EXPECT_EQ(ReadAll(5), all);
  // At the end: the high sentinel, the end flag, the cursor back at 1.
  std::string word = all.back() + std::string(30, ' ');
  ReadNextArchiveWord(1, 1, 5, 0, word, "", 1, false, false, 'O');
  EXPECT_TRUE(SequentialReader().ArchiveEndReached);
  EXPECT_EQ(word[0], ']');
  EXPECT_EQ(SequentialReader().ArchiveReadCursors[1][1], 1);

  // A word that reaches past the filled part is compared on its part inside
  // it: one word for each different beginning of three letters.
  GS().GridExtent.ColParzMax = 3;
  std::vector<std::string> firstOfEach;
  for (const auto& w : all)
    if (firstOfEach.empty() || firstOfEach.back().compare(0, 3, w, 0, 3) != 0)
      firstOfEach.push_back(w);
  EXPECT_EQ(ReadAll(5), firstOfEach);
}

TEST_F(SequentialArchiveReader, PrefixModeEndsWhenThePrefixChanges) {
  BuildArchives({"CANE", "CANI", "CANO", "CARO", "DADO"});
  EXPECT_EQ(ReadAll(4, true, "CAN?", 3), (std::vector<std::string>{"CANE", "CANI", "CANO"}));
  std::string word(35, ' ');
  word.replace(0, 4, "CANO");
  ReadNextArchiveWord(1, 1, 4, 3, word, "CAN?", 1, false, true, 'O');
  EXPECT_TRUE(SequentialReader().ArchiveEndReached);
  EXPECT_EQ(word, "]2345678901234567890123456789012345");
}

TEST_F(SequentialArchiveReader, StepsThroughOneAndTwoLetters) {
  BuildArchives({"CASA"});
  struct Case {
    const char* from;
    const char* to;
    bool end;
  } cases[] = {{"+", "A", false}, {"Y", "Z", false}, {"Z", "]", true},
               {"A+", "AA", false}, {"AA", "AB", false}, {"AZ", "BA", false},
               {"ZY", "ZZ", false}, {"ZZ", "]{", true}, {"++", "AA", false}};
  for (const auto& c : cases) {
    std::string word = std::string(c.from) + std::string(33, ' ');
    int L = int(std::strlen(c.from));
    ReadNextArchiveWord(1, 1, L, 0, word, "", 1, false, false, 'O');
    EXPECT_EQ(word.substr(0, size_t(L)), c.to) << c.from;
    EXPECT_EQ(SequentialReader().ArchiveEndReached, c.end) << c.from;
  }
  EXPECT_EQ(ReadAll(1).size(), 26u);
  EXPECT_EQ(ReadAll(2).size(), 676u);
}

TEST_F(SequentialArchiveReader, OneLetterSlotsOfTheGridReadTheirCellArchive) {
  // Row 6 is processed fourth: the down slot of one letter at column 9 reads
  // "FPaV0609.Dat", the across one "FPaO0609.Dat".
  ASSERT_TRUE(MakeDirs(ds));
  WriteWordArchive(ds + "FPaV0609.Dat", 1, {"E", "I"}, "]", false);
  WriteWordArchive(ds + "FPaO0609.Dat", 1, {"O"}, "]", false);
  auto& g = GS();
  const int order[] = {0, 1, 2, 3, 6, 4, 5, 7, 8, 9};
  for (int k = 0; k <= 9; ++k) {
    g.VOR[k] = Byte(order[k]);
    g.VORI[order[k]] = Byte(k);
  }
  std::string word(35, ' ');
  word[0] = '?';
  ReadNextArchiveWord(4, 9, 1, 0, word, "", 4, true, false, 'V');
  EXPECT_EQ(word[0], 'E');
  ReadNextArchiveWord(4, 9, 1, 0, word, "", 4, true, false, 'V');
  EXPECT_EQ(word[0], 'I');
  word[0] = '?';
  ReadNextArchiveWord(4, 9, 1, 0, word, "", 9, true, false, 'O');
  EXPECT_EQ(word[0], 'O');
}

TEST(LetterBuffers, EachListStartsWithItsHead) {
  InitLetterBuffers();
  for (const auto& list : SequentialReader().LetterWordLists)
    EXPECT_EQ(list, std::vector<std::string>{"????????????????"});
}

}  // namespace
