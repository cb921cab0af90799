// Opening, counting and checking the archives of a job, and the letter-trie
// preload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/archive_writer.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/job_errors.h"
#include "platform/program_state.h"
#include "platform/silent_abort.h"
#include "test_support.h"

using namespace px;

namespace {

// Each test gets three fresh temporary folders as the across, down and per-grid folders; resetting
// the program state both before and after keeps globals from one test out of the next.
struct ArchiveFolderFixture : ::testing::Test {
  pxtest::TempDir x, y, ds;
  void SetUp() override {
    ResetProgramState();
    FD().AcrossArchiveFolder = x.path;
    FD().DownArchiveFolder = y.path;
    FD().PerGridFolder = ds.path;
  }
  void TearDown() override {
    ResetProgramState();
  }
  // The sentinel record is L copies of ']', so a length-5 archive gets "]]]]]".
  static void Archive(const std::string& path, int L, const std::vector<std::string>& words) {
    WriteWordArchive(path, L, words, std::string(size_t(L), ']'), false);
  }
  // The shipped one- and two-letter archives.
  static void ShortArchives(const std::string& folder) {
    // one gets the 26 single letters and two gets the 676 ordered pairs "AA" to "ZZ", 702 words in
    // all, which the counting test checks.
    std::vector<std::string> one, two;
    for (char a = 'A'; a <= 'Z'; ++a) {
      one.push_back(std::string(1, a));
      for (char b = 'A'; b <= 'Z'; ++b) two.push_back(std::string{a, b});
    }
    Archive(folder + BaseArchiveName(1, 1), 1, one);
    Archive(folder + BaseArchiveName(2, 1), 2, two);
  }
};

// A cell letter entry allowing exactly these letters.
std::string EntryOf(const std::string& letters) {
  // Each allowed letter sits at its alphabet index among 26 spaces, so "CX" puts 'C' at index 2
  // and 'X' at index 23; the trailing "$" makes the entry 27 characters.
  std::string e(26, ' ');
  for (char c : letters) e[size_t(c - 'A')] = c;
  return e + "$";
}

// Records every set of count texts the counting code shows, in order, so a test can check what the
// view received.
struct CountsView : StartDataLink {
  std::vector<ArchiveWordCountTexts> shown;
  void ShowArchiveWordCounts(const ArchiveWordCountTexts& t) override { shown.push_back(t); }
};

struct TrieCall {
  std::string key;
  int keyLength;
  std::string letters;
  int startRow;
};
struct TrieHost : LetterTrieSink {
  std::vector<TrieCall> calls;
  void InsertWordInLetterTrie(int, int, const std::string& key, int keyLength,
                              const std::string& letters, int startRow, int) override {
    // Keeps the key through index keyLength, one character past the key, so keyLength 2 on
    // "AB+..." records "AB+".
    calls.push_back({key.substr(0, size_t(keyLength + 1)), keyLength, letters, startRow});
  }
};

}  // namespace

using ArchiveIndexState = ArchiveFolderFixture;

// With the last argument 0 the flags are only stored; with 1 a stale index gives a single warning
// however many flags are set, and EngineState drops to 0.
TEST_F(ArchiveIndexState, OneWarningForSeveralSetFlagsAndFileErrorsAbort) {
  pxtest::MessageRecorder rec;
  // One byte per word length 1..35; index 6 is length 7 and index 11 is length 12.
  std::string flags(35, '\0');
  flags[6] = flags[11] = 1;  // lengths 7 and 12
  pxtest::WriteFile(x.file(kLengthFlagsFile), flags);
  GS().EngineState = 64;
  ReadArchiveIndexState(x.path, kLengthFlagsFile, 0);
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_EQ(GS().EngineState, 64);
  EXPECT_EQ(AQ().LengthFlagState[11], 1);
  ReadArchiveIndexState(x.path, kLengthFlagsFile, 1);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.last().text,
            "Indice archivio non aggiornato!\n\rEseguire \"Aggiorna Indice Archivio.\"\n\r" + x.path);
  EXPECT_EQ(GS().EngineState, 0);

  GS().EngineState = 64;
  // A missing file shows its message and then unwinds with SilentAbort, also zeroing EngineState.
  EXPECT_THROW(ReadArchiveIndexState(x.path, "PxVetFFM.Dat", 1), SilentAbort);
  EXPECT_EQ(rec.last().text, "File non trovato: \n\r" + x.file("PxVetFFM.Dat"));
  EXPECT_EQ(GS().EngineState, 0);
  // Twenty bytes are fewer than the 35 flags the reader needs, so the read runs past the end.
  pxtest::WriteFile(x.file(kLengthFlagsFile), std::string(20, '\0'));
  EXPECT_THROW(ReadArchiveIndexState(x.path, kLengthFlagsFile, 0), SilentAbort);
  EXPECT_EQ(rec.last().text, "Read beyond end of file: \n\r" + x.file(kLengthFlagsFile));
}

