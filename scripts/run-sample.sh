#!/usr/bin/env bash
# Builds vqrinfo and shows the report of the sample league in examples/league. A terminal smaller
# than 80 x 50 gets the plain-text report through a pager instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVQR_STATIC=ON \
    -DVQR_WERROR=ON >/dev/null
cmake --build build/app -j "$(nproc)" >/dev/null
program="$PWD/build/app/src/vqrinfo"
cd examples/league

if [ -t 1 ] && [ -t 0 ]; then
    read -r rows columns < <(stty size)
    if [ "$rows" -ge 50 ] && [ "$columns" -ge 80 ]; then
        exec "$program"
    fi
    pager=${PAGER:-$(command -v less || command -v more || echo cat)}
    # The note goes through the pager too, so that it heads the report instead of scrolling away.
    {
        echo "This terminal is ${columns} x ${rows}, the report needs 80 x 50: here it is as plain text."
        "$program" </dev/null
    } | $pager
else
    "$program" </dev/null
fi
