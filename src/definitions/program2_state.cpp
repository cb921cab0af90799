/*
 * Holds the single shared Program2State; a reset replaces it with a default-constructed one.
 */
#include "definitions/program2_state.h"

namespace px {
namespace {
Program2State g_state;
}

Program2State& P2() { return g_state; }
void ResetProgram2State() { g_state = Program2State(); }

}  // namespace px
