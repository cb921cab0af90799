#pragma once
// Solving a puzzle on screen: a grid named "PxR..." is the puzzle, the grid
// "PxS..." beside it its solution, and "PxD....txt" in the definitions
// folder's "Def/" its numbered definitions. The checks compare the words the
// user typed into the grid in work (GS().CurrentGrid) with the solution.
#include <optional>
#include <string>
#include <vector>

#include "grid/saved_definitions.h"
#include "grid/grid_types.h"

namespace px {

// The definition lines of a puzzle, by section, each at most 80 characters
// (UTF-8 from the file's Windows-1252).
struct SolveDefinitions {
  std::vector<std::string> across;
  std::vector<std::string> down;
};
// Lines under "ORIZZONTALI:" go across, under "VERTICALI:" down; lines
// before the first header are ignored. Nothing when the file cannot be read.
std::optional<SolveDefinitions> ReadSolveDefinitions(const std::string& path);

// The number a definition line starts with, up to its "."; 0 when it
// carries none.
int DefinitionLineNumber(const std::string& line);
// Index of the first line carrying number n; -1 when none does (no line is
// selected then).
int FindDefinitionLine(const std::vector<std::string>& lines, int n);

// The definition number of the word through grid cell (row, col) of the
// grid in work: 0 when that word is shorter than 2 (no definition).
int WordNumberAt(int row, int col, bool across);

// A word whose typed letters differ from the solution.
struct WrongWord {
  int row = 0;
  int col = 0;
  std::string typed;  // display letters, "+" where nothing is typed yet
};
// Every numbered word of at least 2 cells starting in the grid in work,
// rows from the top and each row from the left, whose typed cells differ
// from the solution. A cell still holding "+" matches any solution letter,
// so partly typed words count as right while their letters agree.
std::vector<WrongWord> CheckTypedWords(const TMatr2020& solution, bool across);

}  // namespace px
