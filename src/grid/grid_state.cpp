#include "grid/grid_state.h"

#include "platform/program_state.h"
#include "platform/silent_abort.h"

namespace px {

GridState& GS() { return UnitState<GridState>(); }

void ResetGridState() { GS() = GridState(); }

void SilentAbortNow() {
  GS().EngineState = 0;
  throw SilentAbort();
}

}  // namespace px
