#pragma once
// The grid that the grid's own archives of folder DS were built for, kept in
// DS beside them. Every job that writes them (program 4's schema jobs and
// index, and the tools that run the same jobs) records it, so that whoever
// reads the archives tells them from another grid's, whichever program or
// tool built them last.
#include <optional>
#include <string>

#include "grid/grid_text_file.h"
#include "grid/grid_types.h"

namespace px {

// First line "Archivi=Completi" or "Archivi=In corso", then the grid as a
// grid text file holds it.
inline constexpr char kOwnArchivesRecordFile[] = "PxScheDS.Txt";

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
  Complete,    // whole, with their index
};

struct OwnArchivesRecord {
  OwnArchivesState State = OwnArchivesState::Unrecorded;
  // The grid recorded; none when the record is unreadable.
  std::optional<GridTextRows> Grid;
  // Whether the archives were built for a grid of this one's layout: its
  // size, black cells, bars and row order (the letters may differ).
  bool Serves(const OwnArchivesGrid& grid) const;
  // Whether the grid recorded has its rows processed in another order than
  // top to bottom (archives of schema 3).
  bool RowsReordered() const;
};

// Before the first archive, table or index of DS changes: the grid they are
// now built for, not whole yet. Throws EInOutError when it cannot be written.
void RecordOwnArchivesBuilding(const std::string& perGridFolder, const OwnArchivesGrid& grid);
// The index of whole archives is made (complete) or they change again: the
// grid recorded stays. Without a record nothing is written.
void RecordOwnArchivesState(const std::string& perGridFolder, bool complete);
OwnArchivesRecord ReadOwnArchivesRecord(const std::string& perGridFolder);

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

// The layout a run on the grid's own archives needs: the record of DS; for
// archives built before it was kept, "PxSche09.pxs" of the grid folder, where
// program 4 keeps the grid of its last schema job. None when neither is there.
std::optional<OwnArchivesRecord> OwnArchivesLayout(const std::string& perGridFolder,
                                                   const std::string& gridFolder);

}  // namespace px
