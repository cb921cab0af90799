#include "platform/pump.h"

#include <QCoreApplication>
#include <chrono>

namespace px {

void PumpMessages() {
  using clock = std::chrono::steady_clock;
  static clock::time_point last{};
  auto now = clock::now();
  if (now - last < std::chrono::milliseconds(20)) return;
  last = now;
  PumpMessagesNow();
}

void PumpMessagesNow() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace px

#include <thread>

namespace px {
namespace {
double g_pauseScale = 1.0;
}

void SetPauseScale(double factor) { g_pauseScale = factor; }

void Pause(double x) {
  // A steady clock does not jump back at midnight.
  double seconds = x * 0.864 * g_pauseScale;
  if (seconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace px
