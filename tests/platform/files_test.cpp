#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "test_support.h"

using namespace px;
using pxtest::ReadFile;
using pxtest::TempDir;
using pxtest::WriteFile;

namespace {

int Entries(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++n;
  return n;
}

TEST(Files, FilesCopiedFromWindowsAreFoundUnderAnotherCase) {
  TempDir tmp;
  WriteFile(tmp.file("PxOrdLetIt.DAT"), "x");
  EXPECT_EQ(FindFileAnyCase(tmp.file("PxOrdLetIt.DAT")), tmp.file("PxOrdLetIt.DAT"));
  EXPECT_EQ(FindFileAnyCase(tmp.file("PXORDLETIT.dat")), tmp.file("PxOrdLetIt.DAT"));
  EXPECT_EQ(FindFileAnyCase(tmp.file("Manca.dat")), tmp.file("Manca.dat"));
  EXPECT_EQ(FileSize(tmp.file("pxordletit.dat")), 1);
  EXPECT_EQ(FileSize(tmp.file("Manca.dat")), -1);
  EXPECT_EQ(ReadWholeFile(tmp.file("pxordletit.dat")), std::optional<std::string>("x"));
  EXPECT_FALSE(ReadWholeFile(tmp.file("Manca.dat")));
}

TEST(Files, AReplacedFileIsWrittenBesideAndRenamedOverIt) {
  TempDir tmp;
  const std::string path = tmp.file("PAROLIX1.Ini");
  WriteFile(path, "vecchio");
  ::chmod(path.c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomically(path, "nuovo"));
  EXPECT_EQ(ReadFile(path), "nuovo");
  struct stat st {};
  ::stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(Entries(tmp.path), 1);  // no work file left beside it

  // A failure leaves the old file (here a folder in the way) whole and nothing beside it.
  std::filesystem::create_directory(tmp.file("cartella"));
  WriteFile(tmp.file("cartella/dentro"), "x");
  EXPECT_FALSE(WriteFileAtomically(tmp.file("cartella"), "nuovo"));
  EXPECT_EQ(ReadFile(tmp.file("cartella/dentro")), "x");
  EXPECT_EQ(Entries(tmp.path), 2);

  errno = 0;
  EXPECT_FALSE(WriteFileAtomically(tmp.path + "manca/f.txt", "x"));
  EXPECT_EQ(IoErrorText(errno), "File not found");
}

TEST(Files, TextLinesAcceptCrLfAndLfAndAreWrittenWithCrLf) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb\n", {"a", "", "b"}},
      {"a\rb\n", {"a\rb"}},  // a lone CR stays in its line
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
  TempDir tmp;
  ASSERT_TRUE(WriteTextLines(tmp.file("t.txt"), {"uno", "", "tre"}));
  EXPECT_EQ(ReadFile(tmp.file("t.txt")), "uno\r\n\r\ntre\r\n");
  EXPECT_EQ(*ReadTextLines(tmp.file("t.txt")), (std::vector<std::string>{"uno", "", "tre"}));
}

TEST(Files, ErrnoValuesBecomeTheRunTimeErrorTexts) {
  EXPECT_EQ(IoErrorText(ENOENT), "File not found");
  EXPECT_EQ(IoErrorText(ENOTDIR), "File not found");
  EXPECT_EQ(IoErrorText(EBUSY), "I/O error 32");
  EXPECT_EQ(IoErrorText(EACCES), "Invalid filename");
  EXPECT_EQ(IoErrorText(EISDIR), "Invalid filename");
}

TEST(Cp1252, TextOnDiskIsWindows1252) {
  EXPECT_EQ(Utf8ToCp1252("città € perché"), "citt\xE0 \x80 perch\xE9");
  EXPECT_EQ(Cp1252ToUtf8("citt\xE0 \x80 perch\xE9"), "città € perché");
  EXPECT_EQ(Utf8ToCp1252("→"), "?");
  // Every byte comes back as it was.
  std::string all;
  for (int b = 1; b < 256; ++b) all += char(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

}  // namespace
