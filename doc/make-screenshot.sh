#!/usr/bin/env bash
# Makes examples/sample-league.png, the README's picture of the sample league's web page: builds
# vqrinfo, writes the page of examples/league with --format=html and has headless chromium draw
# it, through the same script and flags as the browser tests.
# Usage: doc/make-screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVQR_STATIC=ON \
    -DVQR_WERROR=ON >/dev/null
cmake --build build/app -j 6 >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r examples/league "$scratch/league"
build/app/src/vqrinfo -C "$scratch/league" --format=html --output="$scratch/vqrstats.html" \
    </dev/null
scripts/headless-chromium.sh --hide-scrollbars --screenshot="$PWD/examples/sample-league.png" \
    --window-size=860,1130 "file://$scratch/vqrstats.html"
echo "Wrote examples/sample-league.png"
