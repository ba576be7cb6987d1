#!/usr/bin/env bash
# Builds and runs every test: the formatting check, a normal build, one under AddressSanitizer
# and UndefinedBehaviorSanitizer, and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/check-format.sh

jobs=$(nproc)
for variant in release sanitize; do
    case $variant in
        release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
        sanitize) options=(-DCMAKE_BUILD_TYPE=Debug -DVQR_SANITIZE=ON) ;;
    esac
    echo "== $variant build"
    cmake -S . -B "build/$variant" -G Ninja "${options[@]}" >/dev/null
    cmake --build "build/$variant" -j "$jobs"
    echo "== $variant tests"
    ctest --test-dir "build/$variant" --output-on-failure -j "$jobs" --timeout 300
done
scripts/fuzz.sh 30

# The Windows build: cross-compiled with mingw-w64, its suites run under Wine.
scripts/test-windows.sh
