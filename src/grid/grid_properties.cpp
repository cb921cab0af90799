#include "grid/grid_properties.h"

namespace px {
namespace {
GridProperties g_props;
}  // namespace

GridProperties& GridProps() { return g_props; }
void ResetGridProperties() { g_props = GridProperties(); }

}  // namespace px
