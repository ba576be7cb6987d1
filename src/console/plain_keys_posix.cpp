/*
 * Reads keys from the descriptor one byte at a time; once end of input or a read error sets
 * exhausted_, the public methods no longer touch the descriptor.
 */
#include "console/plain_keys_posix.h"

#include <unistd.h>

#include <cerrno>

#include "console/fd_io_posix.h"

namespace vqr {

Key PlainKeys::readByte(int timeoutMs) {
    char byte = 0;
    for (;;) {
        const ssize_t got = ::read(inputFd_, &byte, 1);
        if (got == 1) {
            return Key(1, byte);
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A non-blocking input with nothing in it yet has not ended.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // With 0 from pollKey this gives up at once; with -1 from waitKey it sleeps until
            // input comes, then reads again.
            if (waitReadable(inputFd_, timeoutMs)) {
                continue;
            }
            return {};
        }
        exhausted_ = true;
        return {};
    }
}

Key PlainKeys::pollKey() {
    if (exhausted_ || !waitReadable(inputFd_, 0)) {
        return {};
    }
    return readByte(0);
}

Key PlainKeys::waitKey() {
    if (exhausted_) {
        return {};
    }
    return readByte(-1);
}

void PlainKeys::discardPendingKeys() {
    if (!exhausted_) {
        dropPendingInput(inputFd_);
    }
}

}  // namespace vqr
