#pragma once
// The state of the running program 1 that its main window, its dialogs and
// its windows share: one instance, one reset.
#include <cstdint>

#include "grid/grid_types.h"

namespace px {

struct Program1State {
  // The job whose windows "Dati Elab." shows (30 from the main window's show).
  TProg Prog = TProg::Niente;
  // Stop request of the running job (the stop command, closing the window).
  bool FlgBreak = false;
  // The group opened by "Apri" is exactly "PxGrSchI.pxs".
  bool FlgApriGrSch = false;
  // Answer of the last save-as: 2 not saved, 6 saved.
  int YesNoCancel = 2;
  // "Dati Elab." of the one-definition search shows only its result window.
  bool FlgSoloFrm12P4Frm8P4 = false;
  // "Dati Iniz." shows only the start-data window.
  bool FlgSoloFrm6P1 = false;

  // Public fields of the fill engine object that the run command sets.
  int TipoElab = 0;          // 1 many grids, 2 a group of grids, 3 one grid
  bool FlgGr3ParFix = false;
  int SRMP = 0;              // -1..2
  int ScRigParzMin = 0;
  bool FlgPrimoGiro = true;  // no run yet since the program started
  // "/1" as the program's first argument: the fill waits after every step.
  bool StepByStep = false;

  // Counters of the last run, shown by the statistics window.
  int CtrSchElab = 0;      // grids produced
  int CtrTMWMax = 75;      // grids wanted
  // The grids a run fixes for itself, shown in place of the spin edit: 1 for
  // kind 3, the group's grids for kind 2 with the group check; 0: CtrTMWMax.
  int GridsToFill = 0;
  uint64_t CtrParSost = 0;  // words placed
  uint64_t CtrParSostPrec = 0;
  uint64_t CtrParSostMin = 0;
  // Cap of the memos in bytes (the start-data window's megabytes).
  int64_t HeapLimitBytes = int64_t(512) << 20;
  // Node count of the letter tries kept from earlier runs.
  uint64_t LetterTrieNodes = 0;
};

Program1State& P1();
void ResetProgram1State();

}  // namespace px
