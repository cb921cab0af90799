#include "archive_query/cell_letter_scan.h"

#include <algorithm>
#include <array>

#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/disk_activity_mark.h"
#include "archive_query/job_archives.h"
#include "archive_query/slot_pattern_search.h"
#include "archive_query/vowel_filter.h"
#include "archive_query/word_place.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/job_errors.h"
#include "grid/user_messages.h"
#include "platform/program_state.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

void ShowEmptyCellWarning(const EmptyCellWarningSink* sink, const std::string& label) {
  if (sink && *sink)
    (*sink)(label);
  else
    ShowMessage(MsgKind::Notice, "Informazione", label, MsgButtons::Ok);
}

bool InTable(int r, int c) { return r >= 1 && r <= 35 && c >= 1 && c <= 35; }

// The fixed letters of places [from, to] (1-based) agree with the record.
bool FixedLettersAgree(const char* pattern, const char* record, int from, int to) {
  for (int k = std::max(from, 1); k <= to; ++k)
    if (pattern[k - 1] != '?' && pattern[k - 1] != record[k - 1]) return false;
  return true;
}

// Places [from, to] of the record equal the pattern's, character for character.
bool SameText(const char* pattern, const char* record, int from, int to) {
  for (int k = std::max(from, 1); k <= to; ++k)
    if (pattern[k - 1] != record[k - 1]) return false;
  return true;
}

std::shared_ptr<const WordArchive> ScanArchive(bool ownArchives, char direction, int row, int col,
                                               int wordStart, int length, int sortPosition) {
  const std::string& folder =
      direction == 'V' ? FD().DownArchiveFolder : FD().AcrossArchiveFolder;
  auto path = [&] {
    return SlotArchivePath(ownArchives, direction, row, col, wordStart, length, sortPosition,
                           folder);
  };
  if (ownArchives) return JobArchive(path(), length);
  std::shared_ptr<const WordArchive> archive;
  if (sortPosition == 1 && FD().AcrossArchiveFolder == FD().DownArchiveFolder &&
      OpenArchive(length))
    archive = AQ().OpenArchives[length];
  if (!archive) archive = JobBaseArchive(folder, length, sortPosition);
  if (!archive) ArchiveNotFound(path(), length);
  return archive;
}

}  // namespace

CellScanState& CellScan() { return UnitState<CellScanState>(); }

bool EmptyCellWarningOff() { return CellScan().EmptyCellWarningOff; }
void SetEmptyCellWarningOff(bool off) { CellScan().EmptyCellWarningOff = off; }

