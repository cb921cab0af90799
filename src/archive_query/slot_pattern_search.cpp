#include "archive_query/slot_pattern_search.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/disk_activity_mark.h"
#include "archive_query/index_tables.h"
#include "archive_query/job_archives.h"
#include "archive_query/key_runs.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/job_errors.h"
#include "grid/letter_code.h"
#include "grid/user_messages.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

std::string Shown(std::string_view word) { return Cp1252ToUtf8(DecodeWord(word)); }

[[noreturn]] void TableDoesNotFit(const std::string& tablePath, bool inverted) {
  std::vector<JobErrorBox> boxes;
  if (inverted) boxes.push_back({.title = "Errore", .text = "Err.In TabInd", .beep = false});
  boxes.push_back(FileErrorBox(tablePath, "Invalid file format"));
  AbortJob(JobError(std::move(boxes)));
}

std::string_view RecordOrEmpty(const WordArchive& a, int64_t n) {
  if (n < 0 || n >= a.RecordCount()) return {};
  return a.Record(n);
}

}  // namespace

void ShowMissingWordReport(const MissingWordReport& report) {
  ShowGridEditorAt(report.row, report.col);
  Beep();
  ShowErrorBox(report.text);
  Pause(0.6);
}

int AcrossWordNumber(int position, int startCol) {
  if (position < 0 || position > 36 || startCol < 1 || startCol > 36) return 0;
  return GS().DefinitionNumbers[position][startCol - 1];
}

int DownWordNumber(int startRow, int col) {
  if (startRow < 0 || startRow > 36 || col < 0 || col > 36) return 0;
  int position = GS().VORI[startRow];
  return position <= 36 ? GS().DownDefinitionNumbers[position][col] : 0;
}

std::string SlotArchivePath(bool ownArchives, char direction, int row, int col, int wordStart,
                            int length, int sortPosition, const std::string& folder) {
  if (!ownArchives) return folder + BaseArchiveName(length, sortPosition);
  if (direction == 'V') return FD().PerGridFolder + GridDownArchiveName(DownWordNumber(wordStart, col));
  return FD().PerGridFolder + GridAcrossArchiveName(AcrossWordNumber(row, wordStart), sortPosition);
}

