#include "definitions/base_archive_update.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/own_archives_record.h"
#include "archive_query/archive_writer.h"
#include "definitions/base_archive_files.h"
#include "grid/letter_code.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

// The run-time error of a full disk (the archive writer's text begins so).
constexpr char kDiskWriteError[] = "Disk write error";

// Records of L bytes compared on their keys at sort position p (letters
// p..L, then 1..p - 1), without building the keys.
struct KeyOrder {
  int length, position;
  int Compare(const char* a, const char* b) const {
    const size_t head = size_t(position - 1), tail = size_t(length) - head;
    int c = std::memcmp(a + head, b + head, tail);
    return c != 0 ? c : std::memcmp(a, b, head);
  }
  bool Less(const char* a, const char* b) const { return Compare(a, b) < 0; }
};

bool AllLetters(std::string_view w) {
  return std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

[[noreturn]] void InvalidFile(const std::string& path) {
  throw EInOutError("Invalid file format", path);
}

[[noreturn]] void NotSorted(const std::string& path) { throw EMyException(ArchiveNotSortedText(path)); }

// A full disk is told as such; any other failure as a file not made.
void WriteListFile(const std::string& path, const std::vector<std::string>& lines) {
  if (WriteTextLines(path, lines)) return;
  if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG || errno == EIO)
    throw EInOutError(kDiskWriteError, path);
  CannotCreateFile(path);
}

// The words of a work file, between its sentinels, checked: a line of
// another length, a character other than a letter or a word out of order
// would write a damaged archive.
std::vector<std::string> ReadWorkFile(const std::string& path, int L, int p, int64_t& lines) {
  auto text = ReadTextLines(path);
  if (!text) throw EInOutError("File not found", path);
  auto& all = *text;
  while (!all.empty() && all.back().empty()) all.pop_back();
  lines = int64_t(all.size());
  if (all.size() < 2 || all.front() != LowSentinel(L) || int(all.back().size()) < L ||
      all.back()[0] != ']')
    InvalidFile(path);
  std::vector<std::string> words(std::make_move_iterator(all.begin() + 1),
                                 std::make_move_iterator(all.end() - 1));
  const KeyOrder order{L, p};
  for (size_t i = 0; i < words.size(); ++i) {
    if (int(words[i].size()) != L || !AllLetters(words[i])) InvalidFile(path);
    if (i > 0 && order.Less(words[i].data(), words[i - 1].data())) InvalidFile(path);
  }
  return words;
}

// The letters of a list entry in capitals, or empty when it holds anything
// else than letters.
std::string ListWord(std::string_view entry) {
  while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\r')) entry.remove_suffix(1);
  std::string w;
  for (char c : entry) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return {};
    w += c;
  }
  return w;
}

bool InBaseArchive(const std::string& folder, const std::string& encoded) {
  const int L = int(encoded.size());
  std::shared_ptr<const WordArchive> a;
  try {
    a = LoadWordArchive(folder + BaseArchiveName(L, 1), L);
  } catch (const EInOutError&) {
    return false;
  }
  const int64_t n = a->WordCount();
  int64_t r = LowerBoundRecord(*a, 1, n, 0, encoded.data(), L);
  return r <= n && std::memcmp(a->RecordData(r), encoded.data(), size_t(L)) == 0;
}

enum class MergeKind { Insert, Delete };

// A finished file of the work folder, removed unless it was moved away.
class OwnedWorkFile {
 public:
  explicit OwnedWorkFile(std::string path) : path_(std::move(path)) {}
  OwnedWorkFile(const OwnedWorkFile&) = delete;
  OwnedWorkFile& operator=(const OwnedWorkFile&) = delete;
  ~OwnedWorkFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  void Released() { path_.clear(); }

 private:
  std::string path_;
};

// What a merge needs besides its files.
struct MergeOptions {
  MergeKind kind = MergeKind::Insert;
  bool sync = true;
  std::function<void()> pump;
  std::function<bool(const std::string&, size_t)> roomFor;
  std::function<void()> betweenReplaceSteps;
  // Called before a merged archive takes its place (the flags go first).
  std::function<void()> beforeMove;
};

