#pragma once
// Shared windows reach the running program's main window only through this
// interface; engines never do (they take callbacks and sinks as arguments).
// Each program's main window implements it and registers itself at
// start-up; with none registered (tests, a renamed executable) a null host
// answers, which does nothing and reports "not saved". Which program is
// running is still decided by the running-program test on RunningExeName.
//
// Methods are named after the main window's commands and controls. Add new
// ones with a default body, so that every host keeps building.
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

  // Program 1: Timer1 (the five-second beep while a final message waits).
  virtual void SetBeepTimer(bool /*enabled*/) {}
  // Program 1: the folders shown in the processing window.
  virtual void ShowArchiveFolders(const std::string& /*x*/, const std::string& /*y*/) {}
  // Whether the main window is minimised (program 1's StatoFrm1P1).
  virtual bool MainWindowMinimized() const { return false; }
  // Opens the running program's help at a numeric help context.
  virtual void ShowHelpContext(int /*context*/) {}
  // Program 1: whether the processing window TFrm6P1 is visible.
  virtual bool ProcessingWindowVisible() const { return false; }
  // Program 2: BCercaParNoDef and BStatist of the definitions window.
  virtual void SetDefinitionSearchEnabled(bool /*enabled*/) {}

  // Grid editor. Program 1: TDlg10P4.LBNCOV emptied when the grid's slots change.
  virtual void ClearNDefinitionList() {}
  // Program 4: the word search dialog TDlg7P4 names this slot as its reference
  // (across: RBParOr, CBRigRif = reference, CBColIPO = first; down: RBParVr,
  // CBColRif = reference, CBRigIPV = first).
  virtual bool WordSearchSlotMatches(bool /*across*/, int /*reference*/, int /*first*/) {
    return true;
  }
  // Program 2: TFrm8P2.TrovaDefOrizVert, and the definitions window FrmDBP2
  // (visible, CercaParInListBox, InsDataBaseDaSch).
  virtual void TrovaDefOrizVert() {}
  virtual bool DefinitionsWindowVisible() const { return false; }
  virtual void CercaParInListBox(const std::string& /*word*/) {}
  virtual void InsDataBaseDaSch() {}
  // The word search's result window TFrm12P4 inserts its selected words.
  virtual void InsParoleSelUInSch() {}
  // Program 4, after the row order changed: SBCercaParX1Def / MICercaParX1Def
  // enabled, and SBCreaArcSch3 / MICreaArcSch3 enabled.
  virtual void SetWordSearchEnabled(bool /*enabled*/) {}
  virtual void EnableCreaArcSch3() {}
  // Program 4: the list EMaxScheLXL ("03".."35") of the truncated-word dialog
  // TDlg2P4, read and written with the editor's settings.
  virtual void SetEMaxScheLXL(int /*value*/) {}
  virtual std::string EMaxScheLXLText() const { return std::string(); }
};

ProgramHost& Host();
// Registers the running program's main window; nullptr goes back to the null host.
void RegisterHost(ProgramHost* host);

}  // namespace px
