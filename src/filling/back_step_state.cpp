/*
 * Sizes each table to the grid and clears it; every position starts as meeting earlier rows in
 * order.
 */
#include "filling/back_step_state.h"

namespace px {

void BackStepState::Reset(int rows, int stride) {
  rows_ = rows;
  stride_ = stride;
  const size_t np = size_t(rows + 2), cells = np * size_t(stride);
  earlierRows_.assign(cells, 0);
  localNatural_.assign(np, true);
  rowConflict_.assign(np, 0);
  rowFailEnd_.assign(np, 0);
  wordState_.assign(cells, 0);
}

}  // namespace px
