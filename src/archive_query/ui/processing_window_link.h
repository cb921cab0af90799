#pragma once
// Program 1's processing window TFrm6P1 as the archive folder dialog and the
// start-data window see it. The window registers itself when it is created;
// elsewhere a stand-in answers: no folders shown, never visible.
#include <string>

#include "platform/program_state.h"

namespace px {

class ProcessingWindowLink {
 public:
  virtual ~ProcessingWindowLink() = default;
  // The across and down archive folders it shows.
  virtual void ShowArchiveFolders(const std::string& /*x*/, const std::string& /*y*/) {}
  virtual bool ProcessingWindowVisible() const { return false; }
};

inline ProcessingWindowLink& ProcessingWindow() { return ProgramLink<ProcessingWindowLink>::Get(); }

}  // namespace px
