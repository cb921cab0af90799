#include "grid/grid_state.h"

#include "platform/program_state.h"

namespace px {

GridState& GS() { return UnitState<GridState>(); }

void ResetGridState() { GS() = GridState(); }

}  // namespace px
