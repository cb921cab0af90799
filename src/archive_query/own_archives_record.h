#pragma once
// The grid that the grid's own archives of folder DS were built for, kept in
// DS beside them, with the base archives they were made from. Every job that
// writes them (program 4's schema jobs and index, and the tools that run the
// same jobs) records it, and every writer of base archives gives them a new
// version, so that whoever reads DS asks here one question: are these the
// whole archives of the grid in work, made from the base archives in place
// now, or why not.
#include <optional>
#include <string>
#include <vector>

#include "grid/grid_text_file.h"
#include "grid/grid_types.h"

namespace px {

// First line "Archivi=Completi", "Archivi=Senza indice" or "Archivi=In
// corso" (half built: "Archivi=In corso|<job>" names the job building them,
// e.g. "Crea archivi per schema 2"; a reader that knows no job still reads
// the line as half built; "Archivi=Senza indice|<job>" the job that built
// them, whose index is still to make), then a line "Base=<folder>|<version>" for each base folder the
// archives were made from (the folder relative to DS), then the grid as a
// grid text file holds it. Letters in the grid are the fixed letters the
// archives were built keeping.
inline constexpr char kOwnArchivesRecordFile[] = "PxScheDS.Txt";

// The version of a folder of base archives, one line "Versione=<id>": a new
// id each time their words change (built again, words inserted or deleted).
inline constexpr char kBaseArchivesVersionFile[] = "PxVersioneArchivi.Txt";

// A grid as the record compares it: cells (either letter code), size, bars
// (a grid with bars) and the processing position of each grid row (VORI).
struct OwnArchivesGrid {
  const TMatr2020& cells;
  int rows = 0, cols = 0;
  const TMatr2020* bars = nullptr;
  const TVetB20& orderKeys;
  // False for a grid whose bars are not known (a group record holds none).
  bool compareBars = true;
};

enum class OwnArchivesState {
  Unrecorded,  // no record: archives built before the record was kept
  Building,    // a job is rebuilding them, or one stopped part way
  Unindexed,   // whole, their index not made yet
  Complete,    // whole, with their index
};

struct OwnArchivesBase {
  std::string Folder;   // relative to DS as recorded; full path once read
  std::string Version;  // "" for base archives that keep no version
};

// Whether two folder paths name one folder (a last "/" or none).
bool SameFolder(const std::string& a, const std::string& b);
// A base folder as a record of folder DS names it: relative to DS, ending in "/".
std::string RecordedBaseFolder(const std::string& folder, const std::string& perGridFolder);
// The folder a record of folder DS names, as a full path ending in "/".
std::string ResolvedBaseFolder(const std::string& recorded, const std::string& perGridFolder);

struct OwnArchivesRecord {
  OwnArchivesState State = OwnArchivesState::Unrecorded;
  // The grid recorded; none when the record is unreadable.
  std::optional<GridTextRows> Grid;
  std::vector<OwnArchivesBase> Bases;
  // Half built or without index: the job that builds them ("" when the
  // record names none).
  std::string Job;
  // Whether the archives were built for a grid of this one's layout: its
  // size, black cells, bars and row order, and the fixed letters they were
  // built keeping (the grid may hold letters of its own elsewhere).
  bool Serves(const OwnArchivesGrid& grid) const;
  // Whether the grid recorded has its rows processed in another order than
  // top to bottom (archives of schema 3).
  bool RowsReordered() const;
  // Whether a grid's cells hold the recorded fixed letters (layout aside).
  bool HoldsLetters(const OwnArchivesGrid& grid) const;
};

// How a job builds the archives it records.
struct OwnArchivesBuild {
  bool KeepLetters = false;  // the grid's letters are fixed letters of the archives
  // The folders of base archives read (DS itself among them: the bases of
  // the record in force stay).
  std::vector<std::string> BaseFolders;
  // The job as its menu names it ("Crea archivi per schema 2"): the advice
  // for archives it left half built runs it again.
  std::string Job;
};

// Before the first archive, table or index of DS changes: the grid they are
// now built for, not whole yet. Throws EInOutError when it cannot be written.
void RecordOwnArchivesBuilding(const std::string& perGridFolder, const OwnArchivesGrid& grid,
                               const OwnArchivesBuild& build);
// The archives are whole and their index is made (complete) or still to be
// made: the grid recorded stays. Without a record nothing is written.
void RecordOwnArchivesState(const std::string& perGridFolder, bool complete);
// The index job starts on whole archives: without a record (archives of an
// older version) the grid given is recorded, with no base.
void RecordOwnArchivesIndexing(const std::string& perGridFolder, const OwnArchivesGrid& grid);
OwnArchivesRecord ReadOwnArchivesRecord(const std::string& perGridFolder);

// The version of the base archives of a folder ("" when they keep none):
// the id of their last change and a fingerprint of their words, so that
// archives put back from an older copy do not pass for the newer ones.
std::string BaseArchivesVersion(const std::string& baseFolder);
// The id alone: a job changing the words part by part (a word list merged
// length by length) keeps it from start to end.
std::string BaseArchivesVersionId(const std::string& baseFolder);
// Whether a version recorded is the one now (a record older than the
// fingerprint compares by the id).
bool SameBaseArchivesVersion(const std::string& recorded, const std::string& now);
// Their words are about to change: a new version (the id given, made by
// NewBaseArchivesVersionId, or a new one). Throws EInOutError when it
// cannot be written.
void MarkBaseArchivesChanged(const std::string& baseFolder, const std::string& id = {});
std::string NewBaseArchivesVersionId();

// The grid's own archives of folder DS were built for a grid of another
// layout than gridName (its record says so): the box's text, with the advice.
std::string OtherGridArchivesText(const std::string& perGridFolder, const std::string& gridName,
                                  const std::string& advice);

// What builds the grid's own archives for a grid whose rows are processed
// in the order vor: schema 1 for rows in order, else schema 3. Archives in
// place built for rows in another order (archivesReordered) are schema 3's:
// the advice keeps to schema 3, which schema 1 would throw away.
std::string BuildOwnArchivesAdviceFor(const TVetB20& vor, int rows, bool inProgram1,
                                      bool archivesReordered = false);
// "Eseguire "<job>"." (in program 1: in Parolix 4).
std::string RunJobAdvice(const std::string& job, bool inProgram1);

// The layout a run on the grid's own archives needs: the record of DS; for
// archives built before it was kept, "PxSche09.pxs" of the grid folder, where
// program 4 keeps the grid of its last schema job (its letters taken as
// fixed). None when neither is there.
std::optional<OwnArchivesRecord> OwnArchivesLayout(const std::string& perGridFolder,
                                                   const std::string& gridFolder);

// The one question about folder DS.
struct OwnArchivesQuestion {
  std::string PerGridFolder;     // DS
  std::string GridFolder;        // "PxSche09.pxs" of older archives; "" for none
  std::string Program1Settings;  // "PAROLIX1.Ini" (full path) of older archives; "" for none
  std::string GridName;          // the grid in work as the box names it
  std::string Advice;            // what builds the archives for it
  // The index job asks with false: whole archives are enough.
  bool NeedIndex = true;
  // Half built archives name the job to run again, worded for this program.
  bool InProgram1 = false;
};

enum class OwnArchivesVerdict {
  Whole,
  NotRecorded,   // no record and no "PxSche09.pxs"
  Unreadable,    // a record that holds no grid
  OtherGrid,     // size, black cells, bars or row order differ
  OtherLetters,  // built keeping fixed letters the grid does not hold
  Building,      // half built: a job is writing them or stopped part way
  Unindexed,     // whole, their index not made
  BaseChanged,   // the base archives they were made from changed since
};

struct OwnArchivesAnswer {
  OwnArchivesVerdict Verdict = OwnArchivesVerdict::Whole;
  bool Whole() const { return Verdict == OwnArchivesVerdict::Whole; }
  // The box (Italian, names what to run); empty when whole.
  std::string Text;
  // No record: judged by "PxSche09.pxs" (missing or not) and the key of
  // program 1's settings; a reader compares that file its own way first.
  bool FromGrid09 = false;
};

OwnArchivesAnswer AskOwnArchives(const OwnArchivesQuestion& q, const OwnArchivesGrid& grid);
// The same of the grid in work (GS()) and the folders in use (FD()), the box
// naming it gridName; the advice is worded for program 1 or program 4/2.
OwnArchivesAnswer AskOwnArchivesOfGridInWork(const std::string& gridName, bool inProgram1,
                                             bool needIndex = true);

}  // namespace px
