/*
 * Keeps one GridProperties in the program state; the reset puts back the defaults.
 */
#include "grid/grid_properties.h"

#include "platform/program_state.h"

namespace px {

GridProperties& GridProps() { return UnitState<GridProperties>(); }
void ResetGridProperties() { GridProps() = GridProperties(); }

}  // namespace px
