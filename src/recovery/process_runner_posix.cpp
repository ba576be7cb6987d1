#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/ending_child_posix.h"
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

// Holds every signal back while the child is started and noted, so that one that ends the
// program meanwhile is passed on to it.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &before_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

    const sigset_t& before() const { return before_; }

  private:
    sigset_t before_{};
};

// The attributes that start the child in a process group of its own, with the signal mask the
// program had, and with default handling of the signals we ignore: SIGINT and SIGQUIT while it
// runs, SIGXFSZ all along (the ending signals).
class SpawnAttributes {
  public:
    explicit SpawnAttributes(const sigset_t& mask) {
        if (::posix_spawnattr_init(&attributes_) != 0) {
            fail(err::OutOfMemory, startingWhere);
        }
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        sigaddset(&defaults, SIGXFSZ);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        ::posix_spawnattr_setsigmask(&attributes_, &mask);
        ::posix_spawnattr_setpgroup(&attributes_, 0);
        ::posix_spawnattr_setflags(
            &attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_;
};

// The child's actions before it starts: it takes the terminal `terminal` (-1: none) for its own
// group, as a shell gives a job the terminal.
class SpawnActions {
  public:
    explicit SpawnActions(int terminal) {
        if (::posix_spawn_file_actions_init(&actions_) != 0) {
            fail(err::OutOfMemory, startingWhere);
        }
        if (terminal >= 0) {
            ::posix_spawn_file_actions_addtcsetpgrp_np(&actions_, terminal);
        }
    }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    const posix_spawn_file_actions_t* get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

// The terminal whose foreground the program is (a standard descriptor), which the child is
// given while it runs; -1 when the program has none in the foreground (in the background, or
// without a terminal), and the child runs without it as the program would.
int foregroundTerminal() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::isatty(fd) != 0 && ::tcgetpgrp(fd) == ::getpgrp()) {
            return fd;
        }
    }
    return -1;
}

// Makes `group` the foreground of `terminal`, from the background too (where the system would
// stop the program for it).
void giveTerminal(int terminal, pid_t group) {
    if (terminal < 0) {
        return;
    }
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &ttou, &before);
    ::tcsetpgrp(terminal, group);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Waits for the child to end and returns its wait status. When its group stops (Ctrl-Z reaches it,
// the foreground), the program stops too, so that the shell sees the job stopped; continued, it
// gives the group the terminal again if the program is the foreground, and lets it go on.
int waitForChild(pid_t child, int terminal) {
    for (;;) {
        int status = 0;
        if (::waitpid(child, &status, WUNTRACED) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return 0;
        }
        if (!WIFSTOPPED(status)) {
            return status;
        }
        ::raise(SIGTSTP);
        if (terminal >= 0 && ::tcgetpgrp(terminal) == ::getpgrp()) {
            giveTerminal(terminal, child);
        }
        ::kill(-child, SIGCONT);
    }
}

CommandOutcome outcomeOf(int waitStatus) {
    CommandOutcome outcome;
    if (WIFSIGNALED(waitStatus)) {
        outcome.signal = WTERMSIG(waitStatus);
    } else if (WIFEXITED(waitStatus)) {
        outcome.status = static_cast<std::uint32_t>(WEXITSTATUS(waitStatus));
    }
    return outcome;
}

// Starts `program` with `arguments` after its own name and waits for it to end; `named` says
// where its name came from, for the cause of a failure to start it.
CommandOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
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

    const int terminal = foregroundTerminal();
    const InterruptsIgnored ignored;
    pid_t child = 0;
    int error = 0;
    {
        const SignalsHeld held;
        const SpawnAttributes attributes(held.before());
        const SpawnActions actions(terminal);
        error = ::posix_spawn(&child, program.c_str(), actions.get(), attributes.get(), argv.data(),
                              environ);
        if (error == 0) {
            noteChildGroup(child, terminal);
        }
    }
    if (error != 0) {
        // The child may have taken the terminal before it failed to become the interpreter.
        giveTerminal(terminal, ::getpgrp());
        FailureCause cause{
            program.empty() ? "an empty name" : program, named,
            " could not be started as the command interpreter (" + systemReason(error) + ")"};
        fail(error == ENOMEM || error == EAGAIN ? err::OutOfMemory : err::IllegalFunctionCall,
             startingWhere, std::move(cause));
    }
    const int waitStatus = waitForChild(child, terminal);
    forgetChildGroup();
    // Only from the child's group: a program sent to the background meanwhile leaves the terminal
    // to whoever has it now.
    if (terminal >= 0 && ::tcgetpgrp(terminal) == child) {
        giveTerminal(terminal, ::getpgrp());
    }
    return outcomeOf(waitStatus);
}

}  // namespace

PosixProcessRunner::PosixProcessRunner(const char* comspec) {
    if (comspec != nullptr) {
        comspec_ = comspec;
    }
}

CommandOutcome PosixProcessRunner::runCommandLine(const std::string& commandLine) {
    if (comspec_) {
        return runProgram(*comspec_, {"/C", commandLine}, "COMSPEC");
    }
    CommandOutcome outcome = runProgram("/bin/sh", {"-c", commandLine}, "");
    // The statuses POSIX gives the shell for a command it could not run.
    if (outcome.signal == 0 && (outcome.status == 126 || outcome.status == 127)) {
        outcome.interpreter = "/bin/sh";
        outcome.notRun = outcome.status == 127 ? "not found" : "not executable";
    }
    return outcome;
}

std::unique_ptr<ProcessRunner> systemProcessRunner() {
    return std::make_unique<PosixProcessRunner>(std::getenv("COMSPEC"));
}

}  // namespace vqr
