/*
 * Records in GridExtent's partial bounds the smallest and largest processing position and column
 * that hold a filled cell. Before that, FullGridExtent takes the whole grid as its partial bounds.
 */
#include "grid/filled_part.h"

#include <algorithm>

#include "grid/grid_state.h"

namespace px {

void ComputeFilledBounds(int reset) {
  auto& g = GS();
  TS& e = g.GridExtent;
  g.FullGridExtent = e;
  g.FullGridExtent.ColParzMin = 1;
  g.FullGridExtent.ColParzMax = e.ColMax;
  g.FullGridExtent.RigParzMin = 1;
  g.FullGridExtent.RigParzMax = e.RigMax;
  // Without reset, the bounds only widen from their earlier values.
  if (reset == 1) {
    e.ColParzMin = 255;
    e.ColParzMax = 0;
    e.RigParzMin = 255;
    e.RigParzMax = 0;
  }
  for (int i = 1; i <= e.RigMax && i <= kMaxSide; ++i) {
    // Bounds hold position i, not the stored row VOR[i]. With reset and no filled cell they stay
    // at 255 and 0, so each minimum stays above its maximum.
    int r = g.VOR[i];
    if (r < 1 || r > kMaxSide) continue;
    for (int c = 1; c <= e.ColMax && c <= kMaxSide; ++c) {
      Byte ch = g.CurrentGrid[r][c];
      if (ch == kBlack || ch == '?' || ch == '!' || ch == kEdge) continue;
      e.ColParzMin = std::min<Byte>(e.ColParzMin, Byte(c));
      e.ColParzMax = std::max<Byte>(e.ColParzMax, Byte(c));
      e.RigParzMin = std::min<Byte>(e.RigParzMin, Byte(i));
      e.RigParzMax = std::max<Byte>(e.RigParzMax, Byte(i));
    }
  }
}

}  // namespace px
