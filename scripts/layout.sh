#!/usr/bin/env bash
# Lays out the installed tree beside the build: the programs in Parolix/EXE
# with their settings files, Schemi/, Batch/, Icone/, Sound/, and a data root
# ParolixDati/ named by InstallDirDati. Existing settings are kept, and so is
# what exists of the data root they name.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="$(realpath "${BUILD_DIR:-build}")"
ROOT="$BUILD_DIR/Parolix"
DATA="$BUILD_DIR/ParolixDati/"
# Settings laid out before name the data root in use: that one is laid out
# again when it is gone.
if [ -f "$ROOT/EXE/PAROLIX.Ini" ]; then
  named="$(grep -i -m1 '^InstallDirDati=' "$ROOT/EXE/PAROLIX.Ini" | cut -d= -f2- | tr -d '\r')" || true
  case "$named" in /*) DATA="$named" ;; esac
fi
mkdir -p "$ROOT/EXE" "$ROOT/Schemi" "$ROOT/Batch" "$ROOT/Icone" "$ROOT/Sound"
crlf() { sed 's/$/\r/'; }
ini() {  # ini FILE < lines: written only when the file does not exist yet
  local f="$ROOT/EXE/$1"
  if [ ! -f "$f" ]; then crlf > "$f"; else cat > /dev/null; fi
}
ini PAROLIX.Ini <<EOT
InstallDirDati=$DATA
EMailPx=
SMTPPx=
SitoWebPx=
EOT
for n in 1 2 4; do
  ini "PAROLIX$n.Ini" <<EOT
InitialDir=$ROOT/Schemi/
InitialSch=PxSche00.pxs
EOT
done
touch "$ROOT/PxLogFile.txt"
# Programs and tools built so far go beside the settings files.
for p in Parolix Parolix1 Parolix2 Parolix4; do
  if [ -x "$BUILD_DIR/src/programs/$p" ]; then cp -f "$BUILD_DIR/src/programs/$p" "$ROOT/EXE/$p"; fi
done
# The uninstall beside the launcher, and the launcher's sounds and pictures.
install -m 755 scripts/uninstall.sh "$ROOT/EXE/uninstall.sh"
if [ -x "$BUILD_DIR/tools/pxmedia" ]; then "$BUILD_DIR/tools/pxmedia" "$ROOT"; fi
# The grids the user works on are laid out once; the sample grids (.Esm) are
# replaced with every lay-out, so that a tree laid out before gets the ones that fill.
if [ -d data/Schemi ]; then
  cp -rn data/Schemi/. "$ROOT/Schemi/"
  cp -f data/Schemi/*.Esm "$ROOT/Schemi/"
fi
# Help pages, one per program, replaced with every lay-out.
if [ -d data/Help ]; then mkdir -p "$ROOT/Help" && cp -rf data/Help/. "$ROOT/Help/"; fi
# The data root with the default data.
BUILD_DIR="$BUILD_DIR" bash scripts/layout-data.sh "$DATA"
# The start-up check's repair copy of the database, in Ripara/ of the
# installation folder: the default database as first made.
if [ -f "$DATA/Dati/C/DB/PxDBDefPar.mdb" ] && [ ! -f "$ROOT/Ripara/PxDBDefPar.mdb" ]; then
  mkdir -p "$ROOT/Ripara" && cp "$DATA/Dati/C/DB/PxDBDefPar.mdb" "$ROOT/Ripara/PxDBDefPar.mdb"
fi
echo "$ROOT"
