/*
 * Runs the shared grid helpers on the FoundationTest fixture, which gives each test a temporary
 * folder (tmp), a recorder of the message boxes shown (messages) and a way to register a
 * RecordingEditor whose caption some helpers read. Each test calls a helper directly, then checks
 * its result, the files it leaves and the boxes it shows. Helpers that read files find them
 * through the FD() folders set just before the call.
 */
#include <gtest/gtest.h>
#include <cstdio>

#include "foundation_fixture.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

using namespace px;
using namespace pxtest;

namespace {

using SharedUtils = FoundationTest;

// Values 0 to 99 come back padded to two digits; the case 123 fixes the output for a value past
// two digits at "13".
TEST_F(SharedUtils, ByteToTwoDigits) {
  const std::pair<int, const char*> cases[] = {{0, "00"}, {9, "09"}, {35, "35"}, {99, "99"}, {123, "13"}};
  for (const auto& [n, s] : cases) EXPECT_EQ(ByteToTwoDigits(n), s) << n;
}

// The sizes sit on and just past multiples of 8192, and each byte mixes its index with i / 8192,
// so a repeated or skipped block would show. The longer old content in a.bin proves that the
// target ends at the source's length.
TEST_F(SharedUtils, CopyFileBlocksCopiesEveryByte) {
  for (size_t size : {size_t(0), size_t(1), size_t(8192), size_t(8193), size_t(3 * 8192 + 17)}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = char(i * 7 + i / 8192);
    WriteFile(tmp.file("da.bin"), bytes);
    WriteFile(tmp.file("a.bin"), "old content that is longer than some copies");
    CopyFileBlocks(tmp.file("da.bin"), tmp.file("a.bin"));
    EXPECT_EQ(ReadFile(tmp.file("a.bin")), bytes);
  }
  // A missing source and a target in a missing folder each raise EInOutError, with different
  // texts.
  try {
    CopyFileBlocks(tmp.file("manca.bin"), tmp.file("a.bin"));
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.text, "Cannot open file " + tmp.file("manca.bin"));
  }
  try {
    CopyFileBlocks(tmp.file("da.bin"), tmp.path + "manca/a.bin");
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.text, "Cannot create file " + tmp.path + "manca/a.bin");
  }
}

