#!/usr/bin/env bash
# Sets up, builds and runs every test.
# With SANITIZE=1 everything is built with the address and undefined-behaviour
# sanitizers (CMake option PX_SANITIZE) in a build folder of its own
# (default build-sanitize/), so that a read outside an array fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ "${SANITIZE:-0}" = 1 ]; then
  BUILD_DIR="${BUILD_DIR:-build-sanitize}"
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DPX_SANITIZE=ON >/dev/null
  # Qt and the font libraries keep allocations until exit: leaks are not
  # what this run looks for.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
fi
BUILD_DIR="${BUILD_DIR:-build}"
BUILD_DIR="$BUILD_DIR" bash scripts/build.sh
# The tests' own data root with the default data (build/ParolixDatiTest/):
# some tests check the real data, and what the user does to the suite's data
# root (build/ParolixDati/) never reaches them.
BUILD_DIR="$BUILD_DIR" bash scripts/layout-data.sh "$BUILD_DIR/ParolixDatiTest"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)"
