#pragma once
// The state of the running program 2 that its main window, its dialogs and
// its job steps share: one instance, one reset.
#include <string>

#include "definitions/base_archive_chain.h"
#include "grid/grid_types.h"

namespace px {

struct Program2State {
  // The job whose windows "Dati Elab." shows; PxU97401_ after start-up.
  TProg Prog = TProg::Niente;
  TProg ProgSave = TProg::Niente;
  // Answer of the last save-as: 2 not saved, 6 saved.
  int YesNoCancel = 2;
  // The archive chains' state: ArchiveIndexStale (words went into or out of
  // the base archives and their index tables were not rebuilt yet) and what
  // a word list's first step left for its second.
  ArchiveChainState Archives;
  // The grid (GridInWorkKey) whose lookup wrote the definitions in work;
  // empty when there are none. A save keeps a copy of them, and the layout
  // reads them, only while the grid in work is still that grid.
  std::string DefinitionsInWorkGrid;
};

Program2State& P2();
void ResetProgram2State();

}  // namespace px