using OpenArchives = ArchiveFolderFixture;

TEST_F(OpenArchives, OpensTheUsedLengthsAndClosesWhatItOpened) {
  pxtest::MessageRecorder rec;
  ShortArchives(x.path);
  // Empty archives for every length from 3 up let any mode open; length 7 is then rewritten with
  // two words.
  for (int L = 3; L <= 35; ++L) Archive(x.file(BaseArchiveName(L, 1)), L, {});
  Archive(x.file(BaseArchiveName(7, 1)), 7, {"ABCDEFG", "BCDEFGH"});
  auto& used = GS().UsedLengthFlags;
  used[2] = used[7] = 1;

  // With (0,0) only used lengths from 3 up are opened: used length 2 stays closed and unused
  // length 8 is not opened.
  OpenWordArchives(0, 0);  // the word check of a grid
  EXPECT_TRUE(AQ().ArchivesOpen);
  EXPECT_EQ(OpenArchive(2), nullptr);  // two-letter slots without withShortLengths
  ASSERT_NE(OpenArchive(7), nullptr);
  EXPECT_EQ(OpenArchive(7)->WordCount(), 2);
  EXPECT_EQ(OpenArchive(8), nullptr);
  CloseWordArchives(0, 0);
  EXPECT_FALSE(AQ().ArchivesOpen);
  EXPECT_EQ(OpenArchive(7), nullptr);

  // With (1,1) every length from 3 to 35 opens, plus used length 2; length 1 is unused and stays
  // closed.
  OpenWordArchives(1, 1);
  EXPECT_NE(OpenArchive(2), nullptr);
  EXPECT_EQ(OpenArchive(1), nullptr);  // lengths 1 and 2 never by allLengths alone
  for (int L = 3; L <= 35; ++L) EXPECT_NE(OpenArchive(L), nullptr) << L;
  CloseWordArchives(1, 1);
  for (int L = 1; L <= 35; ++L) EXPECT_EQ(OpenArchive(L), nullptr) << L;

  // A missing archive: by handle the file-open error, typed files the job
  // error with the file error's text; what was opened stays open until closed.
  std::remove(x.file(BaseArchiveName(9, 1)).c_str());
  // A used but missing archive throws EInOutError and leaves ArchivesOpen false.
  used[9] = 1;
  EXPECT_THROW(OpenWordArchives(1, 0), EInOutError);
  EXPECT_FALSE(AQ().ArchivesOpen);
  used[9] = 0;
  used[3] = 1;
  // The missing length-3 archive comes out as a JobError carrying the file-not-found box instead.
  std::remove(x.file(BaseArchiveName(3, 1)).c_str());
  try {
    OpenWordArchives(1, 0);
    ADD_FAILURE() << "no error";
  } catch (const JobError& e) {
    ASSERT_EQ(e.boxes.size(), 1u);
    EXPECT_EQ(e.boxes[0].text, "File non trovato: \n\r" + x.file(BaseArchiveName(3, 1)));
  }
  // Archives opened before the failure stay open, so CloseWordArchives must still be called after
  // an error.
  EXPECT_NE(OpenArchive(7), nullptr);
  EXPECT_FALSE(AQ().ArchivesOpen);
  CloseWordArchives(1, 0);
  EXPECT_EQ(OpenArchive(7), nullptr);

  bool exists = false;
  // A lowercase name is found, and a later call for the removed archive writes false into the same
  // flag instead of leaving it.
  ArchiveFileExists(x.path, "fpart071.dat", exists);
  EXPECT_TRUE(exists);
  ArchiveFileExists(x.path, BaseArchiveName(3, 1), exists);
  EXPECT_FALSE(exists);
}

