/*
 * Reads a puzzle's definitions file into across and down line lists, finds lines by their number,
 * and compares the words typed into the grid in work with the solution. Definition numbers come
 * from GridDefinitionNumbers and word extents from AcrossWordAt/DownWordAt, both read afresh from
 * the current grid state on each call.
 */
#include "definitions/grid_solver.h"

#include <algorithm>
#include <cctype>

#include "definitions/grid_definitions.h"
#include "grid/grid_state.h"
#include "grid/letter_code.h"
#include "grid/slot_patterns.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace px {

namespace {

// A definitions file written by an older version may hold a new record's
// placeholder: it is no definition to show the solver.
std::string ShownDefinitionLine(const std::string& line) {
  const auto entry = ParseDefinitionEntry(line);
  // A line with no number, or whose text after the dot is no placeholder, is kept as it is;
  // otherwise everything after the dot is replaced, so "12.<placeholder>" becomes "12. Manca
  // definiz".
  if (!entry || !IsDefinitionPlaceholder(line.substr(entry->dot + 1))) return line;
  return line.substr(0, entry->dot + 1) + " " + kMissingDefinition;
}

}  // namespace

std::optional<SolveDefinitions> ReadSolveDefinitions(const std::string& path) {
  auto lines = ReadTextLines(FindFileAnyCase(path));
  if (!lines) return std::nullopt;
  SolveDefinitions defs;
  std::vector<std::string>* section = nullptr;
  for (const std::string& raw : *lines) {
    // The cut to 80 comes before the header test and before conversion, so it counts Windows-1252
    // bytes, one per character.
    const std::string line = raw.substr(0, 80);
    if (line.rfind("ORIZZONTALI:", 0) == 0) section = &defs.across;
    else if (line.rfind("VERTICALI:", 0) == 0) section = &defs.down;
    else if (section) section->push_back(ShownDefinitionLine(Cp1252ToUtf8(line)));
  }
  return defs;
}

int DefinitionLineNumber(const std::string& line) {
  const auto entry = ParseDefinitionEntry(line);
  return entry ? entry->number : 0;
}

int FindDefinitionLine(const std::vector<std::string>& lines, int n) {
  // Numbers start at 1, so the 0 that DefinitionLineNumber gives a line without a number never
  // matches.
  if (n <= 0) return -1;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (DefinitionLineNumber(lines[k]) == n) return int(k);
  return -1;
}

int WordNumberAt(int row, int col, bool across) {
  if (row < 1 || col < 1 || row > GridRows() || col > GridCols()) return 0;
  int start, length;
  if (across) AcrossWordAt(row, col, start, length);
  else DownWordAt(row, col, start, length);
  // A single cell between black cells or borders forms no word.
  if (length < 2) return 0;
  const auto numbers = GridDefinitionNumbers();
  // numbers is indexed [row][col]; start is the first column across or the first row down, so the
  // number is read from the word's first cell.
  return across ? numbers[row][start] : numbers[start][col];
}

std::vector<WrongWord> CheckTypedWords(const TMatr2020& solution, bool across) {
  std::vector<WrongWord> wrong;
  const auto& grid = GS().CurrentGrid;
  const auto numbers = GridDefinitionNumbers();
  for (int r = 1; r <= GridRows(); ++r)
    for (int c = 1; c <= GridCols(); ++c) {
      if (numbers[r][c] == 0) continue;
      int start, length;
      if (across) AcrossWordAt(r, c, start, length);
      else DownWordAt(r, c, start, length);
      // Only the word's first cell passes, so each word is checked once; a cell numbered only for
      // the other direction fails the start test.
      if (length < 2 || start != (across ? c : r)) continue;
      std::string typed, expected;
      for (int k = 0; k < length; ++k) {
        const int rr = across ? r : r + k, cc = across ? c + k : c;
        const char t = char(grid[rr][cc]);
        typed += t;
        // An untyped "+" is copied into expected as well, so it never makes a word wrong: typed
        // "CA+A" against "CASA" gives expected "CA+A" and counts as right.
        expected += t == '+' ? '+' : char(solution[rr][cc]);
      }
      if (typed != expected) wrong.push_back({r, c, DecodeWord(typed)});
    }
  return wrong;
}

}  // namespace px
