#pragma once
// The grid editor's commands that look the grid's words up in the word
// archives. The archives sit above the editor, so the running program
// installs these at start-up; until then (as in the editor's own tests) the
// steps are skipped.
#include <functional>

#include "platform/program_state.h"

namespace px {

struct EditorArchiveCommands {
  // The archive step of "Controlla schema", after the duplicate check:
  // returns whether the check of incompatible fixed words follows.
  std::function<bool()> CheckGrid;
  // The check after a word was placed: onlyWhenActive (word insertion) skips
  // it once the user switched the word check off; paste always checks.
  std::function<void(bool onlyWhenActive)> CheckPlacedWords;
};

// The running program's commands, dropped with its state.
inline EditorArchiveCommands& ArchiveCommands() { return UnitState<EditorArchiveCommands>(); }

}  // namespace px
