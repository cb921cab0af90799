#pragma once
// What every step of the grid archive jobs ("Crea archivi per schema 1" and
// the grid archive index) works on: the grid, the folders, the options, and a
// sink through which the job reports progress, asks whether to stop, and
// reports the error that ends it. The steps never reach a window: the job's
// frame turns the sink's calls into view updates and message boxes.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "archive_query/own_archives_record.h"
#include "grid/grid_types.h"

namespace px {

class RowWordCountTable;

// One box of the message that ends a step. A cell (grid row and column, not
// 0) is selected in the grid editor before the box shows.
struct GridJobBox {
  std::string Title = "Errore!!";
  std::string Text;
  int Row = 0, Col = 0;
  // A pause after the box, in hundred-thousandths of a day.
  double PauseAfter = 0;
};

// The grid of the job, copied from the editor when the job starts.
struct GridJobGrid {
  TMatr2020 Cells{};
  TS Extent{};
  TVetB20 VOR{};   // entry k: the grid row processed k-th
  TVetB20 VORI{};  // entry r: processing position of grid row r
  TMatr2020 Bars{};
  bool BarsGrid = false;
};

struct GridJobFolders {
  std::string Across;   // folder X
  std::string Down;     // folder Y
  std::string PerGrid;  // folder DS
  std::string Work;     // folder DW
  std::string Grid;     // grid files ("PxSche00.pxs" and its companions)
  std::string CodeX = "D1";
  std::string CodeY = "D1";
  // Program 1's settings file "PAROLIX1.Ini" (full path).
  std::string Program1Settings;
};

struct GridJobOptions {
  bool VowelConsonant = false;   // CBFlgVocCons of the first dialog
  bool StepByStep1 = false;      // CBPassoPasso of the first dialog (step 1)
  bool StepByStep2 = false;      // CBPassoPasso of the second dialog (steps 2, 4, 6)
  bool StepByStepOther = false;  // the step-by-step choice for steps 3, 5, 7
  bool FixedLetters = false;     // CBLetFis of the second dialog
  int RigParzMin = 1;            // first row of the filled part for the index (processing position)
  int MinDuplicateLength = 3;    // shortest word the duplicate check compares
  int LettersCompared = 35;      // letters of a word the duplicate check compares
};

// One progress report: what the views of the running step show.
struct StepProgress {
  int Step = 0;        // 1..7 of the archive job, 10 and 11 the index steps
  int Schema = 1;      // the job: "Crea Archivi per Schema" 1, 2 or 3
  int Row = 0;         // grid row of the cell or word in hand
  int Col = 0;
  int Length = 0;      // word length
  int AcrossLength = 0, DownLength = 0;  // step 1: the words through the cell
  int SortPosition = 0;
  int BestLetters = 0;           // step 1: letters left in the cell
  std::string CellLetters;       // step 1: the cell's 27 characters (internal code)
  std::string Input, Output;     // archive read, archive or table written
  std::vector<std::string> Inputs;  // a merge: every archive read (else Input)
  int64_t Read = 0, Written = 0, Rejected = 0;
  int64_t TotalRead = 0, TotalWritten = 0, TotalRejected = 0;
  // Schema 2: grid archives written so far in the run, and in all.
  int FilesDone = 0, FilesToDo = 0;
  // The word's cells and their letter sets (27 characters each, internal
  // code), for the letter view.
  std::vector<std::pair<TNodo, std::string>> WordCells;
  const RowWordCountTable* AcrossCounts = nullptr;
  const RowWordCountTable* DownCounts = nullptr;
};

class GridJobSink {
 public:
  virtual ~GridJobSink() = default;
  // After each cell, word or archive.
  virtual void Progress(const StepProgress& /*p*/) {}
  // Called often while records are read (cheap: a frame pumps its windows on
  // a clock, not on every call).
  virtual void Pump() {}
  virtual bool StopRequested() { return false; }
  // Step-by-step: after each word, wait for the user.
  virtual void StepPause() {}
  // The message that ends the step (and the job): title "Errore!!" unless
  // stated otherwise.
  virtual void Error(const std::string& /*title*/, const std::string& /*text*/) {}
  // The same for a box that may name a cell; boxes come in the order shown.
  virtual void ErrorBox(const GridJobBox& box) { Error(box.Title, box.Text); }
  // A message that does not end the step (a file that could not be deleted,
  // a slot cell the job passes over): shown once the step has unwound.
  virtual void Notice(const std::string& /*text*/) {}
  // A step begins: its job value (the window's Prog) and its data views.
  virtual void StepStarting(TProg /*prog*/) {}
  // A line of the output list of the multi-step jobs.
  virtual void OutputLine(const std::string& /*text*/) {}
  // A companion grid of the grid folder has been read, to be compared with
  // the job's grid: a window shows it in the grid editor for a moment.
  virtual void ShowCompanionGrid(const std::string& /*name*/, const TMatr2020& /*cells*/,
                                 const TVetB20& /*orderKeys*/) {}
};

// How a step ended.
enum class StepOutcome {
  Done,     // the step ran to its end
  Refused,  // a check before any work refused it (FlgBreak); nothing written
  Stopped,  // the user's stop
  Failed,   // an error ended it (reported through the sink)
};

// The companion grid files of the job ("PxSche03.pxs", "PxSche09.pxs",
// "PxSche07.pxs") and the save of the work grid. The frame gives the editor's
// own routines; tests give files of their own.
struct GridFileAccess {
  // Loads grid file `name` of the grid folder into `cells`, its row keys and
  // its bar codes. False when it cannot be read (the loader has reported it).
  std::function<bool(const std::string& name, TMatr2020& cells, TVetB20& orderKeys, TMatr2020& bars)>
      Load;
  // Saves the job's grid as `name` in the grid folder. False when it cannot.
  std::function<bool(const std::string& name)> Save;
};

struct GridJobContext {
  GridJobGrid Grid;
  GridJobFolders Folders;
  GridJobOptions Options;
  GridFileAccess Files;
  GridJobSink* Sink = nullptr;
  // The grid editor's caption: the jobs work only on "PxSche00.pxs".
  std::string EditorCaption = "PxSche00.pxs";
  // Program 4's flag: the grid archives of DS were rebuilt and their index
  // tables are out of date (kept together with Indice_archivi_per_schema_creato).
  bool* GridIndexStale = nullptr;
};

// The error that ends a step: reported through the sink by the step's frame.
struct GridJobError : std::runtime_error {
  GridJobError(std::string title, const std::string& text)
      : std::runtime_error(text), Title(title), Boxes{{std::move(title), text}} {}
  // Several boxes, shown in order (the last one's text is what()).
  explicit GridJobError(std::vector<GridJobBox> boxes)
      : std::runtime_error(boxes.empty() ? std::string() : boxes.back().Text),
        Title(boxes.empty() ? "Errore!!" : boxes.back().Title), Boxes(std::move(boxes)) {}
  std::string Title;
  std::vector<GridJobBox> Boxes;
};
// The user's stop, met in the middle of a scan.
struct GridJobStopped {};

inline constexpr char kWorkGridFile[] = "PxSche00.pxs";
inline constexpr char kBuiltGridFile[] = "PxSche09.pxs";
inline constexpr char kFixedLettersGridFile[] = "PxSche07.pxs";
inline constexpr char kVowelGridFile[] = "PxSche03.pxs";
inline constexpr char kPiazzaGridFile[] = "PxSche04.pxs";
inline constexpr char kIndexBuiltKey[] = "Indice_archivi_per_schema_creato";

// Marks the grid index built (after the index job) or stale (the grid
// archives changed): program 4's flag, the key of program 1's settings and
// the record of folder DS.
void SetGridIndexState(const GridJobContext& ctx, bool built);
// Program 1's key alone reads False: the grid's archives, their index or
// "PxSche09.pxs" are about to change, and only a whole index of whole
// archives sets it True again. Program 4's flag is left as it is, so that a
// job stopped before its archives are rebuilt leaves the program free to
// close (program 1 refuses the archives with its own message). With a job
// context folder DS also records the grid it is now built for (the job's
// grid, or builtFor), not whole yet, with the letters it keeps fixed (the
// job's grid: those of "Lettere fisse"), the base folders it reads and the
// job ("Crea archivi per schema <schema>"; without a grid, schema 1); that
// write failing throws EInOutError.
void MarkGridArchivesChanging(const std::string& program1Settings);
void MarkGridArchivesChanging(const GridJobContext& ctx);
void MarkGridArchivesChanging(const GridJobContext& ctx, const GridJobGrid& builtFor, bool keepLetters,
                              int schema);
// The index of the archives is about to be made again: the key reads False
// and the record of DS says whole archives without their index.
void MarkGridIndexChanging(const GridJobContext& ctx);
// The job's grid as the record of folder DS compares it.
OwnArchivesGrid OwnArchivesGridOf(const GridJobGrid& g);

// Runs one step body: an error, a file error or a stop is reported through
// the sink and turned into the outcome.
StepOutcome RunStep(GridJobContext& ctx, const std::function<StepOutcome()>& body);

}  // namespace px
