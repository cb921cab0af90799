#pragma once
// Windows of programs 1, 2 and 4 that the grid editor reaches. Each window
// registers itself when it is created; elsewhere a stand-in answers.
#include <string>

#include "platform/program_state.h"

namespace px {

// Program 2's solve window TFrm8P2: shows the definitions of the slots at the
// editor's cursor.
class SolveWindowLink {
 public:
  virtual ~SolveWindowLink() = default;
  virtual void TrovaDefOrizVert() {}
};

// Program 4's truncated-word dialog TDlg2P4: its list EMaxScheLXL ("03".."35"),
// read and written with the editor's settings; "" without the dialog.
class TruncatedWordsDialogLink {
 public:
  virtual ~TruncatedWordsDialogLink() = default;
  virtual void SetEMaxScheLXL(int /*value*/) {}
  virtual std::string EMaxScheLXLText() const { return std::string(); }
};

// Program 2's definitions window FrmDBP2, as the editor and the archive
// folder dialog see it: nothing done, never visible without it.
class DefinitionsWindowLink {
 public:
  virtual ~DefinitionsWindowLink() = default;
  // BCercaParNoDef and BStatist: off while the across folder is the grid's own.
  virtual void SetDefinitionSearchEnabled(bool /*enabled*/) {}
  virtual bool DefinitionsWindowVisible() const { return false; }
  // Selects the editor's word in its word lists, then shows its record (or
  // offers it for insertion).
  virtual void CercaParInListBox(const std::string& /*word*/) {}
  virtual void InsDataBaseDaSch() {}
};

// The word searches' TDlg10P4 (programs 1 and 4): its chosen-slot list LBNCOV
// names slots, so it is emptied when the grid's slots change.
class NDefinitionDialogLink {
 public:
  virtual ~NDefinitionDialogLink() = default;
  virtual void ClearNDefinitionList() {}
};

// TDlg7P4: whether the dialog names this slot as its reference (across:
// RBParOr, CBRigRif = reference, CBColIPO = first; down: RBParVr, CBColRif =
// reference, CBRigIPV = first). Without the dialog any slot matches.
class WordSearchDialogLink {
 public:
  virtual ~WordSearchDialogLink() = default;
  virtual bool WordSearchSlotMatches(bool /*across*/, int /*reference*/, int /*first*/) {
    return true;
  }
};

// TFrm12P4: the result window inserts its selected words into the grid.
class SearchResultWindowLink {
 public:
  virtual ~SearchResultWindowLink() = default;
  virtual void InsParoleSelUInSch() {}
};

inline SolveWindowLink& SolverWindow() { return ProgramLink<SolveWindowLink>::Get(); }
inline TruncatedWordsDialogLink& TruncatedWordsDialog() {
  return ProgramLink<TruncatedWordsDialogLink>::Get();
}
inline DefinitionsWindowLink& DefinitionsWindow() { return ProgramLink<DefinitionsWindowLink>::Get(); }
inline NDefinitionDialogLink& NDefinitionDialog() { return ProgramLink<NDefinitionDialogLink>::Get(); }
inline WordSearchDialogLink& WordSearchDialog() { return ProgramLink<WordSearchDialogLink>::Get(); }
inline SearchResultWindowLink& SearchResultWindow() {
  return ProgramLink<SearchResultWindowLink>::Get();
}

}  // namespace px
