#!/usr/bin/env bash
# Times the run command's first start on a clean clone: a fresh clone of the
# checked-out commit, no compiler cache, ninja's own number of jobs as the
# scripts use, until the launcher would start (PAROLIX_NO_START=1).
# Beside it, in the same clone, the baseline: the rest of the build that the
# run command also did before it built only what the suite needs (every
# test, benchmark and other tool); first start + rest is the first start of
# a run command that builds everything. The load of the machine is printed
# before and after, since the figure depends on it.
#   bash bench/first_start.sh [WORK_FOLDER]
set -euo pipefail
SRC="$(cd "$(dirname "$0")/.." && pwd)"
WORK="${1:-$(mktemp -d /tmp/parolix-first-start-XXXXXX)}"
COMMIT="$(git -C "$SRC" rev-parse HEAD)"
git clone -q --no-checkout "$SRC" "$WORK/parolix"
git -C "$WORK/parolix" checkout -q "$COMMIT"
cd "$WORK/parolix"
export CCACHE_DISABLE=1
load() { cut -d' ' -f1-3 /proc/loadavg; }
steps() { grep -o '^\[[0-9]*/[0-9]*\]' "$1" | tail -1 | tr -d '[]' | cut -d/ -f2; }
echo "commit $COMMIT, $(nproc) cores, load average before: $(load)"
t0=$(date +%s)
PAROLIX_NO_START=1 bash scripts/run.sh > "$WORK/run.log" 2>&1
t1=$(date +%s)
echo "first start, bash scripts/run.sh (set-up, $(steps "$WORK/run.log") build steps, lay-out): $((t1 - t0)) s; load average $(load)"
bash scripts/build.sh > "$WORK/rest.log" 2>&1
t2=$(date +%s)
echo "rest of the build, bash scripts/build.sh ($(steps "$WORK/rest.log") build steps): $((t2 - t1)) s; load average $(load)"
echo "baseline, a run command that builds everything first: $((t2 - t0)) s; ratio $(awk "BEGIN{printf \"%.2f\", $((t2 - t0)) / $((t1 - t0))}")"
echo "logs in $WORK"
