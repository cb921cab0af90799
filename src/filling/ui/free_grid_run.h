#pragma once
// "Elabora Schema libero" in program 1: the checks of the grid against the
// special grids, the single grid or the grids of "PxGrSchI.pxs" handed to
// the free-grid engine one by one, the engine's attempts shown in the
// editor and the progress window, results proposed in TDlg2P3 or collected
// in "PxGrSchO.pxs", attempts with missing words kept in "PxGrSchOErr.pxs",
// and the end messages. Runs on the window thread; the stop command
// (EngineState 0 with FlgBreak) and "Schema Succ." (EngineState 13) reach
// the engine whenever it lets the windows run.
#include <cstdint>
#include <functional>
#include <string>

namespace px {

class TDlg1P3;
class TDlg2P3;
class TFrm3P3;
class ArchiveReaderSink;  // archive_query/disk_activity_mark.h

struct FreeGridCommandLinks {
  TDlg1P3* Options = nullptr;
  TDlg2P3* Proposal = nullptr;
  TFrm3P3* Progress = nullptr;
  bool* FlgBreak = nullptr;                     // the main window's FlgBreak
  std::function<void()> ShowGridEditor;         // the main window's MISchemaClick
  std::function<void()> SaveAs;                 // its MISalvaConNomeClick
  std::function<void(bool)> EnableNextGrid;     // its MISchemaSucc
  std::function<void()> EnableSave;             // SBSave and MISalva: the grid changed
  std::function<void()> OpenOutputGroup;        // "PxGrSchO.pxs" into the group browser
  // A special grid that disagrees with the grid ends the run before it
  // starts: the editor shows the file `first` in its first tab (none when
  // empty) and `second` in its second.
  std::function<void(const std::string& first, const std::string& second)> ShowSpecialGrids;
  uint64_t Seed = 0;                            // 0: from the clock
  ArchiveReaderSink* Activity = nullptr;        // the main window's disk-activity mark
};

struct FreeGridCommandResult {
  bool Ran = false;          // the checks passed and the run began
  bool Accepted = false;     // a proposal was accepted: the editor shows it
  bool Interrupted = false;  // the user stopped the run
  int64_t Results = 0;       // grids proposed or collected
  int64_t Attempts = 0;
};

FreeGridCommandResult ElaborateFreeGridFromWindows(const FreeGridCommandLinks& links, bool flgLetFis);

}  // namespace px
