#pragma once

namespace vqr {

// Holds the ending off while it lives, so that a step an ending action undoes (creating a file
// and recording it) is either done whole before the actions run or not begun: an ending signal
// that comes meanwhile is only noted, and acted on as the last holder is dropped. A fault within
// the step cannot wait (the faulting instruction would only fault again), and runs the actions at
// once. Holders may be nested; errno is kept as it was at the end of the step. Defined with the
// ending signals, whose handler reads the hold: a flag, where blocking the signals would cost two
// system calls a hold.
class EndingHeld {
  public:
    EndingHeld();
    ~EndingHeld();
    EndingHeld(const EndingHeld&) = delete;
    EndingHeld& operator=(const EndingHeld&) = delete;
};

}  // namespace vqr
