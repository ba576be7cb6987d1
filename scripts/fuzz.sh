#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each of them, side by side, for the given number
# of seconds (default 30) on a scratch copy of its seed corpus in fuzz/corpus, which stays as it
# is. Fails when any target finds a crash, a sanitizer report, a leak or a broken property; the
# input that caused it is kept in fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2
    exit 2
fi
targets=(fuzz_figure_value fuzz_render_field fuzz_text_line_reader fuzz_whole_run)

scripts/install-deps.sh test

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVQR_FUZZ=ON -DBUILD_TESTING=OFF -DVQR_WERROR=ON >/dev/null
cmake --build "$build" --target fuzz_targets -j "$(nproc)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vqr-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p fuzz/findings

pids=()
for target in "${targets[@]}"; do
    cp -r "fuzz/corpus/$target" "$scratch/$target"
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$PWD/fuzz/findings/$target-" "$scratch/$target" \
        </dev/null >"$scratch/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$target.log")
        echo "== $target: clean, ${runs:-?} runs in ${seconds} s"
    else
        failed=1
        echo "== $target: FINDING (input kept in fuzz/findings/)"
        tail -n 60 "$scratch/$target.log"
    fi
done
exit $failed
