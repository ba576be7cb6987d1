#pragma once

#include <signal.h>

#include <cerrno>

namespace vqr {

// Holds every signal off while it lives, so that a step an ending action undoes (creating a
// file and recording it) is either done whole before the actions run or not begun; errno is
// kept as it was at its end.
class EndingHeld {
  public:
    EndingHeld() {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &previous_);
    }
    ~EndingHeld() {
        const int error = errno;
        ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
        errno = error;
    }
    EndingHeld(const EndingHeld&) = delete;
    EndingHeld& operator=(const EndingHeld&) = delete;

  private:
    sigset_t previous_{};
};

}  // namespace vqr
