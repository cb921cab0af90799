#!/usr/bin/env bash
# Times program 1's fixed-grid engine (pxfill, first fill or end of the
# search, with a time limit) on the project's own harder grids of
# bench/grids/ and the shipped samples, grid by grid, the runs alternating:
# the engine with its letter-set pruning, the same with the pruning off, and
# optionally another build (the engine before a change).
#   bash bench/fill_compare.sh DATA_ROOT PXFILL [PXFILL_BEFORE] [SECONDS]
# Prints per grid and run: how it ended, its time and placements (words
# tried), and the load before and after.
set -euo pipefail
cd "$(dirname "$0")"
root="${1:?data root}"; one="${2:?pxfill}"; before="${3:-}"; limit="${4:-30}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for grid in grids/*.pxs ../data/Schemi/PxSche9x9.Esm ../data/Schemi/PxSche13x13.Esm \
            ../data/Schemi/PxSche15x15.Esm ../data/Schemi/PxScheFiletti9x9.Esm; do
  runs=("pruning on|$one" "pruning off|$one|--no-pruning")
  [ -n "$before" ] && runs+=("before|$before")
  for run in "${runs[@]}"; do
    IFS='|' read -r label tool extra <<<"$run"
    out="$(nice "$tool" "$grid" "$root" --time-limit "$limit" --grid-folder "$work/" ${extra:+"$extra"} 2>&1 || true)"
    printf '%-30s %-12s %-42s %s\n' "$(basename "$grid" | sed 's/\.[^.]*$//')" "$label" \
      "$(grep -E '^filled|^no fill' <<<"$out" | head -1)" "$(grep -oE 'placements [0-9]+' <<<"$out")"
  done
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
