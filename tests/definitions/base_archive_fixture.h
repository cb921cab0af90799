#pragma once
// A small data root of base archives (every length 1..35, every sort
// position) made by the set-up's own writer, and a job that records what
// the engines report.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "archive_query/archive_folder_check.h"
#include "archive_query/default_archives.h"
#include "definitions/archive_upkeep_job.h"
#include "definitions/base_index_rebuild.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "platform/files.h"
#include "test_support.h"

namespace pxtest {

// Deterministic words of random letters.
struct WordMaker {
  unsigned seed = 11;
  unsigned Next() { return (seed = seed * 1103515245u + 12345u) >> 16; }
  std::string Word(int length) {
    std::string w;
    for (int i = 0; i < length; ++i) w += char('B' + Next() % 24);  // never "A" nor "Z"
    return w;
  }
};

class BaseArchiveFixture : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }

  // A new data root (a test of several cases takes one per case).
  void Fresh() {
    // A memory file system: these tests write thousands of small files and
    // are about what the files hold, not about the disk.
    root = std::make_unique<TempDir>(px::DirExists("/dev/shm") ? "/dev/shm" : "/tmp");
    base.clear();
    messages.clear();
    progress.clear();
    px::ResetGridState();
    px::InstallLetterOrder(px::kBuiltInLetterOrder);
    px::ForgetCachedArchives();
    const std::string& r = root->path;
    F.across = r + "Dati/N/D1/";
    F.truncated = r + "Dati/N/G1/";
    F.perGrid = r + "Dati/C/DS/";
    F.work = r + "Dati/C/DW/";
    F.lists = r + "Dati/C/DI/";
    px::MakeDirs(F.work);
    px::MakeDirs(F.lists);
    WordMaker maker;
    for (int k = 0; k < 1500; ++k) base.insert(maker.Word(3 + int(maker.Next() % 17)));
    px::DefaultArchiveFolders d;
    d.archiveFolder = F.across;
    d.perGridFolder = F.perGrid;
    d.truncatedFolder = F.truncated;
    px::BuildDefaultArchives(std::vector<std::string>(base.begin(), base.end()), d);
    job.folders = F;
    job.message = [this](const px::ArchiveUpkeepMessage& m) { messages.push_back(m); };
    job.progress = [this](const px::ArchiveUpkeepProgress& p) { progress.push_back(p); };
  }

  // The words of 3 letters or more of the archives, each archive checked
  // whole and sorted at every sort position.
  std::set<std::string> Archived(bool tablesCurrent = false) {
    px::ForgetCachedArchives();
    std::vector<std::vector<std::string>> byLength;
    CheckArchiveFolder(F.across, byLength, tablesCurrent);
    std::set<std::string> all;
    for (int L = 3; L <= 35; ++L) all.insert(byLength[L].begin(), byLength[L].end());
    return all;
  }

  void RebuildIndex() {
    EXPECT_EQ(px::RebuildArchiveStartTable(job).end, px::ArchiveUpkeepEnd::Done);
    EXPECT_EQ(px::RebuildCellLetterTable(job).end, px::ArchiveUpkeepEnd::Done);
    auto last = px::RebuildPositionLetterCountTable(job);
    EXPECT_EQ(last.end, px::ArchiveUpkeepEnd::Done);
    EXPECT_TRUE(last.indexCurrent);
  }

  std::string Archive(int L, int p) const { return F.across + px::BaseArchiveName(L, p); }

  std::unique_ptr<TempDir> root;
  px::BaseArchiveFolders F;
  px::ArchiveUpkeepJob job;
  std::set<std::string> base;
  std::vector<px::ArchiveUpkeepMessage> messages;
  std::vector<px::ArchiveUpkeepProgress> progress;
};

// Flags with the lengths given set.
inline px::LengthFlags FlagsOf(std::initializer_list<int> lengths) {
  px::LengthFlags f{};
  for (int L : lengths) f[size_t(L - 1)] = 1;
  return f;
}

}  // namespace pxtest
