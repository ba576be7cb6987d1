#!/usr/bin/env bash
# Builds and runs every test: the formatting check, a normal build, one under AddressSanitizer
# and UndefinedBehaviorSanitizer, an ARM64 build whose tests run under qemu's user-mode
# emulator (its end-to-end tests driven by the normal build's), and a short run of every fuzz
# target.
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

echo "== arm64 build"
cmake -S . -B build/arm64 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    --toolchain cmake/toolchains/aarch64-linux-gnu.cmake -DVQR_NATIVE_BUILD="$PWD/build/release" \
    >/dev/null
cmake --build build/arm64 -j "$jobs"
echo "== arm64 tests (under qemu-aarch64)"
ctest --test-dir build/arm64 --output-on-failure -j "$jobs" --timeout 300

scripts/fuzz.sh 30
