#pragma once
// What program 2's archive upkeep jobs (word lists into and out of the base
// archives, the rebuild of their index tables) take from their caller: the
// folders, a stop request, a progress sink and a message sink. The engines
// never show a window: they hand each message to the sink and unwind, and the
// job's window shows it afterwards.
#include <cstdint>
#include <functional>
#include <string>

#include "archive_query/control_files.h"

namespace px {

struct Folders;

struct BaseArchiveFolders {
  std::string across;     // X: the base archives "FParT" LL p ".Dat" and their tables
  std::string truncated;  // the truncated-word folder of the same code; empty when none
  std::string perGrid;    // DS
  std::string work;       // DW: the sorted work files of a word list
  std::string lists;      // DI: the membership files of a word list
};

// The folders of the running program: X and its truncated-word folder (the
// code with "G" for its first letter, as "Parole Troncate" names it).
BaseArchiveFolders BaseArchiveFoldersOf(const Folders& folders);

// The steps, each with its progress page.
enum class ArchiveUpkeepStep {
  PrepareList,         // "Frm7P2[1/2]"
  InsertList,          // "Frm4P2[2/2]"
  DeleteList,          // "Frm4P2[2/2]"
  StartTable,          // "Frm5P2[1/3]"
  CellLetterTable,     // "Frm5P2[2/3]"
  PositionCountTable,  // "Frm5P2[3/3]"
};

// One update of a progress page, after each file.
struct ArchiveUpkeepProgress {
  ArchiveUpkeepStep step = ArchiveUpkeepStep::PrepareList;
  std::string inputPath;   // the archive read (or the work file written by step 1/2)
  std::string outputPath;  // the file written (archive, table)
  int length = 0;
  int position = 0;
  // Per file and over the step: records read from the archive (and from the
  // work file), records written, records discarded (insertion) or removed
  // (deletion).
  int64_t read1 = 0, read2 = 0, written = 0, dropped = 0;
  int64_t totalRead1 = 0, totalRead2 = 0, totalWritten = 0, totalDropped = 0;
};

struct ArchiveUpkeepMessage {
  enum class Kind {
    FileError,  // the shared file-error message: run-time error `text` for `path`
    Error,      // `text` in a box titled "Errore!!"
    Notice,     // `text` in an information box with OK
  };
  Kind kind = Kind::Error;
  std::string text;
  std::string path;
};

struct ArchiveUpkeepJob {
  BaseArchiveFolders folders;
  // True when the user asked the job to stop (EngineState 0).
  std::function<bool()> stopRequested;
  std::function<void(const ArchiveUpkeepProgress&)> progress;
  std::function<void(const ArchiveUpkeepMessage&)> message;
  // Lets the windows run (PumpMessages); called between records and files.
  std::function<void()> pump;
  // Every file a step replaces reaches the disk before the step says it is
  // in place (a power cut then leaves old or new files, never empty ones).
  // Off only where a kill, not a power cut, is the risk (tests).
  bool syncToDisk = true;
  // Stand-ins for tests: a small disk (false: no room for `bytes` more in
  // the file at `path`, the write fails as on a full disk) and a kill
  // between the steps of putting a merged archive in place.
  std::function<bool(const std::string& path, size_t bytes)> roomFor;
  std::function<void()> betweenReplaceSteps;
};

// How a step ended.
enum class ArchiveUpkeepEnd {
  Done,
  Stopped,  // the stop request skipped the rest
  Failed,   // a message was reported and the step unwound
};

}  // namespace px
