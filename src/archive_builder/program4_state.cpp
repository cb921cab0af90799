/*
 * Holds the single Program4State behind P4(); ResetProgram4State replaces it with a default one.
 */
#include "archive_builder/program4_state.h"

namespace px {
namespace {
Program4State g_state;
}

Program4State& P4() { return g_state; }
void ResetProgram4State() { g_state = Program4State(); }

}  // namespace px
