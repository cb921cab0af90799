// A word-list insertion killed at random moments: every archive is whole at
// once, and after the next start's check holds either its old or its new words,
// and every length with a new archive is flagged stale.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/control_files.h"
#include "base_archive_fixture.h"
#include "definitions/base_archive_files.h"
#include "definitions/base_archive_update.h"

using namespace px;
namespace fs = std::filesystem;

namespace {

void CopyFolder(const std::string& from, const std::string& to);

class KilledInsertion : public pxtest::BaseArchiveFixture {
 protected:
  // The list made ready for insertion, and the archive folder kept as it is
  // now in `pristine`, to be laid again before each kill.
  void Prepare(const std::vector<std::string>& list) {
    ASSERT_EQ(PrepareArchiveWordList(job, list, run), ArchiveUpkeepEnd::Done);
    pristine = root->path + "pristine";
    X = F.across.substr(0, F.across.size() - 1);
    CopyFolder(X, pristine);
  }
  WordListRun run;
  std::string pristine, X;
};

// The words of an archive file in file order, or nullopt when it is not
// whole or not strictly ascending at p.
std::optional<std::vector<std::string>> WholeWords(const std::string& path, int L, int p) {
  if (!IsWholeArchiveFile(path, L)) return std::nullopt;
  const std::string b = pxtest::ReadFile(path);
  std::vector<std::string> words;
  for (size_t off = size_t(L); off + 2 * size_t(L) <= b.size(); off += size_t(L)) {
    std::string w = b.substr(off, size_t(L));
    if (!words.empty() && SortKey(words.back(), p) >= SortKey(w, p)) return std::nullopt;
    words.push_back(w);
  }
  std::sort(words.begin(), words.end());
  return words;
}

using WordsByLength = std::array<std::vector<std::string>, 36>;

// The words of each length before and after `list` goes in, sorted.
template <class Words>
std::pair<WordsByLength, WordsByLength> OldAndNewWords(const Words& base, const std::vector<std::string>& list) {
  WordsByLength oldWords;
  for (const auto& w : base) oldWords[w.size()].push_back(w);
  WordsByLength newWords = oldWords;
  for (const auto& w : list) newWords[w.size()].push_back(w);
  for (auto* sets : {&oldWords, &newWords})
    for (auto& v : *sets) std::sort(v.begin(), v.end());
  return {oldWords, newWords};
}

// Runs the insertion in a child process; returns its pid.
pid_t StartInsertion(const ArchiveUpkeepJob& job, const WordListRun& run) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ArchiveUpkeepJob quiet;
    quiet.folders = job.folders;
    auto out = InsertWordListIntoArchive(quiet, run);
    ::_exit(out.end == ArchiveUpkeepEnd::Done ? 0 : 1);
  }
  return pid;
}

