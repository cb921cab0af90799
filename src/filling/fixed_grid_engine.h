#pragma once
// The fixed-grid fill engine: fills the partial area of a drawn grid row by
// row in the grid's processing order, with backtracking. One object per
// program; each run gets its job (grid, folders, options, stop flag, sinks)
// and sizes its tables from the grid.
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive_query/own_archives_record.h"
#include "filling/back_step_state.h"
#include "filling/cell_letter_trie.h"
#include "filling/cell_triple_trie.h"
#include "filling/cell_word_queue.h"
#include "filling/fill_archives.h"
#include "filling/memo_arena.h"
#include "filling/fill_job.h"
#include "filling/fill_representation.h"
#include "filling/letter_set_propagation.h"
#include "platform/files.h"

namespace px {

// Fast: the engine's own representation; Plain: the straightforward one a
// benchmark stands it beside; Reference: the long way, to check traces.
enum class FillEngineKind { Fast, Reference, Plain };

class TCls1 {
 public:
  explicit TCls1(FillEngineKind kind = FillEngineKind::Fast);
  ~TCls1();

  // The run (single grid): prepares the tables, runs TrSottoMatrice3 and
  // hands back the grid. Never throws; errors end the run with a message.
  FixedGridResult PPx920203(const FixedGridJob& job);
  // The refusals the run would meet before it reads a table or an archive
  // (the grid's extent and row order, a word partly of "?", an area with
  // nothing to fill): their message, or "" when the run may start. A group
  // run checks each grid as it reads it: "" here.
  std::string RefusalBeforeRun(const FixedGridJob& job);
  // What the memos hold now (bytes): during a run, and what a run kept.
  int64_t MemoBytes() const { return arena_.Used(); }

 private:
  struct RunError {
    FillOutcome outcome;
    std::string message;
    bool noFill = false;  // the refusal is the answer "no fill"
  };

  // ---- run entry and preparation ----
  void Prepare(const FixedGridInput& in);
  void SetUpExtent(const FixedGridInput& in);
  void SetUpCells(const FixedGridInput& in);
  void CheckQuestionWords() const;
  void CheckSlotsHaveWords() const;
  // ---- letter-set pruning ----
  void SetUpStartLetters();
  void SetUpPruning();
  // Whether the pruning may cut at the segment in work (set up on first use).
  bool PruningOn() {
    if (!opt_.Pruning || StartLettersAhead()) return false;
    if (!pruning_.propagation) {
      if (progress_.Placements < pruning_.from) return false;
      SetUpPruning();
    }
    return true;
  }
  // After a candidate fitted at the segment in work: whether the area's
  // open cells can still all take a letter.
  bool AreaStillFillable();
  bool StartLettersAhead();
  // The search wrote over or cleared the cell: a letter the grid came with
  // there is no longer where a segment starts from.
  void Touched(int p, int c) {
    if (pruning_.startLetters > 0) ForgetStartLetter(p, c);
  }
  void ForgetStartLetter(int p, int c);
  void SetUpArchives(const FixedGridInput& in);
  void ResetRowTables();
  void SetUpLetterSets();
  void ResetSearchState();
  void RunSingleGrid(FixedGridResult& result);
  void RestoreRightOfArea(TMatr2020& grid) const;
  // The grid in work as a user reads it: a cell the search marks with a
  // list's header, terminator, filler or a lowered letter shows what the
  // grid held there before the run.
  TMatr2020 DisplayGrid() const;
  void SaveDeepestGrid();
  // ---- special grids ----
  void SetUpSpecialGrids(const FixedGridInput& in);
  void ApplySpecialGrids(int row, int c);  // narrows a cell's letters to what they allow
  // ---- memos kept between runs ----
  std::string MemoTag(const FixedGridInput& in) const;
  void OpenMemos(const std::string& tag);
  void CloseMemos(bool dropAll);
  void LoadDownWordsIntoTries();
  // ---- strategies and group files ----
  bool CellLoop();
  void TrSottoMatrice1(FixedGridResult& result);
  void TrSottoMatrice2(FixedGridResult& result);
  void HandleGroupCompletion();
  void SaveFilledGrid(const TMatr2020& grid, bool groupCheck);
  // Whether the grid's own archives were built for a grid of this one's layout.
  bool ServedByOwnArchives(const FixedGridInput& in) const;
  bool LoadNextGroupGrid(const std::vector<TMatr2020>& records, size_t& next, int deepest,
                         FixedGridInput& in, size_t& index);
  double Now() const;
  int GridsWanted() const;
  void BuildSlotTables();
  void BuildCellLetterSets();
  void DownPattern(int p, int c, char* pattern) const;
  void SetFixedLetterSets(int lastCol);
  void CtrlSeRigHaPunInt();
  bool CheckAreaHasCellsToFill() const;
  int LastRowToFill() const;
  void StepBackWordEndLetters();
  void TrSottoMatrice3();
  // duplicate: the word (its compared letters) and number of a word found
  // twice, when that is what fails the grid.
  bool GridWordsValid(const TMatr2020& grid, std::pair<std::string, int>* duplicate = nullptr) const;

