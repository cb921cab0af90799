// The truncated-word archives of a small base archive against a brute-force
// cut of its words, the incremental runs and a stop in the middle.
#include <algorithm>

#include "archive_builder/truncated_word_archives.h"
#include "archive_builder/truncation_masks.h"
#include "archive_query/archive_names.h"
#include "archive_query/archive_writer.h"
#include "archive_query/control_files.h"
#include "grid_job_fixture.h"

namespace pxtest {
namespace {

struct TruncatedJob : GridJobFixture {
  std::string Y;
  std::vector<std::string> words;
  px::TruncatedJobOptions options;
  std::vector<px::TruncatedProgress> shown;

  void SetUp() override {
    GridJobFixture::SetUp();
    Y = root.path + "Dati/N/G1/";
    ctx.Folders.Down = Y;
    std::mt19937 rng(3);
    std::set<std::string> set;
    while (set.size() < 600) {
      std::string w(size_t(3 + rng() % 5), ' ');
      for (char& c : w) c = "AEIRST"[rng() % 6];
      set.insert(w);
    }
    words.assign(set.begin(), set.end());
    px::BuildDefaultArchives(words, {X, DS, Y, "D1"});
    px::ForgetCachedArchives();
    for (int L = 1; L <= 35; ++L) options.PosSortMax[size_t(L)] = px::Byte(std::min(L, 24));
  }

  px::StepOutcome Run(px::TruncatedJobResult* result = nullptr) {
    shown.clear();
    return px::BuildTruncatedWordArchives(ctx, options, [this](const px::TruncatedProgress& p) { shown.push_back(p); },
                                          result);
  }

  // What the archive (x, LL, y, p) must hold: the cuts of the words of
  // length x + LL + y, sorted on the key at p, each once.
  std::string Expected(int x, int LL, int y, int p) const {
    std::vector<std::string> cuts;
    const size_t S = size_t(x + LL + y);
    if (S <= 2) {
      // Lengths 1 and 2 hold every letter and every pair.
      std::string w(S, 'A');
      for (int k = 0; k < (S == 1 ? 26 : 676); ++k) {
        w[0] = char('A' + (S == 1 ? k : k / 26));
        if (S == 2) w[1] = char('A' + k % 26);
        cuts.push_back(w.substr(size_t(x), size_t(LL)));
      }
    }
    for (const auto& w : words)
      if (w.size() == S) cuts.push_back(w.substr(size_t(x), size_t(LL)));
    px::SortWordsByKey(cuts, p);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::string bytes(size_t(LL), '@');
    for (const auto& c : cuts) bytes += c;
    return bytes + px::ReadHighSentinel(X, LL);
  }
  std::string Path(int x, int LL, int y, int p) const {
    return Y + px::TruncatedArchiveSubfolder(LL) + px::TruncatedArchiveName(x, LL, y, p);
  }
};

TEST_F(TruncatedJob, ArchivesHoldTheCutsOfTheLongerWordsSortedAtTheirPosition) {
  const struct {
    const char* mask;
    int n;
  } cases[] = {{"??+??", 5}, {"?+++?", 7}, {"+++", 7}, {"??++++?", 6}};
  for (const auto& c : cases) {
    SetUp();
    options.MaskLines = {c.mask};
    options.MaxGridSize = c.n;
    px::TruncatedJobResult res;
    ASSERT_EQ(Run(&res), px::StepOutcome::Done) << c.mask << (sink.errors.empty() ? "" : sink.errors[0]);
    const px::MaskCounts m = px::CountMask(c.mask);
    int expected = 0;
    std::set<std::string> made;
    for (int x = 0; x <= m.before; ++x)
      for (int y = 0; y <= m.after; ++y) {
        if (x + m.plus + y > c.n) continue;
        for (int p = 1; p <= std::min(m.plus, 24); ++p) {
          ++expected;
          EXPECT_EQ(ReadFile(Path(x, m.plus, y, p)), Expected(x, m.plus, y, p))
              << c.mask << " " << px::TruncatedArchiveName(x, m.plus, y, p);
          made.insert(px::TruncatedArchiveName(x, m.plus, y, p));
        }
      }
    EXPECT_EQ(res.ArchivesMade, expected) << c.mask;
    // Nothing else in the sub-folder, nothing left beside a final name.
    EXPECT_EQ(made.size(), Snapshot(Y + px::TruncatedArchiveSubfolder(m.plus)).size()) << c.mask;
  }
}

TEST_F(TruncatedJob, KeepsWhatExistsRebuildsWhatChangedOrWasCutShortAndClearsTheFlags) {
  options.MaskLines = {"?++?", "+++"};
  options.MaxGridSize = 4;
  px::TruncatedJobResult first, second, third;
  ASSERT_EQ(Run(&first), px::StepOutcome::Done);
  ASSERT_GT(first.ArchivesMade, 0);
  ASSERT_EQ(Run(&second), px::StepOutcome::Done);
  EXPECT_EQ(second.ArchivesMade, 0);
  EXPECT_EQ(second.ArchivesKept, first.ArchivesMade);

  // A file shorter than its two sentinels counts as missing; the words of
  // length 3 changed (flag 3 set): what was cut from them is made again.
  WriteFile(Path(1, 2, 1, 1), "@@");
  WriteFile(Path(0, 3, 0, 2), "stale bytes!");
  px::LengthFlags flags{};
  flags[2] = 1;   // length 3
  flags[9] = 1;   // length 10: no mask line has 10 "+", it stays flagged
  px::WriteLengthFlags(Y + "PxVetFFO.Dat", flags);
  // Program 2 flagged the grid's archives too: this job rebuilds none of them.
  px::WriteLengthFlags(DS + "PxVetFFO.Dat", flags);
  ASSERT_EQ(Run(&third), px::StepOutcome::Done);
  EXPECT_EQ(ReadFile(Path(1, 2, 1, 1)), Expected(1, 2, 1, 1));
  EXPECT_EQ(ReadFile(Path(0, 3, 0, 2)), Expected(0, 3, 0, 2));
  // Source length 3: (0,3,0) at 3 positions, (1,2,0) and (0,2,1) at 2;
  // and the short file.
  EXPECT_EQ(third.ArchivesMade, 3 + 2 + 2 + 1);
  const auto left = px::ReadLengthFlags(Y + "PxVetFFO.Dat");
  EXPECT_EQ(left[2], 0);
  EXPECT_EQ(left[9], 1);
  EXPECT_EQ(px::ReadLengthFlags(DS + "PxVetFFO.Dat"), flags);
  EXPECT_EQ(ReadFile(X + "PxVetFFM.Dat"), ReadFile(Y + "PxVetFFO.Dat"));
}

TEST_F(TruncatedJob, RefusesBadMaskLinesAndAStopLeavesOnlyWholeFiles) {
  for (const char* bad : {"????", "?++?"}) {
    options.MaskLines = {"+", bad};
    if (std::string(bad) == "?++?") options.MaskLines[1] = std::string(36, '+');
    sink.errors.clear();
    EXPECT_EQ(Run(), px::StepOutcome::Failed);
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_NE(sink.errors[0].find("Riga=" + options.MaskLines[1]), std::string::npos);
  }
  options.MaskLines = {"??+++??"};
  options.MaxGridSize = 7;
  sink.stopAfterPumps = 6;
  px::TruncatedJobResult res;
  EXPECT_EQ(Run(&res), px::StepOutcome::Stopped);
  EXPECT_GT(res.ArchivesMade, 0);
  EXPECT_LT(res.ArchivesMade, 27);
  for (const auto& [name, bytes] : Snapshot(Y + "1/")) {
    EXPECT_EQ(name.size(), 12u) << "left beside its final name: " << name;
    EXPECT_EQ(bytes.substr(0, 3), "@@@") << name;
    EXPECT_EQ(bytes.back(), ']') << name;
  }
}

// A line whose "?" runs reach past the largest grid's words is refused before
// any work, named by its start; the built-in lines, which reach exactly that
// far, are not.
TEST_F(TruncatedJob, RefusesAMaskLineLongerThanTheLargestGrid) {
  const std::string huge = std::string(3000, '?') + "+" + std::string(3000, '?');
  for (const std::string& line : {std::string(35, '?') + "+", "+" + std::string(35, '?'), huge}) {
    SCOPED_TRACE(line.size());
    options.MaskLines = {"++", line};
    sink.errors.clear();
    px::TruncatedJobResult res;
    EXPECT_EQ(Run(&res), px::StepOutcome::Failed);
    EXPECT_EQ(res.ArchivesMade, 0);
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0].rfind("Riga=" + line.substr(0, 70), 0), 0u) << sink.errors[0].substr(0, 100);
    EXPECT_NE(sink.errors[0].find("La riga è più lunga dello schema più grande (35 caselle)"),
              std::string::npos);
  }
  options.MaskLines = {std::string(34, '?') + "+" + std::string(34, '?')};
  options.MaxGridSize = 4;
  sink.errors.clear();
  EXPECT_EQ(Run(), px::StepOutcome::Done);
  EXPECT_TRUE(sink.errors.empty());
}

