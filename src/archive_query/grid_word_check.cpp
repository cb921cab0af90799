/*
 * Checks the grid's words against the word archives in two ways that share GS(), FD(), AQ() and
 * WordCheck(). CheckGridWords looks every across word up and, unless the grid's own archives serve
 * both directions, every down word; without an exact search, a word not found is cut to its
 * longest part in the archive and black cells are put round that part. CheckCellWords runs an
 * across pass then a down pass: it loads the cell letter table, narrows each word's cell entries
 * by scanning the archives of the words crossing it, then scans the word's own archive for one
 * fitting record. ApplyWordCheckLevel chooses which words are flagged for that check, and
 * CheckRestorer puts the selection and numbering back when a check ends.
 */
#include "archive_query/grid_word_check.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/down_record_order.h"
#include "archive_query/cell_letter_scan.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/job_archives.h"
#include "archive_query/slot_pattern_search.h"
#include "archive_query/word_check_job.h"
#include "grid/job_errors.h"
#include "grid/editor_link.h"
#include "grid/engine_slot_tables.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/shared_utils.h"
#include "grid/word_slots.h"
#include "platform/program_state.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {
namespace {


// The slot tables and archives are indexed by the processing position of a row, not by its grid
// row; the value is capped at kMaxSide.
int Pos(int r) { return std::min<int>(GS().VORI[r], kMaxSide); }

// These three marks hold no fixed letter.
bool IsFree(Byte c) { return c == '!' || c == '+' || c == '?'; }

// Looks at no more than `length` characters, and stops early on a shorter pattern.
bool HasLetter(const std::string& pattern, int length) {
  for (int k = 0; k < length && k < int(pattern.size()); ++k)
    if (IsCodeLetter(pattern[k])) return true;
  return false;
}

// The across word through grid cell (r, c): its length and first column.
void AcrossSlotAt(int r, int c, int& length, int& first) {
  // Indexed by the processing position of the row and by the grid column.
  const TLunOriz& e = GS().AcrossSlotTable[Pos(r)][c];
  length = e.Len;
  first = e.First;
}

// The down word through grid cell (r, c): length, top grid row, place of the
// cell counted from the top.
void DownSlotAt(int r, int c, int& length, int& top, int& place) {
  // The table's Done field holds the place of the cell within the word, counted from its top.
  const TLunVer& e = GS().DownSlotTable2[Pos(r)][c];
  length = e.Len;
  top = e.MinPos;
  place = e.Done;
}

// Every pattern handed on has kMaxWord characters: the cells, then spaces (or cut to kMaxWord).
std::string Padded(std::string s) {
  s.resize(kMaxWord, ' ');
  return s;
}

std::string ExtractAcrossPattern(const TMatr2020& grid, int r, int first, int length) {
  std::string p;
  // Stops at the matrix edge, so a word running past it gives a shorter pattern, which the padding
  // fills.
  for (int k = 0; k < length && first + k < kMatrixSide; ++k) p.push_back(char(grid[r][first + k]));
  return Padded(p);
}

std::string ExtractDownPattern(const TMatr2020& grid, int top, int c, int length) {
  std::string p;
  for (int k = 0; k < length && top + k < kMatrixSide; ++k) p.push_back(char(grid[top + k][c]));
  return Padded(p);
}

// The down word's cells in processing order, the letters of the grid's own
// down archives; place becomes the place of grid row `row` in that order.
std::string ExtractDownPatternPerGrid(const TMatr2020& grid, const std::vector<int>& rows, int c,
                                      int row, int& place) {
  std::string p;
  for (int i = 0; i < int(rows.size()); ++i) {
    p.push_back(char(grid[rows[size_t(i)]][c]));
    // place is left as it was when `row` is not one of the word's rows.
    if (rows[size_t(i)] == row) place = i + 1;
  }
  return Padded(p);
}

void ReplaceAll(std::string& s, char from, char to) { std::replace(s.begin(), s.end(), from, to); }

// Down words are numbered first, then across words, from VORI and VOR; ApplyWordCheckLevel and
// CheckRestorer keep GS().DefinitionNumbers round it.
void Renumber() {
  auto& g = GS();
  NumberDownSlots(1, g.VORI, g.VOR);
  NumberAcrossSlots(1, g.VORI, 0);
}

// Needed after cells were blackened, so that AcrossSlotAt and DownSlotAt describe the words of the
// grid as it now stands.
void RebuildSlotTables() {
  auto& g = GS();
  ComputeFilledBounds(1);
  BuildDownSlotTables(0, g.VORI, g.VORI, g.VOR);
  BuildAcrossSlotTables(g.GridExtent.ColParzMax, 0, g.VORI);
}

// What every check puts back when it ends, also after an abort.
struct CheckRestorer {
  // Copied when the restorer is made, before the check renumbers anything.
  std::array<std::array<Byte, 37>, 37> numbers = GS().DefinitionNumbers;
  int row = 0, col = 0;
  // The cells were painted with the check's numbering: paint them again.
  bool redraw = false;
  // The check moves the selection to show its progress; the cell selected at the start is read
  // here.
  CheckRestorer() { Editor().SelectedCell(row, col); }
  // Also runs while SilentAbort or a job error unwinds, so the editor always gets its cell and
  // numbering back.
  ~CheckRestorer() {
    Editor().SelectCell(row, col);
    GS().DefinitionNumbers = numbers;
    if (redraw) Editor().Redraw();
  }
};

// Opens the across folder's base archives for a check, unless they are open
// already or the grid's own archives are searched; closes them afterwards,
// also when opening fails half-way.
struct OpenArchivesFor {
  bool opened = false;
  // Nothing is opened when the archives are open already, for the grid's own archives, or when the
  // across archive code is "DS"; opened then stays false and the destructor closes nothing.
  OpenArchivesFor(bool perGrid, bool markLengths) {
    if (AQ().ArchivesOpen || perGrid || FD().ArchiveCodeX == "DS") return;
    if (markLengths) MarkGridLengthsUsed();
    // A failure part way closes whatever was opened and rethrows; opened is still false, so the
    // destructor does not close a second time.
    try {
      OpenWordArchives(0, 0);
    } catch (...) {
      CloseWordArchives(0, 0);
      throw;
    }
    opened = true;
  }
  ~OpenArchivesFor() {
    if (opened) CloseWordArchives(0, 0);
  }
};

// For the grid's own archives both start tables come from the per-grid folder whatever the pass;
// otherwise only the base table of the pass's folder ('V' down, anything else across).
void LoadStartTables(bool perGrid, char pass) {
  const auto& f = FD();
  if (perGrid) {
    JobStartTable(f.PerGridFolder, StartTableKind::GridAcross);
    JobStartTable(f.PerGridFolder, StartTableKind::GridDown);
    return;
  }
  const std::string& folder = pass == 'V' ? f.DownArchiveFolder : f.AcrossArchiveFolder;
  JobStartTable(folder, StartTableKind::Base);
}

// ---- CheckGridWords ------------------------------------------------------

// Places 1..L of the first and the last cell that hold neither "!" nor "?".
void FindFixedLetterBounds(const std::string& pattern, int length, int& first, int& last) {
  // Example: "?!AB?C" of length 6 gives first 3 and last 6; a pattern of only '!' and '?' leaves
  // both 0. It runs before '+' becomes '?', so a '+' cell counts here.
  first = last = 0;
  for (int k = 1; k <= length; ++k)
    if (pattern[k - 1] != '!' && pattern[k - 1] != '?') {
      if (first == 0) first = k;
      last = k;
    }
}

// One word to look up, with its direction 'O' (across) or 'V' (down).
struct SlotCall {
  char dir;
  int r, c;      // the word's first cell (grid row, column)
  int first;     // its first column (across) or top row (down)
  int length;
};

void SearchSlot(GridCheckState& st, WordCheckJob& job, const SlotCall& s,
                const std::string& pattern, int length, int wordStart) {
  const auto& f = FD();
  const auto& g = GS();
  const bool across = s.dir == 'O';
  // Across words are placed by the processing position of their row and start at column wordStart;
  // down words by the position of their top row wordStart, in column s.c.
  const int position = across ? Pos(s.r) : Pos(wordStart);
  const int col = across ? wordStart : s.c;
  const SlotHits hits = FindArchiveWords(
      {.row = Byte(position),
       .col = Byte(col),
       .pattern = pattern,
       .length = length,
       .spanEnd = length,
       .areaStart = across ? g.GridExtent.ColParzMin : g.GridExtent.RigParzMin,
       .wordStart = Byte(wordStart),
       .ownArchives = st.PerGrid,
       .report = true,
       .folder = across ? f.AcrossArchiveFolder : f.DownArchiveFolder,
       .direction = s.dir,
       .bisect = false,
       .activity = job.activity,
       .reports = &job.missingWords});
  // The results stay in the state: afterWord in CheckGridWords reads Found.
  st.Record = hits.recordNumber;
  st.Found = hits.found;
  st.SortPosition = hits.sortPosition;
  st.SpanLength = hits.spanLength;
}

// The longest part of the word that is in the archive, keeping its first and
// last fixed letters.
void FindSubWordOf(GridCheckState& st, WordCheckJob& job, const SlotCall& s,
                   const std::string& pattern, int fixedFirst, int fixedLast) {
  // d indexes SubWordFirst and SubWordLast: 0 across, 1 down.
  const int d = s.dir == 'O' ? 0 : 1;
  st.SubWordFirst[d] = st.SubWordLast[d] = 0;
  st.Found = false;
  // Start offsets run up to the first fixed letter, and per start the lengths run from the longest
  // down to the one that just reaches the last fixed letter, so the first hit is the longest part
  // from the earliest start. Example: length 6, fixed places 2 and 4: i 0 tries n 6, 5, 4, then i
  // 1 tries n 5, 4, 3.
  for (int i = 0; i < fixedFirst; ++i)
    for (int n = s.length - i; n >= fixedLast - i && n >= 1; --n) {
      GS().EngineState = 64;
      SearchSlot(st, job, s, Padded(pattern.substr(size_t(i), size_t(n))), n, s.first + i);
      if (st.Found) {
        // Stored as grid columns (across) or grid rows (down) of the part's first and last cell.
        st.SubWordFirst[d] = Byte(s.first + i);
        st.SubWordLast[d] = Byte(s.first + i + n - 1);
        return;
      }
    }
}

// Black cells just before and just after the sub-word, where the word goes on
// past it. Returns whether the grid changed.
bool BlackCellsRoundSubWord(const GridCheckState& st, const SlotCall& s, TMatr2020& grid) {
  const int d = s.dir == 'O' ? 0 : 1;
  const int a = st.SubWordFirst[d], b = st.SubWordLast[d];
  // No part was found: the grid stays as it is.
  if (a == 0 || b == 0) return false;
  const int last = s.first + s.length - 1;
  auto& cur = GS().CurrentGrid;
  bool changed = false;
  // Each blackened cell is written both to the current grid and to the work copy, so the rest of
  // the check sees it; changed is set only when the current grid's cell was not black already.
  auto blacken = [&](int k) {
    int r = s.dir == 'O' ? s.r : k;
    int c = s.dir == 'O' ? k : s.c;
    if (cur[r][c] != kBlack) changed = true;
    cur[r][c] = kBlack;
    grid[r][c] = kBlack;
  };
  // Only where the word goes on past the part: a word in columns 3..9 with its part in 4..7 gets
  // black cells at 3 and 8.
  if (a > s.first) blacken(a - 1);
  if (b < last) blacken(b + 1);
  return changed;
}

void CheckSlotInArchive(GridCheckState& st, WordCheckJob& job, const SlotCall& s,
                        TMatr2020& grid, bool exactSearch, bool& gridChanged) {
  // Found starts true, so words of one or two letters and words with no fixed letter count as
  // found without a search.
  st.Found = true;
  if (s.length <= 2) return;
  std::string pattern = s.dir == 'O' ? ExtractAcrossPattern(grid, s.r, s.first, s.length)
                                     : ExtractDownPattern(grid, s.first, s.c, s.length);
  int fixedFirst = 0, fixedLast = 0;
  if (!exactSearch) FindFixedLetterBounds(pattern, s.length, fixedFirst, fixedLast);
  // After these steps the pattern holds only '?', letters and spaces where it had '+', '!' or '?'.
  ReplaceAll(pattern, '+', '?');
  ReplaceBangWithQuestion(pattern);
  bool allFree = true;
  for (int k = 0; k < s.length; ++k)
    if (pattern[k] != '?') allFree = false;
  if (allFree) return;
  // An exact search looks only at the whole word; no part is looked for and no cell is blackened.
  if (exactSearch) {
    SearchSlot(st, job, s, pattern, s.length, s.first);
    return;
  }
  FindSubWordOf(st, job, s, pattern, fixedFirst, fixedLast);
  // When cells were blackened the editor's data, slot tables and numbering are rebuilt, so the
  // loops of CheckGridWords go on over the new words.
  if (BlackCellsRoundSubWord(st, s, grid)) {
    gridChanged = true;
    auto& g = GS();
    Editor().TrDatiSchema(0, 0, g.VORI, g.VOR);
    // Go on over the grid as it now stands.
    RebuildSlotTables();
    Renumber();
  }
}

void CheckAcrossSlotInArchive(GridCheckState& st, WordCheckJob& job, int r, int c,
                              TMatr2020& grid, bool exactSearch, bool& gridChanged) {
  int length, first;
  AcrossSlotAt(r, c, length, first);
  CheckSlotInArchive(st, job, SlotCall{'O', r, c, first, length}, grid, exactSearch, gridChanged);
}

void CheckDownSlotInArchive(GridCheckState& st, WordCheckJob& job, int r, int c,
                            TMatr2020& grid, bool exactSearch, bool& gridChanged) {
  int length, top, place;
  // place is not used by the lookup.
  DownSlotAt(r, c, length, top, place);
  CheckSlotInArchive(st, job, SlotCall{'V', r, c, top, length}, grid, exactSearch, gridChanged);
}

// ---- CheckCellWords ------------------------------------------------------

// Bit mask of the letters an entry of the cell letter table allows.
uint32_t EntryMask(const char* entry) {
  // Place k of an entry holds 'A' + k when the letter is allowed: an entry "A.C" and the rest not
  // letters gives bits 0 and 2, mask 5.
  uint32_t m = 0;
  for (int k = 0; k < 26; ++k)
    if (entry[k] == 'A' + k) m |= 1u << k;
  return m;
}

// Every letter of the record is one its cell allows (allowed: per place).
bool TestRecordFits(const std::array<uint32_t, kMaxWord>& allowed, const char* rec, int length) {
  for (int k = 0; k < length; ++k) {
    // The unsigned subtraction wraps any byte below 'A' to a large value, so a space or a mark is
    // rejected with the letters past 'Z'.
    unsigned x = unsigned(Byte(rec[k])) - 'A';
    if (x > 25 || !(allowed[size_t(k)] >> x & 1u)) return false;
  }
  return true;
}

// Scans the word's own archive: the word fits when one record has, at every
// place, a letter that the cell allows and that agrees with the grid.
void ScanWordArchive(CellCheckState& st, const TMatr2020& grid) {
  st.WordFits = false;
  const int L = st.TargetLength;
  // With no target word, or one longer than kMaxWord, WordFits stays false.
  if (L == 0 || L > kMaxWord) return;
  const auto& f = FD();
  const bool across = st.Pass == 'O';
  const int line = st.TargetLine, first = st.TargetFirst;
  std::string path;
  // The grid's own archives hold one archive per word, chosen by its number; base archives are
  // chosen by length, at sort position 1, in the pass's folder.
  if (st.PerGrid)
    path = f.PerGridFolder + (across ? GridAcrossArchiveName(AcrossWordNumber(Pos(line), first), 1)
                                     : GridDownArchiveName(DownWordNumber(first, line)));
  else
    path = (across ? f.AcrossArchiveFolder : f.DownArchiveFolder) + BaseArchiveName(L, 1);
  auto archive = JobArchive(path, L);

  // What each place of a record may hold.
  std::array<uint32_t, kMaxWord> allowed{};
  const auto& cells = AQ().CellLetters;
  for (int k = 0; k < L; ++k) {
    int r = across ? line : first + k;
    int c = across ? first + k : line;
    // Across places allow the entry's letters where the cell is free and only the grid letter (if
    // the entry allows it) otherwise; down places allow the whole entry where free and only the
    // grid letter otherwise. A black or other non-letter cell gives 0, so no record fits.
    uint32_t entry = EntryMask(cells.Entry(r, c));
    Byte cell = grid[r][c];
    uint32_t fixed = IsCodeLetter(char(cell)) ? 1u << (cell - 'A') : 0;
    if (across)
      allowed[k] = entry & (IsFree(cell) ? kEveryCodeLetter : fixed);
    else
      allowed[k] = IsFree(cell) ? entry : fixed;
  }
  // Place k of such a record is the letter of grid row rows[k], so the allowed mask of that row
  // goes to place k.
  if (!across && f.ArchiveCodeY == "DS" && !RowsInAscendingOrder()) {
    // The grid's own down records hold their letters in processing order:
    // the places are put in that order instead of each record in the grid's.
    std::array<uint32_t, kMaxWord> inOrder{};
    std::vector<int> rows = DownRowsInProcessingOrder(first, L);
    for (int k = 0; k < L && k < int(rows.size()); ++k) inOrder[k] = allowed[rows[k] - first];
    allowed = inOrder;
  }

  // Only the runs of the letters that the archive's sort place allows are
  // read, in archive order (a grid's down archive is sorted where its
  // writer chose).
  const WordArchive& a = *archive;
  const int64_t n = a.WordCount();
  // Zero-based place at which the archive is sorted.
  const int at = a.SortPosition() - 1;
  int64_t i = 1;
  // Walks the allowed letters at the sort place, lowest first; m &= m - 1 clears the lowest bit,
  // so mask 0b10100 gives C, then E. An empty mask reads nothing and WordFits stays false.
  for (uint32_t m = allowed[size_t(at)]; m != 0; m &= m - 1) {
    const char c = char('A' + std::countr_zero(m));
    // The search for each letter starts where the previous letter's run stopped, not at record 1.
    for (i = LowerBoundRecord(a, i, n, at, &c, 1); i <= n && a.RecordData(i)[at] == c; ++i) {
      const char* rec = a.RecordData(i);
      if (TestRecordFits(allowed, rec, L)) {
        st.WordFits = true;
        st.RecordInHand.assign(rec, size_t(L));
        return;  // one fitting record decides
      }
    }
  }
}

// Narrows the entries of the word's cells to the letters the crossing words
// allow there: the down words crossing an across word in the across pass,
// the across words crossing a down word in the down pass.
void ScanCrossingSlots(CellCheckState& st, WordCheckJob& job, const TMatr2020& grid,
                       const TMatr2020& letterGrid1, const TMatr2020& letterGrid2) {
  const auto& f = FD();
  const auto& g = GS();
  const bool across = st.Pass == 'O';
  const char crossDir = across ? 'V' : 'O';
  // The crossing words are looked up in the other direction's archives, so that direction's start
  // tables are loaded.
  LoadStartTables(st.PerGrid, crossDir);
  for (int k = st.TargetFirst; k <= st.TargetLast; ++k) {
    const int r = across ? st.TargetLine : k;  // the crossing cell
    const int c = across ? k : st.TargetLine;
    int length, start, place;
    if (across) {
      // In the across pass the down word through the cell, with its place from the table; in the
      // down pass the across word, place counted from its first column.
      DownSlotAt(r, c, length, start, place);
    } else {
      AcrossSlotAt(r, c, length, start);
      place = c - start + 1;
    }
    // Crossing words of one or two letters are not scanned; their cell's entry stays as loaded.
    if (length <= 2) continue;
    std::string pattern;
    std::vector<int> rows;
    if (across) {
      // The grid's own down archives hold letters in processing order, so the pattern is built in
      // that order and place becomes the cell's index in it; rows is kept to name the right grid
      // cell in an error.
      if (st.PerGrid) {
        rows = DownRowsInProcessingOrder(start, length);
        pattern = ExtractDownPatternPerGrid(grid, rows, c, r, place);
      } else {
        pattern = ExtractDownPattern(grid, start, c, length);
      }
    } else {
      pattern = ExtractAcrossPattern(grid, r, start, length);
    }
    st.CrossFirst = Byte(start);
    st.CrossLength = Byte(length);
    st.CrossPlace = Byte(place);
    ReplaceAll(pattern, '+', '?');
    // '+' is already '?', so any cell other than '!', '?', a letter or black ends the job with an
    // error naming the cell.
    for (int i = 0; i < length; ++i) {
      Byte ch = Byte(pattern[i]);
      if (ch == '!' || ch == '?' || IsCodeLetter(char(ch)) || ch == kBlack) continue;
      int cr = across ? (rows.empty() ? start + i : rows[i]) : r;
      int cc = across ? c : start + i;
      AbortJob(JobError(CellMustBeQuestionBangOrLetterText(cr, cc, char(ch)), cr, cc));
    }
    ReplaceBangWithQuestion(pattern);
    // A black cell inside a crossing word adds a notice for the job and is then read as '?'.
    if (pattern.find(char(kBlack)) != std::string::npos) {
      // Not an error: the check goes on with the cell read as "?".
      job.notices.push_back(pattern.substr(0, size_t(length)) + " " +
                            "non può contenere caselle nere");
      ReplaceAll(pattern, char(kBlack), '?');
    }
    if (across)
      st.DownPattern = pattern;
    else
      st.AcrossPattern = pattern;
    // A crossing word with no letter is not scanned; its cell keeps the entry it had.
    if (!HasLetter(pattern, length)) continue;
    // Crossing down words in the grid's own archives are not looked up: the scan starts at record
    // 1, sort position 1, span 0. Every other crossing word is first looked up to get the record,
    // sort position and span the scan starts from.
    const bool own = st.PerGrid && across;
    st.CrossRecord = 1;
    st.CrossSortPosition = 1;
    st.CrossSpanLength = 0;
    st.CrossFound = true;
    if (!own) {
      const SlotHits hits = FindArchiveWords(
          {.row = Byte(Pos(across ? start : r)),
           .col = Byte(across ? c : start),
           .pattern = pattern,
           .length = length,
           .spanEnd = length,
           .areaStart = across ? g.GridExtent.RigParzMin : g.GridExtent.ColParzMin,
           .wordStart = Byte(start),
           .ownArchives = st.PerGrid && !across,
           .folder = across ? f.DownArchiveFolder : f.AcrossArchiveFolder,
           .direction = crossDir,
           .activity = job.activity});
      st.CrossRecord = hits.recordNumber;
      st.CrossFound = hits.found;
      st.CrossSortPosition = hits.sortPosition;
      st.CrossSpanLength = hits.spanLength;
    }
    ScanArchiveCellLetters({.row = Byte(Pos(r)),
                            .col = Byte(c),
                            .length = length,
                            .pattern = pattern,
                            .place = place,
                            .startRecord = st.CrossRecord,
                            .sortPosition = st.CrossSortPosition,
                            .spanLength = st.CrossSpanLength,
                            .areaLimit = Byte(length),
                            .wordStart = Byte(start),
                            .ownArchives = st.PerGrid,
                            .markGrid = &letterGrid1,
                            .fixedGrid = &letterGrid2,
                            .mode = kScanGridCheck,
                            .direction = crossDir,
                            .activity = job.activity,
                            .emptyCellWarning = &job.emptyCellWarning});
  }
}

// Crossings first: ScanWordArchive reads the cell entries that ScanCrossingSlots has just
// narrowed.
bool CheckSlotCrossings(CellCheckState& st, WordCheckJob& job, int line, int first, int length,
                        const TMatr2020& grid, const TMatr2020& letterGrid1,
                        const TMatr2020& letterGrid2) {
  st.TargetLine = Byte(line);
  st.TargetFirst = Byte(first);
  st.TargetLast = Byte(first + length - 1);
  st.TargetLength = Byte(length);
  ScanCrossingSlots(st, job, grid, letterGrid1, letterGrid2);
  ScanWordArchive(st, grid);
  return st.WordFits;
}

// What a pass of CheckCellWords was asked to do.
struct CellPass {
  bool askOnFailure;
  const TMatr2020& grid;
  const TMatr2020& letterGrid1;
  const TMatr2020& letterGrid2;
  bool showProgress;
  bool stopAtFirstFailure;
  WordCheckJob& job;
};

// Numbers outside 1..100 are never flagged, so such words are not checked.
bool Flagged(const TVFlgDefOSch& flags, int nn) { return nn >= 1 && nn <= 100 && flags[size_t(nn)]; }

// A word that does not fit. Returns whether the rest of its line is skipped.
bool WordFailed(CellCheckState& st, const CellPass& a, int r, int c, int length,
                const std::string& pattern) {
  // A failure always clears AllWordsFit. Without asking, the rest of the line is skipped; with
  // asking, the user is asked only while the check is active and the word has a letter, a yes
  // switches the check off, and the line goes on.
  st.AllWordsFit = false;
  if (!a.askOnFailure) return true;
  if (st.WordCheckActive != 0 && HasLetter(pattern, length)) {
    const auto& ask = a.job.askDisableCheck;
    if (ask && ask(UnfitWord{r, c, pattern, length})) st.WordCheckActive = 0;
    GS().EngineState = 0;
  }
  return false;
}

void ShowProgressAt(const CellPass& a, int r, int c) {
  if (!a.showProgress) return;
  Editor().SelectCell(r, c);
  PumpMessages();
}

void CheckAllAcrossSlots(CellCheckState& st, const CellPass& a) {
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      int length, first;
      AcrossSlotAt(r, c, length, first);
      // Only at a word's first cell, and only words longer than one letter.
      if (a.grid[r][c] == kBlack || length <= 1 || first != c) continue;
      ShowProgressAt(a, r, c);
      if (!Flagged(WordCheck().AcrossDefinitionChecks, AcrossWordNumber(Pos(r), c))) continue;
      if (CheckSlotCrossings(st, a.job, r, first, length, a.grid, a.letterGrid1, a.letterGrid2))
        continue;
      // Leaves both loops; AllWordsFit false then also skips the down pass in CheckCellWords.
      if (a.stopAtFirstFailure) {
        st.AllWordsFit = false;
        return;
      }
      // The word's own grid pattern replaces the crossing pattern the scan left here, for the
      // failure handling.
      st.AcrossPattern = ExtractAcrossPattern(a.grid, r, first, length);
      if (WordFailed(st, a, r, c, length, st.AcrossPattern)) break;
    }
}

