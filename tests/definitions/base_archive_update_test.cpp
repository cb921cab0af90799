// Word lists into and out of the base archives: every archive of every
// length and sort position against the expected word set, the flags, the
// counts shown, the leftovers of an interrupted job, and the failures.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <csignal>

#include "archive_query/archive_names.h"
#include "archive_query/control_files.h"
#include "base_archive_fixture.h"
#include "definitions/base_archive_files.h"
#include "definitions/base_archive_update.h"
#include "grid/file_errors.h"

using namespace px;
using pxtest::BaseArchiveFixture;
using pxtest::FlagsOf;

namespace {

using Kind = ArchiveUpkeepMessage::Kind;

class WordListMerge : public BaseArchiveFixture {
 protected:
  ArchiveMergeOutcome Run(const std::vector<std::string>& list, bool insert) {
    WordListRun run;
    EXPECT_EQ(PrepareArchiveWordList(job, list, run), ArchiveUpkeepEnd::Done);
    last = run;
    return insert ? InsertWordListIntoArchive(job, run) : DeleteWordListFromArchive(job, run);
  }
  std::vector<std::string> Lines(const std::string& path) { return *ReadTextLines(path); }
  // What a merge may leave behind: merged archives in the work folder,
  // backups and temporary files in the archive folder.
  std::vector<std::string> Leftovers() {
    std::vector<std::string> left;
    for (const auto& [upper, name] : FilesByUpperName(F.work))
      if (upper.rfind("WORK", 0) == 0) left.push_back(F.work + name);
    for (const auto& [upper, name] : FilesByUpperName(F.across))
      if (upper.ends_with(".BAK") || IsTemporaryFileName(name)) left.push_back(F.across + name);
    return left;
  }
  WordListRun last;
};

TEST_F(WordListMerge, InsertThenDeleteKeepsEveryArchiveSortedAndTheRebuiltTablesExact) {
  pxtest::WordMaker maker{99};
  std::vector<std::string> list;
  std::set<std::string> fresh;
  for (int L = 1; L <= 19; ++L) {
    std::string w;
    do w = maker.Word(L); while (base.count(w));
    list.push_back(w);
    if (L >= 3) fresh.insert(w);
  }
  const std::string old1 = *base.begin(), old2 = *base.rbegin();
  // Already there; first and last of their archives at every sort position;
  // twice; in lower case; not a word; too long.
  for (std::string w : {old1, old2, std::string("AAAAAAA"), std::string("ZZZZZZZ"), list[9],
                        std::string("aaaazzz"), std::string("l'oca"), std::string(36, 'C')})
    list.push_back(w);
  fresh.insert({"AAAAAAA", "ZZZZZZZ", "AAAAZZZ"});

  auto out = Run(list, true);
  EXPECT_EQ(out.end, ArchiveUpkeepEnd::Done);
  EXPECT_TRUE(out.indexStale);
  EXPECT_TRUE(messages.empty());
  // Run flags and the flag files: exactly lengths 3..19.
  LengthFlags want{};
  for (int L = 3; L <= 19; ++L) want[L - 1] = 1;
  EXPECT_EQ(last.lengths, want);
  for (auto path : {F.across + kLengthFlagsFile, F.across + kLengthFlagsCopyFile,
                    F.truncated + kLengthFlagsFile, F.perGrid + kLengthFlagsFile})
    EXPECT_EQ(ReadLengthFlags(path), want) << path;
  // Membership in list order: the one- and two-letter words are in their
  // archives too.
  EXPECT_EQ(Lines(F.lists + kWordsInArchiveFile),
            (std::vector<std::string>{list[0], list[1], old1, old2}));
  EXPECT_EQ(Lines(F.lists + kWordsNotInArchiveFile).size(), list.size() - 4);
  EXPECT_EQ(last.skipped, 2);

  std::set<std::string> expected = base;
  expected.insert(fresh.begin(), fresh.end());
  EXPECT_EQ(Archived(), expected);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  EXPECT_EQ(CheckBaseArchiveIndex(F, {}).stale, want);

  RebuildIndex();
  EXPECT_EQ(Archived(true), expected);
  EXPECT_EQ(ReadLengthFlags(F.across + kLengthFlagsFile), LengthFlags{});

  // Deletion: present words (the new first and last among them), absent
  // words, a one-letter word. A flag of the truncated-word folder that the
  // list does not touch stays set.
  WriteLengthFlags(F.truncated + kLengthFlagsFile, FlagsOf({25}));
  std::vector<std::string> gone{"AAAAAAA", "ZZZZZZZ", old1, list[12], "QQQQQQQQ", "B"};
  out = Run(gone, false);
  EXPECT_EQ(out.end, ArchiveUpkeepEnd::Done);
  for (const auto& w : gone) expected.erase(w);
  EXPECT_EQ(Archived(), expected);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  const LengthFlags touched = FlagsOf({7, int(old1.size()), 13, 8});
  EXPECT_EQ(ReadLengthFlags(F.across + kLengthFlagsFile), touched);
  LengthFlags truncated = touched;
  truncated[24] = 1;
  EXPECT_EQ(ReadLengthFlags(F.truncated + kLengthFlagsFile), truncated);
  RebuildIndex();
  EXPECT_EQ(Archived(true), expected);
}

// Counts shown for each file, and which files a list touches.
TEST_F(WordListMerge, OneLengthTouchesOnlyItsFilesAndCountsRepeatsAsDiscarded) {
  std::vector<std::string> of7;
  for (const auto& w : base)
    if (w.size() == 7) of7.push_back(w);
  const int64_t n = int64_t(of7.size());
  const std::string before = pxtest::ReadFile(Archive(7, 3));

  auto out = Run({of7[0], "QQQQQQQ", "QQQQQQQ"}, true);
  EXPECT_EQ(out.filesReplaced, 7);
  ASSERT_EQ(progress.size(), 7u + 7u);  // seven work files, then seven merges
  for (size_t k = 0; k < 7; ++k) {
    const auto& pg = progress[7 + k];
    EXPECT_EQ(pg.step, ArchiveUpkeepStep::InsertList);
    EXPECT_EQ(pg.length, 7);
    EXPECT_EQ(pg.position, int(k) + 1);
    EXPECT_EQ(pg.read1, n + 2);
    EXPECT_EQ(pg.read2, 5);
    EXPECT_EQ(pg.written, n + 3);
    EXPECT_EQ(pg.dropped, 4);  // the word already there, the repeat, two sentinels
    EXPECT_EQ(pg.totalWritten, (n + 3) * int64_t(k + 1));
  }
  EXPECT_EQ(ReadLengthFlags(F.across + kLengthFlagsFile), FlagsOf({7}));

  // Deleting an absent word leaves the archive's bytes as they were.
  const std::string after = pxtest::ReadFile(Archive(7, 3));
  progress.clear();
  Run({"QQQQQQX"}, false);
  ASSERT_EQ(progress.size(), 14u);
  EXPECT_EQ(progress[9].dropped, 0);
  EXPECT_EQ(progress[9].written, n + 3);
  EXPECT_EQ(pxtest::ReadFile(Archive(7, 3)), after);
  EXPECT_NE(before, after);
  progress.clear();
  Run({"QQQQQQQ", of7[0]}, false);
  EXPECT_EQ(progress[9].dropped, 2);
  EXPECT_EQ(pxtest::ReadFile(Archive(7, 3)).size(), before.size() - 7);
}

TEST_F(WordListMerge, LeftoversOfAKilledJobGoBackOrGo) {
  const std::string good5 = pxtest::ReadFile(Archive(5, 1));
  const std::string good6 = pxtest::ReadFile(Archive(6, 2));
  // 5/1: only the backup is left; 6/2: a whole new archive beside its
  // backup; 7/1: a damaged archive beside a whole backup; a temporary file.
  std::rename(Archive(5, 1).c_str(), (F.across + BaseArchiveBackupName(5, 1)).c_str());
  pxtest::WriteFile(F.across + BaseArchiveBackupName(6, 2), good6 + "junk");
  pxtest::WriteFile(F.across + BaseArchiveBackupName(7, 1), pxtest::ReadFile(Archive(7, 1)));
  const std::string good7 = pxtest::ReadFile(Archive(7, 1));
  pxtest::WriteFile(Archive(7, 1), good7.substr(0, good7.size() - 7));
  pxtest::WriteFile(Archive(8, 1) + ".~pxa1B2c3", "part");
  // A user's files under backup names of no sort position of their length:
  // neither put in place nor dropped beside a whole archive.
  const std::vector<std::string> users = {"FParT05a.Bak", "FParT05A.Bak", "FParT02B.Bak", "FParT30Z.Bak", "FParT060.Bak"};
  for (const std::string& name : users) pxtest::WriteFile(F.across + name, "mio");

  EXPECT_EQ(ReplaceArchiveResultFiles(F.across, job.message), 2);
  for (const std::string& name : users) {
    EXPECT_EQ(pxtest::ReadFile(F.across + name), "mio") << name;
    EXPECT_FALSE(FileExistsAnyCase(F.across + name.substr(0, 8) + ".Dat")) << name;
  }
  EXPECT_EQ(pxtest::ReadFile(Archive(5, 1)), good5);
  EXPECT_EQ(pxtest::ReadFile(Archive(6, 2)), good6);
  EXPECT_EQ(pxtest::ReadFile(Archive(7, 1)), good7);
  for (auto name : {BaseArchiveBackupName(5, 1), BaseArchiveBackupName(6, 2),
                    BaseArchiveBackupName(7, 1), BaseArchiveName(8, 1) + ".~pxa1B2c3"})
    EXPECT_FALSE(FileExists(F.across + name)) << name;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, Kind::Notice);
  EXPECT_EQ(messages[0].text,
            "File \"" + F.across + BaseArchiveBackupName(6, 2) + "\" cancellato.");
}

