// The exit status and the last words on standard error when the program's own output cannot be
// written: a full disk, a pipe whose reader has gone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/league_files.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

struct Outcome {
    int status = -1;     // -1 when the program did not exit by itself
    std::string errors;  // what it wrote on standard error
};

// Runs the program in `folder` with `arguments`, standard input /dev/null and standard output
// `output`; SIGPIPE ignored when `ignorePipeSignal`, as a parent may leave it.
Outcome runWithOutput(const test::TempDir& folder, int output, bool ignorePipeSignal,
                      const std::vector<std::string>& arguments = {}) {
    const char* binary = std::getenv("VQRINFO_BINARY");
    if (binary == nullptr) {
        throw std::runtime_error("VQRINFO_BINARY names no program to run");
    }
    const test::TempDir scratch;
    const std::string errorFile = (scratch.path() / "errors").string();
    const std::string directory = folder.path().string();
    std::vector<std::string> words = {binary};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int input = ::open("/dev/null", O_RDONLY);
        const int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input < 0 || errors < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 ||
            ::dup2(errors, 2) < 0 || ::chdir(directory.c_str()) != 0) {
            ::_exit(126);
        }
        ::signal(SIGPIPE, ignorePipeSignal ? SIG_IGN : SIG_DFL);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, scratch.read("errors")};
}

class OutputLost : public testing::Test {
  protected:
    OutputLost() { test::writeLeague(folder, test::madeUpPlanets(3)); }
    ~OutputLost() override {
        for (int fd : descriptors) {
            ::close(fd);
        }
    }
    int fullDisk() { return keep(::open("/dev/full", O_WRONLY)); }
    // The writing end of a pipe whose reader has gone.
    int pipeWithoutReader() {
        std::array<int, 2> ends{};
        if (::pipe(ends.data()) != 0) {
            throw std::runtime_error("no pipe");
        }
        ::close(ends[0]);
        return keep(ends[1]);
    }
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
    const auto before = test::folderFiles(folder);
    const Outcome outcome = runWithOutput(folder, fullDisk(), false);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, diskFullLine);
    EXPECT_EQ(test::folderFiles(folder), before) << "the run still removed its work files";
}

TEST_F(OutputLost, ABulletinWrittenToAFullDiskEndsWith1AndSaysSo) {
    for (const std::string format : {"--format=ansi", "--format=html"}) {
        const Outcome outcome = runWithOutput(folder, fullDisk(), false, {format});
        EXPECT_EQ(outcome.status, 1) << format;
        EXPECT_EQ(outcome.errors,
                  "vqrinfo: the report could not be written whole (no space left on device)\n")
            << format;
    }
}

TEST_F(OutputLost, AFailureWrittenToAFullDiskGivesItsCauseFirst) {
    std::filesystem::remove(folder.path() / "SCORE.LST");
    const Outcome outcome = runWithOutput(folder, fullDisk(), false);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(
        outcome.errors,
        folder.withPathFor(
            "vqrinfo: SCORE.LST (line 1 of VANTALLY.DAT) was not found in {folder}\n", "{folder}") +
            diskFullLine);
}

TEST_F(OutputLost, APipeWithoutAReaderEndsWith1WhenSigpipeIsIgnored) {
    const Outcome outcome = runWithOutput(folder, pipeWithoutReader(), true);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "vqrinfo: standard output could not be written (broken pipe)\n");
}

// The usual end of a program whose reader has gone: the signal, and not a word.
TEST_F(OutputLost, APipeWithoutAReaderEndsTheProgramBySigpipeOtherwise) {
    const Outcome outcome = runWithOutput(folder, pipeWithoutReader(), false);
    EXPECT_TRUE(outcome.status == -1 || outcome.status == 128 + SIGPIPE) << outcome.status;
    EXPECT_EQ(outcome.errors, "");
}

TEST_F(OutputLost, HelpAndVersionOnAFullDiskEndWith1) {
    for (const char* argument : {"--help", "--version"}) {
        SCOPED_TRACE(argument);
        const Outcome outcome = runWithOutput(folder, fullDisk(), false, {argument});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.errors, diskFullLine);
    }
}

}  // namespace
}  // namespace vqr
