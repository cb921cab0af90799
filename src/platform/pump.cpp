/*
 * Lets windows process events during long jobs on the window thread, at most once per 20 ms. It
 * also provides pauses measured in hundred-thousandths of a day and scaled by a factor that tests
 * set. Pause simply sleeps, while PauseDrawing pumps non-input events in slices of up to 10 ms
 * until its deadline.
 */
#include "platform/pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>

namespace px {

void PumpMessages() {
  using clock = std::chrono::steady_clock;
  // Starting at the clock's epoch makes the first call pump. The static is one throttle shared by
  // every caller.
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
  // A scale of zero or a non-positive x returns at once.
  if (seconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void PauseDrawing(double x) {
  using clock = std::chrono::steady_clock;
  const double seconds = x * 0.864 * g_pauseScale;
  if (seconds <= 0) return;
  const auto end = clock::now() + std::chrono::duration_cast<clock::duration>(
                                      std::chrono::duration<double>(seconds));
  for (auto now = clock::now(); now < end; now = clock::now()) {
    if (QCoreApplication::instance())
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    // Each sleep lasts at most 10 ms or the time left, so the loop ends close to the deadline.
    std::this_thread::sleep_for(std::min<clock::duration>(end - clock::now(), std::chrono::milliseconds(10)));
  }
}

}  // namespace px