using CountWords = ArchiveFolderFixture;

TEST_F(CountWords, CountsShownAndAFolderWithOnlyShortWordsReported) {
  pxtest::MessageRecorder rec;
  CountsView view;
  // The view is unregistered at the end so no later test calls into this destroyed object.
  RegisterStartData(&view);
  ShortArchives(x.path);
  FD().ArchiveCodeX = "IT";
  // 'O' counts the across folder: 26 + 676 = 702, and a folder with words only at lengths 1 and 2
  // raises one error box and sets FolderWithoutWords.
  CountArchiveWords('O');
  EXPECT_EQ(AQ().ArchiveWordCounts[1], 26);
  EXPECT_EQ(AQ().ArchiveWordCounts[2], 676);
  EXPECT_EQ(AQ().ArchiveWordCounts[3], 0);
  EXPECT_TRUE(AQ().FolderWithoutWords);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.last().title, "Errore!!");
  EXPECT_EQ(rec.last().text, "La cartella " + x.path +
                                 "\n\rnon contiene parole.\n\rDal menu File|Cartella "
                                 "archivi\n\rselezionare una nuova cartella.");
  ASSERT_EQ(view.shown.size(), 1u);
  EXPECT_EQ(view.shown[0].direction, 'O');
  EXPECT_EQ(view.shown[0].counts[2], "676]");
  EXPECT_EQ(view.shown[0].counts[35], "0]");
  EXPECT_EQ(view.shown[0].total, "702");
  EXPECT_EQ(view.shown[0].totalCaption, "Tot Gen. Parole ( IT ):");

  // Two five-letter words lift the total to 704, clear the flag and add no box.
  Archive(x.file(BaseArchiveName(5, 1)), 5, {"CASAA", "CASAB"});
  CountArchiveWords('O');
  EXPECT_FALSE(AQ().FolderWithoutWords);
  EXPECT_EQ(AQ().ArchiveWordTotal, 704);
  EXPECT_EQ(rec.boxes.size(), 1u);

  // A file that does not begin with "@" is reported and counts 0.
  pxtest::WriteFile(x.file(BaseArchiveName(6, 1)), "ABCDEF]]]]]]");
  pxtest::WriteFile(x.file(BaseArchiveName(8, 1)), "");
  CountArchiveWords('O');
  EXPECT_EQ(AQ().ArchiveWordCounts[6], 0);
  EXPECT_EQ(AQ().ArchiveWordCounts[8], 0);
  ASSERT_EQ(rec.boxes.size(), 3u);
  EXPECT_EQ(rec.boxes[1].text, "File non valido: \n\r" + x.file(BaseArchiveName(6, 1)));
  EXPECT_EQ(rec.boxes[2].text, "File vuoto: \n\r" + x.file(BaseArchiveName(8, 1)));

  // The grid's own down archives: "FParV" nn "0" when "1" is missing.
  FD().ArchiveCodeY = "DS";
  // Under code "DS" a 'V' count reads the grid's down archive by its number, so three six-letter
  // words count under index 4.
  Archive(y.file(GridDownArchiveName(4)), 6, {"ABCDEF", "ABCDEG", "ABCDEH"});
  CountArchiveWords('V');
  EXPECT_EQ(AQ().ArchiveWordCounts[4], 3);
  EXPECT_EQ(view.shown.back().direction, 'V');
  EXPECT_EQ(view.shown.back().totalCaption, "Tot Gen. Parole ( DS ):");
  // Unregisters the view before it goes out of scope.
  RegisterStartData(nullptr);
}

