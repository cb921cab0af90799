#!/usr/bin/env bash
# Sets up, builds what the suite needs to run (the four programs and the
# tools that lay out the tree and its data), lays out the installed tree
# with its default data and starts the launcher, from which each program
# starts. PAROLIX_NO_START=1 stops before the launcher starts (to time the
# first start).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh Parolix Parolix1 Parolix2 Parolix4 pxmkarchives pxmkdefinitions pxmedia
ROOT="$(bash scripts/layout.sh | tail -1)"
if [ ! -x "$ROOT/EXE/Parolix" ]; then
  echo "Installed tree laid out in $ROOT; the launcher is not built." >&2
  exit 1
fi
DATA="$(grep -i -m1 '^InstallDirDati=' "$ROOT/EXE/PAROLIX.Ini" | cut -d= -f2- | tr -d '\r')" || true
# One line for a first user: where things went and what to start.
how="si avvia"
[ -n "${PAROLIX_NO_START:-}" ] && how="per iniziare avviare"
echo "Parolix: programmi in $ROOT/EXE/, dati in $DATA; $how $ROOT/EXE/Parolix (il launcher, da cui partono Parolix 4, 1 e 2)."
[ -n "${PAROLIX_NO_START:-}" ] && exit 0
exec "$ROOT/EXE/Parolix" "$@"
