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
  return position <= 36 ? GS().DefinitionNumbers[position][col] : 0;
}

std::string SlotArchivePath(bool ownArchives, char direction, int row, int col, int wordStart,
                            int length, int sortPosition, const std::string& folder) {
  if (!ownArchives) return folder + BaseArchiveName(length, sortPosition);
  if (direction == 'V') return FD().PerGridFolder + GridDownArchiveName(DownWordNumber(wordStart, col));
  return FD().PerGridFolder + GridAcrossArchiveName(AcrossWordNumber(row, wordStart), sortPosition);
}

SlotHits FindArchiveWords(const SlotQuery& q) {
  DiskActivityMark mark(q.activity, "HDR");
  SlotHits hits;
  auto& [recordNumber, found, sortPosition, spanLength] = hits;
  const Byte row = q.row, col = q.col, areaStart = q.areaStart, wordStart = q.wordStart,
             mode = q.mode;
  const std::string_view pattern = q.pattern;
  const bool ownArchives = q.ownArchives, fromFirstPlace = q.fromFirstPlace,
             spanGiven = q.spanGiven, bisect = q.bisect;
  const std::string& folder = q.folder;
  const char direction = q.direction;
  const int L = q.length;
  if (L < 1 || L > kMaxWord) return hits;

  // The caller's pattern (places 1..L at 0..L-1) and the working copy, which
  // may gain a "+" after the span.
  std::array<char, kMaxWord + 2> orig{};
  for (int k = 0; k < L; ++k) orig[k] = k < int(pattern.size()) ? pattern[k] : '?';
  std::array<char, kMaxWord + 2> pat = orig;
  int patLength = L;

  int se = std::clamp(q.spanEnd, 1, L);
  if (!spanGiven && se < L) {
    ++se;
    for (int k = patLength; k >= se; --k) pat[k] = pat[k - 1];
    pat[se - 1] = '+';
    ++patLength;
  }
  const int offset = (!fromFirstPlace && wordStart < areaStart) ? areaStart - wordStart : 0;
  int sp = offset + 1;
  while (sp <= patLength && pat[sp - 1] == '?') ++sp;
  if (sp > L) {
    // No fixed letter to sort on: no archive can answer.
    AbortJob(JobError({{.text = Format("[R=%2d C=%2d] Sort File [1÷24] %2d", row, col, sp)}}));
  }
  if (se < sp) se = sp;
  for (int q = sp; q <= se; ++q)
    if (pat[q - 1] == '?') {
      se = q;
      break;
    }
  sortPosition = Byte(sp);
  spanLength = Byte(se - sp + 1);
  // The letters the span must hold: up to the "+" or "?" that closes it.
  int keyEnd = se;
  if (pat[se - 1] == '+' || pat[se - 1] == '?') keyEnd = se - 1;
  const char* key = pat.data() + sp - 1;
  const int keyLength = keyEnd - sp + 1;

  const bool modeKnown = mode == 1 || mode == 2 || mode == 4 || mode == 23 || mode == 24;
  if (!modeKnown) {
    // A caller's slip, never the user's: the job ends.
    const JobErrorBox box = NoticeBox("Errore in Px920601.");
    AbortJob(JobError({box, box}));
  }

  std::string_view loWord = "+", hiWord = "]";
  std::shared_ptr<const WordArchive> archive;
  const bool useOpenSet = !ownArchives && folder == FD().AcrossArchiveFolder;

  if (L == 1) {
    // Every letter of the one-letter archive is a candidate, the last too.
    if (useOpenSet && OpenArchive(1)) archive = AQ().OpenArchives[1];
    if (!archive) archive = JobBaseArchive(folder, 1, 1);
    if (!archive) ArchiveNotFound(folder + BaseArchiveName(1, 1), 1);
    const int64_t n = archive->WordCount();
    int64_t r = IsCodeLetter(pat[0]) ? LowerBoundRecord(*archive, 1, n, 0, pat.data(), 1) : 1;
    found = IsCodeLetter(pat[0]) && r <= n && archive->RecordData(r)[0] == pat[0];
    recordNumber = int32_t(r);
    loWord = RecordOrEmpty(*archive, r - 1);
    hiWord = RecordOrEmpty(*archive, r);
  } else {
    int nn = 0;
    std::string path;  // of the grid's own archive; a base archive's is made if missing
    bool scanFallback = false;
    if (ownArchives) {
      if (direction == 'V') {
        nn = DownWordNumber(wordStart, col);
        path = FD().PerGridFolder + GridDownArchiveName(nn);
        archive = JobArchiveIfExists(path, L);
        // Its writer chose the down archive's position: a first fixed letter
        // at another place cannot be bisected there.
        if (archive && !archive->SortedAt(sp)) scanFallback = true;
      } else {
        nn = AcrossWordNumber(row, wordStart);
        path = FD().PerGridFolder + GridAcrossArchiveName(nn, sp);
        // The grid's across archives and their table cover positions 1..9.
        if (sp <= 9) archive = JobArchiveIfExists(path, L);
        if (!archive && sp > 1) {
          scanFallback = true;
          path = FD().PerGridFolder + GridAcrossArchiveName(nn, 1);
          archive = JobArchiveIfExists(path, L);
        }
      }
    } else {
      if (sp == 1 && useOpenSet && OpenArchive(L)) archive = AQ().OpenArchives[L];
      if (!archive && sp <= SortPositionsPerLength(L)) archive = JobBaseArchive(folder, L, sp);
      if (!archive && sp > 1) {
        scanFallback = true;
        if (useOpenSet && OpenArchive(L)) archive = AQ().OpenArchives[L];
        if (!archive) archive = JobBaseArchive(folder, L, 1);
      }
    }
    if (!archive && !ownArchives) path = folder + BaseArchiveName(L, scanFallback ? 1 : sp);
    if (!archive) ArchiveNotFound(path, L);
    const WordArchive& a = *archive;
    const int64_t n = a.WordCount();

    if (scanFallback) {
      int64_t r = 1;
      while (r <= n && !RecordFitsPattern(a.RecordData(r), orig.data(), L)) ++r;
      found = r <= n;
      recordNumber = int32_t(r);
      sortPosition = 1;
      spanLength = 1;
      loWord = RecordOrEmpty(a, r - 1);
      hiWord = RecordOrEmpty(a, r);
    } else {
      RecordRange range;  // empty unless the pattern's first fixed letter is a letter
      if (IsCodeLetter(key[0])) {
        const StartTableKind kind = mode == kModeDownGrid ? StartTableKind::GridDown
                                    : ownArchives         ? StartTableKind::GridAcross
                                                          : StartTableKind::Base;
        const std::string& tableFolder = kind == StartTableKind::Base ? folder : FD().PerGridFolder;
        auto table = JobStartTable(tableFolder, kind);
        const int32_t* group = nullptr;
        if (kind == StartTableKind::GridDown) {
          int down = DownWordNumber(wordStart, col);
          if (down >= 1 && down <= kStartTableKeys) group = table->Group(down);
        } else if (kind == StartTableKind::GridAcross) {
          int across = AcrossWordNumber(row, wordStart);
          if (across >= 1 && across <= kStartTableKeys) group = table->Group(across, sp);
        } else {
          group = table->Group(L, sp);
        }
        auto misfit = [&](bool inverted) {
          TableDoesNotFit(tableFolder + StartTableFileName(kind), inverted);
        };
        if (!group) misfit(false);
        range = LetterRange(group, key[0] - 'A');
        // A range that runs backwards or past the archive would send the
        // bisection astray: the table does not belong to this archive.
        if (range.last < range.first - 1) misfit(true);
        if (range.first < 1 || range.last > n) misfit(false);
      }
      const int at = sp - 1;
      int64_t r = range.first;
      if (keyLength > 0 && range.last >= range.first)
        r = LowerBoundRecord(a, range.first, range.last, at, key, keyLength);
      bool spanFits = keyLength > 0 && r <= range.last &&
                      std::memcmp(a.RecordData(r) + at, key, size_t(keyLength)) == 0;
      if (spanFits && !bisect) {
        // Full-pattern test over the records that hold the span.
        int64_t s = r;
        spanFits = false;
        for (; s <= range.last && std::memcmp(a.RecordData(s) + at, key, size_t(keyLength)) == 0;
             ++s)
          if (RecordFitsPattern(a.RecordData(s), orig.data(), L)) {
            spanFits = true;
            break;
          }
      }
      found = spanFits;
      recordNumber = int32_t(r);
      loWord = RecordOrEmpty(a, r - 1);
      hiWord = RecordOrEmpty(a, r);
    }
  }

  if (found || !q.report) return hits;
  MissingWordReport report{
      Format("Rig=%2d Col=%2d - Lung Parola=%2d\n\r", row, col, L) +
          "Parola non presente in archivio:\n\r" +
          "Parola.....: " + Shown(std::string_view(orig.data(), size_t(L))) + "\n\r" +
          "ParolaMin.: " + Shown(loWord) + "\n\r" + "ParolaMax: " + Shown(hiWord) + "\n\r",
      row < kMatrixSide ? GS().VOR[row] : row, col};
  if (q.reports)
    q.reports->push_back(std::move(report));
  else
    ShowMissingWordReport(report);
  GS().EngineState = 0;
  if (q.abortIfMissing) SilentAbortNow();
  return hits;
}

}  // namespace px
