#pragma once
#include "grid/grid_types.h"

namespace px {

// Sets FullGridExtent to the whole grid; with reset 1 starts GridExtent's
// bounds at 255, 0, 255, 0; then widens them over every cell that is not
// black, "?", "!" or "|" (rows as processing positions).
void ComputeFilledBounds(int reset);

}  // namespace px