void CheckAllDownSlots(CellCheckState& st, const CellPass& a) {
  for (int c = 1; c <= GridCols(); ++c)
    for (int r = 1; r <= GridRows(); ++r) {
      int length, top, place;
      DownSlotAt(r, c, length, top, place);
      if (a.grid[r][c] == kBlack || length <= 1 || top != r) continue;
      ShowProgressAt(a, r, c);
      if (!Flagged(WordCheck().DownDefinitionChecks, DownWordNumber(r, c))) continue;
      if (CheckSlotCrossings(st, a.job, c, top, length, a.grid, a.letterGrid1, a.letterGrid2))
        continue;
      if (a.stopAtFirstFailure) {
        st.AllWordsFit = false;
        return;
      }
      // As in the across loop: the word's own pattern, for the failure handling.
      st.DownPattern = ExtractDownPattern(a.grid, top, c, length);
      if (WordFailed(st, a, r, c, length, st.DownPattern)) break;
    }
}

// ---- ApplyWordCheckLevel -------------------------------------------------

// Every cell that is not black becomes "+".
void BlankGridCopy(TMatr2020& m) {
  // Fixed letters are dropped so that only the candidate's '?' cells start the flagging.
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c)
      if (m[r][c] != kBlack) m[r][c] = '+';
}