// Merges one archive with its work file into the output of the work folder
// and moves that over the archive (the archive kept as the backup until
// the move is done), so that the work folder never holds more than one
// merged archive. A merge that fails throws and leaves its archive as it
// was; a move that fails leaves it too and returns false (errno telling
// why).
bool MergeArchiveFile(const ArchiveMergeFiles& f, const MergeOptions& o, ArchiveMergeCounts& c) {
  const int L = f.length;
  c = {};
  const std::vector<std::string> list = ReadWorkFile(f.work, L, f.position, c.read2);
  ArchiveBlockScanner in(f.archive, L);
  if (in.LowSentinel() != LowSentinel(L)) InvalidFile(f.archive);
  const KeyOrder order{L, f.position};
  // Insertion writes each word once: a repeat of the record just written is
  // dropped.
  ArchiveWriter out(f.output, L, o.kind == MergeKind::Insert, ArchiveWriter::Output::Direct);
  out.roomFor = o.roomFor;
  out.AppendLowSentinel();
  size_t i = 0;
  int64_t removed = 0;
  std::string previous;
  const char* records;
  int64_t count;
  while (in.Next(records, count)) {
    for (int64_t k = 0; k < count; ++k) {
      const char* a = records + k * L;
      if (!previous.empty() && order.Less(a, previous.data())) NotSorted(f.archive);
      previous.assign(a, size_t(L));
      while (i < list.size() && order.Less(list[i].data(), a)) {
        if (o.kind == MergeKind::Insert) out.Append(list[i]);
        ++i;
      }
      if (o.kind == MergeKind::Delete && i < list.size() && order.Compare(list[i].data(), a) == 0)
        ++removed;
      else
        out.Append(std::string_view(a, size_t(L)));
    }
    if (o.pump) o.pump();
  }
  if (in.HighSentinel().empty()) InvalidFile(f.archive);
  if (o.kind == MergeKind::Insert)
    for (; i < list.size(); ++i) out.Append(list[i]);
  out.Append(in.HighSentinel());
  out.Finish(o.sync);
  OwnedWorkFile output(f.output);
  c.read1 = in.WordsRead() + 2;
  c.written = out.RecordsWritten();
  c.dropped = o.kind == MergeKind::Insert ? c.read1 + c.read2 - c.written : removed;
  if (o.beforeMove) o.beforeMove();
  if (!MoveFileKeepingBackup(f.output, f.archive, f.backup, o.sync, o.betweenReplaceSteps))
    return false;
  output.Released();
  return true;
}

