/*
 * Checks the letter code that maps each letter to an internal code by its place in a letter order:
 * encoding and decoding under the built-in order and a permuted one, loading an order file while a
 * grid is laid, and refusing bad order files. Each test installs an order, then checks codes and
 * grid state against it; the fixture's temporary folder serves as the across-archive folder, where
 * the order file is looked for.
 */
#include <gtest/gtest.h>

#include "foundation_fixture.h"
#include "platform/files.h"
#include "grid/letter_order_file.h"
#include "platform/silent_abort.h"

using namespace px;
using namespace pxtest;

namespace {

// A permutation of the 26 capitals; with it, C sits at index 10, so it encodes as 'K'.
const char kPermuted[] = "EAIOULNRSTCDMPBGVFHZQJKWXY";

class LetterCode : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // The order file is read from this folder.
    FD().AcrossArchiveFolder = tmp.path;
  }
};

TEST_F(LetterCode, EncodeAndDecodeAreInversesUnderAnyOrder) {
  for (const char* order : {kBuiltInLetterOrder, kPermuted}) {
    SCOPED_TRACE(order);
    ASSERT_TRUE(InstallLetterOrder(order));
    for (char c = 'A'; c <= 'Z'; ++c) {
      EXPECT_EQ(DecodeLetter(EncodeLetter(c)), c);
      EXPECT_EQ(EncodeLetter(DecodeLetter(c)), c);
    }
    // The letter with internal code "A"+k is the k-th of the order.
    for (int k = 0; k < 26; ++k) EXPECT_EQ(EncodeLetter(order[k]), char('A' + k));
    // Bytes outside the capitals pass through unchanged under either order.
    for (char c : std::string("az09?+!|*=\x7f "))
      EXPECT_EQ(EncodeLetter(c), c) << int(c);
  }
  EXPECT_EQ(DecodeWord(EncodeWord("CIAO")), "CIAO");
  EXPECT_EQ(EncodeWord("CI?+AO"), "KC?+BD");
  EXPECT_EQ(DecodeWord("KC?+BD"), "CI?+AO");
  // E is index 0 of kPermuted, so each E becomes 'A', and the encoded word comes back 35 long.
  EXPECT_EQ(EncodeWord(std::string(40, 'E')), std::string(35, 'A'));
  EXPECT_EQ(DecodeWord(std::string(40, 'A')).size(), 40u);
}

TEST_F(LetterCode, LoadingAnOrderKeepsTheLettersOfTheGridOnScreen) {
  LayGrid({"CIAO", "+?\x7fZ"});
  // Found under another case; bytes after the first 26 are ignored.
  WriteFile(tmp.file("pxordletit.DAT"), std::string(kPermuted) + "ABC\r\n");
  LoadLetterOrder();
  EXPECT_TRUE(messages.boxes.empty());
  EXPECT_EQ(ShownRow(1), "CIAO");
  EXPECT_EQ(ShownRow(2), "+?\x7fZ");
  // The grid on screen is unchanged, but its internal codes are redone under the new order.
  EXPECT_EQ(GS().CurrentGrid[1][1], 'K');  // C is the 11th letter of the order
  EXPECT_EQ(GS().CurrentGrid[2][2], '?');
  EXPECT_EQ(std::string(GS().LetterOrder.begin(), GS().LetterOrder.end()), kPermuted);
}

TEST_F(LetterCode, BadOrderFilesAreRefusedAndTheOrderInForceStays) {
  const struct {
    const char* name;
    std::string bytes;  // empty: no file
    const char* text;
  } cases[] = {
      {"a repeated letter", "AACDEFGHIJKLMNOPQRSTUVWXYZ", "File non valido: \n\r"},
      {"small letters", "abcdefghijklmnopqrstuvwxyz", "File non valido: \n\r"},
      {"shorter than 26 bytes", "ABCDEFGHIJ", "Read beyond end of file: \n\r"},
      {"missing", "", "File non trovato: \n\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(InstallLetterOrder(kPermuted));
    LayGrid({"CASA"});
    // A snapshot taken before the load, so the refused load can be shown to change nothing.
    GridState before = GS();
    // Removed first so the "missing" case finds no file left by an earlier case.
    std::remove(tmp.file(kLetterOrderFile).c_str());
    if (!c.bytes.empty()) WriteFile(tmp.file(kLetterOrderFile), c.bytes);
    messages.boxes.clear();
    // Set to a nonzero value so the check below shows that the refusal resets it to 0.
    GS().EngineState = 64;
    EXPECT_THROW(LoadLetterOrder(), SilentAbort);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.last().text, c.text + tmp.file(kLetterOrderFile));
    EXPECT_EQ(GS().LetterOrder, before.LetterOrder);
    EXPECT_EQ(GS().LetterCode, before.LetterCode);
    EXPECT_EQ(GS().CurrentGrid, before.CurrentGrid);
    EXPECT_EQ(GS().EngineState, 0);
  }
}

}  // namespace
