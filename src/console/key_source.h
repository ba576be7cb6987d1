#pragma once

#include "console/key.h"

namespace vqr {

// Where the console's keys come from: a terminal's keyboard, a pipe's bytes, a test's script.
class KeySource {
  public:
    virtual ~KeySource() = default;

    // A key if one is pending, else an empty key; never waits.
    virtual Key pollKey() = 0;
    // Blocks until a key comes. An empty key when no key can come any more, or when the wait
    // was woken so that the screen is shown again (a resize, a resume) and then waited on anew.
    virtual Key waitKey() = 0;
    // True once no key can come any more (keys from a file that has ended).
    virtual bool inputExhausted() = 0;

    // Drops the keys typed ahead without keeping them, in bounded time and memory however fast
    // more keep coming; never waits for a key.
    virtual void discardPendingKeys() = 0;
};

}  // namespace vqr
