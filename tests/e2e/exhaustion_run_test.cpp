#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/platform_skips.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"
#include "support/terminal_modes.h"

namespace vqr {
namespace {

using test::Ending;
using test::PtyOptions;
using test::PtySession;

constexpr auto runWait = std::chrono::seconds(30);

// A league of the four lists in which one line has been made `length` bytes long: a planet line
// of the net-worth list, or a line of VANTALLY.DAT.
struct LongLine {
    const char* file;
    int line;  // from 1
    std::size_t length;
};

class ExhaustionRun : public testing::Test {
  protected:
    ExhaustionRun() { test::writeLeague(folder, test::madeUpPlanets(3)); }

    void lengthen(const LongLine& longLine) {
        std::vector<std::string> lines;
        std::istringstream text(folder.read(longLine.file));
        for (std::string line; std::getline(text, line, '\n');) {
            lines.push_back(line);
        }
        lines[static_cast<std::size_t>(longLine.line - 1)] =
            std::string(longLine.length, 'A') + "\r";
        std::string joined;
        for (const std::string& line : lines) {
            joined += line + "\n";
        }
        folder.write(longLine.file, joined);
    }

    PtyOptions options() const {
        PtyOptions o;
        o.directory = folder.path();
        o.errorFile = scratch.path() / "errors";
        return o;
    }

    std::string errors() const { return scratch.read("errors"); }

    test::TempDir folder;
    test::TempDir scratch;
};

// The tests run the program of their own build, sanitized or not.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// Work files and terminal as a run that was ended should leave them: none of the first, the
// second as before.
void expectPutRight(const PtySession& session, const test::TempDir& folder) {
    for (const char* name : {"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT", "ANETPLY.TXT"}) {
        EXPECT_FALSE(std::filesystem::exists(folder.path() / name)) << name;
    }
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_EQ(test::oddModesAfter(session.output(), 50, 80), "");
}

// A planet line too long for the memory the program may have (`ulimit -v 100000`): failure 7 in
// the error trap, said on standard error too, where the program used to abort.
TEST_F(ExhaustionRun, AnAllocationRefusedIsFailure7) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    VQR_SKIP_UNDER(Qemu, test::skip::qemuNeedsAddressSpace);
    if (sanitized) {
        GTEST_SKIP() << "the sanitizers' shadow memory takes terabytes of address space, so no "
                        "sanitized run starts under an address space limit";
    }
    lengthen({"NETWORTH.LST", 8, 50'000'000});
    PtyOptions o = options();
    o.addressSpaceLimit = 100'000L * 1024;
    PtySession session(o);
    EXPECT_EQ(session.waitExit(runWait), Ending::exited(1));
    EXPECT_TRUE(session.runScreen().contains(test::diagnostic::unknownError(7)));
    EXPECT_EQ(errors(), "vqrinfo: VQR Info ran out of memory (the system would give it no more)\n");
    EXPECT_TRUE(session.settingsUnchanged());
}

// A path of 100 MB in VANTALLY.DAT: the cause line quotes it shortened, within 79 columns, and
// the run holds little more than the line itself, where every copy for the diagnostic used to
// cost as much again (490 MB at the peak).
TEST_F(ExhaustionRun, AHugePathIsQuotedShortenedWithoutCopies) {
    VQR_SKIP_UNDER(Wine, test::skip::wineNamesWindowsPaths);
    constexpr std::size_t length = 100'000'000;
    lengthen({"VANTALLY.DAT", 4, length});
    PtySession session(options());
    EXPECT_EQ(session.waitExit(runWait), Ending::exited(1));
    EXPECT_TRUE(session.runScreen().contains(test::diagnostic::unknownError(64)));
    const std::string line = errors();
    EXPECT_LE(line.size(), 80u) << "79 columns and the line end";
    EXPECT_EQ(line.substr(0, 14), "vqrinfo: AAAAA");
    EXPECT_NE(line.find("A...A"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(" (line 4 of VANTALLY.DAT): a path of over 4095 bytes\n")) << line;
    if (!sanitized) {
        // The line itself is held once, with the room a growing string takes, and once more as
        // the standings path the configuration names (under the sanitizers, their quarantine
        // keeps freed memory).
        EXPECT_LT(session.peakMemoryKb(), static_cast<long>(length * 5 / 2 / 1024));
    }
}

// With a stack too small for the run (`ulimit -s 16`) the program dies of SIGSEGV once the work
// files are written (as plain text: on the terminal it would die before them); the crash
// handler, on a stack of its own, still removes them and leaves the terminal as it was.
TEST_F(ExhaustionRun, AStackOverflowStillRunsTheEndingActions) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    PtyOptions o = options();
    o.arguments = {"--format=text"};
    o.stackLimit = 16 * 1024;
    PtySession session(o);
    const Ending ending = session.waitExit(runWait);
    if (ending != Ending::killedBy(SIGSEGV)) {
        GTEST_SKIP() << "the run fitted in 16 KiB of stack (ended "
                     << ::testing::PrintToString(ending) << "): no overflow to handle";
    }
    expectPutRight(session, folder);
}

}  // namespace
}  // namespace vqr
