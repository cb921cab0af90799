/*
 * Reads a grid text file into a fixed-grid job's input and writes a filled grid back as display
 * text. Cells are read through the bars when the file has any, then put into the internal letter
 * code. The row keys set the processing order, and the extent is the whole grid.
 */
#include "filling/fill_grid_file.h"

#include "grid/grid_text_file.h"
#include "grid/letter_code.h"
#include "platform/files.h"

namespace px {

bool ReadFixedGridFile(const std::string& path, FixedGridInput& input, std::string& error) {
  auto text = ReadWholeFile(path);
  if (!text) {
    error = "cannot read " + path;
    return false;
  }
  const std::optional<GridTextRows> parsed = ParseGridText(*text);
  if (!parsed) {
    // The programs' own message for a file that is no whole grid.
    error = "File non valido: " + path;
    return false;
  }
  const bool bars = parsed->anyBars;
  input = FixedGridInput{};
  input.BarsGrid = bars;
  for (auto& row : input.Bars) row.fill('0');
  const int rows = int(parsed->cells.size());
  const int cols = parsed->cols;
  TVetB20 keys{};
  for (int r = 1; r <= rows; ++r) {
    const std::string& l = parsed->cells[size_t(r - 1)];
    for (int c = 1; c <= cols; ++c) {
      Byte s = Byte(l[size_t(c - 1)]);
      Byte cell = bars ? FCarDaVisual(r, c, s, input.Bars) : s;
      input.Grid[r][c] = Byte(EncodeLetter(char(cell)));
    }
    const char key = parsed->keys[size_t(r - 1)];
    // A row without a key takes its own row number as its key.
    keys[r] = key ? Byte(Base36Value(key)) : Byte(r);
  }
  // The order keys give each grid row its position; natural order when they
  // are no permutation.
  bool seen[kMatrixSide] = {};
  bool perm = true;
  for (int r = 1; r <= rows; ++r) {
    // Keys 2,3,1 give VOR[2]=1, VOR[3]=2 and VOR[1]=3; keys 1,1,2 are no permutation, so every row
    // keeps its own position.
    if (keys[r] < 1 || keys[r] > rows || seen[keys[r]]) perm = false;
    else seen[keys[r]] = true;
  }
  for (int r = 1; r <= rows; ++r) input.VOR[perm ? keys[r] : r] = Byte(r);
  input.Extent = TS{Byte(rows), Byte(cols), 1, Byte(cols), 1, Byte(rows)};
  return true;
}

std::string FormatFilledGrid(const TMatr2020& grid, const TS& extent) {
  std::string out;
  for (int r = 1; r <= extent.RigMax; ++r) {
    for (int c = 1; c <= extent.ColMax; ++c) {
      const Byte ch = grid[r][c];
      // Cells that are neither black, a letter nor "+", such as "?", are written as they are.
      out += ch == kBlack ? '#' : IsCodeLetter(char(ch)) ? DecodeLetter(char(ch)) : ch == '+' ? '.' : char(ch);
    }
    out += '\n';
  }
  return out;
}

}  // namespace px
