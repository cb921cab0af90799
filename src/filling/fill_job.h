#pragma once
// What a fixed-grid run works on and what it hands back. The caller builds
// the job (grid, folders, options, stop flag, sinks); the engine reads no
// window, no settings file and no global of the program while it runs.
//
// For program 1's windows: the options dialog fills FixedGridOptions and
// FixedGridProduction; the statistics window (and its memo check boxes)
// fills the memo fields and may change FixedGridLiveSwitches while a run
// works; the start-data window gives HeapLimitBytes and GridsWanted; the
// engine reports through FixedGridJob::Progress (about every 15 ms, on the
// engine's thread) a FillProgress snapshot: counters for the statistics
// window, the grid for the editor's redraw and the letter matrix of the
// across word in work for the letter-matrix window. Completed grids of kinds
// 1 and 2 are also announced through FixedGridJob::GridWritten (for the beep
// and the "PxGrSchM[%4d]" caption).
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "grid/grid_types.h"

namespace px {

class ArchiveReaderSink;  // archive_query/disk_activity_mark.h

// The run kinds (TipoElab) of the options dialog.
enum class FillRunKind {
  ManyFillings = 1,  // "-1-": many fillings of one grid, into "PxGrSchI.pxs"
  GridGroup = 2,     // "-2-": every grid of "PxGrSchI.pxs", via "PxGrSchO.pxs"
  SingleGrid = 3,    // "-3-": the grid once
};

// The defaults are those the options dialog starts with.
struct FixedGridOptions {
  bool FlgPrefixOr = false;    // letters left of the area are fixed
  bool FlgSuffixVer = false;   // letters below the area narrow the down words' letters
  // Letters above the area narrow the down words' letters (the engine always
  // reads them: they are processed before the area); the back steps of the
  // area's first row then look at the row above too.
  bool FlgPrefixVer = false;
  bool FlgCtrlTot = true;      // full control of the crossing words ("FlgCt&rlTot")
  bool FlgCtrlParDup = true;   // no word twice in the grid
  bool FlgCtrlGrSch = false;   // kind 2: each grid stops at its first fill, written as read
  int SRMP = 0;                // the first SRMP + 1 rows read the archive directly (-1..2)
  int MinDuplicateLength = 3;  // shorter words may repeat
  // Words are the same when their first LetXParDup letters are ("N.ro
  // lett.par.dupl."); a down word longer than that enters the placed words
  // as soon as those letters are in place.
  int LetXParDup = 35;
  // Memos: caches of the run that save archive reads; off, every answer is
  // read from the archives. Their nodes are counted against HeapLimitBytes.
  bool MemoLetterTrie = false;  // down patterns -> letters of the cell ("Ab&ilita")
  bool MemoCellQueue = false;   // verified lists of each across start cell ("A&bilita")
  bool MemoTripleTrie = false;  // crossing letter triples -> candidates ("&Abilita")
  bool TripleTrieOnlyEmpty = true;  // "&Nessuna parola in coda": keep only answers without words
  // "&Precarica": before the search the letter trie takes, for each down
  // word of the area, the letters its archive words allow after each of
  // their prefixes. Only with MemoLetterTrie, and only into a trie that
  // starts the run empty (not one kept from the last run for this one).
  bool PreloadLetterTries = false;
  // "Azzera" unchecked: the memo outlives the run and serves the next run of
  // the same engine object while grid, area, archives and options stay the
  // same (it is dropped as soon as any of them changes).
  bool KeepLetterTrie = false;
  bool KeepCellQueue = false;
  bool KeepTripleTrie = false;
  int64_t HeapLimitBytes = int64_t(256) << 20;
  // Checks that cut the search where no fill lies, without changing the
  // fills or their order: before the search, a slot of the area whose
  // archive holds no word is told at once; during it, a candidate after
  // which some open cell of the area has no letter its across and down
  // words can both still take (letter sets propagated to a fixed point) is
  // refused as one that does not fit (not while a cell after the segment in
  // work still holds a letter the grid came with, other than a fixed
  // letter). Off: the search as the options alone make it.
  bool Pruning = true;
  // The words a grid's search tries before the pruning is set up (at the
  // first candidate that fits after them): a grid refused or ended sooner
  // does not pay for its tables.
  uint64_t PruningAfter = 0;
};

// Switches the statistics window may change while a run works; the engine
// reads them at each use. Null in the job: the options above hold.
struct FixedGridLiveSwitches {
  std::atomic<bool> MemoLetterTrie{false};
  std::atomic<bool> MemoCellQueue{false};
  std::atomic<bool> MemoTripleTrie{false};
  std::atomic<bool> FlgCtrlParDup{true};
  std::atomic<int> GridsWanted{75};  // kind 1: "Schemi elaborati" spin edit
};

// The grid to fill, in the internal letter code: cells by grid row, "+" to
// fill, "?" left empty, 127 black. Extent bounds of the filled part are
// processing positions (rows) and columns.
struct FixedGridInput {
  TMatr2020 Grid{};
  TMatr2020 Bars{};  // bar codes "1" left side, "2" top side, "3" both; '0' or 0 none
  bool BarsGrid = false;
  TS Extent{};
  TVetB20 VOR{};   // processing position -> grid row
  // "FlgVoc&Cons": marks by grid row, "A" (display code) a vowel, "B" a
  // consonant, anything else free ("PxSche03.pxs", read by the caller).
  bool UseVowelPattern = false;
  TMatr2020 VowelPattern{};
  // "Flg&LetFisse": letters by grid row that the fill must keep
  // ("PxSche07.pxs", read by the caller); other cells free.
  bool UseFixedLetters = false;
  TMatr2020 FixedLetters{};
};

struct FixedGridFolders {
  std::string AcrossFolder;  // base archives and "PxTabInd.IDX" of the across words
  std::string DownFolder;    // base archives of the down words
  // The grid's own archives (folder DS, written by the grid archive job):
  // both archive codes "DS".
  bool OwnArchives = false;
  std::string PerGridFolder;
  // The grid folder: group files of kinds 1 and 2 and "PxSchePz.pxs" (the
  // furthest partial fill, written at each new deepest row). Empty: none written.
  std::string GridFolder;
};

// Kinds 1 and 2: how many grids, how often, from where.
struct FixedGridProduction {
  FillRunKind Kind = FillRunKind::SingleGrid;
  int GridsWanted = 75;     // kind 1: CtrTMWMax, 1..65535
  int GridsPerMinute = 30;  // kind 1: "Schemi elab./min." (1..911)
  int FirstRecord = 0;      // kind 2: record of "PxGrSchI.pxs" to start from (editor's number - 1)
  // Days since an epoch (rate rule); empty: the steady clock. Tests inject it.
  std::function<double()> Clock;
  // Kind 2: sets up each grid read from the group as an opened grid is
  // ("Imposta schema" with "Apri"); empty: none.
  std::function<void(FixedGridInput&)> OpenTransform;
};

// One line of the letter-matrix window: a cell of the across word in work.
struct LetterMatrixLine {
  int Position = 0;
  int Column = 0;
  char Letters[28] = {};  // 27 places: letters (internal code) or blanks, "$" last
  bool Crossing = false;  // the verification checks this column ("×")
};

struct FillProgress {
  uint64_t Steps = 0;        // search steps
  uint64_t BackSteps = 0;    // steps that went back
  uint64_t Placements = 0;   // words written into the grid and checked (CtrParSost)
  uint64_t Pruned = 0;       // candidates that fitted but left an open cell with no letter
  uint64_t WindowsWidened = 0;  // back steps that searched again every word after the one changed
  int DeepestPosition = 0;
  int64_t MemoBytes = 0;      // what the memos hold now ("Heap alloc.")
  int64_t MemoBytesPeak = 0;  // the most they held in the run
  uint64_t LetterTrieHits = 0;
  uint64_t CellQueueHits = 0;
  // Statistics window.
  int Rig = 0, Col = 0;        // "[R:..]_[C:..]"
  int RigMaxParz = 0;          // "[RM:..]"
  int RowMaxColDeepest = 0;    // "[CMRM:..]"
  int GridsWritten = 0;        // CtrSchElab ("Schemi elaborati")
  int GridsWanted = 0;         // CtrTMWMax
  int RecordsRead = 0;         // kind 2: CtrSchGrI
  uint64_t LetterTrieNodes = 0, CellQueueNodes = 0, TripleTrieNodes = 0;
  uint64_t LetterTrieQueries = 1, TripleTrieQueries = 1, TripleTrieHits = 0;
  uint64_t CellQueueQueries = 0;
  uint64_t RecordsExamined = 0;  // archive records the verifications read
  // Last cell whose store the cap refused, per memo ("[00 00]"), -1 none.
  int LetterTrieCapCell[2] = {-1, -1};
  int CellQueueCapCell[2] = {-1, -1};
  int TripleTrieCapCell[2] = {-1, -1};
  double Seconds = 0;          // since the run started
  // The last verification of a segment ("Label4"): position, start column,
  // candidates kept, archive words in the ranges it read, and the first
  // candidate (internal code, VerifyLength letters).
  int VerifyPos = 0, VerifyStart = 0, VerifyLength = 0;
  uint64_t VerifyKept = 0, VerifyRead = 0;
  char VerifyWord[36] = {};
  // Editor redraw: the engine's grid (by grid row, internal code).
  TMatr2020 Grid{};
  // Letter-matrix window: the across word at (Rig, Col) and its sort place ("»").
  std::vector<LetterMatrixLine> LetterMatrix;
  int SortPlace = 0;
};

// Trace of a run: what the search did, in order. Two engines that keep the
// contract give equal traces.
struct FillTraceSink {
  virtual ~FillTraceSink() = default;
  virtual void Step(int rig, int col) = 0;
  virtual void Trial(int rig, int start, const char* text, int length) = 0;
  virtual void Fit(bool fits, int lastCol) = 0;
  virtual void Completed(const TMatr2020& grid) = 0;
};

struct FixedGridJob {
  FixedGridInput Input;
  FixedGridFolders Folders;
  FixedGridOptions Options;
  FixedGridProduction Production;
  const FixedGridLiveSwitches* Live = nullptr;
  const std::atomic<bool>* Stop = nullptr;  // set by the caller to stop the run
  uint64_t MaxPlacements = 0;  // > 0: the run stops after that many words tried
  // Called about every 15 ms while the search runs, on the engine's thread.
  std::function<void(const FillProgress&)> Progress;
  // Kinds 1 and 2: a completed grid was written (count so far, the grid).
  std::function<void(int written, const TMatr2020& grid)> GridWritten;
  FillTraceSink* Trace = nullptr;
  // Step-by-step mode: called after the trial of each step at a cell; the
  // run goes on when it returns.
  std::function<void()> StepByStep;
  // A candidate the placed-word control refused: its word (internal code,
  // the letters compared) and its definition number.
  std::function<void(const std::string& word, int number)> DuplicateRefused;
  // Program 1's disk-activity mark, shown while a cell's letters are read
  // from the down archive.
  ArchiveReaderSink* Activity = nullptr;
};

enum class FillOutcome {
  Filled,       // the grid is complete (kind 3), or kinds 1/2 wrote at least one grid
  NoSolution,   // the search ran out of words: "Nessuna soluzione per questo schema!"
  Stopped,      // stop flag
  Refused,      // a check before the search refused the grid (Message says why)
  Error,        // a file or data error ended the run (Message)
};

struct FixedGridResult {
  FillOutcome Outcome = FillOutcome::Error;
  std::string Message;
  // Refused because a slot of the area has no word at all: the grid has no
  // fill, as a search that ran out would have found.
  bool NoFill = false;
  TMatr2020 Grid{};  // the filled grid (kind 1: the last written), or the grid as given
  TMatr2020 GridAtEnd{};  // kind 1: the grid in work when the search ended (a stopped run's grid)
  FillProgress Counters;
  double Seconds = 0;
  int GridsWritten = 0;    // kinds 1 and 2 (CtrSchElab)
  int RecordsRead = 0;     // kind 2 (CtrSchGrI, counted from the first record read)
  std::string GroupFile;   // kinds 1 and 2: the group file that holds the grids written
  std::string BackupFile;  // kinds 1 and 2: where the group the grids replaced was kept
  // The memos' nodes that outlive the run ("Azzera" unchecked); Counters
  // holds what they had at its end.
  uint64_t LetterTrieNodesLeft = 0, CellQueueNodesLeft = 0, TripleTrieNodesLeft = 0;
  // Kind 2: records of the group that hold no grid (numbered from 1); they
  // were passed over.
  std::vector<int> RefusedRecords;
  // Kind 2 on the grid's own archives: records whose black cells or row
  // order are not those of the grid the archives were built for (numbered
  // from 1); they were passed over and stay in the group as they were.
  std::vector<int> OtherGridRecords;
  // Kinds 1 and 2, when the group was replaced: the old records (from 1)
  // that the new group holds nothing of, kept only in BackupFile.
  std::vector<int> RecordsOnlyInBackup;
};

}  // namespace px
