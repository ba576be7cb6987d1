#!/usr/bin/env bash
# Measures the performance figures of vqrinfo on the worst-case 255-planet league and prints
# them as rows for the contributor's guide: the whole run in plain-text mode against `cat`
# (bench/whole-run.sh, repeated, for the static and the default build), the CPU used while
# waiting for a key, and the bytes written to the terminal for the report, screen by screen,
# against an optimal row-major encoder and S-Lang's and ncurses's painting of the same screens
# (bench/vqr_terminal_figures, in an 80 x 50 pseudo-terminal); the terminal bytes of the sample
# league (examples/league) too.
# Usage: bench/figures.sh [whole-run pairs] [whole-run repeats] [wait seconds] [wait pairs]
#        (defaults 200, 3, 5, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
wholeRunRepeats=${2:-3}
waitSeconds=${3:-5}
waitPairs=${4:-5}

scripts/install-deps.sh bench
# Tests on: the pseudo-terminal harness comes from the test support.
cmake -S . -B build/figures -G Ninja -DCMAKE_BUILD_TYPE=Release -DVQR_BENCH=ON -DBUILD_TESTING=ON \
    -DVQR_STATIC=ON -DVQR_WERROR=ON >/dev/null
cmake --build build/figures --target vqrinfo vqr_terminal_figures vqr_slang_painter \
    vqr_ncurses_painter >/dev/null
program="$PWD/build/figures/src/vqrinfo"
painters=(--slang-painter build/figures/bench/vqr_slang_painter
          --ncurses-painter build/figures/bench/vqr_ncurses_painter)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
league="$work/worst"
python3 bench/make-worst-league.py "$league"
# Figures of a run that ends in the error trap would say nothing about the report.
report=$(cd "$league" && "$program" </dev/null)
if ! grep -q "Average per Realm" <<<"$report" || compgen -G "$league/*.TXT" >/dev/null; then
    echo "The worst-case league does not give a whole report; the program wrote:" >&2
    grep -v '^ *$' <<<"$report" | tail -n 5 >&2
    exit 1
fi

echo "Measured on: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), \
$(nproc) CPUs, $(g++ --version | head -n1), load average $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "== whole run against cat, $wholeRunRepeats times $runs pairs, the static and the default build"
declare -A ratios programMs catMs
for ((i = 1; i <= wholeRunRepeats; i++)); do
    for build in static default; do
        result=$(bench/whole-run.sh --build=$build "$runs")
        echo "$result"
        ratios[$build]+="$(awk '/^ratio:/ {print $2}' <<<"$result")"$'\n'
        programMs[$build]+="$(awk '/^vqrinfo/ {print $(NF-3)}' <<<"$result")"$'\n'
        catMs[$build]+="$(awk '/^cat/ {print $(NF-3)}' <<<"$result")"$'\n'
    done
done

echo
echo "== key wait CPU and terminal bytes"
build/figures/bench/vqr_terminal_figures --program "$program" --league "$league" \
    --wait "$waitSeconds" --repeats "$waitPairs" "${painters[@]}"

echo
echo "== terminal bytes of the sample league"
# A copy: the run writes its work files into the folder it runs in.
sample="$work/sample"
cp -r examples/league "$sample"
build/figures/bench/vqr_terminal_figures --program "$program" --league "$sample" --wait 1 \
    --repeats 1 "${painters[@]}" | sed -n '/^Terminal bytes/,/^| bytes written/p'

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
spread() { sort -g | awk 'NR == 1 {low = $1} {high = $1} END {printf "from %s to %s", low, high}'; }
declare -A described=([static]="the static build (\`VQR_STATIC\`)"
                      [default]="the default build (a plain \`cmake -S . -B build\`)")
for build in static default; do
    echo "| a whole run on that league in plain-text mode, ${described[$build]}, against \`cat\` \
reading the same five files | $(median <<<"${programMs[$build]%$'\n'}") ms against \
$(median <<<"${catMs[$build]%$'\n'}") ms a run: ratio $(median <<<"${ratios[$build]%$'\n'}"), \
median of $wholeRunRepeats times the median of $runs alternating pairs \
($(spread <<<"${ratios[$build]%$'\n'}")) | \`bench/whole-run.sh --build=$build\` |"
done
