#!/usr/bin/env bash
# Cross-builds the Windows libraries and test suites with mingw-w64 (build/windows) and runs the
# suites under Wine, in a Wine prefix of their own that is made once and removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vqrinfo-wine.XXXXXX")
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all
finish() {
    wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

echo "== windows: Wine prefix"
# One Wine server, with Wine's own services, for the whole run: started by a test program instead,
# the services would keep that program's output open, and CTest waiting for it, until they end.
mkdir -p "$WINEPREFIX"
wineserver -p
scripts/wine-run.sh "$WINEPREFIX" cmd /c exit </dev/null >/dev/null 2>&1

jobs=$(nproc)
echo "== windows build"
# The native build's end-to-end tests drive vqrinfo.exe under Wine in a pseudo-terminal (this
# build has no libvterm of its own), with the native vqrinfo as the reference for plain text.
native=$PWD/build/release
if [ ! -x "$native/tests/e2e/e2e_tests" ]; then
    echo "no native build in $native: the end-to-end tests under Wine are left out" >&2
    native=
fi
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQR_WERROR=ON \
    -DVQR_NATIVE_BUILD="$native" \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake >/dev/null
cmake --build build/windows -j "$jobs"
echo "== windows tests (under Wine)"
# Now and then Wine fails to start a program of a busy run at all: it ends at once, having said
# nothing (about one start in several thousand here). Such a test runs once more; one that fails
# on its own fails twice.
ctest --test-dir build/windows --output-on-failure -j "$jobs" --timeout 300 --repeat until-pass:2
