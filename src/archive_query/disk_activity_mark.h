#pragma once
// Program 1's statistics window shows, in its label LFHD, that an archive
// reader is at work ("HDR", "HDP") and "=_=" when it has finished; only while
// the window is shown in full (its button BPiu up).
#include "grid/folders.h"
#include "platform/program_host.h"
#include "platform/pump.h"

namespace px {

struct DiskActivityMark {
  explicit DiskActivityMark(const char* mark) {
    if (IsProgram1() && Host().MoreButtonUp()) {
      Host().SetDiskActivityMark(mark);
      PumpMessages();
    }
  }
  ~DiskActivityMark() {
    if (IsProgram1() && Host().MoreButtonUp()) Host().SetDiskActivityMark("=_=");
  }
  DiskActivityMark(const DiskActivityMark&) = delete;
  DiskActivityMark& operator=(const DiskActivityMark&) = delete;
};

}  // namespace px
