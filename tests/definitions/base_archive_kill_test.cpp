// A word-list insertion killed at random moments: every archive is whole at
// once, and after the next start's check holds either its old or its new words,
// and every length with a new archive is flagged stale.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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
#include "definitions/base_archive_chain.h"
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
    fs::remove(F.work + kPendingWordListFile);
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
    const bool recorded = fs::exists(F.work + kPendingWordListFile);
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
    // Without the record at the next start the job either had not begun
    // to change anything (no archive, no flag) or had ended.
    const bool noFlag = std::none_of(flags.begin(), flags.end(), [](Byte b) { return b != 0; });
    if (!recorded) EXPECT_TRUE(olds == 0 || (news == 0 && noFlag)) << olds << " old, " << news << " new";
    sawOld += news == 0;
    sawNew += olds == 0;
    sawMixed += olds > 0 && news > 0;
  }
  // Where the kills fell depends on the machine's load: said, not checked.
  std::printf("kills: %d before any replacement, %d after all, %d in between\n", sawOld, sawNew,
              sawMixed);
}

// Runs the merge in a child process killed just before its merge number
// `at` (counted from 0); true when the kill came.
bool KilledBeforeMerge(const ArchiveUpkeepJob& job, const WordListRun& run, bool deletion, size_t at) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ArchiveUpkeepJob quiet;
    quiet.folders = job.folders;
    quiet.syncToDisk = false;
    size_t asked = 0;
    quiet.stopRequested = [&asked, at]() -> bool {
      if (asked++ == at) ::_exit(3);
      return false;
    };
    if (deletion) DeleteWordListFromArchive(quiet, run);
    else InsertWordListIntoArchive(quiet, run);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

// A merge killed at each boundary between two lengths and inside a length
// (the kill falls just before the merge of one sort position): the next
// start finds the unfinished list on record, tells the lengths left, and
// finishing it, or the same list run again, leaves every word of the list
// once in every archive of its length.
TEST_F(KilledInsertion, AKillBetweenOrInsideLengthsIsToldAndFinishedWithEveryWordOnce) {
  std::vector<std::string> list = {"QQQQQ", "QQQQB", "QQQQQQQ", "QQQQQQB", "QQQQQQQQ"};
  // Words already archived stay once; a word twice in the list goes in once.
  const std::string archived7 =
      *std::find_if(base.begin(), base.end(), [](const std::string& w) { return w.size() == 7; });
  const std::vector<std::string> again = {archived7, "QQQQQ"};
  auto [oldWords, newWords] = OldAndNewWords(base, list);
  list.insert(list.end(), again.begin(), again.end());
  ASSERT_NO_FATAL_FAILURE(Prepare(list));
  const std::string journal = F.work + kPendingWordListFile;
  // The merges in the order the job makes them.
  std::vector<std::pair<int, int>> merges;
  for (int L : {5, 7, 8})
    for (int p = 1; p <= SortPositionsPerLength(L); ++p) merges.push_back({L, p});
  struct Kill {
    int L, p;                // killed before this merge
    std::string left, done;  // as the question says them
    bool sameListAgain;      // finished by the same list instead
  } kills[] = {
      {5, 1, " 5 7 8", "", false},  {5, 3, " 5 7 8", "", false}, {7, 1, " 7 8", " 5", false},
      {7, 4, " 7 8", " 5", true},   {8, 1, " 8", " 5 7", false}, {8, 8, " 8", " 5 7", false},
  };
  for (const Kill& k : kills) {
    SCOPED_TRACE("killed before " + std::to_string(k.L) + "/" + std::to_string(k.p));
    CopyFolder(pristine, X);
    fs::remove(journal);
    const size_t at = size_t(std::find(merges.begin(), merges.end(), std::pair{k.L, k.p}) - merges.begin());
    ASSERT_TRUE(KilledBeforeMerge(job, run, false, at));

    // The next start: the unfinished list is told, not the uneven lengths.
    std::vector<ArchiveUpkeepMessage> said;
    CheckBaseArchiveIndex(F, [&said](const ArchiveUpkeepMessage& m) { said.push_back(m); });
    EXPECT_TRUE(said.empty()) << said.front().text;
    auto pending = UnfinishedWordList(F);
    ASSERT_TRUE(pending);
    const std::string question = PendingWordListQuestion(*pending);
    EXPECT_EQ(question.rfind("L'inserimento di una lista di parole nell'archivio si è interrotto", 0), 0u);
    EXPECT_NE(question.find("Lunghezze parole da completare:" + k.left + "\n\r"), std::string::npos) << question;
    EXPECT_EQ(question.find("Lunghezze parole completate:" + k.done + "\n\r") != std::string::npos,
              !k.done.empty()) << question;

    if (k.sameListAgain) {
      ASSERT_EQ(PrepareArchiveWordList(job, list, run), ArchiveUpkeepEnd::Done);
      EXPECT_EQ(InsertWordListIntoArchive(job, run).end, ArchiveUpkeepEnd::Done);
    } else {
      ArchiveChainState state;
      EXPECT_EQ(RunPendingWordListChain(job, {}, state), ChainEnd::Finished);
      EXPECT_FALSE(state.ArchiveIndexStale);
    }
    for (int L : {5, 7, 8})
      for (int p = 1; p <= SortPositionsPerLength(L); ++p) {
        auto words = WholeWords(Archive(L, p), L, p);  // strictly ascending: each word once
        ASSERT_TRUE(words) << Archive(L, p);
        EXPECT_EQ(*words, newWords[L]) << Archive(L, p);
      }
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_FALSE(UnfinishedWordList(F));
  }
}