TEST_F(WordListMerge, FailuresLeaveTheArchivesAsTheyWere) {
  const std::string word7 = "QQQQQQQ";
  // Paths are made per case: each case has a data root of its own.
  auto work71 = [&] { return F.work + WordListWorkFileName(7, 1); };
  auto archive71 = [&] { return Archive(7, 1); };
  auto output71 = [&] { return F.work + InsertedArchiveWorkName(7, 1); };
  auto flagsFile = [&] { return F.across + kLengthFlagsFile; };
  struct Case {
    const char* what;
    std::function<void()> damage;
    Kind kind;
    std::string text;
    std::function<std::string()> path;
    bool flagged;  // the lengths were marked (none: no archive changed before the failure)
  };
  std::vector<Case> cases = {
      {"no flags file", [&] { std::remove(flagsFile().c_str()); }, Kind::FileError,
       "File not found", flagsFile, false},
      {"archive out of order",
       [&] {
         std::string b = pxtest::ReadFile(archive71());
         std::swap_ranges(b.begin() + 7, b.begin() + 14, b.begin() + 14);
         pxtest::WriteFile(archive71(), b);
       },
       Kind::Error, kArchiveNotSortedText, archive71, false},
      {"archive cut short",
       [&] {
         std::string b = pxtest::ReadFile(archive71());
         pxtest::WriteFile(archive71(), b.substr(0, b.size() - 7));
       },
       Kind::FileError, "Invalid file format", archive71, false},
      {"work file damaged",
       [&] {
         auto lines = *ReadTextLines(work71());
         lines[1] = "QQQ";
         WriteTextLines(work71(), lines);
       },
       Kind::FileError, "Invalid file format", work71, false},
      {"no archive", [&] { std::remove(archive71().c_str()); }, Kind::FileError, "File not found",
       archive71, false},
      {"output cannot be made", [&] { MakeDirs(output71() + "/in the way/"); }, Kind::FileError,
       "Invalid filename", output71, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WordListRun run;
    ASSERT_EQ(PrepareArchiveWordList(job, {word7}, run), ArchiveUpkeepEnd::Done);
    c.damage();
    const std::string before = FileExists(Archive(7, 1)) ? pxtest::ReadFile(Archive(7, 1)) : "";
    auto out = InsertWordListIntoArchive(job, run);
    EXPECT_EQ(out.end, ArchiveUpkeepEnd::Failed);
    EXPECT_EQ(out.indexStale, c.flagged);
    EXPECT_EQ(out.filesReplaced, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, c.kind);
    if (c.kind == Kind::Error) {
      // The box names the archive as the file errors do.
      EXPECT_EQ(messages[0].text, c.text + ": \n\r" + c.path());
    } else {
      EXPECT_EQ(messages[0].text, c.text);
      EXPECT_EQ(messages[0].path, c.path());
    }
    if (!before.empty()) EXPECT_EQ(pxtest::ReadFile(Archive(7, 1)), before);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  }
}

// The merged archives move from the work folder into the archive folder by
// a rename; across file systems a copy beside the archive takes its place.
TEST_F(WordListMerge, AWorkFolderOnAnotherFileSystemIsCopiedAcross) {
  const pxtest::TempDir elsewhere("/tmp");
  struct stat a, b;
  ASSERT_EQ(::stat(F.across.c_str(), &a), 0);
  ASSERT_EQ(::stat(elsewhere.path.c_str(), &b), 0);
  if (a.st_dev == b.st_dev) GTEST_SKIP() << "no second file system here";
  F.work = job.folders.work = elsewhere.path;
  std::vector<std::string> of7;
  for (const auto& w : base)
    if (w.size() == 7) of7.push_back(w);
  std::set<std::string> expected = base;
  expected.insert("QQQQQQQ");

  Run({"QQQQQQQ"}, true);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(progress.back().outputPath, F.work + InsertedArchiveWorkName(7, 7));
  EXPECT_EQ(Archived(), expected);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});

  Run({"QQQQQQQ", of7[3]}, false);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(progress.back().outputPath, F.work + DeletedArchiveWorkName(7, 7));
  expected.erase("QQQQQQQ");
  expected.erase(of7[3]);
  EXPECT_EQ(Archived(), expected);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// A merged archive that cannot take its archive's place is dropped with an
