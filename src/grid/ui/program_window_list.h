#pragma once
// The windows a program makes at start-up, alive until the program ends;
// they go in the reverse of their creation order.
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

namespace px {

class ProgramWindowList {
 public:
  ProgramWindowList() = default;
  ProgramWindowList(const ProgramWindowList&) = delete;
  ProgramWindowList& operator=(const ProgramWindowList&) = delete;
  ~ProgramWindowList() { Clear(); }

  template <class W, class... A>
  W* Create(A&&... args) {
    auto w = std::make_unique<W>(std::forward<A>(args)...);
    W* raw = w.get();
    windows_.push_back(std::move(w));
    return raw;
  }
  // A window made elsewhere lives as long as the others.
  void Adopt(std::unique_ptr<QWidget> window) { windows_.push_back(std::move(window)); }
  // Destroys them, the last made first.
  void Clear() {
    while (!windows_.empty()) windows_.pop_back();
  }

 private:
  std::vector<std::unique_ptr<QWidget>> windows_;
};

}  // namespace px
