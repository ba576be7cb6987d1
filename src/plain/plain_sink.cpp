#include "plain/plain_sink.h"

#include <cerrno>

#include "common/fd_io.h"
#include "common/system_reason.h"

namespace vqr {

void PlainSink::present(const Frame& frame) {
    if (writeError_.code() != 0) {
        return;
    }
    const std::string text = transcript_.gained(frame);
    errno = 0;
    if (!text.empty() && !writeAll(outputFd_, text)) {
        writeError_.keep(errno);
    }
}

std::string PlainSink::outputFailure() const {
    if (writeError_.code() == 0) {
        return {};
    }
    return destination_ + " could not be written (" + systemReason(writeError_.code()) + ")";
}

}  // namespace vqr
