/*
 * Ranks the candidate words of one grid slot by how many words of each crossing slot can still
 * pass through the cell with the candidate's letter. Run goes through ReadSlot, Prepare
 * (DescribeCrossings, LoadCellLetters, ScanCrossings, TableCounts, then the slot's own archive),
 * EvaluateAll, ListRanking and WriteFiles. These steps share the per-position arrays of Impl,
 * which lives as long as the BestWordSearch, and a state byte that the job may hold and change: 64
 * while running, 1 still lets the ranking be listed, and any other value counts as a stop. In
 * per-grid mode the grid's own archives are read by cell; otherwise the across and down folders'
 * base archives of sort position 1 are read by length.
 */
#include "archive_query/best_word_search.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "archive_query/archive_file.h"
#include "archive_query/archive_names.h"
#include "archive_query/best_word_files.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/down_record_order.h"
#include "archive_query/index_tables.h"
#include "archive_query/job_archives.h"
#include "archive_query/own_archive_numbers.h"
#include "archive_query/slot_pattern_search.h"
#include "grid/job_errors.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/word_slots.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/pump.h"
#include "platform/silent_abort.h"

namespace px {
namespace {

// The cell marks Fits treats as open: for a down slot a letter there needs only the cell letter
// entry's consent, and no match with the cell.
bool FreeCell(Byte ch) { return ch == '!' || ch == '+' || ch == '?'; }

// Which crossing word runs through each cell of the slot, and where.
struct Crossing {
  int Length = 0;     // Lx
  int Place = 0;      // p, the slot cell's place in it
  int Start = 0;      // first row (down crossing) or column (across crossing)
  // True when every cell of the crossing word holds a code letter; Count then gives 1 for it when
  // it was not scanned, and Score leaves it out of the minimum.
  bool Complete = false;
  std::string ArchivePath;  // the archive its words are read from (empty: none)
};

std::string DisplayWord(const std::string& code) { return DecodeWord(code); }

// The ranking: highest totals first, equal totals in the order found.
using Ranking = std::multimap<int32_t, RankedWord, std::greater<int32_t>>;

}  // namespace

struct BestWordSearch::Impl {
  // Per slot position 1..L.
  std::array<Crossing, 36> cross{};
  // scanned: the counts came from reading the crossing archive against the grid's letters; fixed:
  // the slot cell already holds a code letter.
  std::array<bool, 36> scanned{}, fixed{};
  std::array<std::array<int32_t, 26>, 36> counts{};  // crossing counts by letter
  std::array<std::string, 36> cellLetters{};         // 27-byte entries
  // The table read last: kept when the file cannot be read again.
  CellLetterTable lastTable;
  bool lastTablePerGrid = false;

  // Every entry of the 35 x 35 table starts with all letters allowed, so a first read that fails
  // bars no letter.
  Impl() {
    for (int a = 1; a <= 35; ++a)
      for (int b = 1; b <= 35; ++b) lastTable.AllowAll(a, b);
  }

  const BestWordJob* job = nullptr;
  BestWordSlot slot;
  bool perGrid = false;

  // A letter counts as inserted when the job's table at [r][c] holds that letter at its own index;
  // a missing table or a cell outside 0..35 gives false.
  bool Inserted(int r, int c, char x) const {
    if (!job->InsertedLetters || !IsCodeLetter(x) || r < 0 || r > 35 || c < 0 || c > 35)
      return false;
    return (*job->InsertedLetters)[size_t(r)][size_t(c)][size_t(x - 'A')] == x;
  }
  // A 27-byte entry allows letter x when the byte at x's index is x itself.
  bool CellAllows(int i, char x) const {
    return IsCodeLetter(x) && cellLetters[size_t(i)][size_t(x - 'A')] == x;
  }

  void DescribeCrossings();
  void LoadCellLetters(BestWordResult& result);
  void ScanCrossings();
  int32_t Count(int i, char x) const;
  bool Fits(const std::string& w, bool& agrees) const;