// Each '?' cell flags the down word through it, found by its top row and column; one-letter words
// and numbers outside 1..100 are left out.
void FlagDownSlotsAtQuestionCells(WordCheckGlobals& work) {
  const TMatr2020& m = work.WordCheckGrid;
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      if (m[r][c] != '?') continue;
      int length, top, place;
      DownSlotAt(r, c, length, top, place);
      int nn = DownWordNumber(top, c);
      if (length > 1 && nn >= 1 && nn <= 100) work.DownDefinitionChecks[size_t(nn)] = true;
    }
}

// Every cell of each flagged down word, from its top row, becomes '?', stopping at kMaxSide.
void FillFlaggedDownSlots(WordCheckGlobals& work) {
  TMatr2020& m = work.WordCheckGrid;
  for (int c = 1; c <= GridCols(); ++c)
    for (int r = 1; r <= GridRows(); ++r) {
      int length, top, place;
      DownSlotAt(r, c, length, top, place);
      if (top != r || length <= 1 || !Flagged(work.DownDefinitionChecks, DownWordNumber(r, c)))
        continue;
      for (int k = 0; k < length && r + k <= kMaxSide; ++k) m[r + k][c] = '?';
    }
}

// As for down words: each '?' cell flags the across word through it, by processing position and
// first column.
void FlagAcrossSlotsAtQuestionCells(WordCheckGlobals& work) {
  const TMatr2020& m = work.WordCheckGrid;
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      if (m[r][c] != '?') continue;
      int length, first;
      AcrossSlotAt(r, c, length, first);
      int nn = AcrossWordNumber(Pos(r), first);
      if (length > 1 && nn >= 1 && nn <= 100) work.AcrossDefinitionChecks[size_t(nn)] = true;
    }
}

