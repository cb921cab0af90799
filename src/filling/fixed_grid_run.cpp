// The run entry of the fixed-grid engine: checks, tables, letter sets, the
// single-grid strategy and the result.
#include <algorithm>
#include <cstring>

#include "archive_query/archive_names.h"
#include "archive_query/archive_open.h"
#include "archive_query/cell_letter_tables.h"
#include "archive_query/disk_activity_mark.h"
#include "archive_query/slot_pattern_search.h"
#include "grid/file_errors.h"
#include "grid/slot_patterns.h"
#include "grid/user_messages.h"
#include "filling/fixed_grid_engine.h"
#include "platform/silent_abort.h"

namespace px {

namespace {

bool BarLeft(const TMatr2020& bars, int r, int c) { return bars[r][c] == '1' || bars[r][c] == '3'; }
bool BarTop(const TMatr2020& bars, int r, int c) { return bars[r][c] == '2' || bars[r][c] == '3'; }

constexpr char kNothingToFill[] = "L'area parziale non contiene caselle da riempire.";

}  // namespace

TCls1::TCls1(FillEngineKind kind) : kind_(kind) {}
TCls1::~TCls1() = default;

FixedGridResult TCls1::PPx920203(const FixedGridJob& job) {
  FixedGridResult result;
  const auto t0 = std::chrono::steady_clock::now();
  job_ = &job;
  trace_ = job.Trace;
  opt_ = job.Options;
  progress_ = FillProgress{};
  runKind_ = job.Production.Kind;
  written_ = 0;
  recordsRead_ = 0;
  refusedRecords_.clear();
  otherGridRecords_.clear();
  stopRequested_ = false;
  input_ = job.Input.Grid;
  result.Grid = input_;
  bool failed = true;
  try {
    switch (runKind_) {
      case FillRunKind::ManyFillings: TrSottoMatrice1(result); break;
      case FillRunKind::GridGroup: TrSottoMatrice2(result); break;
      case FillRunKind::SingleGrid: RunSingleGrid(result); break;
    }
    failed = false;
  } catch (const RunError& e) {
    result.Outcome = e.outcome;
    result.Message = e.message;
    result.NoFill = e.noFill;
  } catch (const EInOutError& e) {
    result.Outcome = FillOutcome::Error;
    result.Message = FileErrorMessage(e.path, e.text);
  } catch (const std::exception& e) {
    result.Outcome = FillOutcome::Error;
    result.Message = e.what();
  }
  output_.reset();  // a group file not committed is removed
  CountMemoNodes();
  progress_.MemoBytes = arena_.Used();
  progress_.MemoBytesPeak = arena_.Peak();
  // Every list and table of the run goes, whichever way it ended; a memo
  // stays only when asked to and the run ended cleanly.
  CloseMemos(failed);
  result.LetterTrieNodesLeft = letterTrie_ ? uint64_t(letterTrie_->Nodes()) : 0;
  result.CellQueueNodesLeft = cellQueue_ ? uint64_t(cellQueue_->Entries()) : 0;
  result.TripleTrieNodesLeft = tripleTrie_ ? uint64_t(tripleTrie_->Nodes()) : 0;
  rep_.reset();
  archives_.reset();
  pruning_.propagation.reset();
  placed_.clear();
  slotWord_.clear();
  progress_.GridsWritten = written_;
  progress_.RecordsRead = recordsRead_;
  result.GridsWritten = written_;
  result.RecordsRead = recordsRead_;
  result.RefusedRecords = refusedRecords_;
  result.OtherGridRecords = otherGridRecords_;
  result.Counters = progress_;
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  job_ = nullptr;
  return result;
}

std::string TCls1::RefusalBeforeRun(const FixedGridJob& job) {
  if (job.Production.Kind == FillRunKind::GridGroup) return {};
  job_ = &job;
  opt_ = job.Options;
  std::string refusal;
  try {
    SetUpExtent(job.Input);
    SetUpCells(job.Input);
    CheckQuestionWords();
    if (!CheckAreaHasCellsToFill()) throw RunError{FillOutcome::Refused, kNothingToFill};
  } catch (const RunError& e) {
    refusal = e.message;
  }
  job_ = nullptr;
  return refusal;
}

void TCls1::RunSingleGrid(FixedGridResult& result) {
  Prepare(job_->Input);
  EngineState = 64;
  progress_.GridsWanted = 1;
  TrSottoMatrice3();
  if (stopped_) {
    result.Outcome = FillOutcome::Stopped;
  } else if (FlgFineElab) {
    result.Outcome = FillOutcome::NoSolution;
    result.Message = "Nessuna soluzione per questo schema!";
  } else {
    // Cells right of the area take back what they held before the run.
    RestoreRightOfArea(VMatr);
    result.Outcome = FillOutcome::Filled;
    result.Grid = VMatr;
    written_ = 1;
  }
}

void TCls1::RestoreRightOfArea(TMatr2020& grid) const {
  for (int p = S.RigParzMin; p <= S.RigParzMax; ++p)
    for (int c = S.ColParzMax + 1; c <= cols_; ++c) grid[VOR[p]][c] = input_[VOR[p]][c];
}

TMatr2020 TCls1::DisplayGrid() const {
  TMatr2020 g = VMatr;
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= cols_; ++c)
      if (!IsCodeLetter(char(g[r][c]))) g[r][c] = input_[r][c];
  return g;
}