// A deletion killed inside a length is told as such and finished: the
// list's words are gone from every archive, the others all there.
TEST_F(KilledInsertion, AKilledDeletionIsToldAndFinished) {
  std::vector<std::string> list;
  int five = 0, six = 0;
  for (const auto& w : base)
    if ((w.size() == 5 && five++ < 3) || (w.size() == 6 && six++ < 3)) list.push_back(w);
  std::set<std::string> kept(base.begin(), base.end());
  for (const auto& w : list) kept.erase(w);
  const auto [expected, unused] = OldAndNewWords(kept, std::vector<std::string>{});
  ASSERT_NO_FATAL_FAILURE(Prepare(list));
  ASSERT_TRUE(KilledBeforeMerge(job, run, true, 7));  // position 3 of length 6
  auto pending = UnfinishedWordList(F);
  ASSERT_TRUE(pending);
  EXPECT_TRUE(pending->deletion);
  const std::string question = PendingWordListQuestion(*pending);
  EXPECT_EQ(question.rfind("La cancellazione di una lista di parole dall'archivio si è interrotta", 0), 0u);
  EXPECT_NE(question.find("Lunghezze parole da completare: 6\n\r"), std::string::npos) << question;
  ArchiveChainState state;
  EXPECT_EQ(RunPendingWordListChain(job, {}, state), ChainEnd::Finished);
  for (int L : {5, 6})
    for (int p = 1; p <= SortPositionsPerLength(L); ++p) {
      auto words = WholeWords(Archive(L, p), L, p);
      ASSERT_TRUE(words) << Archive(L, p);
      EXPECT_EQ(*words, expected[L]) << Archive(L, p);
    }
  EXPECT_FALSE(UnfinishedWordList(F));
}