// Every cell of each flagged across word becomes '?', stopping at kMaxSide.
void FillFlaggedAcrossSlots(WordCheckGlobals& work) {
  TMatr2020& m = work.WordCheckGrid;
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      int length, first;
      AcrossSlotAt(r, c, length, first);
      if (first != c || length <= 1 ||
          !Flagged(work.AcrossDefinitionChecks, AcrossWordNumber(Pos(r), c)))
        continue;
      for (int k = 0; k < length && c + k <= kMaxSide; ++k) m[r][c + k] = '?';
    }
}

}  // namespace

// One WordCheckGlobals per unit; ResetWordCheck replaces it with a default one.
WordCheckGlobals& WordCheck() { return UnitState<WordCheckGlobals>(); }

void ResetWordCheck() { WordCheck() = WordCheckGlobals(); }

// Example: RigMax 13 and ColMax 15 flag lengths 1..15; no more than kMaxWord lengths are flagged.
void MarkGridLengthsUsed() {
  const auto& e = GS().GridExtent;
  int n = std::min<int>(std::max(e.RigMax, e.ColMax), kMaxWord);
  for (int L = 1; L <= n; ++L) GS().UsedLengthFlags[L] = 1;
}

void LoadArchiveStartTables(const GridCheckState& state) {
  LoadStartTables(state.PerGrid, state.Pass);
}

