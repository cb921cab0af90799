/*
 * Gives access to the one shared program 1 state and restores its defaults.
 */
#include "filling/program1_state.h"

#include "platform/program_state.h"

namespace px {

Program1State& P1() { return UnitState<Program1State>(); }

void ResetProgram1State() { P1() = Program1State(); }

}  // namespace px