namespace {

// The pattern as the search reads it: the caller's places, the working copy
// (which may gain a "+" after the span), the sort position and the span.
struct SearchKey {
  std::array<char, kMaxWord + 2> orig{};  // places 1..L at 0..L-1
  std::array<char, kMaxWord + 2> pat{};
  int sp = 0;         // the first fixed place: the sort position
  int se = 0;         // the last place of the span
  int keyLength = 0;  // the letters the span must hold, from sp
  const char* Key() const { return pat.data() + sp - 1; }
};

// Where a search ended: the record, whether the span fits there, and the
// archive read, whose words around the record name a missing word.
struct SearchEnd {
  std::shared_ptr<const WordArchive> archive;
  int64_t record = 0;
  bool found = false;
  // A scan from place 1: sort position 1, span 1.
  bool scanned = false;
};

// The archive a search of two letters or more reads; scanFallback when its
// first fixed letter has no archive sorted there.
struct ArchiveChoice {
  std::shared_ptr<const WordArchive> archive;
  std::string path;  // of the grid's own archive; a base archive's is made if missing
  bool scanFallback = false;
};

SearchKey KeyOfQuery(const SlotQuery& q) {
  SearchKey k;
  const int L = q.length;
  for (int i = 0; i < L; ++i) k.orig[i] = i < int(q.pattern.size()) ? q.pattern[i] : '?';
  k.pat = k.orig;
  int patLength = L;
  int se = std::clamp(q.spanEnd, 1, L);
  if (!q.spanGiven && se < L) {
    ++se;
    for (int i = patLength; i >= se; --i) k.pat[i] = k.pat[i - 1];
    k.pat[se - 1] = '+';
    ++patLength;
  }
  const int offset = (!q.fromFirstPlace && q.wordStart < q.areaStart) ? q.areaStart - q.wordStart : 0;
  int sp = offset + 1;
  while (sp <= patLength && k.pat[sp - 1] == '?') ++sp;
  if (sp > L) {
    // No fixed letter to sort on: no archive can answer.
    AbortJob(JobError({{.text = Format("[R=%2d C=%2d] Sort File [1÷24] %2d", q.row, q.col, sp)}}));
  }
  if (se < sp) se = sp;
  for (int i = sp; i <= se; ++i)
    if (k.pat[i - 1] == '?') {
      se = i;
      break;
    }
  k.sp = sp;
  k.se = se;
  // The letters the span must hold: up to the "+" or "?" that closes it.
  const int keyEnd = k.pat[se - 1] == '+' || k.pat[se - 1] == '?' ? se - 1 : se;
  k.keyLength = keyEnd - sp + 1;
  return k;
}

// Whether the search reads the archives program 4 holds open for the across folder.
bool UsesOpenSet(const SlotQuery& q) {
  return !q.ownArchives && q.folder == FD().AcrossArchiveFolder;
}

// The one-letter archive: every letter is a candidate, the last too.
SearchEnd SearchOneLetterArchive(const SlotQuery& q, const SearchKey& k) {
  SearchEnd end;
  if (UsesOpenSet(q) && OpenArchive(1)) end.archive = AQ().OpenArchives[1];
  if (!end.archive) end.archive = JobBaseArchive(q.folder, 1, 1);
  if (!end.archive) ArchiveNotFound(q.folder + BaseArchiveName(1, 1), 1);
  const WordArchive& a = *end.archive;
  const int64_t n = a.WordCount();
  const char letter = k.pat[0];
  end.record = IsCodeLetter(letter) ? LowerBoundRecord(a, 1, n, 0, &letter, 1) : 1;
  end.found = IsCodeLetter(letter) && end.record <= n && a.RecordData(end.record)[0] == letter;
  return end;
}

// The grid's own archive of the word: the down archive, searched by a scan
// unless its writer sorted it at the first fixed letter; the across archive
// sorted there (positions 1..9), else the one sorted at place 1, scanned.
ArchiveChoice GridOwnArchive(const SlotQuery& q, int sp) {
  ArchiveChoice c;
  if (q.direction == 'V') {
    c.path = FD().PerGridFolder + GridDownArchiveName(DownWordNumber(q.wordStart, q.col));
    c.archive = JobArchiveIfExists(c.path, q.length);
    if (c.archive && !c.archive->SortedAt(sp)) c.scanFallback = true;
    return c;
  }
  const int nn = AcrossWordNumber(q.row, q.wordStart);
  c.path = FD().PerGridFolder + GridAcrossArchiveName(nn, sp);
  if (sp <= 9) c.archive = JobArchiveIfExists(c.path, q.length);
  if (!c.archive && sp > 1) {
    c.scanFallback = true;
    c.path = FD().PerGridFolder + GridAcrossArchiveName(nn, 1);
    c.archive = JobArchiveIfExists(c.path, q.length);
  }
  return c;
}

// The base archive sorted at the first fixed letter, else (past the sort
// positions the folder has) the one sorted at place 1, scanned.
ArchiveChoice BaseArchiveFor(const SlotQuery& q, int sp) {
  ArchiveChoice c;
  const int L = q.length;
  const bool openSet = UsesOpenSet(q);
  if (sp == 1 && openSet && OpenArchive(L)) c.archive = AQ().OpenArchives[L];
  if (!c.archive && sp <= SortPositionsPerLength(L)) c.archive = JobBaseArchive(q.folder, L, sp);
  if (!c.archive && sp > 1) {
    c.scanFallback = true;
    if (openSet && OpenArchive(L)) c.archive = AQ().OpenArchives[L];
    if (!c.archive) c.archive = JobBaseArchive(q.folder, L, 1);
  }
  if (!c.archive) c.path = q.folder + BaseArchiveName(L, c.scanFallback ? 1 : sp);
  return c;
}

// The first record that fits the whole pattern, from place 1.
SearchEnd ScanFromFirstPlace(std::shared_ptr<const WordArchive> archive, const SearchKey& k, int L) {
  SearchEnd end{.archive = std::move(archive), .scanned = true};
  const WordArchive& a = *end.archive;
  const int64_t n = a.WordCount();
  int64_t r = 1;
  while (r <= n && !RecordFitsPattern(a.RecordData(r), k.orig.data(), L)) ++r;
  end.found = r <= n;
  end.record = r;
  return end;
}

// The run of the first fixed letter from the start table of the query's kind.
// A table that does not belong to the archive ends the job.
RecordRange KeyRunOfStartTable(const SlotQuery& q, const SearchKey& k, int64_t wordCount) {
  const StartTableKind kind = q.mode == kModeDownGrid ? StartTableKind::GridDown
                              : q.ownArchives         ? StartTableKind::GridAcross
                                                      : StartTableKind::Base;
  const std::string& tableFolder = kind == StartTableKind::Base ? q.folder : FD().PerGridFolder;
  auto table = JobStartTable(tableFolder, kind);
  const int32_t* group = nullptr;
  if (kind == StartTableKind::GridDown) {
    const int down = DownWordNumber(q.wordStart, q.col);
    if (down >= 1 && down <= kStartTableKeys) group = table->Group(down);
  } else if (kind == StartTableKind::GridAcross) {
    const int across = AcrossWordNumber(q.row, q.wordStart);
    if (across >= 1 && across <= kStartTableKeys) group = table->Group(across, k.sp);
  } else {
    group = table->Group(q.length, k.sp);
  }
  auto misfit = [&](bool inverted) { TableDoesNotFit(tableFolder + StartTableFileName(kind), inverted); };
  if (!group) misfit(false);
  const RecordRange range = LetterRange(group, k.Key()[0] - 'A');
  // A range that runs backwards or past the archive would send the
  // bisection astray: the table does not belong to this archive.
  if (range.last < range.first - 1) misfit(true);
  if (range.first < 1 || range.last > wordCount) misfit(false);
  return range;
}

// The first record of the key's run within the start table's run of its
// first letter: from the archive's key runs, else by bisection; with bisect
// off, found only when a record of the run fits the whole pattern.
SearchEnd SearchKeyRun(const SlotQuery& q, const SearchKey& k,
                       std::shared_ptr<const WordArchive> archive) {
  SearchEnd end{.archive = std::move(archive)};
  const WordArchive& a = *end.archive;
  const char* key = k.Key();
  const int at = k.sp - 1, keyLength = k.keyLength;
  RecordRange range;  // empty unless the pattern's first fixed letter is a letter
  if (IsCodeLetter(key[0])) range = KeyRunOfStartTable(q, k, a.WordCount());
  int64_t r = range.first;
  bool spanFits = false, known = false, decided = false;
  if (keyLength > 0 && range.last >= range.first && a.SortPosition() == k.sp) {
    // The key runs of the archive give a key of one or two letters at once,
    // and confine a longer one to the run of its first two letters.
    const ArchiveKeyRuns& runs = ArchiveKeyRuns::Of(end.archive);
    const bool paired = keyLength > 1 && !runs.pairs.empty();
    const ArchiveKeyRuns::Run run = paired ? runs.Pair(key[0], key[1]) : runs.letters[key[0] - 'A'];
    const ArchiveKeyRuns::Run& letterRun = runs.letters[key[0] - 'A'];
    if (!ArchiveKeyRuns::Empty(run) && run.first >= range.first && run.second <= range.last) {
      known = true;
      r = run.first;
      if (keyLength > (paired ? 2 : 1))
        r = LowerBoundRecord(a, run.first, run.second, at, key, keyLength);
      else
        spanFits = decided = true;
    } else if (paired && ArchiveKeyRuns::Empty(run) && letterRun.first == range.first &&
               letterRun.second == range.last) {
      // No word holds the key's first two letters: its place is before the
      // first pair that follows them, else after the letter's run.
      known = decided = true;
      r = range.last + 1;
      for (char next = char(key[1] + 1); next <= 'Z'; ++next)
        if (!ArchiveKeyRuns::Empty(runs.Pair(key[0], next))) {
          r = runs.Pair(key[0], next).first;
          break;
        }
    }
  }
  if (!known && keyLength > 0 && range.last >= range.first)
    r = LowerBoundRecord(a, range.first, range.last, at, key, keyLength);
  if (!decided)
    spanFits = keyLength > 0 && r <= range.last &&
               std::memcmp(a.RecordData(r) + at, key, size_t(keyLength)) == 0;
  if (spanFits && !q.bisect) {
    // Full-pattern test over the records that hold the span.
    spanFits = false;
    for (int64_t s = r;
         s <= range.last && std::memcmp(a.RecordData(s) + at, key, size_t(keyLength)) == 0; ++s)
      if (RecordFitsPattern(a.RecordData(s), k.orig.data(), q.length)) {
        spanFits = true;
        break;
      }
  }
  end.found = spanFits;
  end.record = r;
  return end;
}

// The message about a missing word, shown or kept for the job's frame.
void ReportMissingWord(const SlotQuery& q, const SearchKey& k, const SearchEnd& end) {
  const int L = q.length;
  std::string_view loWord = "+", hiWord = "]";
  if (end.archive) {
    loWord = RecordOrEmpty(*end.archive, end.record - 1);
    hiWord = RecordOrEmpty(*end.archive, end.record);
  }
  const Byte row = q.row, col = q.col;
  MissingWordReport report{MissingWordText(row, col, std::string_view(k.orig.data(), size_t(L)), loWord, hiWord),
                           row < kMatrixSide ? GS().VOR[row] : row, col};
  if (q.reports)
    q.reports->push_back(std::move(report));
  else
    ShowMissingWordReport(report);
  GS().EngineState = 0;
  if (q.abortIfMissing) SilentAbortNow();
}

}  // namespace

