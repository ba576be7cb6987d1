#!/usr/bin/env bash
# Builds and runs every test: the formatting check, a normal build, one under AddressSanitizer
# and UndefinedBehaviorSanitizer, one with Debian's default build flags, the Debian package of the
# normal and the Debian build, an ARM64 build whose tests run under qemu's user-mode emulator (its
# end-to-end tests driven by the normal build's), and a short run of every fuzz target.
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
    options+=(-DVQR_STATIC=ON -DVQR_WERROR=ON)
    echo "== $variant build"
    cmake -S . -B "build/$variant" -G Ninja "${options[@]}" >/dev/null
    cmake --build "build/$variant" -j "$jobs"
    echo "== $variant tests"
    ctest --test-dir "build/$variant" --output-on-failure -j "$jobs" --timeout 300
done

# A packager's build: Debian's default flags, every option at its default (linked dynamically,
# warnings not errors); then the Debian package of it and of the release build, installed and run.
echo "== debian build (dpkg-buildflags)"
cmake -S . -B build/debian -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build/debian -j "$jobs"
echo "== debian tests"
ctest --test-dir build/debian --output-on-failure -j "$jobs" --timeout 300
echo "== packages"
scripts/package-check.sh build/release
scripts/package-check.sh build/debian

echo "== arm64 build"
cmake -S . -B build/arm64 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQR_WERROR=ON \
    --toolchain cmake/toolchains/aarch64-linux-gnu.cmake -DVQR_NATIVE_BUILD="$PWD/build/release" \
    >/dev/null
cmake --build build/arm64 -j "$jobs"
echo "== arm64 tests (under qemu-aarch64)"
ctest --test-dir build/arm64 --output-on-failure -j "$jobs" --timeout 300

scripts/fuzz.sh 30

# The Windows build: cross-compiled with mingw-w64, its suites run under Wine.
scripts/test-windows.sh