// The table of the crossing direction: pass 'O' reads the down folder's, 'V' the across folder's,
// and the grid's own archives the per-grid folder's. A read error resets EngineState to 0 before
// it goes on.
void LoadCellLetterTable(const CellCheckState& state) {
  const auto& f = FD();
  const std::string folder = state.PerGrid         ? f.PerGridFolder
                             : state.Pass == 'O' ? f.DownArchiveFolder
                                                 : f.AcrossArchiveFolder;
  try {
    AQ().CellLetters = CellLetterTable::Read(folder + kCellLetterTableFile);
  } catch (const EInOutError&) {
    GS().EngineState = 0;
    throw;
  }
}

// The base table is indexed by word length and place; this rewrites it per grid cell with the
// entry for the crossing word's length and the cell's place in it. The copy is needed because the
// loop overwrites entries it still reads. Black cells allow every letter; cells out of range keep
// what the table held at (r, c).
void ConvertCellLetterTable(const CellCheckState& state, const TMatr2020& grid) {
  auto& cells = AQ().CellLetters;
  const CellLetterTable byLength = cells;
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      if (grid[r][c] == kBlack) {
        cells.AllowAll(r, c);
        continue;
      }
      int length, start, place;
      if (state.Pass == 'O') {
        DownSlotAt(r, c, length, start, place);
      } else {
        AcrossSlotAt(r, c, length, start);
        place = c - start + 1;
      }
      if (length >= 1 && length <= 35 && place >= 1 && place <= length)
        std::memcpy(cells.Entry(r, c), byLength.Entry(length, place), CellLetterTable::kEntryBytes);
    }
}

