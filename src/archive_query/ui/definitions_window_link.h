#pragma once
// Program 2's definitions window FrmDBP2 as the archive folder dialog and the
// grid editor see it. The window registers itself when it is created;
// elsewhere a stand-in answers: nothing done, never visible.
#include <string>

#include "platform/program_state.h"

namespace px {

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

inline DefinitionsWindowLink& DefinitionsWindow() { return ProgramLink<DefinitionsWindowLink>::Get(); }

}  // namespace px
