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

namespace {

// One scan: the word's cells, the pattern the records are tested against,
// and the steps of the scan in order.
class CellLetterScan {
 public:
  explicit CellLetterScan(const CellScanQuery& q)
      : q_(q),
        L_(q.length),
        fixedLetters_(q.fixedLetters && q.fixedGrid),
        sp_(std::max<int>(q.sortPosition, 1)),
        spanCount_(int(q.spanLength) - 1),
        areaMin_(q.direction == 'V' ? GS().GridExtent.RigParzMin : GS().GridExtent.ColParzMin) {}

  // False when the query names no cell to scan.
  bool Valid() const {
    if (L_ < 2 || L_ > kMaxWord) return false;  // one-letter slots are not scanned
    if (q_.row < 1 || q_.row > 35 || q_.col < 1 || q_.col > 35 || q_.place < 1 || q_.place > L_)
      return false;
    return InTable(GS().VOR[q_.row], q_.col);
  }

  void Run() {
    const int gridRow = GS().VOR[q_.row];
    auto archive = ScanArchive(q_.ownArchives, q_.direction, q_.row, q_.col, q_.wordStart, L_, sp_);
    AQ().CellLetters.ResetEntry(gridRow, q_.col);
    CellScan().LetterCounts.fill(0);
    LocateCells(gridRow);
    BuildPattern();
    // A caller's slip, never the user's: the job ends.
    if (q_.mode != kScanDownWord && q_.mode != kScanOneDefinition && q_.mode != kScanGridCheck)
      AbortJob(JobError({NoticeBox("Errore in Px920702.")}));
    ReadRecords(*archive, gridRow);
    if (!AQ().CellLetters.IsEmpty(gridRow, q_.col)) return;
    DropFirstLetterForEmptySecond();
    WarnEmptyCell(gridRow);
  }

 private:
  // The grid cells of the word's places 1..L; in down-word mode the word's
  // other "?" cells, whose entries collect their letters too.
  void LocateCells(int gridRow) {
    const auto& g = GS();
    lineRow_ = q_.direction == 'O' ? gridRow : q_.row;  // the across word's grid row
    for (int k = 1; k <= L_; ++k)
      WordPlaceCell(q_.direction, lineRow_, q_.col, q_.wordStart, k, cellRow_[k], cellCol_[k]);
    if (q_.mode != kScanDownWord) return;
    for (int k = 1; k <= L_; ++k) {
      const int r = cellRow_[k], c = cellCol_[k];
      if (k != q_.place && InTable(r, c) && g.CurrentGrid[r][c] == '?') {
        AQ().CellLetters.ResetEntry(r, c);
        openPlaces_[openCount_++] = k;
      }
    }
  }

  // The pattern, with the fixed letters of the grid in its free places.
  void BuildPattern() {
    for (int k = 0; k < L_; ++k) base_[k] = k < int(q_.pattern.size()) ? q_.pattern[k] : '?';
    if (!fixedLetters_) return;
    for (int k = 1; k <= L_; ++k) {
      const int r = cellRow_[k], c = cellCol_[k];
      if (base_[k - 1] == '?' && r >= 0 && r < kMatrixSide && c >= 0 && c < kMatrixSide &&
          IsCodeLetter(char((*q_.fixedGrid)[r][c])))
        base_[k - 1] = char((*q_.fixedGrid)[r][c]);
    }
  }

  // The tests a record passes, with what they read copied out of the query
  // and the scan, so that the record loop keeps them at hand.
  struct RecordTest {
    const char* base;
    int L, sp, spanCount, place, spanLength, areaMin, wordStart, areaLimit;
    bool downWord, innerSkipped, prefixTest, tailTest;

    // Whether the record still keeps the span (false: the scan is over), and
    // in match whether it agrees with every constraint of the slot.
    bool KeepsSpan(const char* rec, bool& match) const {
      if (downWord) {
        if (spanCount == place - sp) {
          if (!SameText(base, rec, sp, place - 1)) return false;
          match = true;
        } else {
          if (!SameText(base, rec, sp, std::min(L, sp + spanCount - 1))) return false;
          match = innerSkipped || FixedLettersAgree(base, rec, spanLength - 1, place - 1);
        }
      } else {
        if (!FixedLettersAgree(base, rec, sp, std::min(L, sp + spanCount - 1))) return false;
        match = FixedLettersAgree(base, rec, 1, L);
      }
      if (match && prefixTest && wordStart < areaMin)
        match = FixedLettersAgree(base, rec, 1, std::min(L, areaMin - wordStart));
      if (match && tailTest && L > areaLimit) match = FixedLettersAgree(base, rec, areaLimit + 1, L);
      return true;
    }
  };