// grid is a work copy taken by value: blackened cells go into it and into the current grid.
void CheckGridWords(GridCheckState& state, bool compareWithGrid09, TMatr2020 grid,
                    bool abortOnFailure, bool exactSearch, WordCheckJob& job) {
  auto& w = WordCheck();
  auto& g = GS();
  w.GridWordsOk = true;
  // With the grid's own archives both ways only the across pass runs.
  state.PerGrid = GridOwnArchivesBothWays();
  ArchiveJob archiveJob;
  bool& gridChanged = state.GridChanged;
  gridChanged = false;
  {
    CheckRestorer restore;
    restore.redraw = compareWithGrid09 && Editor().IsVisible();
    if (compareWithGrid09) {
      // A mismatch with the saved grid ends the check with GridWordsOk false; the restorer still
      // runs.
      CheckGridAgainstGrid09(w.CellCheck, job);
      if (w.CellCheck.Grid09Mismatch) {
        w.GridWordsOk = false;
        return;
      }
    }
    // After the comparison: showing "PxSche09.pxs" numbers the editor's
    // cells its own way, and the grid's archives go by these numbers.
    Renumber();
    OpenArchivesFor archives(state.PerGrid, true);
    // A word not found clears GridWordsOk; with abortOnFailure, SilentAbort unwinds, closing the
    // archives and restoring the editor.
    auto afterWord = [&] {
      if (!state.Found) {
        w.GridWordsOk = false;
        if (abortOnFailure) throw SilentAbort();
      }
    };

    state.Pass = 'O';
    LoadArchiveStartTables(state);
    for (int r = 1; r <= GridRows(); ++r)
      for (int c = 1; c <= GridCols(); ++c) {
        Editor().SelectCell(r, c);
        int length, first;
        AcrossSlotAt(r, c, length, first);
        // Only the first cell of numbered words longer than one letter; the black test reads the
        // current grid, so cells blackened during the check count.
        if (g.CurrentGrid[r][c] == kBlack || AcrossWordNumber(Pos(r), c) == 0 || length <= 1 ||
            first != c)
          continue;
        CheckAcrossSlotInArchive(state, job, r, c, grid, exactSearch, gridChanged);
        afterWord();
      }
    if (!state.PerGrid) {
      state.Pass = 'V';
      LoadArchiveStartTables(state);
      for (int c = 1; c <= GridCols(); ++c)
        for (int r = 1; r <= GridRows(); ++r) {
          int length, top, place;
          DownSlotAt(r, c, length, top, place);
          if (g.CurrentGrid[r][c] == kBlack || DownWordNumber(r, c) == 0 || length <= 1 ||
              top != r)
            continue;
          CheckDownSlotInArchive(state, job, r, c, grid, exactSearch, gridChanged);
          afterWord();
        }
    }
  }
  // The restored numbering belongs to the old grid: lay the new one out.
  if (gridChanged) Editor().TrDatiSchema(0, 0, g.VORI, g.VOR);
}

