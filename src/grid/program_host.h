#pragma once
// The running program's main window as the shared windows see it: only the
// main window's own commands and controls. Each program's main window
// implements it and registers itself at start-up; with none registered
// (tests, a renamed executable) a null host answers, which does nothing and
// reports "not saved". Which program is running is still decided by the
// running-program test on RunningExeName. Other windows that shared code
// reaches have links of their own, next to their callers; engines take
// callbacks and sinks as arguments and never call the host.
//
// It lives with the grid engine because the archive dialogs, below the grid
// editor's library, call it too. Add new commands with a default body, so
// that every host keeps building.
#include <string>

namespace px {

class ProgramHost {
 public:
  virtual ~ProgramHost() = default;

  // SBSave / MISalva: the grid-modified indicator.
  virtual void SetSaveEnabled(bool /*enabled*/) {}
  virtual bool SaveEnabled() const { return false; }

  // MISchemaClick: toggles the grid editor.
  virtual void MISchemaClick() {}
  // SBSchema / MISchema released and unchecked when the editor closes.
  virtual void ReleaseSchemaCommand() {}

  // MISalvaConNomeClick; returns YesNoCancel afterwards (6 saved, 2 not saved).
  virtual int MISalvaConNomeClick() { return 2; }

  // OpenFileDialog's initial folder.
  virtual void SetOpenDialogFolder(const std::string& /*folder*/) {}

  // SBApri released and enabled after the editor opened a group file.
  virtual void ReleaseOpenButton() {}
  // The group toolbar enables the run commands (CtrlProgettoEAbil).
  virtual void EnableRunCommands(bool /*enabled*/) {}

  // MIDatiIniz ticked state.
  virtual void SetStartDataChecked(bool /*checked*/) {}

  // Timer1: the five-second beep while a final message waits.
  virtual void SetBeepTimer(bool /*enabled*/) {}
  // Whether the main window is minimised (program 1's StatoFrm1P1).
  virtual bool MainWindowMinimized() const { return false; }
  // Opens the running program's help at a numeric help context.
  virtual void ShowHelpContext(int /*context*/) {}

  // Program 4, after the row order changed: SBCercaParX1Def / MICercaParX1Def
  // enabled, and SBCreaArcSch3 / MICreaArcSch3 enabled.
  virtual void SetWordSearchEnabled(bool /*enabled*/) {}
  virtual void EnableCreaArcSch3() {}

  // The definitions file looked up for the grid whose file text is
  // gridText, which a save of that grid writes as its own; empty for none.
  virtual std::string DefinitionsLookedUpFor(const std::string& /*gridText*/) { return std::string(); }
};

ProgramHost& Host();
// Registers the running program's main window; nullptr goes back to the null host.
void RegisterHost(ProgramHost* host);

}  // namespace px
