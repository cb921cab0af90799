#pragma once
// The word-search windows of programs 1 and 4 as the grid editor sees them.
// Each window registers itself when it is created; elsewhere a stand-in
// answers.
#include "platform/program_state.h"

namespace px {

// TDlg10P4: its chosen-slot list LBNCOV names slots, so it is emptied when
// the grid's slots change.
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

inline NDefinitionDialogLink& NDefinitionDialog() { return ProgramLink<NDefinitionDialogLink>::Get(); }
inline WordSearchDialogLink& WordSearchDialog() { return ProgramLink<WordSearchDialogLink>::Get(); }
inline SearchResultWindowLink& SearchResultWindow() {
  return ProgramLink<SearchResultWindowLink>::Get();
}

}  // namespace px
