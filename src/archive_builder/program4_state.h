#pragma once
// The state of the running program 4 that its main window, its dialogs, its
// views and its job steps share: one instance, one reset.
#include "archive_query/control_files.h"
#include "grid/grid_types.h"

namespace px {

struct Program4State {
  // The job that runs or ran last; chooses the dialog of "Dati Iniz." and
  // the views of "Dati Elab.". 25 (the start data) after start-up.
  TProg Prog = TProg::Niente;
  // Set when a job was refused or stopped; the job commands stop before
  // their next step.
  bool FlgBreak = false;
  // The grid's archives were rebuilt and their index tables not yet.
  bool GridIndexStale = false;
  // Answer of the last save-as: 2 not saved, 6 saved.
  int YesNoCancel = 2;
  // "Dati Elab." of the one-definition search shows only its result window.
  bool FlgSoloFrm12P4Frm8P4 = false;
  // The length flags of "PxVetFFO.Dat" in memory (byte L - 1: length L).
  LengthFlags LengthFlagsVector{};
};

Program4State& P4();
void ResetProgram4State();

inline int ProgValue(TProg p) { return int(p); }
inline TProg ProgFromValue(int v) { return TProg(Byte(v)); }

}  // namespace px
