/*
 * Resets the signal state a forked child inherits, because ignored and blocked signals survive an
 * exec.
 */
#include "support/signal_defaults.h"

#include <signal.h>

namespace vqr::test {

void useDefaultSignals() {
    for (int signal = 1; signal < NSIG; ++signal) {
        ::signal(signal, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace vqr::test