  // ---- search step and back steps ----
  void TrGrGenParOrizVer();
  void TrRitIndSuRigORitRigPrec();
  // wordByWord: the back step in work goes back word by word.
  void CtrlRitIndSuRig(bool wordByWord);
  void TrRitIndSuStesRiga(bool wordByWord);
  void TakeInRowFailures();
  void OpenWindows(int from);
  void KeepOnlyFirstFits(bool row);
  void WidenWindowOverFailure(int failedStart);
  void TrPassRigaPrec(bool wordByWord);
  void RitRigPrecSiRitIndSuRig();
  void CtrlSeRigaNera();
  void CtrlParVert();
  void TrAggRigMaxMinSu(int rigX, int colX);
  void TrAggRigMaxMinGiu(int rigX);
  void TrCtrlRigMaxMinGiu(int rigX);
  void CtrlRigColMaxParz();
  void TrValorColDaColMaxPar();
  void Ctrl2ParoleRigaSup();
  void CalcPosMinSuRigXAzzMat(int rigX, int colX);

  // ---- across-word trial ----
  void RicerLettParVerSuRig();
  void TrGruppoParoleOriz();
  // lowestKey: the segment's key is still the one before the lowest word
  // its letters allow.
  void TrCtrlParolOriz(bool lowestKey);
  void TrLetParParVert();
  void MarkCrossingPoints(int rigX, int start, int len);
  void ReadNextArchiveWord(int col);
  bool CompletedGridValid();
  bool AtAreaEnd() const;
  bool InsertPlacedWords();
  struct DownCell;
  bool DupEntryCell(const DownCell& dc) const;
  void RemovePlacedWords(int pos, int start);

  // ---- partial words and restore ----
  void AzzeraMatrice(int r1, int r2);
  void AzzeraMatrice3(int r1, int c1);
  void ClearCell(int row, int c);
  void AzzeraVettCol(int rigIn, int colIn);
  void SalvaRigPrecMat();
  void CtrlCarBarRig();
  void Release(int pos, int col);

  // ---- grid access by position ----
  Byte& Cell(int p, int c) { return VMatr[VOR[p]][c]; }
  Byte CellAt(int p, int c) const { return VMatr[VOR[p]][c]; }
  bool Black(int p, int c) const { return CellAt(p, c) == kBlack; }
  bool Question(int p, int c) const { return CellAt(p, c) == '?'; }
  bool Fillable(int p, int c) const { return !Black(p, c) && !Question(p, c); }
  bool BlackOrQuestion(int p, int c) const { return Black(p, c) || Question(p, c); }
  // Across slot table by position and column (a black cell: its own column
  // and length 0).
  int Idx(int p, int c) const { return p * stride_ + c; }
  bool InTable(int p, int c) const { return p >= 0 && p <= rows_ + 1 && c >= 0 && c <= cols_ + 1; }
  int Start(int p, int c) const { return InTable(p, c) ? aStart_[size_t(Idx(p, c))] : c; }
  int Len(int p, int c) const { return InTable(p, c) ? aLen_[size_t(Idx(p, c))] : 0; }
  int End(int p, int c) const { return Start(p, c) + Len(p, c) - 1; }
  int Place3(int p, int c) const { return InTable(p, c) ? aPlace3_[size_t(Idx(p, c))] : 0; }
  int AcrossNumber(int p, int start) const { return InTable(p, start) ? aNumber_[size_t(Idx(p, start))] : 0; }
  // The definition number of the across word starting there (its number in
  // the grid's own archives): the one the windows show for it.
  int AcrossFileNo(int p, int start) const { return InTable(p, start) ? aFileNo_[size_t(Idx(p, start))] : 0; }
  bool WordEndsAt(int p, int c) const;
  // The archive key of a word: its length, or its number in the grid's own archives.
  bool Own() const { return job_->Folders.OwnArchives; }
  int AcrossKey(int p, int start) const {
    return Own() ? (InTable(p, start) ? aFileNo_[size_t(Idx(p, start))] : 0) : Len(p, start);
  }

