#pragma once

#include "console/key_source.h"

namespace vqr {

// Keys where standard output is no terminal: each byte of `inputFd` one key; when that is a
// terminal (whose keys would come unseen, line by line) or has ended, no key ever comes.
class PlainKeys : public KeySource {
  public:
    PlainKeys(int inputFd, bool inputIsTerminal) : inputFd_(inputFd), exhausted_(inputIsTerminal) {}

    Key pollKey() override;
    Key waitKey() override;
    bool inputExhausted() override { return exhausted_; }
    void discardPendingKeys() override;

  private:
    // The next byte, waiting up to `timeoutMs` (-1: no limit) when the input is non-blocking.
    Key readKey(int timeoutMs);

    int inputFd_;
    bool exhausted_;
};

}  // namespace vqr
