#pragma once
// "Cerca Parole Migliori 2": for each down word that crosses the edge of the
// part of the grid still to be filled ("+" cells of PxSche02.pxs) and the
// part left open ("?" cells), a short list of candidates written as the
// word's best-word file. Candidates are grouped by their letters at the "+"
// cells; the groups with the most different completions at the "?" cells
// are kept, the largest first, until the words kept would reach a budget
// that is a percentage of the archive's size.
//
// No message is shown while the job runs: what the job has to say is
// returned, and the window shows it afterwards.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "grid/grid_types.h"

namespace px {

struct BestWords2Job {
  int Percent = 30;  // 1..99
  bool ExactMode = false;  // across archive code "DS": the grid's own down archives
  std::string DownFolder, PerGridFolder;
  // The grid in work as a refusal names it.
  std::string GridName = "PxSche00.pxs";
  // The cells of "PxSche02.pxs" ("+" to fill, "?" left open); the caller has
  // checked that its black cells are those of the grid in work.
  TMatr2020 Pattern{};
  // EngineState: 0 (a stop, or a grid that failed its check) works no word.
  Byte* State = nullptr;
  // Each pass over a word's archive: threshold, budget, words kept (Label14).
  std::function<void(int threshold, int64_t budget, int64_t kept)> Pass;
  // After each word written.
  std::function<void(const struct BestWords2Word&)> WordDone;
};

// What the job did for one down word.
struct BestWords2Word {
  int Row = 0, Col = 0, Length = 0, K = 0;  // k: the word's index in its column
  std::string OutputName;                   // the best-word file's name
  int64_t Budget = 0;
  int Threshold = 0;
  int64_t Read = 0, Rejected = 0, Written = 0;  // records of the last pass
  int64_t Groups = 0, GroupsKept = 0;
  int64_t TotalRead = 0, TotalRejected = 0, TotalWritten = 0;  // of the job so far
};

struct BestWords2Result {
  std::vector<BestWords2Word> Words;
  // Records written per column 1..35 and word 1..8 (TFrm6P4).
  std::array<std::array<int64_t, 9>, 36> DownCounts{};
  // The messages to show, in order; a message about a word names its first
  // cell (row and column 0: none), which the editor shows before the box.
  struct Message {
    std::string Title, Text;
    int Row = 0, Col = 0;
  };
  std::vector<Message> Messages;
  bool Stopped = false;
  // Folder DS does not hold the whole archives of the grid in work (exact
  // mode): nothing was deleted or written, the message says why.
  bool Refused = false;
};

// Budget of a word: E x (p + 1) / 100 truncated, at least 1.
int64_t BestWords2Budget(int64_t wordsInArchive, int percent);

// The down words' pattern: first "+" place P, count of "+", first "?" place Q
// (with the "+" run taken out when it lies after it) and count of "?".
struct BestWords2Pattern {
  int P = 0, NPlus = 0, Q = 0, NQ = 0;
};
BestWords2Pattern ReadBestWords2Pattern(const std::string& cells);

// In exact mode folder DS must hold the whole archives of the grid in work
// (else Refused, nothing touched). Deletes every "FPO*.Dat" and "FPV*.Dat"
// of the folder, then works every
// down word of the grid in work. Throws EInOutError on an archive or table
// that cannot be read, or a file that cannot be created.
BestWords2Result SearchBestWords2(const BestWords2Job& job);

// The view texts of TFrm3P4 for a word: the lines in the order of the view.
std::vector<std::string> BestWords2ViewLines(const BestWords2Word& w);

}  // namespace px
