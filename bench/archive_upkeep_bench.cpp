// Times program 2's upkeep of the base archives on a copy of the default
// archives: a list of WORDS new words (1,000 when not given) inserted (step
// 1/2 and step 2/2, every file flushed to disk), then the index tables
// rebuilt (steps 1/3 to 3/3), for the lengths the list touched and for
// every length. Beside them the reference: the whole archive folder sorted
// again with the new words and its tables computed, as the set-up makes it.
//   pxbench_upkeep ARCHIVEFOLDER [WORDS]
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ARCHIVEFOLDER [WORDS]\n", argv[0]);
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

  char tmpl[] = "/tmp/pxbench-upkeep-XXXXXX";
  Check(::mkdtemp(tmpl) != nullptr, "temporary folder");
  const std::string root = std::string(tmpl) + "/";
  BaseArchiveFolders F;
  F.across = root + "D1/";
  F.perGrid = Fresh(root, "DS");
  F.work = Fresh(root, "DW");
  F.lists = Fresh(root, "DI");
  fs::copy(source, F.across, fs::copy_options::recursive);
  WriteLengthFlags(F.perGrid + kLengthFlagsFile, LengthFlags{});

  const std::set<std::string> have = FolderWords(F.across);
  const std::vector<std::string> list = NewWords(have, n);
  ArchiveUpkeepJob job;
  job.folders = F;
  job.message = [](const ArchiveUpkeepMessage& m) {
    std::fprintf(stderr, "%s %s\n", m.text.c_str(), m.path.c_str());
  };
  ForgetCachedArchives();

  auto t0 = Clock::now();
  WordListRun run;
  Check(PrepareArchiveWordList(job, list, run) == ArchiveUpkeepEnd::Done, "step 1/2");
  const double prepare = Since(t0);
  auto t1 = Clock::now();
  auto merged = InsertWordListIntoArchive(job, run);
  Check(merged.end == ArchiveUpkeepEnd::Done, "step 2/2");
  const double insert = Since(t1);
  const double insertion = Since(t0);

  // The same again with another list, without flushing to disk: the
  // reference below does not flush either.
  std::set<std::string> now = have;
  now.insert(list.begin(), list.end());
  const std::vector<std::string> list2 = NewWords(now, n);
  job.syncToDisk = false;
  auto t3 = Clock::now();
  WordListRun run2;
  Check(PrepareArchiveWordList(job, list2, run2) == ArchiveUpkeepEnd::Done, "step 1/2, again");
  Check(InsertWordListIntoArchive(job, run2).end == ArchiveUpkeepEnd::Done, "step 2/2, again");
  const double insertionNoSync = Since(t3);
  job.syncToDisk = true;

  auto rebuild = [&] {
    auto r0 = Clock::now();
    Check(RebuildArchiveStartTable(job).end == ArchiveUpkeepEnd::Done, "index 1/3");
    Check(RebuildCellLetterTable(job).end == ArchiveUpkeepEnd::Done, "index 2/3");
    Check(RebuildPositionLetterCountTable(job).indexCurrent, "index 3/3");
    return Since(r0);
  };
  int touched = 0;
  for (Byte f : run.lengths) touched += f;
  const double rebuildTouched = rebuild();
  LengthFlags all{};
  for (int L = 3; L <= 35; ++L) all[L - 1] = 1;
  WriteLengthFlags(F.across + kLengthFlagsFile, all);
  const double rebuildAll = rebuild();

  // Reference: every archive sorted again with the new words, and its
  // tables, into a fresh folder.
  std::vector<std::string> everything(have.begin(), have.end());
  everything.insert(everything.end(), list.begin(), list.end());
  everything.insert(everything.end(), list2.begin(), list2.end());
  DefaultArchiveFolders ref;
  ref.archiveFolder = Fresh(root, "REF");
  ref.perGridFolder = Fresh(root, "REFDS");
  auto t2 = Clock::now();
  BuildDefaultArchives(everything, ref);
  const double reference = Since(t2);
  ForgetCachedArchives();
  Check(FolderWords(F.across).size() == have.size() + list.size() + list2.size(),
        "words after insertion");

  std::printf("Base archive upkeep: %zu words + %d new (%d lengths, %d archive files)\n",
              have.size(), n, touched, merged.filesReplaced);
  std::printf("| work | this code | reference: sort the whole folder again | ratio |\n");
  std::printf("|---|---|---|---|\n");
  std::printf("| insertion (step 1/2 %.3f s + step 2/2 %.3f s) | %.3f s | %.3f s | x%.1f |\n",
              prepare, insert, insertion, reference, reference / insertion);
  std::printf("| insertion of another %zu, no flush to disk | %.3f s | %.3f s | x%.1f |\n",
              list2.size(), insertionNoSync, reference, reference / insertionNoSync);
  std::printf("| index rebuild, the %d lengths touched | %.3f s | %.3f s | x%.1f |\n", touched,
              rebuildTouched, reference, reference / rebuildTouched);
  std::printf("| index rebuild, every length | %.3f s | %.3f s | x%.1f |\n", rebuildAll,
              reference, reference / rebuildAll);
  fs::remove_all(root);
  return 0;
}
