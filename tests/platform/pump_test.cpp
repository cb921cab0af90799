#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include <QTimer>

#include "platform/pump.h"

namespace {

TEST(Pause, WaitsOnTheClockAsleep) {
  px::SetPauseScale(1);
  auto t0 = std::chrono::steady_clock::now();
  std::clock_t c0 = std::clock();
  px::Pause(0.1);  // a hundred-thousandth of a day is 0.864 s
  double cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
  auto waited = std::chrono::steady_clock::now() - t0;
  px::SetPauseScale(0);
  EXPECT_GE(waited, std::chrono::milliseconds(86));
  EXPECT_LT(cpu, 0.05);  // no core kept busy

  t0 = std::chrono::steady_clock::now();
  px::Pause(0.6);  // tests run without pauses
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(50));
}

// The pause after some warnings: the same wait, while the windows paint and
// their timers run.
TEST(Pause, DrawingPauseLetsTheWindowsRun) {
  px::SetPauseScale(1);
  int ticks = 0;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start();
  auto t0 = std::chrono::steady_clock::now();
  px::PauseDrawing(0.1);
  const auto waited = std::chrono::steady_clock::now() - t0;
  const int during = ticks;
  ticks = 0;
  px::Pause(0.05);
  px::SetPauseScale(0);
  EXPECT_GE(waited, std::chrono::milliseconds(86));
  EXPECT_GE(during, 2);  // a loaded machine runs them less often
  EXPECT_EQ(ticks, 0);
}

}  // namespace
