#!/usr/bin/env bash
# Counts the system calls of one whole run of vqrinfo on the worst-case 255-planet league in
# plain-text mode (strace -c -f: the program and anything it starts), call by call.
# Usage: bench/system-calls.sh [--build=static|default]   (default: static; --build=default counts
#        the build of a plain `cmake -S . -B build/default`)
set -euo pipefail
cd "$(dirname "$0")/.."
build=static
if [[ "${1:-}" == --build=* ]]; then
    build=${1#--build=}
fi
case $build in
    static | default) ;;
    *)
        echo "usage: bench/system-calls.sh [--build=static|default]" >&2
        exit 2
        ;;
esac
scripts/install-deps.sh bench
source bench/worst-league.sh
counts=$(mktemp)
trap 'rm -rf "$league" "$counts"' EXIT
strace -c -f -o "$counts" "$program" </dev/null >/dev/null
# strace's table without its timing columns: calls, failed calls, name; the most frequent first.
awk '/^ *[0-9]/ && $NF != "total" {printf "%6d %6s  %s\n", $4, NF == 6 ? $5 : "", $NF}' "$counts" |
    sort -k1,1nr
awk -v build="$build" '$NF == "total" {printf "%6d         system calls in all (%s build)\n", $4, build}' \
    "$counts"
