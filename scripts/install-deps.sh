#!/usr/bin/env bash
# Installs the Debian packages that building (with "test", testing; with "bench", the
# benchmarks too; with "windows" the Windows build and its tests, with "windows-build" the
# Windows release) needs, when missing.
set -euo pipefail

# libncurses-dev: libtinfo, which reads the terminal's terminfo entry.
packages=(cmake ninja-build g++ libncurses-dev)
if [ "${1:-}" = test ] || [ "${1:-}" = bench ]; then
    packages+=(libgtest-dev libgmock-dev libvterm-dev libbenchmark-dev clang libclang-rt-14-dev
               clang-format python3 git pkgconf groff-base man-db dpkg-dev lintian
               chromium fonts-dejavu-core)
    # The JSON documents read back by a library of their own, and checked against their schema.
    packages+=(nlohmann-json3-dev python3-jsonschema)
    # The ARM64 build: the cross compiler, GoogleTest's sources to build for it, the emulator,
    # and Debian's ARM64 libtinfo (multiarch), so that the ARM64 program reads terminfo too.
    packages+=(g++-aarch64-linux-gnu googletest qemu-user libncurses-dev:arm64)
fi
# The terminal figures set the program's stream beside S-Lang's and ncurses's painting;
# bench/system-calls.sh counts a run's system calls with strace.
if [ "${1:-}" = bench ]; then
    packages+=(libslang2-dev strace)
fi
# The Windows build and its tests: mingw-w64, GoogleTest's sources to build with it, and Wine;
# the Windows release (windows-build) needs the compiler alone.
if [ "${1:-}" = windows ]; then
    packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64)
fi
if [ "${1:-}" = windows-build ]; then
    packages+=(g++-mingw-w64-x86-64-posix)
fi

# Debian installs a package of another architecture (libncurses-dev:arm64) once dpkg knows that
# architecture and apt has its package lists.
addArchitecture=
for package in "${packages[@]}"; do
    if [[ $package == *:arm64 ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
        addArchitecture=arm64
    fi
done

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
asRoot=()
[ "$(id -u)" -eq 0 ] || asRoot=(sudo)
if [ -n "$addArchitecture" ]; then
    "${asRoot[@]}" dpkg --add-architecture "$addArchitecture"
fi
# Others may be using apt at the same time: wait for its lock rather than fail.
"${asRoot[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    "${missing[@]}" >/dev/null
