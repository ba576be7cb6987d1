#pragma once

#include <chrono>
#include <optional>

#include "console/key_source.h"
#include "terminal/key_decoder.h"

namespace vqr {

// Keys from a terminal's keyboard (or a file put in its place) through the key decoder. A key
// wait also wakes when the terminal signals ask for a repaint, so that the screen is shown anew.
class TerminalKeys : public KeySource {
  public:
    explicit TerminalKeys(int inputFd) : inputFd_(inputFd) {}

    Key pollKey() override;
    Key waitKey() override;
    bool inputExhausted() override { return exhausted_ && decoder_.empty(); }
    void discardPendingKeys() override;

    // The terminal's answer to a cursor position request, waited for up to `wait`; keys typed
    // meanwhile stay queued for the next key wait.
    std::optional<CursorReport> awaitCursorReport(std::chrono::milliseconds wait);

  private:
    void readInput();
    void resolveHeldBytesAfterSilence();

    int inputFd_;
    bool exhausted_ = false;
    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point heldSince_;
};

}  // namespace vqr
