#pragma once

#include <windows.h>

#include <deque>

#include "console/key_source.h"
#include "terminal/console_key_record_win32.h"

namespace vqr {

// Keys from the console's input events, waited for without using the processor. A resize of
// the console's buffer wakes a key wait, so that the screen is shown anew.
class ConsoleKeys : public KeySource {
  public:
    explicit ConsoleKeys(HANDLE input) : input_(input) {}

    Key pollKey() override;
    Key waitKey() override;
    bool inputExhausted() override { return exhausted_ && keys_.empty(); }
    void discardPendingKeys() override;

    HANDLE input() const { return input_; }
    // True once after each run of resizes seen since the last call.
    bool takeResize();

  private:
    // Reads the events that are waiting, without waiting for any.
    void readEvents();

    HANDLE input_;
    KeyRecordReader reader_;
    std::deque<Key> keys_;
    bool exhausted_ = false;
    // A resize that the screen has not been shown anew for, and one a key wait has not woken for.
    bool repaintDue_ = false;
    bool wakeDue_ = false;
};

}  // namespace vqr
