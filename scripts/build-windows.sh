#!/usr/bin/env bash
# Builds the Windows release of the program with mingw-w64 into build/windows-release and packs
# it: build/windows-release/vqrinfo.exe (stripped; static, needing no DLL beyond the system's)
# and build/windows-release/vqrinfo-VERSION-windows-x86_64.zip, which holds it with the Windows
# README, the licence, the changelog, the JSON documents' schema and the sample league, in a
# folder of that name.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows-build

build=build/windows-release
echo "== windows release build"
cmake -S . -B "$build" -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVQR_WERROR=ON -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake >/dev/null
cmake --build "$build" -j "${VQR_JOBS:-$(nproc)}" --target vqrinfo
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

x86_64-w64-mingw32-strip -o "$build/vqrinfo.exe" "$build/src/vqrinfo.exe"
# Every DLL it imports must be one that every Windows has: no C++ or threads runtime of mingw's.
system_dlls='^(kernel32|msvcrt|shell32|user32|advapi32|ws2_32|api-ms-win-.*)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$build/vqrinfo.exe" | sed -n 's/^\s*DLL Name: //p')
echo "imports: $(echo "$imports" | tr '\n' ' ')"
if echo "$imports" | tr 'A-Z' 'a-z' | grep -Evq "$system_dlls"; then
    echo "vqrinfo.exe needs a DLL that is not the system's" >&2
    exit 1
fi

name="vqrinfo-$version-windows-x86_64"
stage="$build/$name"
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage/league"
cp "$build/vqrinfo.exe" LICENSE CHANGELOG.md doc/vqrinfo-standings.schema.json doc/standings-data.md "$stage/"
# The README of Windows, with the line ends that Notepad of every Windows version shows.
sed 's/$/\r/' doc/README-windows.txt >"$stage/README.txt"
cp examples/league/* "$stage/league/"
(cd "$build" && cmake -E tar cf "$name.zip" --format=zip "$name")
rm -rf "$stage"
echo "== $build/$name.zip"