// Everything a grid's search needs, in order: its extent and row order,
// its cells and slots, its archives and memos, the per-row tables, each
// cell's letters, and the search's start state.
void TCls1::Prepare(const FixedGridInput& in) {
  SetUpExtent(in);
  SetUpCells(in);
  CheckQuestionWords();
  SetUpArchives(in);
  if (opt_.Pruning) CheckSlotsHaveWords();
  ResetRowTables();
  SetUpLetterSets();
  SetUpStartLetters();
  lastRowToFill_ = LastRowToFill();
  pruning_.propagation.reset();
  pruning_.from = progress_.Placements + opt_.PruningAfter;
  ResetSearchState();
  // A trie kept from the last run that serves this one is not loaded again;
  // one dropped because the grid or the area changed starts empty and is.
  if (opt_.PreloadLetterTries && opt_.MemoLetterTrie && letterTrie_ && letterTrie_->Nodes() == 0 && !Own())
    LoadDownWordsIntoTries();
}

void TCls1::SetUpExtent(const FixedGridInput& in) {
  S = in.Extent;
  rows_ = S.RigMax;
  cols_ = S.ColMax;
  if (rows_ < 1 || rows_ > kMaxSide || cols_ < 1 || cols_ > kMaxSide)
    throw RunError{FillOutcome::Refused, "Dimensioni dello schema non valide."};
  if (S.RigParzMin < 1 || S.RigParzMax > rows_ || S.RigParzMin > S.RigParzMax ||
      S.ColParzMin < 1 || S.ColParzMax > cols_ || S.ColParzMin > S.ColParzMax)
    throw RunError{FillOutcome::Refused, "Area parziale non valida."};
  VOR = in.VOR;
  VORI.fill(0);
  for (int p = 1; p <= rows_; ++p) {
    int r = VOR[p];
    if (r < 1 || r > rows_ || VORI[r] != 0)
      throw RunError{FillOutcome::Refused, "Ordine delle righe non valido."};
    VORI[r] = Byte(p);
  }
  VOR[0] = 0;
  VOR[rows_ + 1] = 0;
}

void TCls1::SetUpCells(const FixedGridInput& in) {
  VMatr = in.Grid;
  bars_ = in.Bars;
  barsGrid_ = in.BarsGrid;
  // A frame of black cells: row 0 (before the first and after the last
  // position) and the columns 0 and ColMax + 1.
  for (int k = 0; k < kMatrixSide; ++k) VMatr[0][k] = kBlack;
  for (int r = 0; r < kMatrixSide; ++r) {
    VMatr[r][0] = kBlack;
    if (cols_ + 1 < kMatrixSide) VMatr[r][cols_ + 1] = kBlack;
  }
  SetUpSpecialGrids(in);
  input_ = VMatr;
  stride_ = cols_ + 2;
  BuildSlotTables();
}

