/*
 * Keeps one process-wide memo of archives and start tables while ArchiveJob objects nest: each
 * constructor raises a depth count, and the destructor that brings it back to zero empties the
 * memo. While the depth is above zero, JobArchiveIfExists memoizes by record length and path,
 * JobBaseArchive by folder, length and sort position, and JobStartTable by folder and kind. At
 * depth zero each call goes straight to the loaders. A memoized null stands for a missing file, so
 * within a job a missing archive is looked for only once.
 */
#include "archive_query/job_archives.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "archive_query/archive_names.h"
#include "grid/job_errors.h"
#include "platform/messages.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

// One folder's base archives and start tables; folders match by exact string, so two spellings of
// one folder get two entries.
struct FolderArchives {
  std::string folder;
  // [length][sort position]; `looked` tells a missing file from one not yet asked for.
  std::array<std::array<std::shared_ptr<const WordArchive>, 36>, 36> base{};
  std::array<std::array<bool, 36>, 36> looked{};
  // By StartTableKind.
  std::array<std::shared_ptr<const ArchiveStartTable>, 3> startTables{};
};

struct ArchiveMemo {
  // Number of live ArchiveJob objects; the memo is filled only while this is above zero.
  int depth = 0;
  std::vector<FolderArchives> folders;
  // [record length]: by path.
  std::array<std::unordered_map<std::string, std::shared_ptr<const WordArchive>>, 36> byPath;

  void Clear() {
    folders.clear();
    for (auto& m : byPath) m.clear();
  }
};

ArchiveMemo& Memo() {
  static ArchiveMemo memo;
  return memo;
}

// A failed load counts as absence only when no file of that name exists in any letter case;
// otherwise the error is rethrown.
std::shared_ptr<const WordArchive> LoadIfExists(const std::string& path, int length) {
  try {
    return LoadJobArchive(path, length);
  } catch (const EInOutError&) {
    if (FileExistsAnyCase(path)) throw;
    return nullptr;
  }
}

FolderArchives& FolderEntry(const std::string& folder) {
  auto& folders = Memo().folders;
  for (auto& f : folders)
    if (f.folder == folder) return f;
  folders.emplace_back();
  folders.back().folder = folder;
  return folders.back();
}

}  // namespace

std::shared_ptr<const WordArchive> LoadJobArchive(const std::string& path, int length) {
  auto archive = LoadWordArchive(path, length);
  if (!archive->Valid()) AbortJob(JobError({FileErrorBox(path, "Invalid file format")}));
  return archive;
}

ArchiveJob::ArchiveJob() { ++Memo().depth; }

ArchiveJob::~ArchiveJob() {
  if (--Memo().depth == 0) Memo().Clear();
}

bool ArchiveJobRunning() { return Memo().depth > 0; }

std::shared_ptr<const WordArchive> JobArchiveIfExists(const std::string& path, int length) {
  ArchiveMemo& memo = Memo();
  // Lengths outside 0..35 have no slot in byPath and are never memoized.
  if (memo.depth == 0 || length < 0 || length > 35) return LoadIfExists(path, length);
  auto& byPath = memo.byPath[size_t(length)];
  auto it = byPath.find(path);
  if (it != byPath.end()) return it->second;
  auto archive = LoadIfExists(path, length);
  byPath.emplace(path, archive);
  return archive;
}

std::shared_ptr<const WordArchive> JobArchive(const std::string& path, int length) {
  auto archive = JobArchiveIfExists(path, length);
  // Reached only for a missing file: loading it again raises the loader's error for the caller.
  if (!archive) return LoadJobArchive(path, length);  // throws "Cannot open file"
  return archive;
}

std::shared_ptr<const WordArchive> JobBaseArchive(const std::string& folder, int length, int p) {
  if (length < 1 || length > 35 || p < 1 || p > 35) return nullptr;
  ArchiveMemo& memo = Memo();
  if (memo.depth == 0) return LoadIfExists(folder + BaseArchiveName(length, p), length);
  FolderArchives& f = FolderEntry(folder);
  if (!f.looked[length][p]) {
    f.base[length][p] = LoadIfExists(folder + BaseArchiveName(length, p), length);
    f.looked[length][p] = true;
  }
  return f.base[length][p];
}

void ArchiveNotFound(const std::string& path, int length) {
  if (length <= 4) AbortJob(JobError({FileErrorBox(path, "File not found")}));
  throw EInOutError(Format("Cannot open file %s", path.c_str()), path);
}

std::shared_ptr<const ArchiveStartTable> JobStartTable(const std::string& folder,
                                                       StartTableKind kind) {
  if (Memo().depth == 0) return CachedStartTable(folder + StartTableFileName(kind), kind);
  auto& table = FolderEntry(folder).startTables[size_t(kind)];
  if (!table) table = CachedStartTable(folder + StartTableFileName(kind), kind);
  return table;
}

}  // namespace px
