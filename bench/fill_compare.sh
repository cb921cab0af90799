#!/usr/bin/env bash
# Times program 1's fixed-grid engine (pxfill, first fill or end of the
# search, with a time limit) on the project's own harder grids of
# bench/grids/, beside a second pxfill measured in the same run, grid by
# grid, the two runs alternating: another build (the engine before a
# change) or the same one with its pruning off.
#   bash bench/fill_compare.sh DATA_ROOT PXFILL [PXFILL2|--no-pruning] [SECONDS]
# Prints per grid and engine: how the run ended, its time and placements
# (words tried), and the load before and after.
set -euo pipefail
cd "$(dirname "$0")"
root="${1:?data root}"; one="${2:?pxfill}"; two="${3:---no-pruning}"; limit="${4:-10}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for grid in grids/*.pxs; do
  for run in 1 2; do
    if [ "$run" = 1 ]; then tool="$one"; args=(); label="A"
    elif [ "$two" = "--no-pruning" ]; then tool="$one"; args=(--no-pruning); label="B (no pruning)"
    else tool="$two"; args=(); label="B"; fi
    out="$(nice "$tool" "$grid" "$root" --time-limit "$limit" --grid-folder "$work/" "${args[@]}" 2>&1 || true)"
    printf '%-30s %-15s %-42s %s\n' "$(basename "$grid" .pxs)" "$label" \
      "$(grep -E '^filled|^no fill' <<<"$out" | head -1)" "$(grep -oE 'placements [0-9]+' <<<"$out")"
  done
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
