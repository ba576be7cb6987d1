#pragma once

namespace vqr {

// Holds the ending off while it lives, so that a step of the program's own thread that an ending
// action undoes (creating a work file and recording it) is either done whole before the actions
// run or never begun; a fault within the step runs the actions at once. The system's last error
// stays as the step left it. Defined with the ending signals:
//   on POSIX an ending signal that comes meanwhile is only noted, by a flag the signal handler
//   reads, and acted on as the last holder is dropped (a flag, where blocking the signals would
//   cost two system calls a hold); holders may be nested;
//   on Windows a console event that ends the program waits on the ending's lock until the holder
//   is dropped, and once the actions have begun, a new holder waits for good (the program is
//   ending); holders are not nested.
class EndingHeld {
  public:
    EndingHeld();
    ~EndingHeld();
    EndingHeld(const EndingHeld&) = delete;
    EndingHeld& operator=(const EndingHeld&) = delete;
};

}  // namespace vqr
