#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace vqr::test {

// What runs the program under test: the machine itself, or an emulator of another machine. The
// build says so in VQR_TEST_EMULATOR ("qemu", "wine") on every test of a cross build and on the
// native end-to-end tests that drive a cross build's program.
enum class Emulator { None, Qemu, Wine };

inline Emulator programEmulator() {
    const char* named = std::getenv("VQR_TEST_EMULATOR");
    const std::string_view emulator = named == nullptr ? "" : named;
    return emulator == "qemu"   ? Emulator::Qemu
           : emulator == "wine" ? Emulator::Wine
                                : Emulator::None;
}

inline bool programRunsUnder(Emulator emulator) {
    return programEmulator() == emulator;
}

// Whether the program under test reads what a terminal can do from terminfo: a build without
// libtinfo takes every terminal for the xterm subset (VQR_TEST_WITHOUT_TERMINFO is set then).
inline bool programReadsTerminfo() {
    return std::getenv("VQR_TEST_WITHOUT_TERMINFO") == nullptr;
}

// Why a test cannot run where the program runs, for the skips of the tests that share a reason.
namespace skip {
inline constexpr const char* qemuSpawnsByFork =
    "qemu runs the vfork of posix_spawn as a fork, so a program that cannot start looks like one "
    "that ran and failed";
inline constexpr const char* qemuKeepsRealTimeSignals =
    "qemu keeps the first real-time signals for itself";
inline constexpr const char* qemuTakesProcessorTime =
    "qemu's translation costs processor time and time of its own, which this test would take for "
    "the program's";
inline constexpr const char* qemuNeedsAddressSpace =
    "qemu itself needs more address space than the limit leaves (for its translation buffer)";
inline constexpr const char* withoutTerminfo =
    "the program is built without libtinfo and takes every terminal for the xterm subset";
inline constexpr const char* wineOwnsTheTerminal =
    "under Wine the terminal's modes and screens are Wine's console's: it draws the program's "
    "console on the terminal's main screen, in modes of its own";
inline constexpr const char* wineIsNotPosix =
    "under Wine the program is the Windows build: what the POSIX build does with signals, "
    "descriptors, locales, file locks and shell stand-ins is not its own";
inline constexpr const char* wineNamesWindowsPaths =
    "under Wine the program names files by Windows paths and reasons, not by the host's paths "
    "and the C library's reasons that this test expects";
}  // namespace skip

}  // namespace vqr::test

// Skips the running test where `condition` holds, saying why: what a platform or an emulator
// cannot show is said in the test itself, so a test renamed is still run wherever it can be.
#define VQR_SKIP_WHERE(condition, reason) \
    do {                                  \
        if (condition) {                  \
            GTEST_SKIP() << (reason);     \
        }                                 \
    } while (false)

// The same where the program runs under `emulator` (Qemu, Wine).
#define VQR_SKIP_UNDER(emulator, reason) \
    VQR_SKIP_WHERE(::vqr::test::programRunsUnder(::vqr::test::Emulator::emulator), reason)
