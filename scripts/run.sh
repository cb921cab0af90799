#!/usr/bin/env bash
# Sets up, builds, lays out the installed tree with its default data and
# starts the suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ROOT="$(bash scripts/layout.sh | tail -1)"
if [ -x "$ROOT/EXE/Parolix" ]; then
  exec "$ROOT/EXE/Parolix" "$@"
fi
# Until the launcher exists, program 4 is the suite's entry.
if [ -x "$ROOT/EXE/Parolix4" ]; then
  exec "$ROOT/EXE/Parolix4" "$@"
fi
echo "Installed tree laid out in $ROOT; no program of the suite is built yet."
