#!/usr/bin/env bash
# Times program 1's fixed-grid engine (pxfill, first fill or end of the
# search, with a time limit) on the project's own harder grids of
# bench/grids/ and the shipped samples, grid by grid, the runs alternating:
# the engine with its letter-set pruning, the same with the pruning off, and
# optionally another build (the engine before a change).
#   [RUNS=N] [GRIDS="a.pxs b.pxs"] [ON_ARGS="--pruning-after 0"] \
#     bash bench/fill_compare.sh DATA_ROOT PXFILL [PXFILL_BEFORE] [SECONDS]
# Prints per grid and run: how it ended, the median time of N rounds (each
# round runs every kind once, so that the load falls alike on them), the
# range of the times, and the placements (words tried); the load before and
# after. A grid whose name ends in "_per_grid" runs on its own archives
# (--per-grid), made in DATA_ROOT.
set -euo pipefail
cd "$(dirname "$0")"
root="${1:?data root}"; one="${2:?pxfill}"; before="${3:-}"; limit="${4:-30}"; runs="${RUNS:-1}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
grids=(${GRIDS:-grids/*.pxs ../data/Schemi/PxSche9x9.Esm ../data/Schemi/PxSche13x13.Esm
       ../data/Schemi/PxSche15x15.Esm ../data/Schemi/PxScheFiletti9x9.Esm})
echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $runs round(s) a grid"
median() { sort -g | awk '{a[NR]=$1} END {if (NR) printf "%.3f s (%.3f-%.3f)", (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2), a[1], a[NR]}'; }
for grid in "${grids[@]}"; do
  name="$(basename "$grid" | sed 's/\.[^.]*$//')"
  own=""; [[ "$name" == *_per_grid ]] && own="--per-grid"
  kinds=("pruning on|$one|${ON_ARGS:-}" "pruning off|$one|--no-pruning")
  [ -n "$before" ] && kinds+=("before|$before|")
  declare -A times=() ends=() words=()
  for ((i = 0; i < runs; i++)); do
    for kind in "${kinds[@]}"; do
      IFS='|' read -r label tool extra <<<"$kind"
      out="$(nice "$tool" "$grid" "$root" --time-limit "$limit" --grid-folder "$work/" $own $extra 2>&1 || true)"
      end="$(grep -E '^filled|^no fill' <<<"$out" | head -1 || true)"
      ends[$label]="$(sed -E 's/ ?\(?[0-9.]+ s\)?$//; s/ in$//' <<<"$end")"
      # The engine's own time; a run stopped at the limit counts the limit.
      t="$(grep -oE '[0-9]+\.[0-9]+ s' <<<"$end" | grep -oE '[0-9.]+' | head -1 || true)"
      times[$label]+="${t:-$limit} "
      words[$label]="$(grep -oE 'placements [0-9]+' <<<"$out" || true)"
    done
  done
  for kind in "${kinds[@]}"; do
    IFS='|' read -r label tool extra <<<"$kind"
    printf '%-34s %-12s %-34s %-34s %s\n' "$name" "$label" "${ends[$label]}" \
      "$(tr ' ' '\n' <<<"${times[$label]}" | grep . | median)" "${words[$label]}"
  done
  unset times ends words
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