// Each call starts with n at 99, so a 0 in the table shows the function wrote it; cases that are
// not increasing, or that have d = 10, give 0.
TEST(TruncatedArchiveNumber, NumbersTheTriplesOfPositions) {
  struct {
    Byte a, b, c, d, want;
  } cases[] = {{7, 8, 9, 9, 1}, {1, 2, 3, 9, 57}, {1, 8, 9, 9, 84}, {6, 7, 9, 9, 3},
               {2, 3, 4, 4, 1}, {1, 2, 3, 4, 2},  {1, 3, 4, 4, 4},  {3, 2, 4, 9, 0},
               {1, 2, 3, 10, 0}};
  for (const auto& c : cases) {
    Byte n = 99;
    ComputeTruncatedArchiveNumber(c.a, c.b, c.c, c.d, n);
    EXPECT_EQ(n, c.want) << int(c.a) << int(c.b) << int(c.c) << " d=" << int(c.d);
  }
}

using DownWordsTrie = ArchiveFolderFixture;

TEST_F(DownWordsTrie, EachGroupGoesToTheTrieWithTheLettersAfterIt) {
  TrieHost host;
  auto& g = GS();
  // A single column of five '+' cells, with VOR and VORI making row r the r-th processed.
  g.GridExtent.RigMax = 5;
  g.GridExtent.ColMax = 1;
  for (int r = 1; r <= 5; ++r) {
    g.CurrentGrid[r][1] = '+';
    g.VOR[r] = g.VORI[r] = Byte(r);
  }
  FD().ArchiveCodeY = "IT";
  Archive(x.file(BaseArchiveName(5, 1)), 5, {"ABCDE", "ABXDE", "ACCDE", "ACDDE", "BAAAA"});
  // For row 3 at sort position 1, words are grouped by their first two letters; each finished
  // group sends its place-3 letters to the trie ("AB" gives C and X, "AC" gives C and D).
  StreamDownWordsIntoTrie(3, 1, 5, 1, 3, host);
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0].key, "AB+");
  EXPECT_EQ(host.calls[0].keyLength, 2);
  EXPECT_EQ(host.calls[0].letters, EntryOf("CX"));
  EXPECT_EQ(host.calls[0].startRow, 1);
  EXPECT_EQ(host.calls[1].key, "AC+");
  EXPECT_EQ(host.calls[1].letters, EntryOf("CD"));
  // The last group stays in the cell's entry.
  EXPECT_EQ(AQ().CellLetters.EntryText(3, 1), EntryOf("A"));

  // Sort position 2: places before it are "+"; words sharing the letters
  // before the cell give no call and leave every letter in the entry.
  host.calls.clear();
  // Sorted at position 2 and with 'Q' second in every word, all three words form one group, so no
  // group ever ends before the stream does.
  std::vector<std::string> w = {"ZQAAA", "AQBAA", "BQCAA"};
  SortWordsByKey(w, 2);
  Archive(x.file(BaseArchiveName(5, 2)), 5, w);
  StreamDownWordsIntoTrie(3, 1, 5, 2, 3, host);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(AQ().CellLetters.EntryText(3, 1), EntryOf("ABC"));

  // The grid's own archive of the down word, by its definition number.
  FD().ArchiveCodeY = "DS";
  // Definition number 7 picks GridDownArchiveName(7) in the per-grid folder; number 8 has no file
  // and throws EInOutError.
  g.DownDefinitionNumbers[1][1] = 7;
  Archive(ds.file(GridDownArchiveName(7)), 5, {"AAAAA", "BBBBB"});
  StreamDownWordsIntoTrie(2, 1, 5, 1, 2, host);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].key, "A+");
  EXPECT_EQ(AQ().CellLetters.EntryText(2, 1), EntryOf("B"));
  g.DownDefinitionNumbers[1][1] = 8;
  EXPECT_THROW(StreamDownWordsIntoTrie(2, 1, 5, 1, 2, host), EInOutError);
}
