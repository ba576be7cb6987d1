#include "common/ending_signals.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <initializer_list>

#include "common/ending_actions.h"

namespace vqr {

namespace {

std::atomic<bool> actionsRun{false};
bool installed = false;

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

void onEndingSignal(int signal) {
    if (!actionsRun.exchange(true)) {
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
