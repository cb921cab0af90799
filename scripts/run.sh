#!/usr/bin/env bash
# Sets up, builds, lays out the installed tree with its default data and
# starts the launcher, from which each program starts.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ROOT="$(bash scripts/layout.sh | tail -1)"
if [ -x "$ROOT/EXE/Parolix" ]; then
  exec "$ROOT/EXE/Parolix" "$@"
fi
echo "Installed tree laid out in $ROOT; the launcher is not built." >&2
exit 1
