#!/usr/bin/env bash
# Lays out the installed tree beside the build: the programs in Parolix/EXE
# with their settings files, Schemi/, Batch/, Icone/, Sound/, and a data root
# ParolixDati/ named by InstallDirDati. Existing settings are kept.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="$(realpath "${BUILD_DIR:-build}")"
ROOT="$BUILD_DIR/Parolix"
DATA="$BUILD_DIR/ParolixDati/"
mkdir -p "$ROOT/EXE" "$ROOT/Schemi" "$ROOT/Batch" "$ROOT/Icone" "$ROOT/Sound"
mkdir -p "$DATA/Dati/N/D1" "$DATA/Dati/C/DS" "$DATA/Dati/C/DB" "$DATA/Dati/C/DD/Def" \
         "$DATA/Dati/C/DW" "$DATA/Dati/C/DI"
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
# The address printed on the puzzle page, which the user edits; made once.
if [ ! -f "$DATA/Dati/C/DS/PxIndirizzo.Txt" ]; then printf 'Parolix\r\n' > "$DATA/Dati/C/DS/PxIndirizzo.Txt"; fi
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
# Default archives from Debian's Italian word list: base archives and tables
# in Dati/N/D1/, start-up files in Dati/C/DS/, the truncated-word folder
# Dati/N/G1/ (code G1: the truncated words of D1). The start table is written
# last, so its absence means the data are missing or incomplete. A data root
# laid out before under the name Dati/N/GT/ gets it renamed.
if [ -d "$DATA/Dati/N/GT" ] && [ ! -e "$DATA/Dati/N/G1" ]; then mv "$DATA/Dati/N/GT" "$DATA/Dati/N/G1"; fi
if [ -x "$BUILD_DIR/tools/pxmkarchives" ] && [ ! -f "$DATA/Dati/N/D1/PxTabInd.IDX" ]; then
  "$BUILD_DIR/tools/pxmkarchives" /usr/share/dict/italian "$DATA/Dati/N/D1/" "$DATA/Dati/C/DS/" \
    "$DATA/Dati/N/G1/" >/dev/null
fi
# The letter lists of the pattern search's context menu, one letter a line.
letters() { [ -f "$DATA/Dati/C/DS/$1" ] || echo "$2" | fold -w1 | crlf > "$DATA/Dati/C/DS/$1"; }
letters PxSoloVoc.Txt AEIOU
letters PxSoloCons.Txt BCDFGHJKLMNPQRSTVWXYZ
letters PxVocECons.Txt ABCDEFGHIJKLMNOPQRSTUVWXYZ
# Default definitions database from Debian's Italian thesaurus (mythes-it),
# made only when the database file is missing.
if [ -x "$BUILD_DIR/tools/pxmkdefinitions" ] && [ ! -f "$DATA/Dati/C/DB/PxDBDefPar.mdb" ] &&
   [ -f /usr/share/mythes/th_it_IT_v2.dat ]; then
  "$BUILD_DIR/tools/pxmkdefinitions" /usr/share/mythes/th_it_IT_v2.dat \
    "$DATA/Dati/C/DB/PxDBDefPar.mdb" >/dev/null
fi
# The start-up check's repair copy of the database, in Ripara/ of the
# installation folder: the default database as first made.
if [ -f "$DATA/Dati/C/DB/PxDBDefPar.mdb" ] && [ ! -f "$ROOT/Ripara/PxDBDefPar.mdb" ]; then
  mkdir -p "$ROOT/Ripara" && cp "$DATA/Dati/C/DB/PxDBDefPar.mdb" "$ROOT/Ripara/PxDBDefPar.mdb"
fi
echo "$ROOT"
