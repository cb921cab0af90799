// Times program 2's upkeep of the base archives on copies of the default
// archives: a list of WORDS new words (1,000 when not given) inserted (step
// 1/2 and step 2/2, every file flushed to disk), the same list inserted
// without the flush (what the flush costs), then the index tables rebuilt
// (steps 1/3 to 3/3) for the lengths the list touched and for every length.
// Beside them the reference: the whole archive folder sorted again with the
// new words and its tables computed, as the set-up makes it. Each figure is
// measured REPEAT times (5 when not given), each time on a fresh copy: the
// median and the range.
//   pxbench_upkeep ARCHIVEFOLDER [WORDS] [REPEAT]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/control_files.h"
#include "archive_query/default_archives.h"
#include "definitions/base_archive_update.h"
#include "definitions/base_index_rebuild.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "platform/files.h"
#include "platform/messages.h"

using namespace px;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The words of 3 letters or more of a folder, from sort position 1.
std::set<std::string> FolderWords(const std::string& X) {
  std::set<std::string> words;
  for (int L = 3; L <= 35; ++L) {
    auto a = LoadWordArchive(X + BaseArchiveName(L, 1), L);
    for (int64_t r = 1; r <= a->WordCount(); ++r) words.emplace(a->Record(r));
  }
  return words;
}

// New words shaped like the archive's: a word of the archive with one or
// two letters changed, until it is none of the archive's.
std::vector<std::string> NewWords(const std::set<std::string>& have, int n) {
  std::vector<std::string> pool(have.begin(), have.end());
  std::mt19937 rng(23);
  std::set<std::string> made;
  while (int(made.size()) < n) {
    std::string w = pool[rng() % pool.size()];
    for (int k = 0; k < 1 + int(rng() % 2); ++k) w[rng() % w.size()] = char('A' + rng() % 26);
    if (!have.count(w)) made.insert(w);
  }
  return {made.begin(), made.end()};
}

std::string Fresh(const std::string& root, const std::string& name) {
  std::string f = root + name + "/";
  fs::remove_all(f);
  MakeDirs(f);
  return f;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "failed: %s\n", what);
    std::exit(1);
  }
}

