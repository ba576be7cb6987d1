#!/usr/bin/env bash
# Builds vqrinfo and shows the report of the sample league in examples/league. A terminal smaller
# than 80 x 50 gets the plain-text report through a pager instead. The build says in one line that
# it is building when there is something to build, and shows the compiler's messages only when it
# fails; its notes go to standard error, so that standard output holds the report alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/app

log=$(mktemp "${TMPDIR:-/tmp}/vqr-run-sample.XXXXXX")
trap 'rm -f "$log"' EXIT
# Says what failed and shows its messages, without ninja's progress lines.
failed() {
    echo "run-sample: $1 failed:" >&2
    grep -Ev '^\[[0-9]+/[0-9]+\] ' "$log" >&2 || true
    exit 1
}

announced=
if [ ! -f "$build/build.ninja" ]; then
    echo "Building vqrinfo in $build (the first build takes a minute or so)..." >&2
    announced=yes
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVQR_STATIC=ON \
    -DVQR_WERROR=ON >"$log" 2>&1 || failed "configuring the build"
# A dry run says whether anything is out of date.
if [ -z "$announced" ] &&
    [ -n "$(cmake --build "$build" -- -n 2>/dev/null | grep -v '^ninja: no work to do\.$' || true)" ]; then
    echo "Building vqrinfo in $build..." >&2
fi
cmake --build "$build" -j "$(nproc)" >"$log" 2>&1 || failed "the build"
program="$PWD/$build/src/vqrinfo"
cd examples/league

if [ -t 1 ] && [ -t 0 ]; then
    read -r rows columns < <(stty size)
    if [ "$rows" -ge 50 ] && [ "$columns" -ge 80 ]; then
        exec "$program"
    fi
    pager=${PAGER:-$(command -v less || command -v more || echo cat)}
    # The note goes through the pager too, so that it heads the report instead of scrolling away.
    {
        echo "This terminal is ${columns} x ${rows}; the report needs 80 x 50. Here it is as plain text."
        "$program" </dev/null
    } | $pager
else
    "$program" </dev/null
fi
