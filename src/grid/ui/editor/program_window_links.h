#pragma once
// Windows of programs 2 and 4 that the grid editor reaches. Each window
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

inline SolveWindowLink& SolverWindow() { return ProgramLink<SolveWindowLink>::Get(); }
inline TruncatedWordsDialogLink& TruncatedWordsDialog() {
  return ProgramLink<TruncatedWordsDialogLink>::Get();
}

}  // namespace px
