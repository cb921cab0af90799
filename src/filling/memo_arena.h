#pragma once
// The fill engine's own count of the memory its memos hold, checked against
// the cap the user sets. Every memo charges each node or list at a fixed size,
// so the count is the same on every machine and build, whatever else the
// process allocates.
#include <cstdint>

namespace px {

class MemoArena {
 public:
  explicit MemoArena(int64_t cap = 0) : cap_(cap) {}

  void SetCap(int64_t cap) { cap_ = cap; }
  int64_t Cap() const { return cap_; }
  int64_t Used() const { return used_; }
  int64_t Peak() const { return peak_; }

  // A store may take `bytes` only when it keeps the count within the cap.
  bool Take(int64_t bytes) {
    if (bytes < 0 || cap_ - used_ < bytes) return false;
    used_ += bytes;
    if (used_ > peak_) peak_ = used_;
    return true;
  }
  void Give(int64_t bytes) { used_ = bytes > used_ ? 0 : used_ - bytes; }
  void Clear() { used_ = 0; }
  void ResetPeak() { peak_ = used_; }

 private:
  int64_t cap_ = 0;
  int64_t used_ = 0;
  int64_t peak_ = 0;
};

}  // namespace px