ArchiveMergeOutcome MergeWordList(const ArchiveUpkeepJob& job, const WordListRun& run,
                                  MergeKind kind) {
  const auto& F = job.folders;
  ArchiveMergeOutcome outcome;
  ArchiveUpkeepProgress pg;
  pg.step = kind == MergeKind::Insert ? ArchiveUpkeepStep::InsertList : ArchiveUpkeepStep::DeleteList;
  MergeOptions options{kind, job.syncToDisk, job.pump, job.roomFor, job.betweenReplaceSteps, {}};
  // The record goes before anything else the job changes, so that a kill
  // from here on is told at the next start. It names the base it is merged
  // into: the version in force, and the one this merge gives it.
  PendingWordList pending{kind == MergeKind::Delete, run.lengths, {}, {}, BaseArchivesVersionId(F.across),
                          NewBaseArchivesVersionId()};
  // The flags go just before the first archive changes: whatever stops the
  // job from there on, they say which index tables may no longer match; a
  // job that changed no archive leaves them as they were.
  options.beforeMove = [&] {
    if (outcome.indexStale) return;
    MarkLengthsChanged(F, run.lengths, job.syncToDisk, pending.nextVersion);
    outcome.indexStale = true;
  };
  // The first archive whose merged file could not take its place: the
  // others still go in, and it is told at the end.
  std::string notMoved;
  bool moved = false;
  try {
    WritePendingWordList(F.work, pending, job.syncToDisk);
    ReplaceArchiveResultFiles(F.across, job.message);
    for (int L = 3; L <= 35 && outcome.end == ArchiveUpkeepEnd::Done; ++L) {
      if (!run.lengths[L - 1]) continue;
      bool whole = true;
      for (int p = 1; p <= SortPositionsPerLength(L); ++p) {
        if (job.stopRequested && job.stopRequested()) {
          outcome.end = ArchiveUpkeepEnd::Stopped;
          whole = false;
          break;
        }
        if (job.pump) job.pump();
        ArchiveMergeFiles files{FindFileAnyCase(F.across + BaseArchiveName(L, p)),
                                F.across + BaseArchiveBackupName(L, p),
                                FindFileAnyCase(F.work + WordListWorkFileName(L, p)),
                                F.work + (kind == MergeKind::Insert ? InsertedArchiveWorkName(L, p)
                                                                    : DeletedArchiveWorkName(L, p)),
                                L, p};
        ArchiveMergeCounts c;
        if (MergeArchiveFile(files, options, c)) {
          moved = true;
          ++outcome.filesReplaced;
        } else {
          whole = false;
          if (notMoved.empty()) notMoved = files.archive;
        }
        pg.inputPath = files.archive;
        pg.outputPath = files.output;
        pg.length = L;
        pg.position = p;
        pg.read1 = c.read1;
        pg.read2 = c.read2;
        pg.written = c.written;
        pg.dropped = c.dropped;
        pg.totalRead1 += c.read1;
        pg.totalRead2 += c.read2;
        pg.totalWritten += c.written;
        pg.totalDropped += c.dropped;
        if (job.progress) job.progress(pg);
      }
      if (whole) {
        pending.done[L - 1] = 1;
        WritePendingWordList(F.work, pending, job.syncToDisk);
      }
    }
    if (outcome.end == ArchiveUpkeepEnd::Done && notMoved.empty())
      RemovePendingWordList(F.work, job.syncToDisk);
  } catch (const std::exception& e) {
    // What was merged before the failure is in place; the file that failed
    // and the rest stay as they were.
    ReportUpkeepError(job, e);
    outcome.end = ArchiveUpkeepEnd::Failed;
  }
  if (!notMoved.empty()) {
    try {
      CannotCreateFile(notMoved);
    } catch (const std::exception& e) {
      ReportUpkeepError(job, e);
    }
    outcome.end = ArchiveUpkeepEnd::Failed;
  }
  // The archive folder's entries are what must last; a work file name that
  // a power cut brings back is only a leftover.
  if (moved && job.syncToDisk) SyncFolder(F.across);
  return outcome;
}

// The run-time error text a file error stands for in the file-error
// message: the writers' and readers' own texts ("Cannot open file %s",
// "Disk write error: %s") become "File not found", "Invalid filename" or
// "Disk write error"; run-time error texts stay.
std::string UpkeepFileErrorKind(const EInOutError& e) {
  auto starts = [&e](const char* head) { return e.text.rfind(head, 0) == 0; };
  if (starts(kDiskWriteError)) return kDiskWriteError;
  if (starts("Cannot open file")) return FileExistsAnyCase(e.path) ? "Invalid filename" : "File not found";
  if (starts("Cannot create file")) return "Invalid filename";
  return e.text;
}

}  // namespace

std::string ArchiveNotSortedText(const std::string& path) {
  return std::string(kArchiveNotSortedText) + ": \n\r" + path;
}

void ReportUpkeepError(const ArchiveUpkeepJob& job, const std::exception& e) {
  if (!job.message) return;
  ArchiveUpkeepMessage m;
  if (auto* io = dynamic_cast<const EInOutError*>(&e)) {
    // Every file error goes through the file-error message, the writers' and
    // readers' own texts ("Cannot open file %s", "Disk write error: %s") as
    // the run-time errors they stand for.
    m.kind = ArchiveUpkeepMessage::Kind::FileError;
    m.text = UpkeepFileErrorKind(*io);
    m.path = io->path;
  } else {
    m.kind = ArchiveUpkeepMessage::Kind::Error;
    m.text = e.what();
  }
  job.message(m);
}

