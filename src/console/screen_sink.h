#pragma once

#include <string>

#include "screen/frame.h"

namespace vqr {

// Where the console's screen shows: a terminal, plain text on a pipe, a bulletin, or a test's
// recorder. It is given a frame at each key wait, flush, hand-over and end, and before a screen
// that was drawn on is blanked.
class ScreenSink {
  public:
    virtual ~ScreenSink() = default;

    // Shows the frame's screen as it stands, cursor included; the frame of the end is the last.
    virtual void present(const Frame& frame) = 0;

    // Why the screen's output stopped, in plain words, once a write of it failed; empty while
    // everything went out.
    virtual std::string outputFailure() const = 0;
    // Whether some of what it wrote was refused (a full disk, a closed pipe), so that the output
    // is incomplete.
    bool outputLost() const { return !outputFailure().empty(); }
};

}  // namespace vqr
