#!/usr/bin/env bash
# Times whole runs of vqrinfo on the worst-case 255-planet league in plain-text mode against
# `cat` reading the same five files (the floor: starting a process and reading the data). The two
# alternate, a run of each making a pair, so that the load of the machine falls on both alike; the
# ratio is the median of the pairs' ratios, with its quartiles and extremes as the spread.
# Usage: bench/whole-run.sh [--build=static|default] [pairs]   (default: static, 200 pairs)
#        --build=default times the build of a plain `cmake -S . -B build/default` instead of the
#        static Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=static
if [[ "${1:-}" == --build=* ]]; then
    build=${1#--build=}
    shift
fi
case $build in
    static | default) ;;
    *)
        echo "usage: bench/whole-run.sh [--build=static|default] [pairs]" >&2
        exit 2
        ;;
esac
pairs=${1:-200}
source bench/worst-league.sh

times=$(mktemp)
trap 'rm -rf "$league" "$times"' EXIT
for ((i = 0; i < pairs; i++)); do
    # Bash's own clock in microseconds: reading it starts no process, so the times hold only
    # the runs themselves.
    start=${EPOCHREALTIME/[.,]/}
    "$program" </dev/null >/dev/null
    middle=${EPOCHREALTIME/[.,]/}
    cat VANTALLY.DAT NETWORTH.LST REGIONS.LST SCORE.LST PERREALM.LST >/dev/null
    end=${EPOCHREALTIME/[.,]/}
    echo "$((middle - start)) $((end - middle))" >>"$times"
done

# The value at fraction `at` of the sorted column (the median at 0.5).
quantile() {
    sort -g | awk -v at="$1" '{v[NR] = $1} END {
        position = 1 + (NR - 1) * at; low = int(position)
        print v[low] + (position - low) * (v[low + 1 < NR ? low + 1 : NR] - v[low])
    }'
}
ratios=$(awk '{print $1 / $2}' "$times")
read -r low quarter median threeQuarters high <<<"$(for at in 0 0.25 0.5 0.75 1; do
    quantile "$at" <<<"$ratios"
done | tr '\n' ' ')"
awk -v p="$(cut -d' ' -f1 "$times" | quantile 0.5)" -v c="$(cut -d' ' -f2 "$times" | quantile 0.5)" \
    -v r="$median" -v q1="$quarter" -v q3="$threeQuarters" -v lo="$low" -v hi="$high" \
    -v n="$pairs" -v b="$build" 'BEGIN {
    printf "vqrinfo (%s build, plain text, 255 planets): %.3f ms a run\n", b, p / 1e3
    printf "cat of the same five files:        %.3f ms a run\n", c / 1e3
    printf "ratio:                             %.2f (quartiles %.2f to %.2f, extremes %.2f to %.2f; \
medians of %d pairs)\n", r, q1, q3, lo, hi, n
}'
