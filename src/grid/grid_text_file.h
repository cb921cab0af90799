#pragma once
// The grid text file (.pxs, sample grids .Esm): one line per row with the
// displayed letters, the edge mark and the row's order key, then the bottom
// edge line. Bars are folded into the cell characters.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "grid/grid_types.h"

namespace px {

// Stored character of cell character c under the bar code of (row, col) of
// the editor's bars matrix.
Byte FCarDaSalvar(int row, int col, Byte c);
// The same for a cell whose bar code is given.
Byte FCarDaSalvarCode(Byte barCode, Byte c);
// The text of a grid file: rows of displayed letters (bars folded in when
// bars is given), each ended by the edge mark and the row's order key.
std::string GridTextBytes(const TMatr2020& grid, int rows, int cols, const TMatr2020* bars,
                          const TVetB20& orderKeys);
// Whether the grid file at path (found under any case) holds exactly this
// grid: the cells, bars and row keys that GridTextBytes writes. False when
// the file is missing or no whole grid.
bool GridFileHolds(const std::string& path, const TMatr2020& grid, int rows, int cols,
                   const TMatr2020* bars, const TVetB20& orderKeys);
// Cell character of stored character s; writes the cell's bar code.
Byte FCarDaVisual(int row, int col, Byte s, TMatr2020& bars);
// Whether a stored character can only come from a grid with bars.
bool IsFoldedBarChar(Byte s);
// A cell character of a grid with black cells: a letter, "+", "?", "!" or
// a black cell.
bool IsPlainCellChar(Byte s);

// A grid file the jobs write and read ("PxSche09.pxs", "PxSche05.pxs", ...):
// the editor shows it read-only and Save never writes it under its name.
bool IsJobGridName(const std::string& name);

// Standard grid files always come from the "Schemi" folder itself.
std::string FoldStandardGridFolder(const std::string& folder, const std::string& name);
// The folder of a job's grid file for a grid in `folder`: that folder's own
// when the file is there, else the suite's "Schemi/" when it is there (a grid
// opened from elsewhere is still checked against the job's grid).
std::string JobGridFolder(const std::string& folder, const std::string& name);

// Writes CurrentGrid (GridExtent, the editor's bars) to folder + name; an
// empty name is "PxSche00.pxs". Returns false, after the file-error message,
// when the file cannot be written (the old file stays whole).
bool SaveGridText(const std::string& folder, const std::string& name, bool userSave,
                  const TVetB20& orderKeys);

// How a grid text file is read.
struct GridLoadOptions {
  // The editor keeps the loaded grid in its active page (SalvaTabSheet).
  bool storeInTab = false;
  // A standard grid file is read from the "Schemi" folder itself.
  bool foldFolder = false;
  // The grid is the one the user opened: the editor's modified state is
  // cleared and the grid settings dialog's "Apri" settings apply.
  bool asOpened = false;
  // The file sets GridExtent (rows and columns); otherwise the grid is read
  // into the extent in force.
  bool setSize = true;
};

// The rows of a grid text file, checked whole: every row holds the same
// number of cells (1..35), each a cell character (a letter, "+", "?", "!",
// a black cell, or in a grid with bars one of their folded forms), then "|"
// and at most one order key; the last line is the bottom edge, one "|" more
// than the cells. Anything else (a file cut short, a blank, a digit or a
// control byte among the cells) is no grid.
struct GridTextRows {
  std::vector<std::string> cells;  // stored characters of each grid row
  std::vector<char> keys;          // each row's order key, 0 when the line has none
  int cols = 0;
  bool anyBars = false;   // a folded bar character: a grid with bars
  bool anyBlack = false;  // a black cell
};
// nullopt when the text is no whole grid (an empty text included).
std::optional<GridTextRows> ParseGridText(const std::string& text);
// Whether two grid file texts hold the same whole grid (cells, bars and row
// keys), whatever their line ends.
bool SameGridText(const std::string& a, const std::string& b);
// Whether two grids of one size have their black cells, and their bars when
// compareBars, in the same places; sameCell, when given, is asked of every
// other pair of cells (their cell characters, a's first).
bool SameGridCells(const GridTextRows& a, const GridTextRows& b, bool compareBars,
                   const std::function<bool(Byte, Byte)>& sameCell = {});

// Reads folder + name into grid, its order vectors and bars (see the callers
// in the grid editor and the jobs). Failures to open give the file-error
// message and the silent abort; a file that is no whole grid (see
// ParseGridText) gives "File non valido: " with the path and changes nothing;
// an empty file beeps and changes nothing. Returns whether the grid was
// loaded, so that a caller keeps its caption and tab after a refusal.
bool LoadGridText(const std::string& folder, const std::string& name, TMatr2020& grid,
                  TVetB20& orderKeys, TVetB20& order, TMatr2020& bars,
                  const GridLoadOptions& options);

// Loading a companion grid file sets the size, the filled part, the row
// order and the grid kind of the grid in work: an object of this class keeps
// them and puts them back when it goes, also after an abort.
class KeepGridInWork {
 public:
  KeepGridInWork();
  ~KeepGridInWork();
  KeepGridInWork(const KeepGridInWork&) = delete;
  KeepGridInWork& operator=(const KeepGridInWork&) = delete;
  TS extent;
  TVetB20 vori, vor;
  bool barsGrid;
};

// After a load: ColMax loses the counted "|", keys[RigMax+1] := 0, order :=
// the inverse of keys (rows in natural order when the keys are no permutation).
void ApplyLoadedRowOrder(TVetB20& order, TVetB20& keys, bool sizeCounted);

// The grid settings dialog's open and save settings (TDlgImpSche): "Salva"
// and "Apri" boxes and the routine that applies them (mode 0 open, 1 save);
// the routine returns whether the grid changed.
struct GridImportSettings {
  bool CBSalva = false;
  bool CBApri = false;
  std::function<bool(int mode)> CtrlImpostazSchema;
};
GridImportSettings& ImpSche();

}  // namespace px