// Inside the area a word's cells are all "?" or none is: a trial writes
// every cell of its word, and a "?" cell is one the run leaves empty.
void TCls1::CheckQuestionWords() const {
  for (int p = S.RigParzMin; p <= S.RigParzMax; ++p)
    for (int c = 1; c <= cols_; ++c) {
      if (Len(p, c) == 0 || Start(p, c) != c) continue;
      int questions = 0, cells = 0;
      for (int k = std::max(c, int(S.ColParzMin)); k <= std::min(End(p, c), int(S.ColParzMax)); ++k, ++cells)
        if (Question(p, k)) ++questions;
      if (questions == 0 || questions == cells) continue;
      std::string word;
      for (int k = c; k <= End(p, c); ++k) word += char(CellAt(p, k));
      // The word is shown with its cells as they are, "?" and all.
      std::string stripped = word;
      bool inner = false;
      StripQuestionEnds(stripped, inner);
      throw RunError{FillOutcome::Refused, WordPatternErrorText(VOR[p], c, word, inner)};
    }
}

// A slot of the area for which its archive holds no word at all (a length
// the archives lack) is told before the search, which could only run out.
void TCls1::CheckSlotsHaveWords() const {
  auto anyWord = [](const WordArchive* a) {
    for (int64_t r = 1; a && r <= a->WordCount(); ++r) {
      const std::string_view w = a->Record(r);
      if (!w.empty() && std::all_of(w.begin(), w.end(), [](char ch) { return IsCodeLetter(ch); })) return true;
    }
    return false;
  };
  auto refuse = [&](int row, int col, const std::string& word) {
    throw RunError{FillOutcome::Refused, MissingWordText(row, col, word, "+", "]"), true};
  };
  for (int p = S.RigParzMin; p <= S.RigParzMax; ++p)
    for (int c = 1; c <= cols_; ++c) {
      const int e = End(p, c);
      if (Len(p, c) < 2 || Start(p, c) != c || e < S.ColParzMin || c > S.ColParzMax) continue;
      std::string word;
      for (int k = c; k <= e; ++k) word += char(CellAt(p, k));
      if (word.find('?') == std::string::npos && !anyWord(archives_->Across(AcrossKey(p, c), 1)))
        refuse(VOR[p], c, word);
    }
  for (int c = S.ColParzMin; c <= S.ColParzMax; ++c)
    for (int r = 1; r <= rows_; ++r) {
      const DownCell& d = Down(VORI[r], c);
      if (d.len < 2 || d.top != r) continue;
      std::string word;
      bool inArea = false;
      for (int k = r; k < r + d.len; ++k) {
        word += char(VMatr[k][c]);
        inArea = inArea || (VORI[k] >= S.RigParzMin && VORI[k] <= S.RigParzMax);
      }
      if (inArea && word.find('?') == std::string::npos && !anyWord(archives_->Down(DownKey(d))))
        refuse(r, c, word);
    }
}

void TCls1::SetUpArchives(const FixedGridInput& in) {
  std::vector<RunArchives::Slot> acrossSlots, downSlots;
  for (int p = 1; p <= rows_; ++p)
    for (int c = 1; c <= cols_; ++c) {
      if (Len(p, c) > 0 && Start(p, c) == c) acrossSlots.push_back({AcrossKey(p, c), Len(p, c)});
      const DownCell& d = Down(p, c);
      if (d.len > 0 && d.place == 1) downSlots.push_back({DownKey(d), d.len});
    }
  // The grids of a group share their archives when their slots are the same.
  if (!archives_ || acrossSlots != archivesAcross_ || downSlots != archivesDown_) {
    archives_.reset();
    // An index that misses the words last merged would hide them from the fill.
    if (!job_->Folders.OwnArchives && StaleBaseIndexLength(job_->Folders.AcrossFolder) != 0)
      throw RunError{FillOutcome::Refused, StaleBaseIndexText(job_->Folders.AcrossFolder)};
    archives_ = std::make_unique<RunArchives>(job_->Folders, acrossSlots, downSlots);
    archivesAcross_ = acrossSlots;
    archivesDown_ = downSlots;
  }
  rep_ = kind_ == FillEngineKind::Fast    ? MakeFastRepresentation()
         : kind_ == FillEngineKind::Plain ? MakePlainRepresentation()
                                          : MakeReferenceRepresentation();
  rep_->Reset(rows_, cols_, *archives_);
  OpenMemos(MemoTag(in));
}

