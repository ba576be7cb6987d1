#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/failure.h"
#include "common/system_reason.h"
#include "recovery/process_runner_posix.h"
#include "recovery/system_process_runner.h"

extern char** environ;

namespace vqr {

namespace {

constexpr const char* startingWhere = "starting the command interpreter";

// Ignores SIGINT and SIGQUIT in this process until it ends, so that Ctrl-C reaches only the
// child while we wait for it.
class InterruptsIgnored {
  public:
    InterruptsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &savedInterrupt_);
        ::sigaction(SIGQUIT, &ignore, &savedQuit_);
    }
    ~InterruptsIgnored() {
        ::sigaction(SIGINT, &savedInterrupt_, nullptr);
        ::sigaction(SIGQUIT, &savedQuit_, nullptr);
    }
    InterruptsIgnored(const InterruptsIgnored&) = delete;
    InterruptsIgnored& operator=(const InterruptsIgnored&) = delete;

  private:
    struct sigaction savedInterrupt_ {};
    struct sigaction savedQuit_ {};
};

// The attributes that give the child default handling of the signals we ignore: SIGINT and
// SIGQUIT while it runs, SIGXFSZ all along (the ending signals).
class SpawnAttributes {
  public:
    SpawnAttributes() {
        if (::posix_spawnattr_init(&attributes_) != 0) {
            fail(err::OutOfMemory, startingWhere);
        }
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        sigaddset(&defaults, SIGXFSZ);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_;
};

void waitForChild(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// Starts `program` with `arguments` after its own name and waits for it to end; `named` says
// where its name came from, for the cause of a failure to start it.
void runProgram(const std::string& program, const std::vector<std::string>& arguments,
                const char* named) {
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    const SpawnAttributes attributes;
    const InterruptsIgnored ignored;
    pid_t child = 0;
    const int error =
        ::posix_spawn(&child, program.c_str(), nullptr, attributes.get(), argv.data(), environ);
    if (error != 0) {
        FailureCause cause{
            program.empty() ? "an empty name" : program, named,
            " could not be started as the command interpreter (" + systemReason(error) + ")"};
        fail(error == ENOMEM || error == EAGAIN ? err::OutOfMemory : err::IllegalFunctionCall,
             startingWhere, std::move(cause));
    }
    waitForChild(child);
}

}  // namespace

PosixProcessRunner::PosixProcessRunner(const char* comspec) {
    if (comspec != nullptr) {
        comspec_ = comspec;
    }
}

void PosixProcessRunner::runCommandLine(const std::string& commandLine) {
    if (comspec_) {
        runProgram(*comspec_, {"/C", commandLine}, "COMSPEC");
    } else {
        runProgram("/bin/sh", {"-c", commandLine}, "");
    }
}

std::unique_ptr<ProcessRunner> systemProcessRunner() {
    return std::make_unique<PosixProcessRunner>(std::getenv("COMSPEC"));
}

}  // namespace vqr
