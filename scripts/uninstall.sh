#!/usr/bin/env bash
# Removes the installed programs of Parolix: the executables and settings
# files beside this script, the sounds, pictures, help pages and repair copy
# of the installation folder, then this script. The grids of Schemi/ and
# Batch/, the activity log and the data root (InstallDirDati) stay.
# Arguments ("/x" and the product code) are accepted and not used.
set -u
EXE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(dirname "$EXE")"
# Only inside an installed tree: the launcher lies beside this script.
[ -f "$EXE/Parolix" ] || [ -f "$EXE/PAROLIX.Ini" ] || { echo "uninstall.sh: not an installed tree" >&2; exit 1; }
for f in Parolix Parolix1 Parolix2 Parolix4 PAROLIX.Ini PAROLIX1.Ini PAROLIX2.Ini PAROLIX4.Ini; do
  rm -f -- "$EXE/$f"
done
for d in Sound Icone Help Ripara; do
  rm -rf -- "${ROOT:?}/$d"
done
rm -f -- "$EXE/uninstall.sh"
rmdir -- "$EXE" 2>/dev/null || true
exit 0