// ok starts opposite to the expected value, so each case proves the call sets it both ways. Blanks
// are dropped and letters made capitals; a digit or an accented letter fails with one "Errore!!"
// box. In the last case the b's lie past character 35, so only the thirty A's remain.
TEST_F(SharedUtils, CheckWordLetters) {
  const struct {
    std::string in;
    std::string out;
    bool ok;
  } cases[] = {
      {"c a s a", "CASA", true},
      {"Perché", "", false},
      {"ca5a", "CA5A", false},
      // The first 35 characters are kept before the blanks go.
      {std::string(30, 'a') + "     bbbbb", std::string(30, 'A'), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    messages.boxes.clear();
    std::string w = c.in;
    bool ok = !c.ok;
    CheckWordLetters(w, ok);
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(w, c.out);
      EXPECT_TRUE(messages.boxes.empty());
    } else {
      ASSERT_EQ(messages.boxes.size(), 1u);
      EXPECT_EQ(messages.last().title, "Errore!!");
      EXPECT_EQ(messages.last().text.substr(0, 8), "Parola \"");
    }
  }
  // The box shows the word already in capitals: "CA5A" for "ca5a".
  std::string w = "ca5a";
  bool ok;
  CheckWordLetters(w, ok);
  EXPECT_EQ(messages.last().text, "Parola \"CA5A\" non corretta");
  // An accented letter is told in capitals as the others, and a word longer
  // than 35 bytes is never cut inside a letter.
  for (const auto& [in, told] : {std::pair<std::string, std::string>{"città", "CITTÀ"},
                                 {std::string(33, 'a') + "èè", std::string(33, 'A') + "ÈÈ"}}) {
    // Thirty-three a's and two è make more than 35 bytes, yet the expected message keeps both È
    // whole.
    w = in;
    CheckWordLetters(w, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(messages.last().text, "Parola \"" + told + "\" non corretta");
  }
}

// Matching ignores case and "*" may match nothing, as "pxgrschi.PXS" against "PxGrSchI*.*" shows.
TEST_F(SharedUtils, MatchFileMask) {
  const struct {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"PxGrSchI12.pxs", "PxGrSchI*.*", true},
      {"pxgrschi.PXS", "PxGrSchI*.*", true},
      {"PxGrSchO.pxs", "PxGrSchI*.*", false},
      {"PxSche00.pxs", "*.Esm", false},
      {"PxSche01.ESM", "*.Esm", true},
      {"Mio.pxs", "*.pxs", true},
      {"Mio", "*.pxs", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchFileMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

// The caption number is the digits inside brackets, spaces around them allowed; no brackets, empty
// brackets or a non-digit give 1.
TEST_F(SharedUtils, CaptionNumberCounterAndEmptyFiles) {
  RecordingEditor ed;
  RegisterEditor(&ed);
  const std::pair<const char*, int> captions[] = {
      {"PxGrSchI[12]", 12}, {"PxGrSchO [3] ", 3}, {"PxSche00.pxs", 1}, {"PxGrSchI[]", 1}, {"PxGrSchI[x]", 1}};
  for (const auto& [cap, n] : captions) {
    ed.caption = cap;
    EXPECT_EQ(GetCaptionGridNumber(), n) << cap;
  }
  EXPECT_EQ(ParseCounterNumber("3 di 12"), 3);
  EXPECT_EQ(ParseCounterNumber("125 di 125"), 125);

  EXPECT_TRUE(IsFileEmpty(tmp.file("manca.txt")));
  WriteFile(tmp.file("vuoto.txt"), "");
  EXPECT_TRUE(IsFileEmpty(tmp.file("vuoto.txt")));
  WriteFile(tmp.file("pieno.txt"), "x");
  EXPECT_FALSE(IsFileEmpty(tmp.file("pieno.txt")));

  // The word-count file is emptied only for the fixed grid "PxSche00.pxs".
  FD().WorkFolder = tmp.path;
  // The 8 bytes of this file survive while the caption is "Mio.pxs" and are cut to 0 once it is
  // "PxSche00.pxs".
  WriteFile(tmp.file("PxNroParSch.Txt"), "O1\r\nV2\r\n");
  ed.caption = "Mio.pxs";
  ClearGridWordCountFile();
  EXPECT_EQ(FileSize(tmp.file("PxNroParSch.Txt")), 8);
  ed.caption = "PxSche00.pxs";
  ClearGridWordCountFile();
  EXPECT_EQ(FileSize(tmp.file("PxNroParSch.Txt")), 0);
}

// Rows and columns count from 1. MergeMarks copies a "+" or "?" from SecondGrid onto a "?", "+" or
// black cell of CurrentGrid and ignores the 'x' fill; changed is set only when a cell differs, so
// the repeat call reports false.
TEST_F(SharedUtils, GridHelpers) {
  LayGrid({"A?+!", "+?B\x7f"});
  auto& g = GS();
  for (auto& row : g.SecondGrid) row.fill('x');
  g.SecondGrid[1][2] = '+';  // "?" of the grid becomes "+"
  g.SecondGrid[1][3] = '?';  // "+" becomes "?"
  g.SecondGrid[2][4] = '?';  // a black cell becomes "?"
  g.SecondGrid[2][2] = '?';  // already "?"
  bool changed = false;
  MergeMarks(changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(ShownRow(1), "A+?!");
  EXPECT_EQ(ShownRow(2), "+?B?");
  MergeMarks(changed);
  EXPECT_FALSE(changed);

  TMatr2020 m;
  for (auto& row : m) row.fill('.');
  // Only letters are copied: m[1][2] keeps '.' because the grid holds "?" there.
  CopyGridLetters(m);
  EXPECT_EQ(m[1][1], 'A');
  EXPECT_EQ(m[1][2], '.');
  EXPECT_EQ(m[2][3], 'B');

  std::string t = "A!B!";
  ReplaceBangWithQuestion(t);
  EXPECT_EQ(t, "A?B?");
  EXPECT_EQ(CountLetters("CA?+A"), 3);

  std::string mem;
  FreeMemoryText(mem);
  EXPECT_TRUE(mem.size() > 3 && mem.substr(mem.size() - 3) == " GB" && std::isdigit(mem[0])) << mem;
}

// The file holds two lines of 35 two-digit positions; here positions 1 to 24 read as themselves
// and 25 to 35 all read 24, so PosSortMax()[30] is 24.
TEST_F(SharedUtils, ReadPosSortMax) {
  FD().PerGridFolder = tmp.path;
  std::string line;
  for (int k = 1; k <= 24; ++k) line += ByteToTwoDigits(k);
  for (int k = 25; k <= 35; ++k) line += "24";
  WriteFile(tmp.file("PxPosSortMax.Txt"), line + "\r\n" + line + "\r\n");
  ReadPosSortMax();
  for (int k = 1; k <= 35; ++k) EXPECT_EQ(PosSortMax()[k], k <= 24 ? k : 24) << k;

  const struct {
    const char* name;
    std::string bytes;
    const char* prefix;
  } bad[] = {
      {"missing", "", "File non trovato: \n\r"},
      {"short", line + "\r\n", "Read beyond end of file: \n\r"},
      {"not digits", "0x" + line.substr(2) + "\r\n" + line + "\r\n", "File non valido: \n\r"},
      {"position past 35", "99" + line.substr(2) + "\r\n" + line + "\r\n", "File non valido: \n\r"},
  };
  // Each bad file shows one box and throws SilentAbort; PosSortMax()[1] still being 1 shows that
  // the table from the good read is kept.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    if (c.bytes.empty()) std::remove(tmp.file("PxPosSortMax.Txt").c_str());
    else WriteFile(tmp.file("PxPosSortMax.Txt"), c.bytes);
    messages.boxes.clear();
    EXPECT_THROW(ReadPosSortMax(), SilentAbort);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.last().text, c.prefix + tmp.file("PxPosSortMax.Txt"));
    EXPECT_EQ(PosSortMax()[1], 1);  // the table in force stays
  }
}

}  // namespace