// Kills at the first steps of a job, each before the next start: the record
// comes before anything else the job changes, so either nothing changed
// and the next start says no word went in, or the record tells the
// unfinished list; the flags are set only once an archive is about to
// change; what the kill left in the work folder goes.
TEST_F(KilledInsertion, AKillAtTheFirstStepsOfTheJobIsToldAtTheNextStart) {
  const std::vector<std::string> list = {"QQQQQ", "QQQQQQQ"};
  const auto [oldWords, newWords] = OldAndNewWords(base, list);
  ASSERT_NO_FATAL_FAILURE(Prepare(list));
  const std::string record = F.work + kPendingWordListFile;
  const std::string merged = F.work + InsertedArchiveWorkName(5, 1);
  const std::string recordText = "Inserisci\r\nLunghezze: 5 7\r\nCompletate:\r\n";
  auto archivesHold = [&](const WordsByLength& words) {
    for (int L : {5, 7})
      for (int p = 1; p <= SortPositionsPerLength(L); ++p) {
        auto held = WholeWords(Archive(L, p), L, p);
        ASSERT_TRUE(held) << Archive(L, p);
        EXPECT_EQ(*held, words[L]) << Archive(L, p);
      }
  };
  enum class Kill { InTheFirstRecord, InTheFirstRecordWhole, BeforeTheFlags, AtTheFirstArchive };
  for (Kill kill : {Kill::InTheFirstRecord, Kill::InTheFirstRecordWhole, Kill::BeforeTheFlags,
                    Kill::AtTheFirstArchive}) {
    SCOPED_TRACE("kill " + std::to_string(int(kill)));
    CopyFolder(pristine, X);
    fs::remove(record);
    switch (kill) {
      case Kill::InTheFirstRecord:  // what a kill inside the first write leaves
        pxtest::WriteFile(F.work + kPendingWordListTempFile, recordText.substr(0, 14));
        break;
      case Kill::InTheFirstRecordWhole:
        pxtest::WriteFile(F.work + kPendingWordListTempFile, recordText);
        break;
      case Kill::BeforeTheFlags:
        ASSERT_TRUE(KilledBeforeMerge(job, run, false, 0));
        break;
      case Kill::AtTheFirstArchive: {
        pid_t pid = ::fork();
        if (pid == 0) {
          ArchiveUpkeepJob quiet;
          quiet.folders = job.folders;
          quiet.syncToDisk = false;
          quiet.betweenReplaceSteps = [] { ::_exit(3); };
          InsertWordListIntoArchive(quiet, run);
          ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
        EXPECT_TRUE(fs::exists(merged));  // moved over its archive by the step killed
        break;
      }
    }
    const bool recorded = kill == Kill::BeforeTheFlags || kill == Kill::AtTheFirstArchive;
    EXPECT_EQ(fs::exists(record), recorded);
    const LengthFlags flags = ReadLengthFlags(F.across + kLengthFlagsFile);
    EXPECT_EQ(flags[4] && flags[6], kill == Kill::AtTheFirstArchive);
    EXPECT_EQ(flags[4] || flags[6], kill == Kill::AtTheFirstArchive);

    // The next start.
    std::vector<ArchiveUpkeepMessage> said;
    CheckBaseArchiveIndex(F, [&said](const ArchiveUpkeepMessage& m) { said.push_back(m); });
    for (const auto& e : fs::directory_iterator(F.work)) {
      const std::string name = e.path().filename().string();
      EXPECT_FALSE(name == kPendingWordListTempFile || name.starts_with("Work")) << name;
    }
    if (!recorded) {
      ASSERT_EQ(said.size(), 1u);
      const char* told = kill == Kill::InTheFirstRecordWhole
                             ? "L'inserimento di una lista di parole nell'archivio si è interrotto "
                               "appena iniziato, prima di cambiare l'archivio: nessuna parola della "
                               "lista è stata inserita."
                             : "Un inserimento (o una cancellazione) di una lista di parole si è "
                               "interrotto appena iniziato, prima di cambiare l'archivio: nessuna "
                               "parola della lista è stata inserita (o cancellata).";
      EXPECT_EQ(said[0].text.rfind(told, 0), 0u) << said[0].text;
      EXPECT_FALSE(UnfinishedWordList(F));
      archivesHold(oldWords);
      continue;
    }
    // Only the backup the kill left beside its archive is said.
    for (const auto& m : said) EXPECT_NE(m.text.find(".Bak\" cancellato."), std::string::npos) << m.text;
    auto pending = UnfinishedWordList(F);
    ASSERT_TRUE(pending);
    EXPECT_TRUE(pending->missingWorkFiles.empty());
    EXPECT_NE(PendingWordListQuestion(*pending).find("Lunghezze parole da completare: 5 7\n\r"),
              std::string::npos);
    ArchiveChainState state;
    EXPECT_EQ(RunPendingWordListChain(job, {}, state), ChainEnd::Finished);
    archivesHold(newWords);
  }

  // A record's temporary file beside the record (a kill while a length was
  // added to it) goes without a word; a file of that name that holds no
  // archive stays.
  pxtest::WriteFile(record, recordText);
  pxtest::WriteFile(F.work + kPendingWordListTempFile, recordText);
  pxtest::WriteFile(F.work + "Work05A.Dat", "not an archive");
  std::vector<ArchiveUpkeepMessage> said;
  CheckBaseArchiveIndex(F, [&said](const ArchiveUpkeepMessage& m) { said.push_back(m); });
  EXPECT_TRUE(said.empty());
  EXPECT_FALSE(fs::exists(F.work + kPendingWordListTempFile));
  EXPECT_TRUE(fs::exists(F.work + "Work05A.Dat"));
}

// With no job interrupted, the start leaves the work folder's other files
// alone and says nothing: a user's copy beside the record, and FIFOs under
// the names the jobs use, which it neither opens to wait on nor removes.
TEST_F(KilledInsertion, TheStartTouchesOnlyWhatAJobLeaves) {
  const std::string record = F.work + kPendingWordListFile;
  pxtest::WriteFile(record + ".backup", "Inserisci\r\nLunghezze: 5\r\nCompletate:\r\n");
  pxtest::WriteFile(F.work + "PxListaInCorso.Txt.k1LL3d", "");
  for (const std::string& name : {std::string("Work059.Dat"), std::string(kPendingWordListTempFile)})
    ASSERT_EQ(::mkfifo((F.work + name).c_str(), 0600), 0) << name;
  // Nor beside the archives.
  ASSERT_EQ(::mkfifo((F.across + "FParT051.Bak").c_str(), 0600), 0);
  std::vector<ArchiveUpkeepMessage> said;
  CheckBaseArchiveIndex(F, [&said](const ArchiveUpkeepMessage& m) { said.push_back(m); });
  EXPECT_TRUE(said.empty()) << said.front().text;
  for (const char* name : {"PxListaInCorso.Txt.backup", "PxListaInCorso.Txt.k1LL3d", "Work059.Dat",
                           kPendingWordListTempFile})
    EXPECT_TRUE(fs::exists(fs::symlink_status(F.work + name))) << name;
  EXPECT_TRUE(fs::exists(fs::symlink_status(F.across + "FParT051.Bak")));
  EXPECT_FALSE(UnfinishedWordList(F));
  // The record itself a FIFO: no unfinished list, no wait.
  ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
  EXPECT_FALSE(UnfinishedWordList(F));
}

}  // namespace