  // The steps of Run, in order.
  BestWordError ReadSlot();
  std::vector<std::string> Prepare(BestWordResult& result);
  bool PassesCheck(const std::string& w, BestWordResult& result, Byte& state) const;
  bool Score(const std::string& w, RankedWord& e, BestWordStats& st) const;
  void EvaluateAll(const std::vector<std::string>& words, Ranking& ranking, BestWordResult& result,
                   Byte& state) const;
  void ListRanking(Ranking& ranking, BestWordResult& result, const Byte& state) const;
  void WriteFiles(BestWordResult& result) const;
};

namespace {
// The crossing folder: the down folder for an across slot, and the reverse.
const std::string& CrossFolder(const BestWordJob& job, char direction) {
  return direction == 'O' ? job.Folders.Down : job.Folders.Across;
}
}  // namespace

void BestWordSearch::Impl::DescribeCrossings() {
  const auto& g = GS().CurrentGrid;
  std::unique_ptr<OwnArchiveNumbers> numbers;
  if (perGrid) numbers = std::make_unique<OwnArchiveNumbers>();
  for (int i = 1; i <= slot.Length; ++i) {
    int r, c;
    slot.Cell(i, r, c);
    Crossing& x = cross[size_t(i)];
    x = Crossing();
    if (slot.Direction == 'O') DownWordAt(r, c, x.Start, x.Length);
    else AcrossWordAt(r, c, x.Start, x.Length);
    // Place is the slot cell's place in the crossing word: an across slot's cell at row 5 on a
    // down word starting at row 3 has place 3.
    x.Place = (slot.Direction == 'O' ? r : c) - x.Start + 1;
    x.Complete = true;
    for (int k = 1; k <= x.Length; ++k) {
      const Byte ch = slot.Direction == 'O' ? g[x.Start + k - 1][c] : g[r][x.Start + k - 1];
      if (!IsCodeLetter(char(ch))) x.Complete = false;
    }
    fixed[size_t(i)] = IsCodeLetter(char(g[r][c]));
    if (perGrid) {
      // A number of 0 leaves ArchivePath empty, so the crossing has no archive to read.
      const int nn = slot.Direction == 'O' ? OwnArchiveNumbers::Down(x.Start, c)
                                           : OwnArchiveNumbers::Across(r, x.Start);
      if (nn > 0)
        x.ArchivePath = job->Folders.PerGrid + (slot.Direction == 'O' ? GridDownArchiveName(nn)
                                                                      : GridAcrossArchiveName(nn, 1));
    } else {
      x.ArchivePath = CrossFolder(*job, slot.Direction) + BaseArchiveName(x.Length, 1);
    }
  }
}

void BestWordSearch::Impl::LoadCellLetters(BestWordResult& result) {
  const std::string folder = perGrid ? job->Folders.PerGrid : CrossFolder(*job, slot.Direction);
  const std::string path = folder + kCellLetterTableFile;
  try {
    lastTable = CellLetterTable::Read(FindFileAnyCase(path));
    lastTablePerGrid = perGrid;
  } catch (const EInOutError& e) {
    result.Warning.kind = BestWordError::FileError;
    result.Warning.Path = path;
    result.Warning.Text = e.text;
  }
  for (int i = 1; i <= slot.Length; ++i) {
    int r, c;
    slot.Cell(i, r, c);
    const Crossing& x = cross[size_t(i)];
    // A table of the grid's own archives is by cell; a folder's by the
    // crossing word's length and the cell's place in it.
    const bool byCell = lastTablePerGrid;
    const int a = byCell ? r : x.Length, b = byCell ? c : x.Place;
    // An index outside 1..35 on either axis gives the entry that allows every letter.
    cellLetters[size_t(i)] = (a >= 1 && a <= 35 && b >= 1 && b <= 35)
                                 ? std::string(lastTable.EntryText(a, b))
                                 : std::string(kEveryLetterEntry);
  }
}

void BestWordSearch::Impl::ScanCrossings() {
  const auto& g = GS().CurrentGrid;
  for (int i = 1; i <= slot.Length; ++i) {
    int r, c;
    slot.Cell(i, r, c);
    const Crossing& x = cross[size_t(i)];
    auto& n = counts[size_t(i)];
    n.fill(0);
    scanned[size_t(i)] = false;
    // Crossings of one or two letters are not scanned; their counts come from Count's complete
    // case or from TableCounts.
    if (x.Length <= 2) continue;
    std::string pattern(size_t(x.Length), '?');
    bool anyLetter = false;
    for (int k = 1; k <= x.Length; ++k) {
      const int cr = slot.Direction == 'O' ? x.Start + k - 1 : r;
      const int cc = slot.Direction == 'O' ? c : x.Start + k - 1;
      const char ch = char(g[cr][cc]);
      if (IsCodeLetter(ch)) {
        pattern[size_t(k - 1)] = ch;
        anyLetter = true;
      } else if (k > x.Place && ch != '?' && ch != '+') {
        BestWordError e;
        e.kind = BestWordError::CellMustBeQuestionOrLetter;
        e.Row = cr;
        e.Col = cc;
        e.Char = ch;
        throw e;
      }
    }
    // A crossing without any letter is left unscanned, for TableCounts to fill.
    if (!anyLetter) continue;
    scanned[size_t(i)] = true;
    std::string& entry = cellLetters[size_t(i)];
    // The cell's entry is rebuilt from nothing to hold only the letters that occur in matching
    // crossing words; with no archive to read, every letter is refused at this cell.
    entry = kNoLetterEntry;
    if (x.ArchivePath.empty()) continue;
    auto archive = JobArchive(x.ArchivePath, x.Length);
    const int64_t words = archive->WordCount();
    // Per-grid down records of an across slot's crossings are turned top-down first when rows are
    // not processed in ascending order, so the pattern and place line up with the grid.
    const bool reorder = perGrid && slot.Direction == 'O' && !RowsInAscendingOrder();
    std::string topDown;
    for (int64_t k = 1; k <= words; ++k) {
      const char* rec = archive->RecordData(k);
      // A record beginning with "]" is the high sentinel and ends the scan.
      if (rec[0] == ']') break;
      if (reorder) {
        topDown = ReorderDownRecord(rec, x.Length, x.Start);
        rec = topDown.data();
      }
      if (!RecordFitsPattern(rec, pattern.data(), x.Length)) continue;
      const char letter = rec[x.Place - 1];
      if (!IsCodeLetter(letter)) continue;
      ++n[size_t(letter - 'A')];
      entry[size_t(letter - 'A')] = letter;
    }
    // Letters that a multi-insert wrote into the cell count once.
    for (char l = 'A'; l <= 'Z'; ++l)
      if (n[size_t(l - 'A')] == 0 && Inserted(r, c, l)) n[size_t(l - 'A')] = 1;
  }
}

// The count comes from the scan when there was one, 1 for an unscanned complete crossing, and
// otherwise from what TableCounts left.
int32_t BestWordSearch::Impl::Count(int i, char x) const {
  if (!IsCodeLetter(x)) return 0;
  if (scanned[size_t(i)]) return counts[size_t(i)][size_t(x - 'A')];
  const Crossing& c = cross[size_t(i)];
  if (c.Complete) return 1;
  return counts[size_t(i)][size_t(x - 'A')];
}

bool BestWordSearch::Impl::Fits(const std::string& w, bool& agrees) const {
  const auto& g = GS().CurrentGrid;
  agrees = true;
  bool fits = true;
  for (int i = 1; i <= slot.Length; ++i) {
    int r, c;
    slot.Cell(i, r, c);
    const char x = w[size_t(i - 1)];
    const Byte cell = g[r][c];
    // agrees is worked out over every cell, even after fits has failed, so the word can be listed
    // among those matching the slot's fixed letters.
    if (fixed[size_t(i)] && char(cell) != x) agrees = false;
    if (!fits) continue;
    if (slot.Direction == 'O') {
      // Across: every letter needs the cell letter entry's consent, and a cell that is not free
      // must hold that letter or have had it inserted.
      if (!CellAllows(i, x)) fits = false;
      else if (!FreeCell(cell) && char(cell) != x && !Inserted(r, c, x)) fits = false;
    } else if (FreeCell(cell)) {
      if (!CellAllows(i, x)) fits = false;
    } else if (char(cell) != x && !Inserted(r, c, x)) {
      fits = false;
    }
  }
  return fits;
}

BestWordSearch::BestWordSearch() : impl_(std::make_shared<Impl>()) {}

int32_t BestWordSearch::CrossingCount(int i, int letter) const {
  // Positions outside 1..L and letters outside 0..25 give 0.
  if (i < 1 || i > impl_->slot.Length || letter < 0 || letter > 25) return 0;
  return impl_->Count(i, char('A' + letter));
}

BestWordSlot SlotThrough(char direction, int row, int col) {
  BestWordSlot s;
  // Any direction other than 'V' is taken as across; a cell outside the grid gives a slot of
  // length 0.
  s.Direction = direction == 'V' ? 'V' : 'O';
  if (row < 1 || row > kMaxSide || col < 1 || col > kMaxSide) return s;
  int start = 0, length = 0;
  if (s.Direction == 'O') {
    AcrossWordAt(row, col, start, length);
    s.Row = row;
    s.Col = start;
  } else {
    DownWordAt(row, col, start, length);
    s.Row = start;
    s.Col = col;
  }
  // Length is capped at kMaxWord; 0 means no word runs through the cell.
  s.Length = length > 0 ? std::min(length, kMaxWord) : 0;
  return s;
}

namespace {

// Unscanned counts: outside per-grid mode from the crossing folder's start
// table (places 1..9) and position-letter count table (10 on); in per-grid
// mode from the crossing word's own archive, every place counted.
void TableCounts(const BestWordJob& job, const BestWordSlot& slot, bool perGrid,
                 const std::array<Crossing, 36>& cross, const std::array<bool, 36>& scanned,
                 std::array<std::array<int32_t, 26>, 36>& counts) {
  std::shared_ptr<const ArchiveStartTable> start;
  std::shared_ptr<const PositionLetterCountTable> nlp;
  if (!perGrid) {
    const std::string& folder = CrossFolder(job, slot.Direction);
    start = JobStartTable(folder, StartTableKind::Base);
    nlp = CachedPositionLetterCounts(FindFileAnyCase(folder + kPositionLetterCountFile));
  }
  for (int i = 1; i <= slot.Length; ++i) {
    if (scanned[size_t(i)]) continue;
    const Crossing& x = cross[size_t(i)];
    auto& n = counts[size_t(i)];
    n.fill(0);
    if (x.Length < 1 || x.Place < 1 || x.Place > x.Length) continue;
    if (!perGrid) {
      if (x.Place <= 9) {
        const int32_t* group = start->Group(x.Length, x.Place);
        for (int l = 0; l < 26; ++l) {
          const RecordRange range = LetterRange(group, l);
          // A letter's count is the size of its record range, and an empty range is floored at 0:
          // first 10, last 9 gives 0.
          n[size_t(l)] = int32_t(std::max<int64_t>(0, range.last - range.first + 1));
        }
      } else {
        for (int l = 0; l < 26; ++l) n[size_t(l)] = nlp->Get(x.Length, x.Place, l);
      }
      continue;
    }
    auto archive = x.ArchivePath.empty() ? nullptr : JobArchiveIfExists(x.ArchivePath, x.Length);
    if (!archive) {
      n.fill(1);  // nothing known of the crossing word: every letter alike
      continue;
    }
    // The cell's letter in a record: in a grid's own down record, at the
    // place of its row in the processing order.
    int at = x.Place - 1;
    // With rows not processed in ascending order, the cell's row is looked up among the processing
    // rows; a row not found gives at = Length, and the counts stay 0.
    if (slot.Direction == 'O' && !RowsInAscendingOrder()) {
      const std::vector<int> rows = DownRowsInProcessingOrder(x.Start, x.Length);
      at = int(std::find(rows.begin(), rows.end(), x.Start + x.Place - 1) - rows.begin());
      if (at >= x.Length) continue;
    }
    for (int64_t k = 1; k <= archive->WordCount(); ++k) {
      const char* rec = archive->RecordData(k);
      if (rec[0] == ']') break;
      const char letter = rec[at];
      if (IsCodeLetter(letter)) ++n[size_t(letter - 'A')];
    }
  }
}

// The slot's archive, read in blocks, every word but the sentinels.
std::vector<std::string> ReadSlotWords(const std::string& path, int length) {
  std::vector<std::string> words;
  ArchiveBlockScanner scan(FindFileAnyCase(path), length);
  const char* records;
  int64_t count;
  while (scan.Next(records, count))
    for (int64_t k = 0; k < count; ++k)
      words.emplace_back(records + k * length, size_t(length));
  return words;
}

// A job error of a reader or of the word check, for the window to show.
BestWordError JobFailure(const JobError& e) {
  BestWordError err{BestWordError::Job};
  err.Text = e.text;
  err.Row = e.row;
  err.Col = e.col;
  err.Boxes = e.boxes;
  return err;
}

// Only words made entirely of code letters are candidates.
bool HasCandidateLetters(const std::string& w) {
  return std::all_of(w.begin(), w.end(), [](char c) { return IsCodeLetter(c); });
}

}  // namespace

namespace {

BestWordError FileFailure(const EInOutError& e) {
  BestWordError err{BestWordError::FileError};
  err.Path = e.path;
  err.Text = e.text;
  return err;
}

// Runs f and turns what a reader, a file or the word check throws into the
// search's error. silent: a stop whose message has been shown already.
template <typename F>
BestWordError Guarded(F&& f, bool& silent) {
  silent = false;
  try {
    f();
  } catch (const BestWordError& e) {
    return e;
  } catch (const JobError& e) {
    return JobFailure(e);
  } catch (const EInOutError& e) {
    return FileFailure(e);
  } catch (const EMyException& e) {
    BestWordError err{BestWordError::Other};
    err.Text = e.text;
    return err;
  } catch (const SilentAbort&) {
    silent = true;
  }
  return {};
}

// A slot of only "?" cells is refused.
bool AllQuestion(const BestWordSlot& slot, std::string& pattern) {
  const auto& g = GS().CurrentGrid;
  pattern.clear();
  for (int i = 1; i <= slot.Length; ++i) {
    int r, c;
    slot.Cell(i, r, c);
    pattern.push_back(char(g[r][c]));
  }
  // A slot whose cells are all "?" yields a pattern with nothing but "?" and is refused.
  return pattern.find_first_not_of('?') == std::string::npos;
}

}  // namespace

BestWordError BestWordSearch::Impl::ReadSlot() {
  const BestWordSettings& s = job->Settings;
  // A down slot runs through row RigIPV and column ColRif, an across slot through row RigRif and
  // column ColIPO.
  slot = s.DirPar == 'V' ? SlotThrough('V', s.RigIPV, s.ColRif) : SlotThrough('O', s.RigRif, s.ColIPO);
  cross = {};
  scanned = {};
  if (slot.Length == 0) return {BestWordError::NoSlot};
  std::string pattern;
  if (AllQuestion(slot, pattern)) {
    BestWordError e{BestWordError::WordAllQuestion};
    e.Row = slot.Row;
    e.Col = slot.Col;
    e.Word = pattern;
    return e;
  }
  // Per-grid mode needs both folder codes to be "DS"; one "DS" without the other is refused.
  const bool dsX = job->Folders.CodeX == "DS", dsY = job->Folders.CodeY == "DS";
  if (dsX != dsY) return {BestWordError::FoldersIncompatible};
  perGrid = dsX;
  return {};
}

std::vector<std::string> BestWordSearch::Impl::Prepare(BestWordResult& result) {
  DescribeCrossings();
  LoadCellLetters(result);
  ScanCrossings();
  TableCounts(*job, slot, perGrid, cross, scanned, counts);
  std::string path;
  if (perGrid) {
    OwnArchiveNumbers numbers;
    path = job->Folders.PerGrid +
           (slot.Direction == 'O' ? GridAcrossArchiveName(numbers.Across(slot.Row, slot.Col), 1)
                                  : GridDownArchiveName(numbers.Down(slot.Row, slot.Col)));
  } else {
    path = (slot.Direction == 'O' ? job->Folders.Across : job->Folders.Down) +
           BaseArchiveName(slot.Length, 1);
  }
  std::vector<std::string> words = ReadSlotWords(path, slot.Length);
  // Per-grid down words are turned into top-down order so that Fits compares them with the grid's
  // cells.
  if (perGrid && slot.Direction == 'V' && !RowsInAscendingOrder())
    for (std::string& w : words) w = ReorderDownRecord(w.data(), slot.Length, slot.Row);
  return words;
}

bool BestWordSearch::Impl::PassesCheck(const std::string& w, BestWordResult& result,
                                       Byte& state) const {
  // Level Basso, or a job without a check, accepts every word that fits.
  if (job->Settings.Level == WordCheckLevel::Basso || !job->CandidateCheck) return true;
  auto& grid = GS().CurrentGrid;
  // The candidate is written into the grid for the check and the grid copied back afterwards;
  // Guarded catches what the check throws, so the copy-back runs in every case.
  const TMatr2020 copy = grid;
  for (int i = 1; i <= slot.Length; ++i) {
    int r, c;
    slot.Cell(i, r, c);
    grid[r][c] = Byte(w[size_t(i - 1)]);
  }
  bool checked = false, silent = false;
  const BestWordError err = Guarded([&] { checked = job->CandidateCheck(slot); }, silent);
  grid = copy;
  if (!silent && err.kind == BestWordError::None) return checked;
  // The check ended the job: the window shows its error once the search
  // has returned (a silent stop has shown its message already).
  state = 0;
  if (!silent) result.Error = err;
  return false;
}

bool BestWordSearch::Impl::Score(const std::string& w, RankedWord& e, BestWordStats& st) const {
  const BestWordSettings& s = job->Settings;
  const int L = slot.Length;
  // The counted span is PosInCtr..PosFiCtr clipped to 1..L: with L = 8, PosInCtr 0 and PosFiCtr
  // 10, all 8 places count.
  const int spanFrom = std::max(1, s.PosInCtr), spanTo = std::min(L, s.PosFiCtr);
  e.Word = w;
  int32_t total = 0, least = 9999;
  for (int i = 1; i <= L; ++i) {
    const int32_t n = Count(i, w[size_t(i - 1)]);
    e.Counts[size_t(i)] = n;
    if (i >= spanFrom && i <= spanTo) total += n;
    // least spans every crossing longer than 2 that is not complete, whether in the span or not;
    // with none it stays 9999.
    if (cross[size_t(i)].Length > 2 && !cross[size_t(i)].Complete) least = std::min(least, n);
  }
  e.Total = total;
  st.MaxOfMins = std::max(st.MaxOfMins, least);
  // MaxOfMins is updated before the MinPar test, so rejected words count in it too.
  if (least < s.MinPar) return false;
  // Deviation: mean over the span's own length.
  const int span = spanTo - spanFrom + 1;
  const int64_t mean = span > 0 ? int64_t(total) / span : 0;
  // With counts 3, 5, 4, 5 the total is 17, the integer mean 4 and the deviation 1 + 1 + 0 + 1 =
  // 3.
  for (int i = spanFrom; i <= spanTo; ++i) e.Deviation += std::llabs(mean - e.Counts[size_t(i)]);
  st.MaxDeviation = std::max(st.MaxDeviation, e.Deviation);
  if (e.Deviation < st.MinDeviation) {
    st.MinDeviation = e.Deviation;
    st.MinDeviationWord = w;
    st.MinDeviationTotal = total;
  }
  if (total > st.BestTotal) {
    st.BestTotal = total;
    st.BestCounts = e.Counts;
    st.BestWord = w;
    st.BestDeviation = e.Deviation;
  }
  // Each entry keeps the running deviation bounds as they stood when it was scored, for
  // ListRanking to bring back.
  e.MinDeviation = st.MinDeviation;
  e.MaxDeviation = st.MaxDeviation;
  return true;
}

namespace {

// The ranking holds the highest totals, best first; an entry goes after
// those of an equal total. True when the entry stays in it.
bool Rank(Ranking& ranking, RankedWord&& e, int32_t most) {
  const int32_t total = e.Total;
  auto it = ranking.emplace(total, std::move(e));
  // With most 0 or less, the entry just added is itself the one removed, and the ranking stays
  // empty.
  if (int64_t(ranking.size()) <= int64_t(std::max<int32_t>(most, 0))) return true;
  auto last = std::prev(ranking.end());
  // The entry removed is the last: the lowest total, or the latest of the tied lowest, which may
  // be the one just added.
  const bool kept = last != it;
  ranking.erase(last);
  return kept;
}

}  // namespace

void BestWordSearch::Impl::EvaluateAll(const std::vector<std::string>& words, Ranking& ranking,
                                       BestWordResult& result, Byte& state) const {
  BestWordStats& st = result.Stats;
  st.WordsInArchive = int32_t(words.size());
  for (size_t k = 0; k < words.size(); ++k) {
    // Any state other than 64 ends the loop; the state may change from the check or during
    // PumpMessages.
    if (state != 64) break;
    const std::string& w = words[k];
    ++st.WordsRead;
    bool agrees = false;
    // Fits runs before the check, so the check sees only words that fit; agrees stays false for a
    // word without code letters.
    if (HasCandidateLetters(w) && Fits(w, agrees) && PassesCheck(w, result, state)) {
      RankedWord e;
      if (Score(w, e, st) && Rank(ranking, std::move(e), job->Settings.NParMax)) {
        ++st.WordsListed;
        // Accepted is told of every word that entered the ranking at its moment, even one pushed
        // out later.
        if (job->Accepted) job->Accepted(DisplayWord(w));
      }
    }
    if (agrees) result.AllWords.push_back(DisplayWord(w));
    // Progress is reported every 10 words read.
    if (k % 10 == 9 && job->Progress) job->Progress(st);
    PumpMessages();
  }
}

void BestWordSearch::Impl::ListRanking(Ranking& ranking, BestWordResult& result,
                                       const Byte& state) const {
  BestWordStats& st = result.Stats;
  // WordsListed is counted again here, over the entries actually kept.
  st.WordsListed = 0;
  for (auto& [total, e] : ranking) {
    // A stop while the words are shown one by one lists nothing after it.
    if (state != 1 && state != 64) break;
    // Each entry shown brings back the deviations of its own moment: the
    // last one's stay.
    st.MinDeviation = e.MinDeviation;
    st.MaxDeviation = e.MaxDeviation;
    result.LastShown = e;
    if (job->Shown) job->Shown(e);
    const BestWordSettings& set = job->Settings;
    // A word found elsewhere in the grid is still shown, but left out of the ranking and counted
    // as a duplicate seen.
    if (set.CheckDuplicates && int(e.Word.size()) >= set.MinDuplicateLength &&
        WordElsewhereInGrid(e.Word, slot)) {
      result.DuplicateSeen = true;
      continue;
    }
    ++st.WordsListed;
    result.Ranking.push_back(std::move(e));
  }
}

void BestWordSearch::Impl::WriteFiles(BestWordResult& result) const {
  // Whatever the mode and the save box: files of an earlier search, of
  // another grid, would stand in for archives of this one.
  DeleteAllBestWordFiles(job->Folders.PerGrid);
  // A stopped search, or a save setting other than '1', writes no files once the old ones are
  // gone.
  if (result.Stopped || job->Settings.SavePar != '1') return;
  std::vector<std::string> save;
  for (const auto& e : result.Ranking) save.push_back(e.Word);
  try {
    // The high sentinels are read from the across folder in either mode.
    WriteBestWordFiles(slot, save, job->Folders.PerGrid, job->Folders.Across);
    // The grid searched, so that a job on another grid leaves the files alone.
    RecordBestWordGrid(job->Folders.PerGrid, BestWordGridInWork(),
                       perGrid ? std::vector<std::string>{job->Folders.PerGrid}
                               : std::vector<std::string>{job->Folders.Across, job->Folders.Down});
    result.FilesWritten = true;
  } catch (const EInOutError& e) {
    result.Error = FileFailure(e);
  }
}

BestWordResult BestWordSearch::Run(const BestWordJob& job) {
  BestWordResult result;
  Byte localState = 64;
  // Without a state of the job's, a local byte takes its place; either is set to 64 at the start.
  Byte& state = job.State ? *job.State : localState;
  state = 64;
  Impl& m = *impl_;
  m.job = &job;
  auto fail = [&](const BestWordError& e) {
    result.Error = e;
    state = 0;
    result.Stopped = true;
    return result;
  };

  const BestWordError slotError = m.ReadSlot();
  result.Slot = m.slot;
  if (slotError.kind != BestWordError::None) return fail(slotError);
  ArchiveJob archives;
  std::vector<std::string> words;
  bool silent = false;
  const BestWordError e = Guarded([&] { words = m.Prepare(result); }, silent);
  if (silent || e.kind != BestWordError::None) return fail(e);

  Ranking ranking;
  m.EvaluateAll(words, ranking, result, state);
  // Only state 1 or 64 at the end lets the ranking be listed; a stopped search still reports
  // progress and deletes the old files.
  result.Stopped = state != 1 && state != 64;
  if (!result.Stopped) m.ListRanking(ranking, result, state);
  if (job.Progress) job.Progress(result.Stats);
  m.WriteFiles(result);
  return result;
}

// Turns every "!" cell into "?" for the object's lifetime; the destructor sets back only the cells
// still holding "?", so a letter written meanwhile stays.
BangCellsAsQuestion::BangCellsAsQuestion() {
  auto& g = GS().CurrentGrid;
  for (int r = 1; r <= kMaxSide; ++r)
    for (int c = 1; c <= kMaxSide; ++c)
      if (g[r][c] == '!') {
        g[r][c] = '?';
        cells_.emplace_back(r, c);
      }
}

BangCellsAsQuestion::~BangCellsAsQuestion() {
  auto& g = GS().CurrentGrid;
  for (auto [r, c] : cells_)
    if (g[r][c] == '?') g[r][c] = '!';
}

std::string SlotLabel(const BestWordSlot& slot) {
  int n = 0;
  if (slot.Row >= 0 && slot.Row <= 36 && slot.Col >= 0 && slot.Col <= 36)
    n = GS().DefinitionNumbers[size_t(slot.Row)][size_t(slot.Col)];
  // A position outside 0..36 gives number 0; direction 'O' with number 7 gives "O07".
  return Format("%c%02d", slot.Direction, n);
}

bool WordElsewhereInGrid(const std::string& word, const BestWordSlot& slot) {
  const auto& g = GS();
  const int rows = GridRows(), cols = GridCols();
  for (const char dir : {'O', 'V'})
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c) {
        const BestWordSlot other = SlotThrough(dir, r, c);
        // A slot is taken only at its first cell and only when its length is the word's, so each
        // slot is compared once; the searched slot itself is skipped.
        if (other.Row != r || other.Col != c || other.Length != int(word.size())) continue;
        if (dir == slot.Direction && other.Row == slot.Row && other.Col == slot.Col) continue;
        bool same = true;
        for (int i = 1; i <= other.Length && same; ++i) {
          int cr, cc;
          other.Cell(i, cr, cc);
          same = char(g.CurrentGrid[cr][cc]) == word[size_t(i - 1)];
        }
        if (same) return true;
      }
  return false;
}

}  // namespace px
