/*
 * Gives access to the program's GridState, counts barred cells, resets the state and raises the
 * silent abort.
 */
#include "grid/grid_state.h"

#include "platform/program_state.h"
#include "platform/silent_abort.h"

namespace px {

GridState& GS() { return UnitState<GridState>(); }

int BarCellCount(const GridState& g) {
  if (!HasBars(g)) return 0;
  // Rows and columns are clamped to kMaxSide, and only bar codes '1' to '3' count.
  const int rows = g.GridExtent.RigMax < kMaxSide ? g.GridExtent.RigMax : kMaxSide;
  const int cols = g.GridExtent.ColMax < kMaxSide ? g.GridExtent.ColMax : kMaxSide;
  int n = 0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (g.Bars[r][c] >= '1' && g.Bars[r][c] <= '3') ++n;
  return n;
}

void ResetGridState() { GS() = GridState(); }

void SilentAbortNow() {
  // The engine is stopped before the throw, so whoever catches the abort finds it stopped.
  GS().EngineState = 0;
  throw SilentAbort();
}

}  // namespace px
