#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
# The tests' own data root with the default data (build/ParolixDatiTest/):
# some tests check the real data, and what the user does to the suite's data
# root (build/ParolixDati/) never reaches them.
BUILD_DIR="$BUILD_DIR" bash scripts/layout-data.sh "$BUILD_DIR/ParolixDatiTest"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)"
