#!/usr/bin/env bash
# Sets up, builds, lays out the default archives and times the archive
# searches on them (pattern search, cell letters, "Controlla schema"), each
# beside a plain linear scan of the archive.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
bash scripts/layout.sh >/dev/null
BUILD_DIR="${BUILD_DIR:-build}"
"$BUILD_DIR/bench/pxbench_gridjob" "$BUILD_DIR/ParolixDati/Dati/N/D1/"
# Program 4: truncated-word archives, the merge of a slot's archives, schemas 2 and 3.
"$BUILD_DIR/bench/pxbench_piazza" "$BUILD_DIR/ParolixDati/Dati/N/D1/"
# Each grid in both modes, beside the plain engine, and each memo in three
# pairs of runs with and without it: 3 s a run keeps it near 40 minutes.
"$BUILD_DIR/bench/pxbench_fill" "$BUILD_DIR/ParolixDati/Dati/N/D1/" --time-limit 3 --repeat 3
# The shipped sample grids: schema 1, then the fill with program 1's defaults.
"$BUILD_DIR/bench/pxbench_samples" "$BUILD_DIR/ParolixDati/Dati/N/D1/" --samples data/Schemi
"$BUILD_DIR/bench/pxbench_freegrid" "$BUILD_DIR/ParolixDati/Dati/N/D1/"
# "Cerca parole per 1 definizione" on the shipped PxSche00.pxs, slot O1.
"$BUILD_DIR/bench/pxbench_bestword" "$BUILD_DIR/ParolixDati/Dati/N/D1/" data/Schemi/ --repeat 5
"$BUILD_DIR/bench/pxbench_definitions" "$BUILD_DIR/ParolixDati/Dati/C/DB/PxDBDefPar.mdb"
# Program 1's engine on the harder grids, with its letter-set pruning and
# without it (30 s a run at most).
bash bench/fill_compare.sh "$(realpath "$BUILD_DIR/ParolixDati")" "$(realpath "$BUILD_DIR/tools/pxfill")" "" 30
# Program 2: 1,000 new words into a copy of the default archives, then the index.
"$BUILD_DIR/bench/pxbench_upkeep" "$BUILD_DIR/ParolixDati/Dati/N/D1/"
exec "$BUILD_DIR/bench/pxbench_search" "$BUILD_DIR/ParolixDati/Dati/N/D1/" "$@"
