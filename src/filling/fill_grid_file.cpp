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
  std::vector<std::string> lines = SplitLines(*text);
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.size() < 2 || lines.size() > size_t(kMaxSide) + 1) {
    error = "not a grid file: " + path;
    return false;
  }
  bool bars = false;
  for (const auto& l : lines)
    for (char ch : l.substr(0, l.find('|')))
      if (IsFoldedBarChar(Byte(ch))) bars = true;
  input = FixedGridInput{};
  input.BarsGrid = bars;
  for (auto& row : input.Bars) row.fill('0');
  const int rows = int(lines.size()) - 1;
  int cols = -1;
  TVetB20 keys{};
  for (int r = 1; r <= rows; ++r) {
    const std::string& l = lines[size_t(r - 1)];
    const size_t bar = l.find('|');
    if (bar == std::string::npos || bar == 0 || bar > size_t(kMaxSide) || (cols >= 0 && int(bar) != cols)) {
      error = "malformed row " + std::to_string(r) + " in " + path;
      return false;
    }
    cols = int(bar);
    for (int c = 1; c <= cols; ++c) {
      Byte s = Byte(l[size_t(c - 1)]);
      Byte cell = bars ? FCarDaVisual(r, c, s, input.Bars) : s;
      input.Grid[r][c] = Byte(EncodeLetter(char(cell)));
    }
    keys[r] = bar + 1 < l.size() ? Byte(Base36Value(l[bar + 1])) : Byte(r);
  }
  // The order keys give each grid row its position; natural order when they
  // are no permutation.
  bool seen[kMatrixSide] = {};
  bool perm = true;
  for (int r = 1; r <= rows; ++r) {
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
      out += ch == kBlack ? '#' : IsCodeLetter(char(ch)) ? DecodeLetter(char(ch)) : ch == '+' ? '.' : char(ch);
    }
    out += '\n';
  }
  return out;
}

}  // namespace px