void TCls1::ResetRowTables() {
  const size_t np = size_t(rows_ + 2);
  VetColMin.assign(np, 0);
  VetColMax.assign(np, 0);
  RowReachRow.assign(np, 0);
  RowReachCol.assign(np, 0);
  RowMaxCol.assign(np, 0);
  // '#' in no pattern: a set never made is made at its first use.
  std::array<char, kWordBuf> never;
  never.fill('#');
  setPattern_.assign(size_t(rows_ + 2) * size_t(stride_), never);
  backStep_.Reset(rows_, stride_);
  for (int p = 1; p <= rows_; ++p)
    for (int c = 1; c <= cols_; ++c) {
      const DownCell& d = Down(p, c);
      if (!Fillable(p, c) || d.len == 0) continue;
      const int row = VOR[p];
      for (int r = d.top; r < d.top + d.len; ++r) {
        const int q = VORI[r];
        if (q < p && q >= S.RigParzMin && Fillable(q, c)) backStep_.AddEarlierRow(p, c, q);
        if (c >= S.ColParzMin && c <= S.ColParzMax && (r < row ? q != p - (row - r) : q < p))
          backStep_.MeetsEarlierOutOfOrder(p);
      }
      // With bars a down word can start or end beside a cell to fill, which
      // the windows read as part of it: the search goes back word by word.
      if (barsGrid_) backStep_.MeetsEarlierOutOfOrder(p);
    }
  VetFlgPunInt.assign(np, false);
  VMatFilPos.assign(size_t(std::max(opt_.SRMP + 2, 1)) * size_t(stride_), 1);
  VInsParDB.assign(size_t(rows_ + 2) * size_t(stride_), false);
  CarBarRig.fill(' ');
  placed_.clear();
  VMatr1 = TMatr2020{};
}

// Each cell's letters (from the grid's own letter table, or from the down
// archives), the fixed letters left of the area, the area's checks and the
// lowered end letters.
void TCls1::SetUpLetterSets() {
  if (Own()) {
    const CellLetterTable table = CellLetterTable::Read(job_->Folders.PerGridFolder + kCellLetterTableFile);
    for (int p = 1; p <= rows_; ++p)
      for (int c = 1; c <= cols_; ++c) {
        const int row = VOR[p];
        uint32_t m = 0;
        for (int k = 0; k < 26; ++k)
          if (table.Allows(row, c, char('A' + k))) m |= 1u << k;
        if (Black(p, c)) {
          rep_->AllowAll(row, c);
        } else {
          rep_->SetLetters(row, c, m);
          ApplySpecialGrids(row, c);
        }
      }
  } else {
    BuildCellLetterSets();
  }
  if (opt_.FlgPrefixOr) SetFixedLetterSets(S.ColParzMin - 1);
  AzzeraVettCol(1, 1);
  CtrlSeRigHaPunInt();
  if (!CheckAreaHasCellsToFill())
    throw RunError{FillOutcome::Refused, kNothingToFill};
  StepBackWordEndLetters();
}

void TCls1::ResetSearchState() {
  Rig = Col = 0;
  Col6 = 0;
  RigMaxParz = 1;
  RigMaxParz1 = 0;
  RigIndSuRig = 99;
  ScRigParzMin = 99;
  RigPrec = S.RigParzMin - 1;
  CasVuotaColSup = 0;
  ReachCol = 0;
  LunParOr = 0;
  FlgRitRigSup = FlgIndRig = FlgIndSuRiga = false;
  Flg1ParXRig = true;
  FlgFineElab = false;
  stopped_ = false;
  groupGridDone_ = false;
  lastPoll_ = std::chrono::steady_clock::now();
  runStart_ = lastPoll_;
  markActivity_ = job_->Activity && job_->Activity->MoreButtonUp();
}

