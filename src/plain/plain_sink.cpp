/*
 * Gathers the text that each frame adds and writes it out once somebody waits, the held text
 * reaches 64 KiB, or the sink is destroyed; the first write error silences all later output.
 */
#include "plain/plain_sink.h"

#include <cerrno>

#include "common/fd_io.h"
#include "common/system_reason.h"

namespace vqr {

PlainSink::~PlainSink() {
    writeHeld();
}

void PlainSink::present(const Frame& frame) {
    if (writeError_.code() != 0) {
        return;
    }
    transcript_.gained(frame, held_);
    if (frame.nobodyWaits && held_.size() < heldRoom) {
        return;
    }
    writeHeld();
}

void PlainSink::writeHeld() {
    if (held_.empty() || writeError_.code() != 0) {
        return;
    }
    // Cleared first, so that an earlier call's error is not kept as this one's.
    errno = 0;
    if (!writeAll(outputFd_, held_)) {
        writeError_.keep(errno);
    }
    held_.clear();
}

std::string PlainSink::outputFailure() const {
    if (writeError_.code() == 0) {
        return {};
    }
    return destination_ + " could not be written (" + systemReason(writeError_.code()) + ")";
}

}  // namespace vqr
