#include "common/ending_signals.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <initializer_list>

#include "common/ending_actions.h"
#include "common/ending_child_posix.h"
#include "common/ending_held.h"

namespace vqr {

namespace {

std::atomic<bool> actionsRun{false};
bool installed = false;

// The holders of the ending (EndingHeld), and the first ending signal that came while there were
// any.
std::atomic<int> holders{0};
std::atomic<int> heldSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

// The handler's own stack, so that a fault of an exhausted stack (a deep recursion, a small
// `ulimit -s`) still runs the ending actions: on the stack that overflowed, the handler would
// fault again and the program die without them. Far more than the actions need.
alignas(16) std::array<char, 64 * 1024> handlerStack;

// Raised by a fault of the program itself, so handled even when the program was started with
// them ignored: ignoring them would not stop the fault.
constexpr std::array<int, 5> faultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

bool isFault(int signal) {
    for (const int fault : faultSignals) {
        if (signal == fault) {
            return true;
        }
    }
    return false;
}

// Every signal whose default action ends the process; SIGKILL and SIGSTOP cannot be caught,
// and SIGXFSZ is ignored instead.
template <typename Visit>
void forEachEndingSignal(Visit visit) {
    for (const int signal :
         {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV,
          SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGSYS, SIGVTALRM, SIGPROF, SIGIO}) {
        visit(signal);
    }
#ifdef SIGSTKFLT
    visit(SIGSTKFLT);
#endif
#ifdef SIGPWR
    visit(SIGPWR);
#endif
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        visit(signal);
    }
}

std::atomic<pid_t> childGroup{0};
std::atomic<int> childTerminal{-1};
static_assert(std::atomic<pid_t>::is_always_lock_free, "read by a signal handler");

// How long an ending waits for the child's group: long enough for a program to act on a signal
// and end, short against the seconds a shutdown allows before it kills whatever is left.
constexpr int childWaitSteps = 200;
constexpr timespec childWaitStep{0, 10'000'000};

// The child would otherwise go on (drawing over the shell's prompt, say) once the program ends.
void passOnToChild(int signal) {
    const pid_t group = childGroup.load();
    if (group <= 0) {
        return;
    }
    // A fault of the program's own is no reason for the child's end: it is asked to end.
    ::kill(-group, isFault(signal) ? SIGTERM : signal);
    // A group that was stopped (Ctrl-Z) acts on it once it goes on.
    ::kill(-group, SIGCONT);
    for (int step = 0; step < childWaitSteps; ++step) {
        // The interpreter is the program's own child, kept as a zombie in its group until reaped.
        while (::waitpid(-group, nullptr, WNOHANG) > 0) {
        }
        if (::kill(-group, 0) != 0 && errno == ESRCH) {
            break;
        }
        ::nanosleep(&childWaitStep, nullptr);
    }
    // Only from the child's group (the program may have been sent to the background meanwhile).
    // Every signal is blocked here, SIGTTOU too, so the program may do it from the background.
    if (const int terminal = childTerminal.load();
        terminal >= 0 && ::tcgetpgrp(terminal) == group) {
        ::tcsetpgrp(terminal, ::getpgrp());
    }
}

void onEndingSignal(int signal) {
    if (holders.load() > 0 && !isFault(signal)) {
        int none = 0;
        heldSignal.compare_exchange_strong(none, signal);
        return;
    }
    if (!actionsRun.exchange(true)) {
        passOnToChild(signal);
        runEndingActions();
    }
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    // Blocked while its handler runs, the signal is delivered, and ends the program, as soon
    // as it is let through.
    ::raise(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

}  // namespace

EndingHeld::EndingHeld() {
    holders.fetch_add(1);
}

EndingHeld::~EndingHeld() {
    const int error = errno;
    if (holders.fetch_sub(1) == 1) {
        // Its handler runs within raise: the program ends as the signal would have ended it.
        if (const int signal = heldSignal.exchange(0); signal != 0) {
            ::raise(signal);
        }
    }
    errno = error;
}

void noteChildGroup(pid_t group, int terminal) {
    childTerminal.store(terminal);
    childGroup.store(group);
}

void forgetChildGroup() {
    childGroup.store(0);
    childTerminal.store(-1);
}

void installEndingSignals() {
    if (installed) {
        return;
    }
    installed = true;
    stack_t ownStack{};
    ownStack.ss_sp = handlerStack.data();
    ownStack.ss_size = handlerStack.size();
    ::sigaltstack(&ownStack, nullptr);
    struct sigaction handler {};
    handler.sa_handler = onEndingSignal;
    handler.sa_flags = SA_ONSTACK;
    // Another signal coming meanwhile waits, so the actions are not cut short.
    sigfillset(&handler.sa_mask);
    // One call a signal, not a query and a set: some fifty signals, and every run starts so.
    forEachEndingSignal([&](int signal) {
        struct sigaction found {};
        ::sigaction(signal, &handler, &found);
        if (found.sa_handler == SIG_IGN && !isFault(signal)) {
            ::sigaction(signal, &found, nullptr);
        }
    });
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace vqr