void TCls1::BuildSlotTables() {
  const size_t n = size_t(rows_ + 2) * size_t(stride_);
  aStart_.assign(n, 0);
  aLen_.assign(n, 0);
  aPlace3_.assign(n, 0);
  aNumber_.assign(n, 0);
  aFileNo_.assign(n, 0);
  down_.assign(n, DownCell{});
  for (int p = 0; p <= rows_ + 1; ++p)
    for (int c = 0; c <= cols_ + 1; ++c) aStart_[size_t(Idx(p, c))] = uint8_t(c);
  int number = 0;
  for (int p = 1; p <= rows_; ++p) {
    const int r = VOR[p];
    int c = 1;
    while (c <= cols_) {
      if (VMatr[r][c] == kBlack) {
        ++c;
        continue;
      }
      int e = c;
      while (e + 1 <= cols_ && VMatr[r][e + 1] != kBlack && !(barsGrid_ && BarLeft(bars_, r, e + 1))) ++e;
      const int len = e - c + 1;
      const int place3 = (S.ColParzMax >= c && S.ColParzMax < e) ? S.ColParzMax - c + 1 : len;
      ++number;
      for (int k = c; k <= e; ++k) {
        aStart_[size_t(Idx(p, k))] = uint8_t(c);
        aLen_[size_t(Idx(p, k))] = uint8_t(len);
        aPlace3_[size_t(Idx(p, k))] = uint8_t(place3);
      }
      aNumber_[size_t(Idx(p, c))] = uint16_t(number);
      c = e + 1;
    }
  }
  // The numbers of the grid's own archives: across words row by row in grid
  // order, down words column by column, both from two letters on.
  int fileNo = 0;
  for (int r = 1; r <= rows_; ++r) {
    const int p = VORI[r];
    for (int c = 1; c <= cols_; ++c)
      if (Len(p, c) > 1 && Start(p, c) == c) aFileNo_[size_t(Idx(p, c))] = uint16_t(++fileNo);
  }
  int downFile = 0;
  int downNumber = 0;
  for (int c = 1; c <= cols_; ++c) {
    int r = 1;
    while (r <= rows_) {
      if (VMatr[r][c] == kBlack) {
        ++r;
        continue;
      }
      int e = r;
      while (e + 1 <= rows_ && VMatr[e + 1][c] != kBlack && !(barsGrid_ && BarTop(bars_, e + 1, c))) ++e;
      const int len = e - r + 1;
      ++downNumber;
      const int file = len > 1 ? ++downFile : 0;
      // The order of the word's letters in its archive.
      std::array<uint8_t, 36> order{};
      int n = 0;
      for (int j = r; j <= e; ++j) order[size_t(++n)] = uint8_t(j);
      if (job_->Folders.OwnArchives)
        std::stable_sort(order.begin() + 1, order.begin() + 1 + len,
                         [&](uint8_t a, uint8_t b) { return VORI[a] < VORI[b]; });
      int lastPos = 0;
      for (int k = r; k <= e; ++k) lastPos = std::max<int>(lastPos, VORI[k]);
      for (int k = r; k <= e; ++k) {
        DownCell& d = down_[size_t(Idx(VORI[k], c))];
        d.len = uint8_t(len);
        d.number = uint16_t(downNumber);
        d.fileNo = uint16_t(file);
        d.rows = order;
        d.top = uint8_t(r);
        for (int j = 1; j <= len; ++j)
          if (order[size_t(j)] == k) d.place = uint8_t(j);
        int prevPos = 0;
        for (int j = r; j <= e; ++j)
          if (VORI[j] < VORI[k] && VORI[j] > prevPos) prevPos = VORI[j];
        d.first = prevPos == 0;
        d.prevRow = uint8_t(prevPos ? VOR[prevPos] : 0);
        d.prevQuestion = prevPos && VMatr[VOR[prevPos]][c] == '?';
        d.last = VORI[k] == lastPos;
      }
      r = e + 1;
    }
  }
  acrossSlots_ = number;
  slotWord_.assign(size_t(number + downNumber + 2), std::string());
  placedSlots_ = 0;
}

bool TCls1::WordEndsAt(int p, int c) const { return End(p, c) == c; }