void CheckCellWords(CellCheckState& state, bool askOnFailure, const TMatr2020& grid,
                    const TMatr2020& letterGrid1, const TMatr2020& letterGrid2,
                    bool compareWithGrid09, bool checkAllWords, bool showProgress,
                    bool stopAtFirstFailure, WordCheckJob& job) {
  auto& w = WordCheck();
  // All flags are set, so every word numbered 1..100 is checked.
  if (checkAllWords) {
    w.AcrossDefinitionChecks.fill(true);
    w.DownDefinitionChecks.fill(true);
  }
  state.Pass = 'O';
  state.PerGrid = GridOwnArchivesBothWays();
  state.AllWordsFit = true;
  ArchiveJob archiveJob;
  // On every exit, also an abort, the cell letter table is put back as it was and WordCheckActive
  // is set to -1.
  struct KeepCells {
    CellLetterTable cells = AQ().CellLetters;
    CellCheckState& st;
    explicit KeepCells(CellCheckState& s) : st(s) {}
    ~KeepCells() {
      AQ().CellLetters = cells;
      st.WordCheckActive = -1;
    }
  } keepCells(state);
  CheckRestorer restore;
  restore.redraw = compareWithGrid09 && Editor().IsVisible();
  if (compareWithGrid09) {
    CheckGridAgainstGrid09(state, job);
    if (state.Grid09Mismatch) {
      state.AllWordsFit = false;
      return;
    }
  }
  // After the comparison, which renumbers the editor's cells (above).
  Renumber();
  // Open for the whole check: the crossing searches of every word use them.
  OpenArchivesFor archives(state.PerGrid, false);

  const CellPass pass{askOnFailure, grid, letterGrid1, letterGrid2, showProgress,
                      stopAtFirstFailure, job};
  // Across pass, then down pass; any failed across word clears AllWordsFit, which skips the down
  // pass.
  for (char p : {'O', 'V'}) {
    if (!state.AllWordsFit) break;
    state.Pass = p;
    LoadCellLetterTable(state);
    // The grid's own table is used as read; a base table is first turned from length and place
    // into per-cell entries.
    if (!state.PerGrid) ConvertCellLetterTable(state, grid);
    if (p == 'O')
      CheckAllAcrossSlots(state, pass);
    else
      CheckAllDownSlots(state, pass);
  }
}