  void PollStop();
  // A stop asked for: the run ends at once (true).
  bool TakeStopRequest();
  void Report();
  void CountMemoNodes();
  void TraceGrid();
  // The memo switches and the duplicate control, read at each use (the
  // statistics window may change them while the run works).
  bool UseLetterTrie() const { return letterTrie_ && (!job_->Live || job_->Live->MemoLetterTrie.load(std::memory_order_relaxed)); }
  bool UseTripleTrie() const { return tripleTrie_ && (!job_->Live || job_->Live->MemoTripleTrie.load(std::memory_order_relaxed)); }
  bool UseCellQueue() const { return cellQueue_ && (!job_->Live || job_->Live->MemoCellQueue.load(std::memory_order_relaxed)); }
  bool DupControl() const {
    return job_->Live ? job_->Live->FlgCtrlParDup.load(std::memory_order_relaxed) : opt_.FlgCtrlParDup;
  }

  // ---- run data ----
  FillEngineKind kind_;
  std::unique_ptr<FillRepresentation> rep_;
  std::unique_ptr<RunArchives> archives_;
  std::vector<RunArchives::Slot> archivesAcross_, archivesDown_;  // what archives_ was made for
  const FixedGridJob* job_ = nullptr;
  FixedGridOptions opt_;
  FillTraceSink* trace_ = nullptr;
  MemoArena arena_;
  std::unique_ptr<CellLetterTrie> letterTrie_;  // null: memo off
  std::unique_ptr<CellWordQueue> cellQueue_;    // null: memo off
  std::unique_ptr<CellTripleTrie> tripleTrie_;  // null: memo off
  VerifyResult VerifyWithMemo(VerifyArgs& a);
  std::vector<char> queueTexts_;  // scratch of the cell word queue: the list to store
  bool TripleQuery(const VerifyArgs& a, CellTripleTrie::Query& q) const;
  bool LookupTriples(VerifyArgs& a, VerifyResult& v);
  void StoreTriples(const VerifyArgs& a, const VerifyResult& v);
  FillProgress progress_;
  std::chrono::steady_clock::time_point lastPoll_, runStart_;

  TMatr2020 VMatr{}, VMatr1{}, input_{};
  TMatr2020 bars_{};
  bool barsGrid_ = false;
  TS S{};
  TVetB20 VOR{}, VORI{};
  int rows_ = 0, cols_ = 0, stride_ = 0;

  // Slot tables [position][column].
  std::vector<uint8_t> aStart_, aLen_, aPlace3_;
  std::vector<uint16_t> aNumber_;
  std::vector<uint16_t> aFileNo_;  // number of the word in the grid's own archives
  struct DownCell {
    uint8_t len = 0, place = 0;
    uint8_t first = 0;       // no cell of the word is processed before it
    uint8_t last = 0;        // the word's last cell in processing order
    uint8_t prevRow = 0;     // grid row of the cell processed just before it
    uint8_t prevQuestion = 0;
    uint8_t top = 0;         // grid row of the word's first cell
    uint16_t number = 0;     // down word number
    uint16_t fileNo = 0;     // its number in the grid's own archives
    // Grid rows of the word in the order of its archive's letters: top to
    // bottom in the base archives, processing order in the grid's own.
    std::array<uint8_t, 36> rows{};
  };
  std::vector<DownCell> down_;  // [position][column]
  const DownCell& Down(int p, int c) const { return down_[size_t(Idx(p, c))]; }
  int DownKey(const DownCell& d) const { return Own() ? d.fileNo : d.len; }

  // Per-position tables.
  std::vector<int> VetColMin, VetColMax, RowReachRow, RowReachCol, RowMaxCol;
  // Per position and column: the down pattern the cell's letter set was
  // made for.
  std::vector<std::array<char, kWordBuf>> setPattern_;
  // What the back steps know beyond the grid and the windows.
  BackStepState backStep_;
  // The letter-set pruning of a grid's search: the propagation over the
  // area's open cells (null until set up), the cell of each of its levels
  // and the segment starting at each cell, and the letters the grid came
  // with that the search has not yet written over or cleared.
  struct AreaPruning {
    std::unique_ptr<LetterSetPropagation> propagation;
    std::vector<const Byte*> levelCell;        // per level: its cell in VMatr
    std::vector<Byte> seen;                    // per level placed: its cell's byte then
    std::vector<int> segmentAt;                // [position][start column]: segment, -1 none
    std::vector<uint8_t> startLetter;          // [position][column]
    int startLetters = 0;
    uint64_t from = 0;  // set up once the run has tried that many words
  } pruning_;
  std::vector<bool> VetFlgPunInt;
  std::vector<int> VMatFilPos;  // [line][column] for the rows that read the archive
  std::array<char, 37> CarBarRig{};
  std::vector<bool> VInsParDB;

