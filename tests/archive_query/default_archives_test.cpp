// The default archives: the word list folded to A..Z, and a folder of
// archives and tables checked against itself (a small generated list, and
// the real default archives of the build when they exist).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/control_files.h"
#include "archive_query/default_archives.h"
#include "archive_query/index_tables.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/shared_utils.h"
#include "platform/files.h"
#include "grid/letter_order_file.h"
#include "archive_query/archive_folder_check.h"
#include "test_support.h"

using namespace px;
using pxtest::CheckArchiveFolder;


TEST(WordListFolding, AccentsFoldedOtherCharactersRefused) {
  struct {
    const char* entry;
    const char* want;  // nullptr: refused
  } cases[] = {
      {"casa", "CASA"},          {"perché", "PERCHE"},   {"città", "CITTA"},
      {"ÈRA", "ERA"},            {"naïve", "NAIVE"},     {"Ñandù", "NANDU"},
      {"l'albero", nullptr},     {"dell’", nullptr},     {"anti-age", nullptr},
      {"a2", nullptr},           {"æther", nullptr},     {"", nullptr},
      {"\xC3", nullptr},         {"straße", nullptr},
  };
  for (const auto& c : cases) {
    auto got = FoldWordListEntry(c.entry);
    if (c.want)
      EXPECT_EQ(got.value_or("<refused>"), c.want) << c.entry;
    else
      EXPECT_FALSE(got) << c.entry;
  }
  EXPECT_FALSE(FoldWordListEntry(std::string(36, 'a')));
  EXPECT_TRUE(FoldWordListEntry(std::string(35, 'a')));

  pxtest::TempDir dir;
  pxtest::WriteFile(dir.file("list"), "casa\nCasa\r\ncàsa\nl'oca\nzebra\n\n");
  EXPECT_EQ(ReadWordList(dir.file("list")), (std::vector<std::string>{"CASA", "ZEBRA"}));
  EXPECT_THROW(ReadWordList(dir.file("none")), EInOutError);
}

TEST(DefaultArchives, AGeneratedListGivesAConsistentFolder) {
  pxtest::TempDir root;
  ResetGridState();
  ResetFolders();
  // Words of several lengths, with repeats, in no order; one of 35 letters.
  std::vector<std::string> words;
  unsigned seed = 7;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int k = 0; k < 3000; ++k) {
    int L = 3 + int(next() >> 16) % 12;
    std::string w;
    for (int i = 0; i < L; ++i) w += char('A' + (next() >> 16) % 26);
    words.push_back(w);
    if (k % 10 == 0) words.push_back(w);
  }
  words.push_back(std::string(35, 'Q'));
  words.push_back("AB");  // two-letter words come from the pairs

  DefaultArchiveFolders folders;
  folders.archiveFolder = root.path + "Dati/N/D1/";
  folders.perGridFolder = root.path + "Dati/C/DS/";
  folders.truncatedFolder = root.path + "Dati/N/GT/";
  auto summary = BuildDefaultArchives(words, folders);

  std::set<std::string> distinct;
  for (const auto& w : words)
    if (w.size() >= 3) distinct.insert(w);
  EXPECT_EQ(summary.words, int64_t(distinct.size()));
  EXPECT_EQ(summary.archiveFiles, 2 + 297 + 11 * 24);  // 1, 2; 3..24; 25..35

  std::vector<std::vector<std::string>> byLength;
  CheckArchiveFolder(folders.archiveFolder, byLength);
  EXPECT_EQ(ReadLengthFlags(folders.archiveFolder + kLengthFlagsCopyFile), LengthFlags{});
  std::set<std::string> archived;
  for (int L = 3; L <= 35; ++L) archived.insert(byLength[L].begin(), byLength[L].end());
  EXPECT_EQ(archived, distinct);
  EXPECT_TRUE(byLength[34].empty());

  // What the programs read at start-up from the data root.
  FD().PerGridFolder = folders.perGridFolder;
  FD().AcrossArchiveFolder = folders.archiveFolder;
  ReadPosSortMax();
  EXPECT_EQ(PosSortMax()[2], 1);
  EXPECT_EQ(PosSortMax()[30], 24);
  LoadLetterOrder();
  EXPECT_EQ(std::string(GS().LetterOrder.begin(), GS().LetterOrder.end()), kBuiltInLetterOrder);
  EXPECT_EQ(ReadTextLines(folders.perGridFolder + kArchiveChoiceFile)->at(0).substr(0, 2), "D1");
  for (const auto& f : {folders.archiveFolder, folders.perGridFolder, folders.truncatedFolder})
    EXPECT_EQ(ReadHighSentinel(f, 35), std::string(35, ']')) << f;
  EXPECT_EQ(ReadLengthFlags(folders.perGridFolder + kLengthFlagsFile), LengthFlags{});
  EXPECT_EQ(ReadLengthFlags(folders.truncatedFolder + kLengthFlagsFile), LengthFlags{});
  EXPECT_TRUE(DirExists(folders.truncatedFolder + "3/"));
  ResetFolders();
  ResetGridState();
}

// What the user does to the suite's data root (build/ParolixDati/, or the
// one the installed tree's settings name) never reaches a test: the tests
// read the default data from a root of their own, outside it.
TEST(DefaultArchives, TheTestsReadADataRootOfTheirOwn) {
  auto folder = [](std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return std::filesystem::weakly_canonical(path).string() + "/";
  };
  std::vector<std::string> userRoots = {std::string(PX_BUILD_DIR) + "/ParolixDati/"};
  const std::string settings = pxtest::ReadFile(std::string(PX_BUILD_DIR) + "/Parolix/EXE/PAROLIX.Ini");
  if (const size_t at = settings.find("InstallDirDati="); at != std::string::npos)
    userRoots.push_back(settings.substr(at + 15, settings.find_first_of("\r\n", at) - at - 15));
  const std::string test = folder(pxtest::TestDataRoot());
  EXPECT_EQ(pxtest::DefaultArchiveFolder().rfind(pxtest::TestDataRoot(), 0), 0u);
  for (const auto& root : userRoots) {
    const std::string user = folder(root);
    EXPECT_NE(test.rfind(user, 0), 0u) << test << " lies in the user's data root " << user;
    EXPECT_NE(user.rfind(test, 0), 0u) << user;
  }
}

// The default archives the set-up made from Debian's Italian word list, in
// the tests' own data root.
TEST(DefaultArchives, TheRealDefaultArchivesAreConsistent) {
  const char* env = std::getenv("PX_DEFAULT_ARCHIVES");
  std::string folder = env ? env : pxtest::DefaultArchiveFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!FileExists(folder + kBaseStartTableFile)) GTEST_SKIP() << "no default archives in " << folder;
  std::vector<std::vector<std::string>> byLength;
  CheckArchiveFolder(folder, byLength);
  if (HasFatalFailure()) return;
  EXPECT_EQ(ReadLengthFlags(folder + kLengthFlagsCopyFile), LengthFlags{});
  size_t total = 0;
  for (int L = 3; L <= 35; ++L) total += byLength[L].size();
  // 106,811 distinct words of 2 to 19 letters, 45 of them of two letters.
  EXPECT_EQ(total, 106811u - 45u);
  EXPECT_TRUE(byLength[20].empty());
  for (const char* w : {"CASA", "PERCHE", "CITTA", "ABBANDONARE"}) {
    auto& list = byLength[std::string(w).size()];
    EXPECT_TRUE(std::binary_search(list.begin(), list.end(), std::string(w))) << w;
  }
}
