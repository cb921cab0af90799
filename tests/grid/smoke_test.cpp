/*
 * Resetting the grid state must leave EngineState at zero.
 */
#include <gtest/gtest.h>
#include "grid/grid_state.h"
TEST(Smoke, StateZeroed) { px::ResetGridState(); EXPECT_EQ(px::GS().EngineState, 0); }