// Median and range of the samples of one figure.
struct Figure {
  std::vector<double> t;
  double Median() const {
    std::vector<double> v = t;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  double Min() const { return *std::min_element(t.begin(), t.end()); }
  double Max() const { return *std::max_element(t.begin(), t.end()); }
  std::string Text() const {
    char b[64];
    std::snprintf(b, sizeof b, "%.3f s (%.3f-%.3f)", Median(), Min(), Max());
    return b;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ARCHIVEFOLDER [WORDS] [REPEAT]\n", argv[0]);
    return 2;
  }
  SetMessageResponder([](const MessageRecord& m) {
    std::fprintf(stderr, "%s: %s\n", m.title.c_str(), m.text.c_str());
    return mrOk;
  });
  ResetGridState();
  InstallLetterOrder(kBuiltInLetterOrder);
  std::string source = argv[1];
  if (source.back() != '/') source += '/';
  const int n = argc > 2 ? std::atoi(argv[2]) : 1000;
  const int repeat = std::max(argc > 3 ? std::atoi(argv[3]) : 5, 1);

  char tmpl[] = "/tmp/pxbench-upkeep-XXXXXX";
  Check(::mkdtemp(tmpl) != nullptr, "temporary folder");
  const std::string root = std::string(tmpl) + "/";
  const std::set<std::string> have = FolderWords(source);
  const std::vector<std::string> list = NewWords(have, n);

  // A job on a fresh copy of the archives.
  auto freshJob = [&](bool sync) {
    BaseArchiveFolders F;
    F.across = Fresh(root, "D1");
    F.perGrid = Fresh(root, "DS");
    F.work = Fresh(root, "DW");
    F.lists = Fresh(root, "DI");
    fs::copy(source, F.across, fs::copy_options::recursive);
    WriteLengthFlags(F.perGrid + kLengthFlagsFile, LengthFlags{});
    ForgetCachedArchives();
    ArchiveUpkeepJob job;
    job.folders = F;
    job.syncToDisk = sync;
    job.message = [](const ArchiveUpkeepMessage& m) {
      std::fprintf(stderr, "%s %s\n", m.text.c_str(), m.path.c_str());
    };
    return job;
  };
  struct Inserted {
    double prepare, insert;
    WordListRun run;
    int files;
  };
  auto insertList = [&](ArchiveUpkeepJob& job) {
    Inserted r;
    const auto t0 = Clock::now();
    Check(PrepareArchiveWordList(job, list, r.run) == ArchiveUpkeepEnd::Done, "step 1/2");
    r.prepare = Since(t0);
    const auto t1 = Clock::now();
    const auto merged = InsertWordListIntoArchive(job, r.run);
    Check(merged.end == ArchiveUpkeepEnd::Done, "step 2/2");
    r.insert = Since(t1);
    r.files = merged.filesReplaced;
    return r;
  };
  auto rebuild = [](ArchiveUpkeepJob& job) {
    const auto r0 = Clock::now();
    Check(RebuildArchiveStartTable(job).end == ArchiveUpkeepEnd::Done, "index 1/3");
    Check(RebuildCellLetterTable(job).end == ArchiveUpkeepEnd::Done, "index 2/3");
    Check(RebuildPositionLetterCountTable(job).indexCurrent, "index 3/3");
    return Since(r0);
  };

  std::vector<std::string> everything(have.begin(), have.end());
  everything.insert(everything.end(), list.begin(), list.end());
  Figure prepare, insert, insertion, noSync, flushShare, rebuildTouched, rebuildAll, reference;
  int touched = 0, files = 0;
  for (int rep = 0; rep < repeat; ++rep) {
    // With and without the flush, the two in turn first.
    for (int side = 0; side < 2; ++side) {
      const bool sync = (side == 0) == (rep % 2 == 0);
      ArchiveUpkeepJob job = freshJob(sync);
      const Inserted r = insertList(job);
      if (!sync) {
        noSync.t.push_back(r.prepare + r.insert);
        continue;
      }
      prepare.t.push_back(r.prepare);
      insert.t.push_back(r.insert);
      insertion.t.push_back(r.prepare + r.insert);
      files = r.files;
      touched = 0;
      for (Byte f : r.run.lengths) touched += f;
      rebuildTouched.t.push_back(rebuild(job));
      LengthFlags all{};
      for (int L = 3; L <= 35; ++L) all[L - 1] = 1;
      WriteLengthFlags(job.folders.across + kLengthFlagsFile, all);
      rebuildAll.t.push_back(rebuild(job));
      ForgetCachedArchives();
      Check(FolderWords(job.folders.across).size() == have.size() + list.size(), "words after insertion");
    }
    flushShare.t.push_back(1.0 - noSync.t.back() / insertion.t.back());
    // Reference: every archive sorted again with the new words, and its
    // tables, into a fresh folder.
    DefaultArchiveFolders ref;
    ref.archiveFolder = Fresh(root, "REF");
    ref.perGridFolder = Fresh(root, "REFDS");
    const auto t2 = Clock::now();
    BuildDefaultArchives(everything, ref);
    reference.t.push_back(Since(t2));
  }

  std::printf("Base archive upkeep: %zu words + %d new (%d lengths, %d archive files); median (range) of %d,\n"
              "each on a fresh copy of the archives\n",
              have.size(), n, touched, files, repeat);
  std::printf("| work | this code | reference: sort the whole folder again | ratio of medians |\n");
  std::printf("|---|---|---|---|\n");
  auto row = [&](const std::string& what, const Figure& f) {
    std::printf("| %s | %s | %s | x%.1f |\n", what.c_str(), f.Text().c_str(), reference.Text().c_str(),
                reference.Median() / f.Median());
  };
  row("insertion (step 1/2 " + prepare.Text() + " + step 2/2 " + insert.Text() + ")", insertion);
  row("insertion, no flush to disk", noSync);
  row("index rebuild, the " + std::to_string(touched) + " lengths touched", rebuildTouched);
  row("index rebuild, every length", rebuildAll);
  std::printf("The flush to disk: %.0f%% of the insertion (median; from %.0f%% to %.0f%%, the runs with and\n"
              "without it in pairs)\n",
              100 * flushShare.Median(), 100 * flushShare.Min(), 100 * flushShare.Max());
  fs::remove_all(root);
  return 0;
}
