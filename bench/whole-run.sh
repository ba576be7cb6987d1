#!/usr/bin/env bash
# Times whole runs of vqrinfo on the worst-case 255-planet league in plain-text mode against
# `cat` reading the same five files (the floor: starting a process and reading the data).
# Usage: bench/whole-run.sh [runs]   (default 200 runs of each, alternating)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
source bench/worst-league.sh

program_ns=0
cat_ns=0
for ((i = 0; i < runs; i++)); do
    # Bash's own clock in microseconds: reading it starts no process, so the times hold only
    # the runs themselves.
    start=${EPOCHREALTIME/[.,]/}
    "$program" </dev/null >/dev/null
    middle=${EPOCHREALTIME/[.,]/}
    cat VANTALLY.DAT NETWORTH.LST REGIONS.LST SCORE.LST PERREALM.LST >/dev/null
    end=${EPOCHREALTIME/[.,]/}
    program_ns=$((program_ns + middle - start))
    cat_ns=$((cat_ns + end - middle))
done
awk -v p="$program_ns" -v c="$cat_ns" -v n="$runs" 'BEGIN {
    printf "vqrinfo (plain text, 255 planets): %.3f ms a run\n", p / n / 1e3
    printf "cat of the same five files:        %.3f ms a run\n", c / n / 1e3
    printf "ratio:                             %.2f\n", p / c
}'