std::string MissingWordText(int row, int col, std::string_view word, std::string_view lo, std::string_view hi) {
  return Format("Rig=%2d Col=%2d - Lung Parola=%2d\n\r", row, col, int(word.size())) +
         "Parola non presente in archivio:\n\r" + "Parola.....: " + Shown(word) + "\n\r" +
         "ParolaMin.: " + Shown(lo) + "\n\r" + "ParolaMax: " + Shown(hi) + "\n\r";
}

SlotHits FindArchiveWords(const SlotQuery& q) {
  DiskActivityMark mark(q.activity, "HDR");
  SlotHits hits;
  const int L = q.length;
  if (L < 1 || L > kMaxWord) return hits;
  const SearchKey k = KeyOfQuery(q);
  hits.sortPosition = Byte(k.sp);
  hits.spanLength = Byte(k.se - k.sp + 1);

  const Byte mode = q.mode;
  if (mode != 1 && mode != 2 && mode != 4 && mode != 23 && mode != 24) {
    // A caller's slip, never the user's: the job ends.
    const JobErrorBox box = NoticeBox("Errore in Px920601.");
    AbortJob(JobError({box, box}));
  }

  SearchEnd end;
  if (L == 1) {
    end = SearchOneLetterArchive(q, k);
  } else {
    ArchiveChoice c = q.ownArchives ? GridOwnArchive(q, k.sp) : BaseArchiveFor(q, k.sp);
    if (!c.archive) ArchiveNotFound(c.path, L);
    end = c.scanFallback ? ScanFromFirstPlace(std::move(c.archive), k, L)
                         : SearchKeyRun(q, k, std::move(c.archive));
  }
  if (end.scanned) {
    hits.sortPosition = 1;
    hits.spanLength = 1;
  }
  hits.found = end.found;
  hits.recordNumber = int32_t(end.record);
  if (!hits.found && q.report) ReportMissingWord(q, k, end);
  return hits;
}

}  // namespace px
