/*
 * Runs the program once with fork and execve and returns both outputs and its exit status. The
 * argument and environment arrays are built before the fork, so the child only has to redirect,
 * change folder and exec. The parent polls both pipes until each is at its end or the time is up,
 * kills the child if it is late, and reaps it.
 */
#include "support/program_run_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "support/child_environment_posix.h"

namespace vqr::test {

ProgramResult runProgram(const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments) {
    const char* binary = std::getenv("VQRINFO_BINARY");
    if (binary == nullptr) {
        throw std::runtime_error("VQRINFO_BINARY names no program to run");
    }
    std::vector<std::string> strings = {binary};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    // These pointers lead into strings, which must not grow or change until execve has run.
    std::vector<char*> argv;
    for (std::string& s : strings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    const std::string folder = directory.string();
    std::vector<std::string> environment = childEnvironment();
    const std::vector<char*> envp = environmentPointers(environment);

    // Close-on-exec keeps the pipe descriptors themselves out of the program; the copies dup2
    // makes on 1 and 2 do not inherit the flag.
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    if (::pipe2(out.data(), O_CLOEXEC) != 0 || ::pipe2(err.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipes for the program");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const int input = ::open("/dev/null", O_RDONLY);
        if (input < 0 || ::dup2(input, 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0 ||
            ::chdir(folder.c_str()) != 0) {
            ::_exit(127);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);

    ProgramResult result;
    std::array<pollfd, 2> fds = {{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
    std::array<std::string*, 2> into = {&result.output, &result.errors};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int open = 2;
    // Both pipes are served in one loop, because a program blocked on a full error pipe would
    // never finish its output. The 100 ms poll lets the deadline be checked even while the program
    // is silent.
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        if (::poll(fds.data(), fds.size(), 100) <= 0) {
            continue;
        }
        for (std::size_t n = 0; n < fds.size(); ++n) {
            // A hang-up also sets revents; the read below then returns 0 and closes that pipe.
            if (fds[n].fd < 0 || fds[n].revents == 0) {
                continue;
            }
            char chunk[8192];
            const ssize_t got = ::read(fds[n].fd, chunk, sizeof chunk);
            if (got > 0) {
                into[n]->append(chunk, static_cast<std::size_t>(got));
            } else {
                ::close(fds[n].fd);
                // poll ignores negative descriptors, so the finished pipe drops out while the
                // other goes on.
                fds[n].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) {
            ::close(fd.fd);
        }
    }
    if (open > 0) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A pipe still open here means the time ran out, which gives -1 whatever the wait status says.
    result.status = open == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace vqr::test
