#!/usr/bin/env bash
# The cost of a word tried by program 1's fixed-grid engine (pxfill), with
# its letter-set pruning and without, on the same number of words: the CPU
# time of a run bounded to N words tried (--placements) less that of a run
# of one word (the set-up: archives, tables), the least of R rounds, rounds
# alternating the engines so that the load falls alike on them.
#   [R=5] [N=1000000] [GRIDS="a.pxs b.pxs"] \
#     bash bench/word_cost.sh DATA_ROOT PXFILL [PXFILL_BEFORE]
# Prints per grid: ns a word with the pruning, without it, and their ratio
# (a run that ends sooner counts the words it tried);
# with a second build (which must take --placements), its cost with the
# pruning too. A grid whose name ends in "_per_grid" runs on its own
# archives (--per-grid), made in DATA_ROOT. The words tried are the same
# with the pruning on in both builds only if their searches are.
set -euo pipefail
cd "$(dirname "$0")"
root="${1:?data root}"; one="${2:?pxfill}"; before="${3:-}"
rounds="${R:-5}"; words="${N:-1000000}"
grids=(${GRIDS:-grids/Italian_13x13.pxs grids/american_15x15_per_grid.pxs grids/american_15x15_36_blacks.pxs})
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
# CPU milliseconds of one run and the words it tried (a run may end sooner).
cpu() { # tool grid words extra...
  local tool="$1" grid="$2" n="$3"; shift 3
  local own=""; [[ "$(basename "$grid")" == *_per_grid.* ]] && own="--per-grid"
  perf stat -x, -e task-clock "$tool" "$grid" "$root" ${own:---base} --placements "$n" --time-limit 600 \
    --grid-folder "$work/" "$@" 2>&1 | awk -F, '/task-clock/ {t = $1} match($0, /placements [0-9]+/) {
      w = substr($0, RSTART + 11, RLENGTH - 11)} END {print t, w}' || true
}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $rounds round(s), $words words"
kinds=("on|$one|" "off|$one|--no-pruning")
[ -n "$before" ] && kinds+=("before|$before|")
for grid in "${grids[@]}"; do
  declare -A setup=() run=() tried=()
  for ((i = 0; i < rounds; i++)); do
    for kind in "${kinds[@]}"; do
      IFS='|' read -r label tool extra <<<"$kind"
      read -r s _ <<<"$(cpu "$tool" "$grid" 1 $extra)"
      read -r r n <<<"$(cpu "$tool" "$grid" "$words" $extra)"
      [ -z "${setup[$label]:-}" ] || awk -v a="$s" -v b="${setup[$label]}" 'BEGIN {exit !(a < b)}' && setup[$label]="$s"
      [ -z "${run[$label]:-}" ] || awk -v a="$r" -v b="${run[$label]}" 'BEGIN {exit !(a < b)}' && run[$label]="$r" tried[$label]="$n"
    done
  done
  ns() { awk -v r="${run[$1]}" -v s="${setup[$1]}" -v n="${tried[$1]}" 'BEGIN {printf "%.0f", (r - s) * 1e6 / n}'; }
  line="$(printf '%-34s on %5s ns/word  off %5s ns/word  on/off %.2fx' "$(basename "$grid" .pxs)" \
    "$(ns on)" "$(ns off)" "$(awk -v a="$(ns on)" -v b="$(ns off)" 'BEGIN {print a / b}')")"
  [ -n "$before" ] && line+="$(printf '  before %5s ns/word' "$(ns before)")"
  echo "$line"
  echo "$(printf '%-34s words tried: on %s, off %s' '' "${tried[on]}" "${tried[off]}")"
  unset setup run tried
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
