#pragma once
// SearchBestWords: for one across or down slot of the grid in work, the
// archive words that fit it, ranked by how many words of the crossing
// archives would still fit the crossing slots once the word is written in.
// Programs 1 and 4 and the search for n definitions run the same engine.
//
// The engine reads GS().CurrentGrid and writes nothing into it for longer
// than one candidate's check. It never shows a message: an error stops the
// search, is returned in the result, and the window shows it afterwards.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive_query/best_word_slot.h"
#include "grid/grid_types.h"
#include "grid/job_errors.h"

namespace px {

enum class WordCheckLevel { Alto, Medio, Basso };

// The settings the starting command sets before each search. Rows are grid
// rows; positions are 1-based inside the slot.
struct BestWordSettings {
  char DirPar = 'O';  // "O" across, "V" down
  int RigRif = 0;     // across: the slot's row
  int ColIPO = 0;     // across: a column of the slot (its first column is looked up)
  int ColRif = 0;     // down: the slot's column
  int RigIPV = 0;     // down: a row of the slot
  int PosInCtr = 1, PosFiCtr = 35;  // span whose crossing counts are summed
  int32_t MinPar = 1;               // least acceptable crossing count
  int32_t NParMax = 99999;          // most words kept in the ranking
  char SavePar = '0';               // '1': write the best-word files
  WordCheckLevel Level = WordCheckLevel::Basso;
  // The grid-properties dialog's duplicate-word check: a ranked word that is
  // already a word of another slot is not listed, unless it is shorter than
  // the check's minimum length ("Lungh.Min.Par.Dupl."), as such words may
  // repeat in a grid (the fill places them so).
  bool CheckDuplicates = false;
  int MinDuplicateLength = 2;
};

// Where the search reads and writes. Codes are the archive folders'
// two-letter codes ("DS" the grid's own archives).
struct BestWordFolders {
  std::string Across, Down, PerGrid;
  std::string CodeX = "D1", CodeY = "D1";
};

struct RankedWord {
  std::string Word;  // internal letter code
  int32_t Total = 0;
  int64_t Deviation = 0, MinDeviation = 0, MaxDeviation = 0;
  std::array<int32_t, 36> Counts{};  // 1..L
};

// Run statistics, as the statistics window shows them.
struct BestWordStats {
  std::string BestWord;  // internal code
  int32_t BestTotal = 0;
  std::array<int32_t, 36> BestCounts{};
  int64_t BestDeviation = 0;
  int64_t MinDeviation = 33000000000LL;
  std::string MinDeviationWord;
  int32_t MinDeviationTotal = 0;
  int64_t MaxDeviation = 0;
  int32_t MaxOfMins = 0;
  int32_t WordsRead = 0, WordsInArchive = 0, WordsListed = 0;
};

// What went wrong; the window turns it into the specified message.
struct BestWordError {
  enum Kind {
    None,
    NoSlot,                     // no word at the chosen cell: a beep
    WordAllQuestion,            // ShowWordAllQuestion(Row, Col, Word)
    FoldersIncompatible,        // ShowFoldersIncompatible
    CellMustBeQuestionOrLetter, // ShowCellMustBeQuestionOrLetter(Row, Col, Char)
    FileError,                  // ShowFileError(Path, Text): a file that cannot be read or created
    Other,                      // the default error box with Text
    Job,                        // ShowJobError: Text at (Row, Col) or Boxes, from the word check
  };
  BestWordError() = default;
  BestWordError(Kind k) : kind(k) {}  // NOLINT: a kind alone is an error
  Kind kind = None;
  int Row = 0, Col = 0;
  char Char = 0;
  std::string Word, Path, Text;
  std::vector<JobErrorBox> Boxes;
};

struct BestWordJob {
  BestWordSettings Settings;
  BestWordFolders Folders;
  // EngineState: 64 while running; 1 (interrupted) skips the remaining
  // candidates and keeps what was found; 0 stops without results.
  Byte* State = nullptr;
  // Letters written by the result window's multi-insert, [row][col]: 26
  // places, one per letter of the internal code (blank or the letter).
  const std::array<std::array<std::array<char, 27>, 36>, 36>* InsertedLetters = nullptr;
  // Checks the grid with the candidate written in (level Alto or Medio);
  // true when every word still fits. None: every candidate passes.
  std::function<bool(const BestWordSlot&)> CandidateCheck;
  // Every tenth word and at the end of the candidate loop.
  std::function<void(const BestWordStats&)> Progress;
  // A candidate accepted into the ranking while the search runs (display letters).
  std::function<void(const std::string&)> Accepted;
  // Each entry of the ranking as it is listed, best first (the step-by-step
  // display); a State other than 1 or 64 set meanwhile ends the list there.
  std::function<void(const RankedWord&)> Shown;
};

struct BestWordResult {
  BestWordSlot Slot;
  BestWordStats Stats;
  // The ranking as listed (best first), after the duplicate check.
  std::vector<RankedWord> Ranking;
  // Every archive word that agrees with the slot's letters (display letters).
  std::vector<std::string> AllWords;
  // The last entry of the ranking shown, a refused duplicate too (the
  // statistics window's "Parola 2"); none when nothing was ranked.
  std::optional<RankedWord> LastShown;
  bool DuplicateSeen = false;  // a ranked word was refused as already in the grid
  bool Stopped = false;        // EngineState 0: no ranking
  bool FilesWritten = false;
  BestWordError Error;
  // Something that did not stop the search (the cell letter table could not
  // be read): shown afterwards.
  BestWordError Warning;
};

// The slot through a cell, in a direction; Length 0 when there is none.
BestWordSlot SlotThrough(char direction, int row, int col);

class BestWordSearch {
 public:
  BestWordSearch();
  // Runs one search; the job's State is set to 64 first.
  BestWordResult Run(const BestWordJob& job);

  // Crossing counts of the last search, by slot position and letter (tests,
  // and the letter-count picture).
  int32_t CrossingCount(int i, int letter) const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// Turns the grid's "!" cells into "?" for the life of the object and puts
// back, on every way out, those that still hold "?".
class BangCellsAsQuestion {
 public:
  BangCellsAsQuestion();
  ~BangCellsAsQuestion();
  BangCellsAsQuestion(const BangCellsAsQuestion&) = delete;
  BangCellsAsQuestion& operator=(const BangCellsAsQuestion&) = delete;

 private:
  std::vector<std::pair<int, int>> cells_;
};

// "O07" / "V12": direction and two-digit definition number of the slot's
// first cell (the result window's file name and the n-definition labels).
std::string SlotLabel(const BestWordSlot& slot);

// Whether the word (internal code) is a complete word of another slot of the
// grid than `slot`.
bool WordElsewhereInGrid(const std::string& word, const BestWordSlot& slot);

}  // namespace px