// The down word through (p, c) as its archive reads it: the letters of the
// cells processed before p, with FlgSuffixVer those below the area, and the
// fixed letters, which the run does not change; "?" elsewhere.
void TCls1::DownPattern(int p, int c, char* pattern) const {
  const DownCell& d = Down(p, c);
  for (int k = 1; k <= d.len; ++k) {
    const int rk = d.rows[size_t(k)];
    const int pos = VORI[rk];
    if (useFixed_ && IsCodeLetter(char(fixed_[rk][c]))) {
      pattern[k - 1] = char(fixed_[rk][c]);
      continue;
    }
    const char ch = char(VMatr[rk][c]);
    const bool known = pos < p || (opt_.FlgSuffixVer && pos > S.RigParzMax);
    pattern[k - 1] = known && IsCodeLetter(ch) ? ch : '?';
  }
}

// Each cell's letters: those its down word allows at its place, given the
// letters of the word's cells processed before it. A black cell allows all.
void TCls1::BuildCellLetterSets() {
  char pattern[kWordBuf];
  for (int p = 1; p <= rows_; ++p)
    for (int c = 1; c <= cols_; ++c) {
      const int row = VOR[p];
      if (Black(p, c)) {
        rep_->AllowAll(row, c);
        continue;
      }
      const DownCell& d = Down(p, c);
      DownPattern(p, c, pattern);
      std::memcpy(setPattern_[size_t(Idx(p, c))].data(), pattern, d.len);
      rep_->SetFromDownPattern(row, c, DownKey(d), d.len, pattern, d.place);
      ApplySpecialGrids(row, c);
    }
}

void TCls1::SetFixedLetterSets(int lastCol) {
  for (int p = 1; p <= S.RigParzMax; ++p)
    for (int c = 1; c <= lastCol; ++c)
      if (IsCodeLetter(char(CellAt(p, c)))) rep_->AllowOnly(VOR[p], c, char(CellAt(p, c)));
}

void TCls1::CtrlSeRigHaPunInt() {
  for (int p = 1; p <= S.RigParzMax; ++p) {
    bool q = false;
    for (int c = S.ColParzMin; c <= S.ColParzMax; ++c) q = q || Question(p, c);
    VetFlgPunInt[size_t(p)] = q;
  }
}

bool TCls1::CheckAreaHasCellsToFill() const { return LastRowToFill() > 0; }

// The area's last position with a cell to fill inside its columns; 0: none.
int TCls1::LastRowToFill() const {
  for (int p = S.RigParzMax; p >= S.RigParzMin; --p)
    for (int c = S.ColParzMin; c <= S.ColParzMax; ++c)
      if (Fillable(p, c)) return p;
  return 0;
}

// A letter that ends a word inside the area is lowered by one: the word then
// reads as the key just before itself.
void TCls1::StepBackWordEndLetters() {
  for (int p = S.RigParzMin; p <= S.RigParzMax; ++p)
    for (int c = S.ColParzMin; c <= S.ColParzMax; ++c) {
      Byte& ch = Cell(p, c);
      if (IsCodeLetter(char(ch)) && (WordEndsAt(p, c) || c == S.ColParzMax)) ch = Byte(ch - 1);
    }
}

void TCls1::TraceGrid() {
  if (!trace_) return;
  TMatr2020 g = VMatr;
  RestoreRightOfArea(g);
  trace_->Completed(g);
}

bool TCls1::TakeStopRequest() {
  if (!job_->Stop || !job_->Stop->load(std::memory_order_relaxed)) return false;
  EngineState = 0;
  stopRequested_ = true;
  return true;
}

void TCls1::PollStop() {
  TakeStopRequest();
  auto now = std::chrono::steady_clock::now();
  if (now - lastPoll_ >= std::chrono::milliseconds(15)) {
    lastPoll_ = now;
    Report();
  }
}

void TCls1::CountMemoNodes() {
  if (letterTrie_) progress_.LetterTrieNodes = uint64_t(letterTrie_->Nodes());
  if (tripleTrie_) progress_.TripleTrieNodes = tripleTrie_->Nodes();
  if (cellQueue_) progress_.CellQueueNodes = cellQueue_->Entries();
  if (rep_) progress_.RecordsExamined = rep_->RecordsExamined();
}

