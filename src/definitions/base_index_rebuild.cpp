#include "definitions/base_index_rebuild.h"

#include <array>
#include <functional>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/control_files.h"
#include "archive_query/index_tables.h"
#include "definitions/base_archive_update.h"
#include "platform/files.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

// One step: reads the flags, visits every flagged archive, reports each
// file on its progress page, and hands back whether it ran to its end.
class IndexStep {
 public:
  IndexStep(const ArchiveUpkeepJob& job, ArchiveUpkeepStep step, const char* tableName)
      : job_(job), X_(job.folders.across) {
    pg_.step = step;
    pg_.outputPath = FindFileAnyCase(X_ + tableName);
  }

  const std::string& TablePath() const { return pg_.outputPath; }
  LengthFlags ReadFlags() const { return ReadLengthFlags(FindFileAnyCase(X_ + kLengthFlagsFile)); }
  bool Stopped() const { return job_.stopRequested && job_.stopRequested(); }

  // Scans the archive of L at p; each word goes to visit. Returns the
  // number of words.
  std::string ArchivePath(int L, int p) const { return FindFileAnyCase(X_ + BaseArchiveName(L, p)); }

  int64_t Scan(int L, int p, int shownPosition,
               const std::function<void(const char* word)>& visit) {
    const std::string path = ArchivePath(L, p);
    ArchiveBlockScanner in(path, L);
    const char* records;
    int64_t count;
    while (in.Next(records, count)) {
      for (int64_t k = 0; k < count; ++k) visit(records + k * L);
      if (job_.pump) job_.pump();
    }
    pg_.inputPath = path;
    pg_.length = L;
    pg_.position = shownPosition;
    pg_.read1 = in.WordsRead();
    pg_.totalRead1 += pg_.read1;
    if (job_.progress) job_.progress(pg_);
    return in.WordsRead();
  }

  // Runs body; an exception is reported through the job and fails the step.
  IndexRebuildOutcome Run(const std::function<IndexRebuildOutcome()>& body) {
    try {
      return body();
    } catch (const std::exception& e) {
      ReportUpkeepError(job_, e);
      return {ArchiveUpkeepEnd::Failed, false};
    }
  }

 private:
  const ArchiveUpkeepJob& job_;
  std::string X_;
  ArchiveUpkeepProgress pg_;
};

constexpr IndexRebuildOutcome kStopped{ArchiveUpkeepEnd::Stopped, false};

}  // namespace

IndexRebuildOutcome RebuildArchiveStartTable(const ArchiveUpkeepJob& job) {
  IndexStep step(job, ArchiveUpkeepStep::StartTable, kBaseStartTableFile);
  return step.Run([&]() -> IndexRebuildOutcome {
    ArchiveStartTable table = ArchiveStartTable::Read(step.TablePath(), StartTableKind::Base);
    const LengthFlags flags = step.ReadFlags();
    for (int L = 3; L <= 35; ++L) {
      if (!flags[L - 1]) continue;
      for (int p = 1; p <= SortPositionsPerLength(L); ++p) {
        if (step.Stopped()) return kStopped;
        StartGroupBuilder group;
        bool sorted = true;
        step.Scan(L, p, p, [&](const char* w) { sorted &= group.Add(w[p - 1]); });
        // One message for the job: a table built on an archive out of order
        // would send every search to the wrong records.
        if (!sorted) throw EMyException(ArchiveNotSortedText(step.ArchivePath(L, p)));
        group.Finish(table.Group(L, p));
      }
    }
    table.Write(step.TablePath());
    return {ArchiveUpkeepEnd::Done, false};
  });
}

IndexRebuildOutcome RebuildCellLetterTable(const ArchiveUpkeepJob& job) {
  IndexStep step(job, ArchiveUpkeepStep::CellLetterTable, kCellLetterTableFile);
  return step.Run([&]() -> IndexRebuildOutcome {
    CellLetterTable table = CellLetterTable::Read(step.TablePath());
    const LengthFlags flags = step.ReadFlags();
    for (int L = 3; L <= 35; ++L) {
      if (!flags[L - 1]) continue;
      if (step.Stopped()) return kStopped;
      for (int i = 1; i <= L; ++i) table.ResetEntry(L, i);
      step.Scan(L, 1, 1, [&](const char* w) {
        AddWordToLengthTable(table, std::string_view(w, size_t(L)));
      });
    }
    table.Write(step.TablePath());
    return {ArchiveUpkeepEnd::Done, false};
  });
}

IndexRebuildOutcome RebuildPositionLetterCountTable(const ArchiveUpkeepJob& job) {
  IndexStep step(job, ArchiveUpkeepStep::PositionCountTable, kPositionLetterCountFile);
  return step.Run([&]() -> IndexRebuildOutcome {
    LengthFlags flags = step.ReadFlags();
    PositionLetterCountTable table = PositionLetterCountTable::Read(step.TablePath());
    for (int L = 10; L <= 35; ++L) {
      if (!flags[L - 1]) continue;
      if (step.Stopped()) return kStopped;
      // Counted wide; the file keeps 16 bits.
      std::array<std::array<int64_t, 26>, 36> counts{};
      step.Scan(L, 1, L, [&](const char* w) {
        for (int i = 10; i <= L; ++i) {
          int c = w[i - 1] - 'A';
          if (c >= 0 && c < 26) ++counts[i][c];
        }
      });
      table.ClearLength(L);
      for (int i = 10; i <= L; ++i)
        for (int c = 0; c < 26; ++c) table.Set(L, i, c, counts[i][c]);
    }
    flags.fill(0);
    table.Write(step.TablePath());
    // The three tables reach the disk before the flags say they are current.
    if (job.syncToDisk) {
      for (const char* name :
           {kBaseStartTableFile, kCellLetterTableFile, kPositionLetterCountFile})
        SyncFile(FindFileAnyCase(job.folders.across + name));
      SyncFolder(job.folders.across);
    }
    WriteLengthFlags(FindFileAnyCase(job.folders.across + kLengthFlagsFile), flags, job.syncToDisk);
    return {ArchiveUpkeepEnd::Done, true};
  });
}

}  // namespace px
