// The exit status and the last words on standard error when the program's own output cannot be
// written: a full disk, a pipe whose reader has gone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/error_lines.h"
#include "support/league_files.h"
#include "support/platform_skips.h"
#include "support/program_run_posix.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

// Runs the program in `folder` with `arguments`, standard input /dev/null and standard output
// `output`; SIGPIPE ignored when `ignorePipeSignal`, as a parent may leave it.
test::ProgramResult runWithOutput(const test::TempDir& folder, int output, bool ignorePipeSignal,
                                  const std::vector<std::string>& arguments = {}) {
    return test::runProgram({.arguments = arguments,
                             .directory = folder.path(),
                             .output = output,
                             .pipeSignalIgnored = ignorePipeSignal});
}

// Each test gets a fresh league of three planets, and the descriptors it opens stay open until the
// fixture is destroyed. They must outlive the runs, since a run gets the bare number as its
// standard output.
class OutputLost : public testing::Test {
  protected:
    OutputLost() { test::writeLeague(folder, test::madeUpPlanets(3)); }
    ~OutputLost() override {
        for (int fd : descriptors) {
            ::close(fd);
        }
    }
    // Opening /dev/full succeeds, but a write to it fails with ENOSPC, so the program meets the
    // full disk only once it writes.
    int fullDisk() { return keep(::open("/dev/full", O_WRONLY)); }
    // The writing end of a pipe whose reader has gone.
    int pipeWithoutReader() {
        std::array<int, 2> ends{};
        if (::pipe(ends.data()) != 0) {
            throw std::runtime_error("no pipe");
        }
        ::close(ends[0]);
        // The reading end is closed before the program starts. Were it still open here, a short
        // output would fit in the pipe's buffer and the writes would succeed.
        return keep(ends[1]);
    }
    // Hands the descriptor back, so that a test can open it and pass it on in one expression while
    // the destructor still closes it.
    int keep(int fd) {
        descriptors.push_back(fd);
        return fd;
    }

    test::TempDir folder;
    std::vector<int> descriptors;
};

const std::string diskFullLine =
    "vqrinfo: standard output could not be written (no space left on device)\n";

TEST_F(OutputLost, AReportWrittenToAFullDiskEndsWith1AndSaysSo) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    // Taken before the run, so that a work file left behind shows as a difference afterwards.
    const auto before = test::folderFiles(folder);
    const test::ProgramResult outcome = runWithOutput(folder, fullDisk(), false);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, diskFullLine);
    EXPECT_EQ(test::folderFiles(folder), before) << "the run still removed its work files";
}

TEST_F(OutputLost, ABulletinWrittenToAFullDiskEndsWith1AndSaysSo) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    // These two formats have a message of their own, not diskFullLine. Each pass opens its own
    // descriptor.
    for (const std::string format : {"--format=ansi", "--format=html"}) {
        const test::ProgramResult outcome = runWithOutput(folder, fullDisk(), false, {format});
        EXPECT_EQ(outcome.status, 1) << format;
        EXPECT_EQ(outcome.errors,
                  "vqrinfo: the report could not be written whole (no space left on device)\n")
            << format;
    }
}

TEST_F(OutputLost, AFailureWrittenToAFullDiskGivesItsCauseFirst) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    std::filesystem::remove(folder.path() / "SCORE.LST");
    const test::ProgramResult outcome = runWithOutput(folder, fullDisk(), false);
    EXPECT_EQ(outcome.status, 1);
    // The order of the two parts is what is tested: the missing file first, then the lost output.
    // The error lines are joined first, because a long folder path can make the cause go on in a
    // next line.
    EXPECT_EQ(
        test::joinedErrorLines(outcome.errors),
        folder.withPathFor(
            "vqrinfo: SCORE.LST (line 1 of VANTALLY.DAT) was not found in {folder}\n", "{folder}") +
            diskFullLine);
}

TEST_F(OutputLost, APipeWithoutAReaderEndsWith1WhenSigpipeIsIgnored) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    // With SIGPIPE ignored the write fails with EPIPE instead of ending the process, so the
    // program lives to name the cause and exit with 1.
    const test::ProgramResult outcome = runWithOutput(folder, pipeWithoutReader(), true);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "vqrinfo: standard output could not be written (broken pipe)\n");
}

// The usual end of a program whose reader has gone: the signal, and not a word.
TEST_F(OutputLost, APipeWithoutAReaderEndsTheProgramBySigpipeOtherwise) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const test::ProgramResult outcome = runWithOutput(folder, pipeWithoutReader(), false);
    // Either form is accepted: -1, or the shells' number for a process ended by a signal, here 128
    // + 13 = 141.
    EXPECT_TRUE(outcome.status == -1 || outcome.status == 128 + SIGPIPE) << outcome.status;
    EXPECT_EQ(outcome.errors, "");
}

TEST_F(OutputLost, HelpAndVersionOnAFullDiskEndWith1) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    // Neither argument asks for a report, yet a lost text must end with the same status and line
    // as a lost report.
    for (const char* argument : {"--help", "--version"}) {
        SCOPED_TRACE(argument);
        const test::ProgramResult outcome = runWithOutput(folder, fullDisk(), false, {argument});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.errors, diskFullLine);
    }
}

}  // namespace
}  // namespace vqr
