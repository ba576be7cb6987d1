# Builds for Linux on ARM64 (a Raspberry Pi 3 or later with a 64-bit system, an ARM server) with
# Debian's cross compiler, g++-aarch64-linux-gnu, and runs the tests under Debian's user-mode
# emulator qemu-aarch64:
#   cmake -S . -B build/arm64 -G Ninja --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(VQR_CROSS_TRIPLE aarch64-linux-gnu)
set(VQR_CROSS_SYSROOT /usr/${VQR_CROSS_TRIPLE})
set(CMAKE_C_COMPILER ${VQR_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VQR_CROSS_TRIPLE}-g++)

# Headers and libraries from the cross sysroot and from Debian's multiarch folders of ARM64
# (/usr/lib/aarch64-linux-gnu, where libncurses-dev:arm64 puts libtinfo; its headers are the same
# for every architecture), as the cross compiler itself searches them; programs (the emulator)
# from the build machine.
set(CMAKE_LIBRARY_ARCHITECTURE ${VQR_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${VQR_CROSS_SYSROOT} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static, so that the program and the test binaries run on any ARM64 Linux as they are, and
# under the emulator without the target's dynamic loader.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(VQR_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VQR_QEMU_AARCH64} -L ${VQR_CROSS_SYSROOT})
