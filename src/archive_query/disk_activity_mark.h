#pragma once
// Program 1's statistics window shows, in its label LFHD, that an archive
// reader is at work ("HDR", "HDP") and "=_=" when it has finished; only while
// the window is shown in full (its button BPiu up). Its main window beeps
// every five seconds while the empty-cell warning waits. The reader's caller
// passes program 1's sink; without one nothing is shown.
#include <string>

#include "grid/folders.h"
#include "platform/pump.h"

namespace px {

class ArchiveReaderSink {
 public:
  virtual ~ArchiveReaderSink() = default;
  virtual bool MoreButtonUp() const { return false; }
  virtual void SetDiskActivityMark(const std::string& /*mark*/) {}
  // TFrm1P1.Timer1.
  virtual void SetBeepTimer(bool /*enabled*/) {}
};

class DiskActivityMark {
 public:
  DiskActivityMark(ArchiveReaderSink* sink, const char* mark)
      : sink_(sink && IsProgram1() ? sink : nullptr) {
    if (sink_ && sink_->MoreButtonUp()) {
      sink_->SetDiskActivityMark(mark);
      PumpMessages();
    }
  }
  ~DiskActivityMark() {
    if (sink_ && sink_->MoreButtonUp()) sink_->SetDiskActivityMark("=_=");
  }
  DiskActivityMark(const DiskActivityMark&) = delete;
  DiskActivityMark& operator=(const DiskActivityMark&) = delete;

 private:
  ArchiveReaderSink* sink_;
};

}  // namespace px
