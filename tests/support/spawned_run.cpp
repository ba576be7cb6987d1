/*
 * Forks a program onto descriptors chosen by the test and collects its end with wait4. The
 * constructor returns while the child runs; wait polls for the end, kill forces it, and the
 * destructor relies on kill. Both record the ending and the resource use together, and a recorded
 * ending keeps later calls from waiting again.
 */
#include "support/spawned_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

namespace vqr::test {

SpawnedRun::SpawnedRun(const ProgramOptions& options, int errors) {
    // Built before the fork, so this work is not done in the child.
    const ProgramImage image(options);
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (pid_ == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0 || ::dup2(options.input >= 0 ? options.input : null, STDIN_FILENO) < 0 ||
            ::dup2(options.output >= 0 ? options.output : null, STDOUT_FILENO) < 0 ||
            (errors >= 0 && ::dup2(errors, STDERR_FILENO) < 0)) {
            ::_exit(126);
        }
        image.become();
    }
}

SpawnedRun::SpawnedRun(const TempDir& folder, int input, int output)
    : SpawnedRun(ProgramOptions{.directory = folder.path(), .input = input, .output = output}) {}

SpawnedRun::~SpawnedRun() {
    kill();
}

Ending SpawnedRun::kill() {
    // After the child is reaped the system may reuse its pid, so a second signal could hit another
    // process.
    if (ending_.kind == Ending::Kind::StillRunning) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        rusage usage{};
        while (::wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        ending_ = endingOf(status);
        used_ = resourceUseOf(usage);
    }
    return ending_;
}

Ending SpawnedRun::wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (ending_.kind == Ending::Kind::StillRunning) {
        int status = 0;
        rusage usage{};
        if (::wait4(pid_, &status, WNOHANG, &usage) == pid_) {
            // Polled before the deadline is checked, so even a zero timeout notices a child that
            // has already ended.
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
