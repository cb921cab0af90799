#include "grid/grid_state.h"

#include "grid/letter_code.h"

namespace px {
namespace {
GridState* Make() {
  auto* g = new GridState();
  return g;
}
GridState* g_state = nullptr;
}  // namespace

GridState& GS() {
  if (!g_state) {
    g_state = Make();
    InstallLetterOrder(kBuiltInLetterOrder);
  }
  return *g_state;
}

void ResetGridState() {
  *(&GS()) = GridState();
  InstallLetterOrder(kBuiltInLetterOrder);
}

}  // namespace px