  // From the first fitting record while the records keep the span: each
  // word that fits leaves its letters in the entries.
  void ReadRecords(const WordArchive& a, int gridRow) {
    auto& cells = AQ().CellLetters;
    auto& counts = CellScan().LetterCounts;
    const WordPlaceFilter filter(Byte(lineRow_), q_.col, q_.wordStart, L_, q_.direction,
                                 q_.vowelConsonant ? q_.markGrid : nullptr,
                                 fixedLetters_ ? q_.fixedGrid : nullptr);
    const RecordTest test{base_, L_, sp_, spanCount_, q_.place, q_.spanLength, areaMin_,
                          q_.wordStart, q_.areaLimit, q_.mode == kScanDownWord,
                          q_.skipInnerTest && q_.suffixTest, q_.prefixTest,
                          q_.suffixTest || q_.tailTest};
    const int L = L_, place = q_.place, col = q_.col;
    const int64_t n = a.WordCount();
    for (int64_t r = std::max<int64_t>(q_.startRecord, 1); r <= n; ++r) {
      if ((r & 8191) == 0) PumpMessages();
      const char* rec = a.RecordData(r);
      if (rec[0] == ']') break;
      bool match = false;
      if (!test.KeepsSpan(rec, match)) break;
      if (!match || !filter.Accepts(std::string_view(rec, size_t(L)), 1, L)) continue;
      const char letter = rec[place - 1];
      cells.AddLetter(gridRow, col, letter);
      if (IsCodeLetter(letter)) ++counts[letter - 'A'];
      for (int i = 0; i < openCount_; ++i) {
        const int k = openPlaces_[i];
        cells.AddLetter(cellRow_[k], cellCol_[k], rec[k - 1]);
      }
    }
  }

  // The first letter of the word leaves no letter for the second cell: it
  // goes from the first cell's entry, and the engine's grid marks that cell.
  void DropFirstLetterForEmptySecond() {
    if (!fixedLetters_ || q_.pattern.empty() || !IsCodeLetter(q_.pattern[0]) || q_.place != 2) return;
    const int r1 = cellRow_[1], c1 = cellCol_[1];
    if (!InTable(r1, c1)) return;
    AQ().CellLetters.Entry(r1, c1)[q_.pattern[0] - 'A'] = ' ';
    if (CellScan().WorkingGrid && c1 < GS().GridExtent.ColParzMax) {
      Byte& cell = (*CellScan().WorkingGrid)[r1][c1];
      if (cell != kBlack && cell != '?' && cell != '\\') cell = '\\';
    }
  }

  void WarnEmptyCell(int gridRow) const {
    if (EmptyCellWarningOff()) return;
    ShowGridEditorAt(gridRow, q_.col);
    Beep();
    ArchiveReaderSink* timer = IsProgram1() ? q_.activity : nullptr;
    if (timer) timer->SetBeepTimer(true);
    try {
      ShowEmptyCellWarning(q_.emptyCellWarning, Format("Nessuna Lettera R=%2d C=%2d ", q_.row, q_.col));
    } catch (...) {
      if (timer) timer->SetBeepTimer(false);
      throw;
    }
    if (timer) timer->SetBeepTimer(false);
  }

  const CellScanQuery& q_;
  const int L_;
  const bool fixedLetters_;
  const int sp_;         // the sort position of the archive read
  const int spanCount_;  // places from sp_ on that must keep the span
  const int areaMin_;    // where the grid's filled part begins
  int lineRow_ = 0;
  std::array<int, kMaxWord + 1> cellRow_{}, cellCol_{};
  std::array<int, kMaxWord> openPlaces_{};
  int openCount_ = 0;
  char base_[kMaxWord + 1] = {};
};

}  // namespace

void ScanArchiveCellLetters(const CellScanQuery& q) {
  DiskActivityMark mark(q.activity, "HDP");
  CellLetterScan scan(q);
  if (scan.Valid()) scan.Run();
}

}  // namespace px