// A stop is seen at the next cut: the job asks once, makes nothing more and
// does not walk the rest of its lines.
TEST_F(TruncatedJob, AStopEndsTheCreationPassAtOnce) {
  options.MaskLines = px::FitMaskLines(px::BuiltInMaskLines(), 24);
  sink.stopAfterPumps = 0;  // every question after the first answers "stop"
  px::TruncatedJobResult res;
  EXPECT_EQ(Run(&res), px::StepOutcome::Stopped);
  EXPECT_EQ(res.ArchivesMade, 0);
  // The first question was answered "stop"; no further one was asked.
  EXPECT_EQ(sink.stopAfterPumps, -1);
}

TEST(TruncatedCuts, EveryInputOrderGivesTheSameArchive) {
  // ABCDE-like words of length 5 sorted at each position; the cut (1, 3, 1)
  // at every p must not depend on which sorted input it was made from.
  std::vector<std::string> words = {"BACDE", "AACDA", "CABDE", "ABBBB", "DCBAE", "EEEEA", "ACBDA"};
  for (int p = 1; p <= 3; ++p) {
    std::vector<std::string> reference;
    for (int q = 0; q <= 5; ++q) {
      std::vector<std::string> in = words;
      if (q > 0) px::SortWordsByKey(in, q);
      std::string bytes;
      for (const auto& w : in) bytes += w;
      const auto got = px::CutWords(bytes.data(), int64_t(in.size()), 5, 1, 3, p, q);
      if (q == 0) reference = got;
      EXPECT_EQ(got, reference) << "p " << p << " input sorted at " << q;
    }
    std::vector<std::string> brute;
    for (const auto& w : words) brute.push_back(w.substr(1, 3));
    px::SortWordsByKey(brute, p);
    brute.erase(std::unique(brute.begin(), brute.end()), brute.end());
    EXPECT_EQ(reference, brute) << p;
  }
}

}  // namespace
}  // namespace pxtest
