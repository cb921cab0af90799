/*
 * Copies the grid and turns each "?" or "!" cell black; every other cell keeps its value.
 */
#include "filling/free_grid_black_cells.h"

namespace px {

TMatr2020 FreeCellsAsBlack(const TMatr2020& grid) {
  TMatr2020 g = grid;
  for (auto& row : g)
    for (Byte& cell : row)
      if (cell == '?' || cell == '!') cell = kBlack;
  return g;
}

}  // namespace px