// error; the archive stays whole and the others go in.
TEST_F(WordListMerge, AMoveThatFailsLeavesItsArchiveAndTheRestGoIn) {
  // A folder where the archive's backup goes: the archive cannot step aside.
  const std::string blocked = F.across + BaseArchiveBackupName(7, 1);
  MakeDirs(blocked + "/kept/");
  const std::string before = pxtest::ReadFile(Archive(7, 1));
  auto out = Run({"QQQQQQQ"}, true);
  EXPECT_EQ(out.end, ArchiveUpkeepEnd::Failed);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, Kind::FileError);
  EXPECT_EQ(messages[0].text, "Invalid filename");
  EXPECT_EQ(messages[0].path, Archive(7, 1));
  EXPECT_EQ(pxtest::ReadFile(Archive(7, 1)), before);
  EXPECT_TRUE(DirExists(blocked + "/kept/"));
  for (int p = 2; p <= 7; ++p)
    EXPECT_EQ(pxtest::ReadFile(Archive(7, p)).size(), before.size() + 7) << p;
  ::rmdir((blocked + "/kept/").c_str());
  ::rmdir(blocked.c_str());
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(WordListMerge, AFullDiskIsToldInItalianWithThePathInBothSteps) {
  // A file size limit stands for the full disk: a write past it fails.
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  auto limit = [&old](rlim_t bytes) {
    struct rlimit l = old;
    l.rlim_cur = std::min(bytes, old.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &l), 0);
  };
  pxtest::WordMaker maker{5};
  std::vector<std::string> many;
  for (int k = 0; k < 300; ++k) many.push_back(maker.Word(12));
  WordListRun run;
  limit(256);
  const ArchiveUpkeepEnd prepared = PrepareArchiveWordList(job, many, run);
  limit(old.rlim_cur);
  EXPECT_EQ(prepared, ArchiveUpkeepEnd::Failed);
  ASSERT_EQ(messages.size(), 1u);
  // Step 2/2 on archives bigger than the limit.
  ASSERT_EQ(PrepareArchiveWordList(job, {"QQQQQQQQQQQQ"}, run), ArchiveUpkeepEnd::Done);
  limit(256);
  const ArchiveUpkeepEnd merged = InsertWordListIntoArchive(job, run).end;
  limit(old.rlim_cur);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(merged, ArchiveUpkeepEnd::Failed);
  ASSERT_GE(messages.size(), 2u);
  for (const auto& m : messages) {
    EXPECT_EQ(m.kind, Kind::FileError);
    EXPECT_EQ(m.text, "Disk write error");
    EXPECT_FALSE(m.path.empty());
    EXPECT_EQ(FileErrorText(m.path, m.text, 0), "Errore di scrittura sul disco: \n\r" + m.path);
  }
}

