/*
 * Prepares everything a child process needs to become the program under test, and offers the plain
 * way to run it to its end. The constructor does the work that allocates or can throw, before any
 * fork; become() then makes only system calls on the finished arrays and reports failure through
 * its exit status. runProgram hands the options to a PipedRun, and scaledTimeout stretches waits
 * by a factor read from the environment.
 */
#include "support/program_run_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "support/piped_run.h"
#include "support/signal_defaults.h"

namespace vqr::test {

namespace {

std::filesystem::path programPath(const ProgramOptions& options) {
    if (!options.program.empty()) {
        return options.program;
    }
    const char* built = std::getenv("VQRINFO_BINARY");
    if (built == nullptr) {
        throw std::runtime_error("VQRINFO_BINARY names no program to run");
    }
    return built;
}

}  // namespace

ProgramImage::ProgramImage(const ProgramOptions& options, const EnvironmentEntries& defaults)
    : directory_(options.directory.string()),
      errorFile_(options.errorFile.string()),
      closedDescriptors_(options.closedDescriptors),
      pipeSignalIgnored_(options.pipeSignalIgnored) {
    // Only limits above 0 are kept, so become() leaves the other resources as inherited.
    for (const auto& [resource, limit] : {std::pair{RLIMIT_FSIZE, options.fileSizeLimit},
                                          std::pair{RLIMIT_AS, options.addressSpaceLimit},
                                          std::pair{RLIMIT_STACK, options.stackLimit}}) {
        if (limit > 0) {
            limits_.emplace_back(resource, static_cast<rlim_t>(limit));
        }
    }
    strings_.push_back(programPath(options).string());
    strings_.insert(strings_.end(), options.arguments.begin(), options.arguments.end());
    const std::size_t argumentCount = strings_.size();
    EnvironmentEntries wanted = defaults;
    wanted.insert(wanted.end(), options.environment.begin(), options.environment.end());
    const std::vector<std::string> environment = childEnvironment(wanted);
    strings_.insert(strings_.end(), environment.begin(), environment.end());
    // Pointers are taken only now that strings_ has its final size: a later insertion could move
    // the strings and leave argv_ and envp_ dangling. That is also why the class cannot be copied.
    for (std::size_t i = 0; i < strings_.size(); ++i) {
        (i < argumentCount ? argv_ : envp_).push_back(strings_[i].data());
    }
    argv_.push_back(nullptr);
    envp_.push_back(nullptr);
}

void ProgramImage::become() const {
    if (!directory_.empty() && ::chdir(directory_.c_str()) != 0) {
        ::_exit(126);
    }
    if (!errorFile_.empty()) {
        const int error =
            ::open(errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (error < 0 || ::dup2(error, STDERR_FILENO) < 0) {
            ::_exit(126);
        }
    }
    // Ignored signals stay ignored across execve, so the reset comes first and SIGPIPE is ignored
    // again after it.
    useDefaultSignals();
    if (pipeSignalIgnored_) {
        ::signal(SIGPIPE, SIG_IGN);
    }
    for (const auto& [resource, limit] : limits_) {
        const rlimit lowered{limit, limit};
        ::setrlimit(resource, &lowered);
    }
    // Closing comes after the error file is in place, so a listed descriptor 2 ends up closed even
    // then.
    for (const int fd : closedDescriptors_) {
        ::close(fd);
    }
    ::execve(argv_[0], argv_.data(), envp_.data());
    ::_exit(127);
}

std::chrono::milliseconds scaledTimeout(std::chrono::milliseconds timeout) {
    // Read once, at the first call. Unset, non-numeric, zero and negative values all give 1; "3"
    // turns a wait of 20 s into 60 s.
    static const long factor = [] {
        const char* text = std::getenv("VQR_TEST_TIMEOUT_SCALE");
        const long value = text != nullptr ? std::strtol(text, nullptr, 10) : 1;
        return value > 1 ? value : 1L;
    }();
    return timeout * factor;
}

ProgramResult runProgram(const ProgramOptions& options) {
    return PipedRun(options).finish();
}

ProgramResult runProgram(const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments) {
    return runProgram(ProgramOptions{.arguments = arguments, .directory = directory});
}

}  // namespace vqr::test