void CopyFolder(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// A kill at each step of putting the merged archives in place: every
// archive is there and whole at every moment, old or new, before any
// restore; the next start only removes the backup a kill left.
TEST_F(KilledInsertion, EveryArchiveIsWholeAtEveryStepOfItsReplacement) {
  const std::vector<std::string> list = {"QQQQQ", "QQQQQQQ"};
  const auto [oldWords, newWords] = OldAndNewWords(base, list);
  ASSERT_NO_FATAL_FAILURE(Prepare(list));

  auto checkArchives = [&](const char* when) {
    SCOPED_TRACE(when);
    for (int L : {5, 7})
      for (int p = 1; p <= SortPositionsPerLength(L); ++p) {
        auto words = WholeWords(Archive(L, p), L, p);
        ASSERT_TRUE(words) << Archive(L, p) << " is missing or not whole";
        EXPECT_TRUE(*words == oldWords[L] || *words == newWords[L]) << Archive(L, p);
      }
  };
  // Two steps a file (5 positions of length 5, 7 of length 7); past the
  // last one the job ends by itself.
  const int steps = 2 * (5 + 7);
  for (int stop = 1; stop <= steps + 1; ++stop) {
    SCOPED_TRACE("killed at step " + std::to_string(stop));
    CopyFolder(pristine, X);
    pid_t pid = ::fork();
    if (pid == 0) {
      ArchiveUpkeepJob quiet;
      quiet.folders = job.folders;
      quiet.syncToDisk = false;
      int reached = 0;
      quiet.betweenReplaceSteps = [&reached, stop] {
        if (++reached == stop) ::_exit(3);
      };
      auto out = InsertWordListIntoArchive(quiet, run);
      ::_exit(out.end == ArchiveUpkeepEnd::Done ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), stop <= steps ? 3 : 0);
    checkArchives("before the next start");
    CheckBaseArchiveIndex(F, {});
    checkArchives("after the next start");
    for (const auto& e : fs::directory_iterator(X)) {
      const std::string name = e.path().filename().string();
      EXPECT_FALSE(name.ends_with(".Bak") || IsTemporaryFileName(name)) << name;
    }
  }
}

TEST_F(KilledInsertion, LeavesEveryArchiveOldOrNewAndWhole) {
  pxtest::WordMaker maker{5};
  std::vector<std::string> list;
  for (int k = 0; k < 120; ++k) {
    std::string w = maker.Word(3 + k % 17);
    if (!base.count(w)) list.push_back(w);
  }
  const auto [oldWords, newWords] = OldAndNewWords(base, list);

  ASSERT_NO_FATAL_FAILURE(Prepare(list));

  // How long a whole insertion takes here, to spread the kills over it.
  auto t0 = std::chrono::steady_clock::now();
  int status = 0;
  ::waitpid(StartInsertion(job, run), &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto whole = std::chrono::steady_clock::now() - t0;

  std::mt19937 rng(2026);
  int sawOld = 0, sawNew = 0, sawMixed = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    CopyFolder(pristine, X);
    // Every other kill falls near the end, where the archives are renamed
    // into place one after the other.
    const double at = round % 2 ? std::uniform_real_distribution<double>(0.8, 1.05)(rng)
                                : std::uniform_real_distribution<double>(0.0, 1.1)(rng);
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(whole) * at;
    pid_t pid = StartInsertion(job, run);
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);

    // Every program finds a whole archive even before the next start.
    for (int L = 3; L <= 19; ++L)
      for (int p = 1; p <= SortPositionsPerLength(L); ++p)
        ASSERT_TRUE(IsWholeArchiveFile(Archive(L, p), L)) << Archive(L, p) << " before the next start";
    // The next start removes what the kill left.
    CheckBaseArchiveIndex(F, {});
    const LengthFlags flags = ReadLengthFlags(F.across + kLengthFlagsFile);
    int olds = 0, news = 0;
    for (int L = 3; L <= 19; ++L) {
      for (int p = 1; p <= SortPositionsPerLength(L); ++p) {
        auto words = WholeWords(Archive(L, p), L, p);
        ASSERT_TRUE(words) << Archive(L, p) << " is not whole";
        const bool isOld = *words == oldWords[L], isNew = *words == newWords[L];
        ASSERT_TRUE(isOld || isNew) << Archive(L, p) << " holds other words";
        olds += isOld && !isNew;
        if (isNew && !isOld) {
          ++news;
          EXPECT_TRUE(flags[L - 1]) << "length " << L << " changed without its flag";
        }
      }
    }
    for (const auto& e : fs::directory_iterator(X)) {
      const std::string name = e.path().filename().string();
      EXPECT_FALSE(name.ends_with(".Bak") || IsTemporaryFileName(name)) << name;
    }
    sawOld += news == 0;
    sawNew += olds == 0;
    sawMixed += olds > 0 && news > 0;
  }
  // Where the kills fell depends on the machine's load: said, not checked.
  std::printf("kills: %d before any replacement, %d after all, %d in between\n", sawOld, sawNew,
              sawMixed);
}

}  // namespace