void ScanArchiveCellLetters(const CellScanQuery& q) {
  const Byte row = q.row, col = q.col, sortPosition = q.sortPosition, spanLength = q.spanLength,
             areaLimit = q.areaLimit, wordStart = q.wordStart, mode = q.mode;
  const int length = q.length, place = q.place;
  const std::string_view pattern = q.pattern;
  const bool prefixTest = q.prefixTest, suffixTest = q.suffixTest, tailTest = q.tailTest,
             fixedLetters = q.fixedLetters && q.fixedGrid, skipInnerTest = q.skipInnerTest;
  const char direction = q.direction;
  DiskActivityMark mark(q.activity, "HDP");
  const int L = length;
  if (L < 2 || L > kMaxWord) return;  // one-letter slots are not scanned
  if (row < 1 || row > 35 || col < 1 || col > 35 || place < 1 || place > L) return;
  auto& g = GS();
  const int gridRow = g.VOR[row];
  if (!InTable(gridRow, col)) return;
  auto archive = ScanArchive(q.ownArchives, direction, row, col, wordStart, L,
                             std::max<int>(sortPosition, 1));
  const WordArchive& a = *archive;
  auto& cells = AQ().CellLetters;
  auto& counts = CellScan().LetterCounts;

  cells.ResetEntry(gridRow, col);
  counts.fill(0);
  const int lineRow = direction == 'O' ? gridRow : row;  // the across word's grid row
  // Grid cells of the word's places 1..L.
  std::array<int, kMaxWord + 1> cellRow{}, cellCol{};
  for (int k = 1; k <= L; ++k)
    WordPlaceCell(direction, lineRow, col, wordStart, k, cellRow[k], cellCol[k]);
  // Down-word mode: the other empty cells of the word collect their letters too.
  std::array<int, kMaxWord> openPlaces{};
  int openCount = 0;
  if (mode == kScanDownWord)
    for (int k = 1; k <= L; ++k) {
      const int r = cellRow[k], c = cellCol[k];
      if (k != place && InTable(r, c) && g.CurrentGrid[r][c] == '?') {
        cells.ResetEntry(r, c);
        openPlaces[openCount++] = k;
      }
    }

  // The pattern, with the fixed letters of the grid in its free places.
  char base[kMaxWord + 1];
  for (int k = 0; k < L; ++k) base[k] = k < int(pattern.size()) ? pattern[k] : '?';
  if (fixedLetters)
    for (int k = 1; k <= L; ++k) {
      const int r = cellRow[k], c = cellCol[k];
      if (base[k - 1] == '?' && r >= 0 && r < kMatrixSide && c >= 0 && c < kMatrixSide &&
          IsCodeLetter(char((*q.fixedGrid)[r][c])))
        base[k - 1] = char((*q.fixedGrid)[r][c]);
    }
  const WordPlaceFilter filter(Byte(lineRow), col, wordStart, L, direction,
                               q.vowelConsonant ? q.markGrid : nullptr,
                               fixedLetters ? q.fixedGrid : nullptr);

  const int sp = std::max<int>(sortPosition, 1);
  const int spanCount = int(spanLength) - 1;  // places from sp that must keep the span
  const bool knownMode =
      mode == kScanDownWord || mode == kScanOneDefinition || mode == kScanGridCheck;
  // A caller's slip, never the user's: the job ends.
  if (!knownMode) AbortJob(JobError({NoticeBox("Errore in Px920702.")}));
  const int areaMin = direction == 'V' ? g.GridExtent.RigParzMin : g.GridExtent.ColParzMin;
  const int64_t n = a.WordCount();

  for (int64_t r = std::max<int64_t>(q.startRecord, 1); r <= n; ++r) {
    if ((r & 8191) == 0) PumpMessages();
    const char* rec = a.RecordData(r);
    if (rec[0] == ']') break;
    bool match;
    if (mode == kScanDownWord) {
      if (spanCount == place - sp) {
        if (!SameText(base, rec, sp, place - 1)) break;
        match = true;
      } else {
        if (!SameText(base, rec, sp, std::min(L, sp + spanCount - 1))) break;
        match = (skipInnerTest && suffixTest) ||
                FixedLettersAgree(base, rec, spanLength - 1, place - 1);
      }
    } else {
      if (!FixedLettersAgree(base, rec, sp, std::min(L, sp + spanCount - 1))) break;
      match = FixedLettersAgree(base, rec, 1, L);
    }
    if (match && prefixTest && wordStart < areaMin)
      match = FixedLettersAgree(base, rec, 1, std::min(L, areaMin - wordStart));
    if (match && (suffixTest || tailTest) && L > areaLimit)
      match = FixedLettersAgree(base, rec, areaLimit + 1, L);
    if (!match || !filter.Accepts(std::string_view(rec, size_t(L)), 1, L)) continue;
    const char letter = rec[place - 1];
    cells.AddLetter(gridRow, col, letter);
    if (IsCodeLetter(letter)) ++counts[letter - 'A'];
    for (int i = 0; i < openCount; ++i) {
      const int k = openPlaces[i];
      cells.AddLetter(cellRow[k], cellCol[k], rec[k - 1]);
    }
  }

  if (!cells.IsEmpty(gridRow, col)) return;
  if (fixedLetters && !pattern.empty() && IsCodeLetter(pattern[0]) && place == 2) {
    // The first letter of the word leaves no letter for the second cell: it
    // goes from the first cell's entry, and the engine's grid marks that cell.
    const int r1 = cellRow[1], c1 = cellCol[1];
    if (InTable(r1, c1)) {
      cells.Entry(r1, c1)[pattern[0] - 'A'] = ' ';
      if (CellScan().WorkingGrid && c1 < g.GridExtent.ColParzMax) {
        Byte& cell = (*CellScan().WorkingGrid)[r1][c1];
        if (cell != kBlack && cell != '?' && cell != '\\') cell = '\\';
      }
    }
  }
  if (EmptyCellWarningOff()) return;
  ShowGridEditorAt(gridRow, col);
  Beep();
  ArchiveReaderSink* timer = IsProgram1() ? q.activity : nullptr;
  if (timer) timer->SetBeepTimer(true);
  try {
    ShowEmptyCellWarning(q.emptyCellWarning, Format("Nessuna Lettera R=%2d C=%2d ", row, col));
  } catch (...) {
    if (timer) timer->SetBeepTimer(false);
    throw;
  }
  if (timer) timer->SetBeepTimer(false);
}

}  // namespace px
