#pragma once

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/child_environment_posix.h"
#include "support/process_ending.h"

namespace vqr::test {

// How a test starts a program (the built vqrinfo unless it says otherwise): its arguments, folder,
// environment, descriptors and limits. The same options run it to its end (runProgram), start
// it (SpawnedRun, PipedRun) or run it in a pseudo-terminal (PtySession, which takes the size).
struct ProgramOptions {
    std::filesystem::path program{};  // empty: the built vqrinfo (VQRINFO_BINARY)
    std::vector<std::string> arguments{};
    std::filesystem::path directory{};  // empty: the current directory
    // Where the program's standard error goes; empty: read through a pipe, or in a pseudo-
    // terminal the terminal, like its other output.
    std::filesystem::path errorFile{};
    // Added to (or replacing in) the test's own environment, whose LC_ALL is C.UTF-8; in a
    // pseudo-terminal TERM is xterm-256color unless set.
    EnvironmentEntries environment{};
    // The pseudo-terminal's size.
    int rows = 50;
    int columns = 80;
    // Descriptors the program is started without, as after `<&-`.
    std::vector<int> closedDescriptors{};
    // The largest file the program may write, in bytes (`ulimit -f`); 0: no limit.
    long fileSizeLimit = 0;
    // The most address space (`ulimit -v`) and stack (`ulimit -s`) it may have, in bytes; 0: as
    // the test has them.
    long addressSpaceLimit = 0;
    long stackLimit = 0;
    // Outside a pseudo-terminal: the program's standard input and output, -1 for /dev/null as
    // input and for output read through a pipe (runProgram, PipedRun) or /dev/null (SpawnedRun).
    int input = -1;
    int output = -1;
    // SIGPIPE ignored, as a parent may leave it; every other signal starts at its default.
    bool pipeSignalIgnored = false;
    // How long runProgram and PipedRun let the program run before they kill it (scaled).
    std::chrono::milliseconds timeout{20'000};
};

// What a program that a test ran left: its outputs, as far as they were read, and how it ended.
struct ProgramResult {
    std::string output;  // standard output, when it was read through a pipe
    std::string errors;  // standard error, when it was read through a pipe or a file
    int status = -1;     // the exit status; -1 when it did not exit by itself in time
    Ending ending;
    ResourceUse used;
};

// A program about to be started: its argv and envp built before the fork, so that the child
// calls only what is async-signal-safe.
class ProgramImage {
  public:
    explicit ProgramImage(const ProgramOptions& options, const EnvironmentEntries& defaults = {});
    ProgramImage(const ProgramImage&) = delete;
    ProgramImage& operator=(const ProgramImage&) = delete;

    // The child's part after the fork: goes to the folder, sends standard error to the error
    // file when there is one, puts every signal at its default, sets the limits, closes the
    // descriptors the options name, and becomes the program (126: a step before failed; 127: it
    // could not be run). Standard input and output are the caller's to set before.
    [[noreturn]] void become() const;

  private:
    std::vector<std::string> strings_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
    std::string directory_;
    std::string errorFile_;
    std::vector<int> closedDescriptors_;
    // The resource limits to set, each with its value.
    std::vector<std::pair<decltype(RLIMIT_AS), rlim_t>> limits_;
    bool pipeSignalIgnored_ = false;
};

// How much longer the waits for a program last: a program under an emulator (Wine, qemu) starts
// and draws slower than a native one (VQR_TEST_TIMEOUT_SCALE, a whole number; 1 unset).
std::chrono::milliseconds scaledTimeout(std::chrono::milliseconds timeout);

// Runs the program to its end, standard input and output as the options say; what it writes on
// its outputs is read through pipes (standard output only where the options give none).
ProgramResult runProgram(const ProgramOptions& options);

// Runs the built program with `arguments` in `directory`, standard input from /dev/null and both
// outputs read through pipes, and waits for it (20 s at most).
ProgramResult runProgram(const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments);

}  // namespace vqr::test
