#pragma once
// What a free-grid run works on and what it hands back. The user writes
// partial words (runs of letters) among free cells ("?"); every attempt
// places one archive word through each partial word, drawn at random among
// its candidates, and completes the other slots from the archives. The
// caller builds the job (grid, folders, options, state flag, sinks); the
// engine shows nothing and reads no window or settings file.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/grid_types.h"

namespace px {

class ArchiveReaderSink;  // archive_query/disk_activity_mark.h

using WordMatcher = std::function<void(const std::string& folder, int length, std::string_view pattern,
                                       int sortPos, const std::function<bool(const char*)>& fn)>;

// Values of the run's state flag (the program's EngineState).
constexpr int kFreeGridRunning = 64;
constexpr int kFreeGridStop = 0;
constexpr int kFreeGridNextGrid = 13;  // end this grid's attempts, go on with the next

struct FreeGridFolders {
  std::string AcrossFolder;   // base archives and "PxTabInd.IDX" of the across words
  std::string DownFolder;     // the same for the down words
  std::string PerGridFolder;  // "ListFil?.Dat" read, "ListFi2?.Dat" written
  std::string WorkFolder;     // candidate files
};

struct FreeGridOptions {
  // Fixed letters: a candidate must agree with every letter of FixedLetters
  // in its span, and the letters are written into the grid before the
  // attempts.
  bool FlgLetFis = false;
  TMatr2020 FixedLetters{};
  // Collect results without asking (the output group) or propose each one.
  bool Collect = false;
  int AttemptsPerGrid = 25;   // "Schemi generati": a grid gets this many + 1 attempts
  int ResultsWanted = 115;    // "Schemi elaborati": a collecting run stops there
  bool SaveErrorGrids = true; // keep attempts with missing words
  int64_t ErrorInterval = 1;  // every how many attempts of the run one is kept
  int MinDuplicateLength = 3; // shorter words may repeat
  // Draws of a candidate that must agree with the fixed letters before the
  // partial word is given up (the attempt then counts as an overlap).
  int MaxFixedLetterDraws = 2000;
};

// One judged attempt, as the progress window shows it.
struct FreeGridAttempt {
  TMatr2020 Grid{};
  int64_t AttemptOfGrid = 0;   // attempts of this grid before this one
  int64_t AttemptOfRun = 0;
  int Missing = 0;             // slots that no archive word completes
  int LeastMissing = -1;       // least over this grid's attempts, -1 none yet
  int Overlaps = 0;            // cells where placed words disagree
  int LeastOverlaps = -1;
  bool OverlapJudged = false;  // judged by its overlaps (no completion ran)
  bool Complete = false;       // no missing word, every check passed
  // "[C:%2d H:%2d] %s" lines of the slots left without a word, in the
  // internal code (the caller decodes the word for display).
  struct MissingSlot {
    int Row = 0, Col = 0;
    char Direction = 'O';
    std::string Segment;
  };
  std::vector<MissingSlot> MissingSlots;
};

enum class FreeGridAnswer { No, Yes, NextGrid };

struct FreeGridSinks {
  // After every attempt.
  std::function<void(const FreeGridAttempt&)> Attempt;
  // A complete attempt offered to the user (proposing run).
  std::function<FreeGridAnswer(const TMatr2020&)> Propose;
  // A complete attempt that differs from the last one collected.
  std::function<void(const TMatr2020&)> Output;
  // An attempt with missing words kept for the error group.
  std::function<void(const TMatr2020&)> ErrorGrid;
  // A partial word searched (the "Suono" beep).
  std::function<void()> PartialWordDone;
  // Let the window process its messages; the engine calls it about every
  // 20 ms of work.
  std::function<void()> Pump;
  // Checks of a complete attempt the program adds (the black-cell circuit
  // check); it may change the grid, false drops the attempt.
  std::function<bool(TMatr2020&)> CheckComplete;
  // Program 1's disk-activity mark, shown while an archive is searched.
  ArchiveReaderSink* Activity = nullptr;
};

// One grid to process, in the internal letter code: "?" free cells,
// letters, "+" and 127 black.
struct FreeGridInput {
  TMatr2020 Grid{};
  TS Extent{};
};

struct FreeGridJob {
  FreeGridInput Input;
  FreeGridFolders Folders;
  FreeGridOptions Options;
  uint64_t Seed = 0;                   // the caller seeds from the clock; tests fix it
  std::atomic<int>* State = nullptr;   // kFreeGridRunning while it may go on
  FreeGridSinks Sinks;
  // How an attempt reads the archives; null: the archive search
  // (ForEachArchiveMatch). A benchmark puts its baseline here.
  WordMatcher Matcher;
};

enum class FreeGridOutcome {
  Done,          // the attempts ran out, a next-grid request, or enough results
  Accepted,      // the user accepted a proposal
  Stopped,       // the state flag asked to stop
  EmptySlot,     // a slot holds no letter (Message); the other direction was still searched
  NoCandidates,  // a partial word has no candidate (Message)
  Error,         // a file error (Message)
};

// A box of the candidate search about one slot, in the order of the search.
struct FreeGridSlotMessage {
  int Row = 0, Col = 0;
  std::string Text;
};

struct FreeGridResult {
  FreeGridOutcome Outcome = FreeGridOutcome::Error;
  std::string Message;
  int Row = 0, Col = 0;     // the slot a message names
  // Every slot box of the candidate search: an empty slot of each
  // direction, then a partial word without candidates.
  std::vector<FreeGridSlotMessage> SlotMessages;
  TMatr2020 Grid{};         // the accepted grid, else the last attempt
  int64_t Attempts = 0;     // attempts of this grid
  int64_t Results = 0;      // grids collected or proposed
  int64_t ErrorGrids = 0;   // attempts kept for the error group
  int LeastMissing = -1;
  int LeastOverlaps = -1;
};

}  // namespace px