void ApplyWordCheckLevel(WordCheckGlobals& work, char direction, Byte row, Byte col,
                         bool mediumLevel) {
  // Any level but medium checks every word.
  if (!mediumLevel) {
    work.AcrossDefinitionChecks.fill(true);
    work.DownDefinitionChecks.fill(true);
    return;
  }
  work.AcrossDefinitionChecks.fill(false);
  work.DownDefinitionChecks.fill(false);
  auto& g = GS();
  const auto numbers = g.DefinitionNumbers;
  Renumber();
  work.WordCheckGrid = g.CurrentGrid;
  BlankGridCopy(work.WordCheckGrid);
  // The candidate's slot is handed PutWordInGrid as a string of kMaxWord '?'; a down slot is
  // placed by the processing position of its row, an across slot by its row as given.
  PutWordInGrid(direction, direction == 'V' ? Pos(row) : row, col, work.WordCheckGrid,
                std::string(kMaxWord, '?'));
  if (direction == 'V') {
    FlagAcrossSlotsAtQuestionCells(work);
    FillFlaggedAcrossSlots(work);
    FlagDownSlotsAtQuestionCells(work);
    FillFlaggedDownSlots(work);
  } else {
    FlagDownSlotsAtQuestionCells(work);
    FillFlaggedDownSlots(work);
    FlagAcrossSlotsAtQuestionCells(work);
    FillFlaggedAcrossSlots(work);
  }
  g.DefinitionNumbers = numbers;
}

}  // namespace px
