#include "platform/program_state.h"

namespace px {

ProgramState& ProgramState::Current() {
  static ProgramState state;
  return state;
}

void ProgramState::Reset() {
  // A reset may make another unit's state for the first time, which adds to
  // the list: walk it by index, with a copy of each entry.
  for (size_t i = 0; i < resets_.size(); ++i) {
    const auto reset = resets_[i];
    reset();
  }
}

}  // namespace px