// The snapshot the windows show: counters, the grid, and the letter sets of
// the across word in work.
void TCls1::Report() {
  markActivity_ = job_->Activity && job_->Activity->MoreButtonUp();
  progress_.MemoBytes = arena_.Used();
  progress_.MemoBytesPeak = arena_.Peak();
  if (!job_->Progress) return;
  progress_.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart_).count();
  progress_.Rig = Rig;
  progress_.Col = Col;
  progress_.RigMaxParz = RigMaxParz;
  progress_.RowMaxColDeepest = RigMaxParz >= 0 && size_t(RigMaxParz) < RowMaxCol.size() ? RowMaxCol[size_t(RigMaxParz)] : 0;
  CountMemoNodes();
  progress_.Grid = DisplayGrid();
  progress_.LetterMatrix.clear();
  progress_.SortPlace = PosNelRec;
  if (rep_ && Rig >= 1 && Rig <= rows_ && Col >= 1 && Col <= cols_ && Len(Rig, Col) > 0) {
    const int row = VOR[Rig];
    for (int c = Start(Rig, Col); c <= End(Rig, Col); ++c) {
      LetterMatrixLine line;
      line.Position = Rig;
      line.Column = c;
      const uint32_t m = rep_->Letters(row, c);
      for (int k = 0; k < 26; ++k) line.Letters[k] = (m >> k) & 1u ? char('A' + k) : ' ';
      line.Letters[26] = '$';
      line.Crossing = c < int(CrossingMask.size()) && CrossingMask[size_t(c)];
      progress_.LetterMatrix.push_back(line);
    }
  }
  job_->Progress(progress_);
  // Many fillings end as soon as the grids wanted, which the windows may
  // lower during the run, are written.
  if (runKind_ == FillRunKind::ManyFillings && written_ > 0 && written_ >= GridsWanted()) EngineState = 0;
}

// Every word of the grid with no free cell is an archive word, and (with the
// duplicate control) none comes twice.
bool TCls1::GridWordsValid(const TMatr2020& grid, std::pair<std::string, int>* duplicate) const {
  std::unordered_map<std::string, int> seen;
  // w as its archive holds it; read as the grid reads it, top to bottom,
  // which is what makes two words the same whatever the row order.
  auto check = [&](const std::string& w, const std::string& read, const WordArchive* a, int number) {
    const int L = int(w.size());
    if (L < 2) return true;
    for (char ch : w)
      if (!IsCodeLetter(ch)) return true;  // not complete: nothing to check
    if (!a) return Own();  // a grid's slot of free cells has no archive
    bool found = false;
    if (a->SortedAt(1)) {
      int64_t r = LowerBoundRecord(*a, 1, a->WordCount(), 0, w.data(), L);
      found = r <= a->WordCount() && std::memcmp(a->RecordData(r), w.data(), size_t(L)) == 0;
    } else {
      for (int64_t r = 1; r <= a->WordCount() && !found; ++r)
        found = std::memcmp(a->RecordData(r), w.data(), size_t(L)) == 0;
    }
    if (!found) return false;
    const std::string key = read.substr(0, size_t(opt_.LetXParDup));
    if (DupControl() && L >= opt_.MinDuplicateLength && ++seen[key] > 1) {
      if (duplicate) *duplicate = {key, number};
      return false;
    }
    return true;
  };
  // Across words row by row and down words column by column, as the grid
  // reads them, so that the word reported is the same in any row order.
  for (int r = 1; r <= rows_; ++r) {
    const int p = VORI[r];
    for (int c = 1; c <= cols_; ++c)
      if (Len(p, c) > 0 && Start(p, c) == c) {
        std::string w;
        for (int k = c; k <= End(p, c); ++k) w += char(grid[r][k]);
        if (!check(w, w, archives_->Across(AcrossKey(p, c), 1), AcrossFileNo(p, c))) return false;
      }
  }
  for (int c = 1; c <= cols_; ++c)
    for (int r = 1; r <= rows_; ++r) {
      const DownCell& d = Down(VORI[r], c);
      if (d.len == 0 || d.top != r) continue;
      std::string w, read;
      for (int k = 1; k <= d.len; ++k) {
        w += char(grid[d.rows[size_t(k)]][c]);
        read += char(grid[d.top + k - 1][c]);
      }
      if (!check(w, read, archives_->Down(DownKey(d)), d.fileNo)) return false;
    }
  return true;
}

}  // namespace px