// Each archive is merged and put in place before the next: a work folder
// with room for the work files and one merged archive completes the list,
// in and out.
TEST_F(WordListMerge, AWorkFolderWithRoomForOneMergedArchiveCompletesTheList) {
  auto bytesIn = [](const std::string& folder) {
    int64_t total = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.is_regular_file()) total += int64_t(e.file_size());
    return total;
  };
  pxtest::WordMaker maker{7};
  std::vector<std::string> list;
  std::set<std::string> expected = base;
  for (int k = 0; k < 200; ++k) {
    const std::string w = maker.Word(6 + k % 8);
    list.push_back(w);
    expected.insert(w);
  }
  for (bool insert : {true, false}) {
    SCOPED_TRACE(insert ? "insertion" : "deletion");
    WordListRun run;
    ASSERT_EQ(PrepareArchiveWordList(job, list, run), ArchiveUpkeepEnd::Done);
    int64_t largest = 0;
    for (int L = 3; L <= 35; ++L) {
      if (!run.lengths[L - 1]) continue;
      const int64_t words = std::count_if(expected.begin(), expected.end(),
                                          [L](const std::string& w) { return int(w.size()) == L; });
      largest = std::max(largest, (words + 2) * L);
    }
    // The record of the job under way (with its base's version) lives there too.
    const int64_t room = bytesIn(F.work) + largest + 256;
    int64_t mostUsed = 0;
    job.roomFor = [&](const std::string& path, size_t bytes) {
      const int64_t used = bytesIn(FolderOf(path)) + int64_t(bytes);
      mostUsed = std::max(mostUsed, used);
      return used <= room;
    };
    auto out = insert ? InsertWordListIntoArchive(job, run) : DeleteWordListFromArchive(job, run);
    job.roomFor = {};
    EXPECT_EQ(out.end, ArchiveUpkeepEnd::Done);
    for (const auto& m : messages) ADD_FAILURE() << m.text << " " << m.path;
    EXPECT_GT(mostUsed, room - largest);
    if (!insert)
      for (const auto& w : list) expected.erase(w);
    EXPECT_EQ(Archived(), expected);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  }
}

TEST_F(WordListMerge, AStopSkipsTheRemainingFilesAndLeavesTheIndexStale) {
  WordListRun run;
  ASSERT_EQ(PrepareArchiveWordList(job, {"QQQQQQQ", "QQQQQQQQQ"}, run), ArchiveUpkeepEnd::Done);
  progress.clear();
  job.stopRequested = [this] { return progress.size() >= 3; };
  auto out = InsertWordListIntoArchive(job, run);
  EXPECT_EQ(out.end, ArchiveUpkeepEnd::Stopped);
  EXPECT_EQ(out.filesReplaced, 3);
  EXPECT_TRUE(out.indexStale);
  EXPECT_EQ(ReadLengthFlags(F.across + kLengthFlagsFile), FlagsOf({7, 9}));
  auto state = CheckBaseArchiveIndex(F, {});
  EXPECT_TRUE(state.any);
  EXPECT_EQ(StaleArchiveIndexText(state.stale),
            "Indice archivio non aggiornato!\n\rEseguire \"Aggiorna Indice Archivio\"\n\r"
            "Lunghezze parole: 7 9");
}

}  // namespace
