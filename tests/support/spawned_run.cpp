/*
 * Starts the program in a forked child and follows it to its end. The constructor prepares all the
 * child needs, then the child connects its descriptors, changes folder, resets its signals and
 * executes the binary. wait() polls for the end and stores it in ending_, which also tells the
 * destructor whether there is still a child to kill.
 */
#include "support/spawned_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/child_environment_posix.h"
#include "support/signal_defaults.h"

namespace vqr::test {

namespace {

// After the fork: only async-signal-safe calls.
[[noreturn]] void becomeProgram(const char* binary, const char* directory, int input, int output,
                                char* const* envp) {
    const int null = ::open("/dev/null", O_RDWR);
    // Failing here ends the child with status 126, a failed exec with 127; _exit() leaves the
    // parent's copied output buffers unflushed.
    if (null < 0 || ::dup2(input >= 0 ? input : null, STDIN_FILENO) < 0 ||
        ::dup2(output >= 0 ? output : null, STDOUT_FILENO) < 0 || ::chdir(directory) != 0) {
        ::_exit(126);
    }
    useDefaultSignals();
    char* const argv[] = {const_cast<char*>(binary), nullptr};
    ::execve(binary, argv, envp);
    ::_exit(127);
}

}  // namespace

SpawnedRun::SpawnedRun(const TempDir& folder, int input, int output) {
    const char* binary = std::getenv("VQRINFO_BINARY");
    if (binary == nullptr) {
        throw std::runtime_error("VQRINFO_BINARY names no program to run");
    }
    const std::string directory = folder.path().string();
    // Built before the fork, since allocating memory is not async-signal-safe in the child.
    std::vector<std::string> environment = childEnvironment();
    const std::vector<char*> envp = environmentPointers(environment);
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (pid_ == 0) {
        becomeProgram(binary, directory.c_str(), input, output, envp.data());
    }
}

SpawnedRun::~SpawnedRun() {
    if (ending_.kind == Ending::Kind::StillRunning) {
        ::kill(pid_, SIGKILL);
        // Collects the killed child so that no zombie stays, trying again when a signal interrupts
        // the wait.
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

Ending SpawnedRun::wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Once the end is stored, later calls return it without waiting for a pid already collected.
    while (ending_.kind == Ending::Kind::StillRunning) {
        int status = 0;
        rusage usage{};
        if (::wait4(pid_, &status, WNOHANG, &usage) == pid_) {
            ending_ = endingOf(status);
            used_ = resourceUseOf(usage);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return ending_;
}

}  // namespace vqr::test