  // Placed words: word -> count, and what each slot placed.
  std::unordered_map<std::string, int> placed_;
  std::vector<std::string> slotWord_;  // across n, down acrossSlots_ + n; empty: none
  int acrossSlots_ = 0;
  int placedSlots_ = 0;

  // Search state.
  int Rig = 0, Col = 0, Col6 = 0;
  int RigMaxParz = 1, RigMaxParz1 = 0, RigIndSuRig = 99, RigPrec = 0, ScRigParzMin = 99;
  int CasVuotaColSup = 0, ColMaxPar1 = 0, ReachCol = 0, PosNelRec = 1;
  int InizParOr = 0, LunParOr = 0, FineParOriz = 0, LunParParOr3 = 0;
  int InizParOriz0 = 0, FineParOriz0 = 0;
  int lastRowToFill_ = 0;  // the row whose last word completes the grid
  bool FlgRitRigSup = false, FlgIndRig = false, FlgIndSuRiga = false, Flg1ParXRig = true;
  bool FlgGiu = false, FlgParVert = false, FlgFineElab = false, FlgCasNer = false;
  bool FlgTuttePiu = false, FlgParTrov = false, FlgFineArch = false, FlgCtrlLet = false;
  bool stopped_ = false;
  bool markActivity_ = false;   // the disk-activity mark is shown (read at each report)
  uint64_t rangeWords_ = 0;     // archive words at the sort place the last marking chose
  bool stopRequested_ = false;  // the caller's stop flag or the placement budget

  // Production of kinds 1 and 2.
  FillRunKind runKind_ = FillRunKind::SingleGrid;
  int written_ = 0;       // CtrSchElab
  int recordsRead_ = 0;   // CtrSchGrI, from the first record read
  std::vector<int> refusedRecords_;  // kind 2: records that hold no grid, from 1
  // Kind 2 on the grid's own archives: the grid they were built for, and the
  // records of another layout, from 1.
  std::optional<OwnArchivesRecord> builtFor_;
  std::vector<int> otherGridRecords_;
  // Kind 2: the group that takes the old one's place (the grids written and
  // the records of another grid, as read, in the group's order), and which
  // old records it holds something of.
  std::vector<TMatr2020> newGroup_;
  std::vector<bool> recordKept_;
  size_t recordInWork_ = 0;
  double before_ = 0;     // time of the last written grid (days)
  TMatr2020 lastSaved_{};     // VMatrSalv
  TMatr2020 recordAsRead_{};  // VMatrLetta
  TMatr2020 recordBytes_{};   // the record in work as the group file holds it
  TMatr2020 previousLoaded_{};  // VMatrGrI: the last record as set up for the search
  TMatr2020 lastWritten_{};
  std::unique_ptr<ReplacingFile> output_;
  std::vector<TMatr2020> outputRecords_;  // the records written in this run
  std::string memoTag_;
  // Special grids: per cell (grid row x column) the letters they allow, and
  // the fixed letters.
  bool filtered_ = false, useFixed_ = false;
  std::vector<uint32_t> filter_;
  TMatr2020 fixed_{};
  bool groupGridDone_ = false;  // the group check ended this grid's search
  int writtenBeforeGrid_ = 0;   // kind 2: grids written before this group grid
  uint64_t CtrParTot = 0;
  Byte EngineState = 0;
  std::array<char, kWordBuf> ParParOriz{}, ParParOriz1{}, ParParOriz2{};
  std::array<bool, 37> CrossingMask{};
};

// The furthest partial fill of a run, in the grid folder.
inline constexpr char kDeepestGridFile[] = "PxSchePz.pxs";

// The end marker tried when a segment has no candidate left.
inline constexpr char kEndMarker[] = "]2345678901234567890123456789012345";
inline constexpr char kDigitFiller[] = "01234567890123456789012345678901234";

}  // namespace px
