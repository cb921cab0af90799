#!/usr/bin/env bash
# Lays out a data root with the suite's default data: the folders of Dati/,
# the default word archives, the letter lists, the puzzle address and the
# definitions database. What exists is kept.
#   bash scripts/layout-data.sh DATA_ROOT
# The tools come from $BUILD_DIR (default build/). The user's data root is
# laid out by layout.sh; the tests have one of their own (test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="$(realpath "${BUILD_DIR:-build}")"
DATA="${1:?usage: layout-data.sh DATA_ROOT}"
mkdir -p "$DATA"
DATA="$(realpath "$DATA")/"
mkdir -p "$DATA/Dati/N/D1" "$DATA/Dati/C/DS" "$DATA/Dati/C/DB" "$DATA/Dati/C/DD/Def" \
         "$DATA/Dati/C/DW" "$DATA/Dati/C/DI"
crlf() { sed 's/$/\r/'; }
# The address printed on the puzzle page, which the user edits; made once.
if [ ! -f "$DATA/Dati/C/DS/PxIndirizzo.Txt" ]; then printf 'Parolix\r\n' > "$DATA/Dati/C/DS/PxIndirizzo.Txt"; fi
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
