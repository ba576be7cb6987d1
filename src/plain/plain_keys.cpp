/*
 * Turns each byte read from a descriptor into a one-character key, and once the input has ended
 * gives empty keys without touching the descriptor again.
 */
#include "plain/plain_keys.h"

#include "common/fd_io.h"

namespace vqr {

Key PlainKeys::readKey(int timeoutMs) {
    char byte = 0;
    switch (readByte(inputFd_, byte, timeoutMs)) {
        case ByteRead::Got:
            return Key(1, byte);
        case ByteRead::NotYet:
            return {};
        case ByteRead::Ended:
            break;
    }
    // Never reset here, so even a wait without limit returns at once from now on.
    exhausted_ = true;
    return {};
}

Key PlainKeys::pollKey() {
    if (exhausted_ || !waitReadable(inputFd_, 0)) {
        return {};
    }
    return readKey(0);
}

Key PlainKeys::waitKey() {
    if (exhausted_) {
        return {};
    }
    return readKey(-1);
}

void PlainKeys::discardPendingKeys() {
    if (!exhausted_) {
        dropPendingInput(inputFd_);
    }
}

}  // namespace vqr
