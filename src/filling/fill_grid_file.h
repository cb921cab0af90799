#pragma once
// A grid text file (.pxs) read into a fixed-grid job's input, for the
// command-line tool, the benchmark and the tests: letters in the internal
// code of the letter order in force, the rows in the file's order, the
// partial area the whole grid.
#include <string>

#include "filling/fill_job.h"

namespace px {

// False with a reason when the file cannot be read or is not a grid.
bool ReadFixedGridFile(const std::string& path, FixedGridInput& input, std::string& error);

// The grid's rows in displayed letters: "#" black, "." a cell to fill.
std::string FormatFilledGrid(const TMatr2020& grid, const TS& extent);

}  // namespace px
