#pragma once
// Grid-group files: records of one TMatr2020 (1369 bytes) each, letters in
// the internal code, no header. "PxGrSchI.pxs" grids to process,
// "PxGrSchO.pxs" grids produced, "PxGrSchOErr.pxs" grids rejected.
#include <cstdio>
#include <functional>
#include <string>

#include "grid/grid_types.h"

namespace px {

inline constexpr char kInputGroupFile[] = "PxGrSchI.pxs";
inline constexpr char kOutputGroupFile[] = "PxGrSchO.pxs";
inline constexpr char kErrorGroupFile[] = "PxGrSchOErr.pxs";
constexpr long kGridRecordSize = 1369;

struct GridGroupState {
  // The browsed group and the group toolbar's counters (TDlgApriGrSch).
  std::FILE* browsed = nullptr;
  std::string browsedPath;
  int CtrTMR = 0;       // shown record, from 0
  int PiuOMenoUno = 0;  // offset to the record a save of the shown grid writes
  int TotSche = 0;      // records of the open group
  // The toolbar fills its counter list when a group is opened.
  std::function<void()> InitCBCtrTMR;

  std::FILE* output = nullptr;
  long outputCount = 0;
  std::FILE* error = nullptr;
  long errorCount = 0;
};

GridGroupState& GroupState();
void CloseGridGroups();

// Opens path for reading and writing; count := number of records. A missing
// or empty file gives the file-error message and the silent abort.
void OpenGridGroup(const std::string& path, int& count);
void CloseBrowsedGroup();
// Positions the browsed group on record n (from 0); false when out of range.
bool SeekGridGroupRecord(int n);
// Reads the record at the current position into CurrentGrid. A record that
// is not a grid gives the file-error message and the silent abort.
void LoadGridGroupRecord();
// Decodes one record into CurrentGrid, GridExtent, VORI and VOR; false when
// it holds no grid.
bool DecodeGridRecord(const TMatr2020& record);
// The same without the program's grid: the record with its keys taken out
// of column 0, its rows and columns (without the edge) and the row-order
// keys by grid row (the identity where a row has none).
bool DecodeGroupRecord(const TMatr2020& record, TMatr2020& grid, int& rows, int& cols, TVetB20& VORI);
// Writes CurrentGrid at record CtrTMR + PiuOMenoUno.
void WriteGridGroupRecord();

// Whether the file that the user opens or drops is read as a grid group: its
// name begins with "PxGrSchI" or "PxGrSchO" (extension ".pxs", or any with
// ".*"), unless it holds a single grid written as text, which a grid saved
// under such a name does: a text grid is shorter than one record and its
// first line holds the edge mark. An empty file is a group (an empty one).
bool OpensAsGridGroup(const std::string& path, const std::string& extension = ".pxs");

void CreateOutputGridGroup();
void CreateErrorGridGroup();
void AppendOutputGrid(bool beep);
void AppendErrorGrid(bool beep);

}  // namespace px