ArchiveUpkeepEnd PrepareArchiveWordList(const ArchiveUpkeepJob& job,
                                        const std::vector<std::string>& words, WordListRun& run) {
  const auto& F = job.folders;
  run = WordListRun{};
  try {
    // Membership, in list order.
    std::vector<std::string> found, absent;
    std::array<std::vector<std::string>, 36> byLength;
    for (const auto& entry : words) {
      const std::string w = ListWord(entry);
      if (w.empty() || w.size() > 35) {
        ++run.skipped;
        absent.push_back(entry.substr(0, 35));
        continue;
      }
      const std::string encoded = EncodeWord(w);
      (InBaseArchive(F.across, encoded) ? found : absent).push_back(w);
      if (w.size() >= 3) byLength[w.size()].push_back(encoded);
    }
    run.inArchive = int64_t(found.size());
    run.notInArchive = int64_t(absent.size()) - run.skipped;
    WriteListFile(F.lists + kWordsInArchiveFile, found);
    WriteListFile(F.lists + kWordsNotInArchiveFile, absent);

    ArchiveUpkeepProgress pg;
    pg.step = ArchiveUpkeepStep::PrepareList;
    for (int L = 3; L <= 35; ++L) {
      if (byLength[L].empty()) continue;
      if (job.stopRequested && job.stopRequested()) return ArchiveUpkeepEnd::Stopped;
      const std::string high = ReadHighSentinel(F.across, L);
      for (int p = 1; p <= SortPositionsPerLength(L); ++p) {
        std::vector<std::string> sorted = byLength[L];
        SortWordsByKey(sorted, p);
        std::vector<std::string> lines;
        lines.reserve(sorted.size() + 2);
        lines.push_back(LowSentinel(L));
        lines.insert(lines.end(), sorted.begin(), sorted.end());
        lines.push_back(high);
        const std::string path = F.work + WordListWorkFileName(L, p);
        WriteListFile(path, lines);
        if (job.pump) job.pump();
        pg.outputPath = path;
        pg.length = L;
        pg.position = p;
        pg.read1 = pg.written = int64_t(sorted.size());
        pg.totalRead1 += pg.read1;
        pg.totalWritten += pg.written;
        if (job.progress) job.progress(pg);
      }
      run.lengths[L - 1] = 1;
    }
  } catch (const std::exception& e) {
    ReportUpkeepError(job, e);
    return ArchiveUpkeepEnd::Failed;
  }
  return ArchiveUpkeepEnd::Done;
}

static ArchiveMergeCounts MergeOneArchiveFile(const ArchiveMergeFiles& files, MergeKind kind,
                                              const std::function<void()>& pump) {
  ArchiveMergeCounts counts;
  MergeOptions options;
  options.kind = kind;
  options.pump = pump;
  if (!MergeArchiveFile(files, options, counts)) CannotCreateFile(files.archive);
  SyncFolder(FolderOf(files.archive));
  return counts;
}

ArchiveMergeCounts MergeWordsIntoArchiveFile(const ArchiveMergeFiles& files,
                                             const std::function<void()>& pump) {
  return MergeOneArchiveFile(files, MergeKind::Insert, pump);
}

ArchiveMergeCounts MergeWordsOutOfArchiveFile(const ArchiveMergeFiles& files,
                                              const std::function<void()>& pump) {
  return MergeOneArchiveFile(files, MergeKind::Delete, pump);
}

ArchiveMergeOutcome InsertWordListIntoArchive(const ArchiveUpkeepJob& job, const WordListRun& run) {
  return MergeWordList(job, run, MergeKind::Insert);
}

ArchiveMergeOutcome DeleteWordListFromArchive(const ArchiveUpkeepJob& job, const WordListRun& run) {
  return MergeWordList(job, run, MergeKind::Delete);
}

}  // namespace px
