#include "plain/plain_sink.h"

#include <cerrno>

#include "common/fd_io.h"
#include "common/system_reason.h"

namespace vqr {

void PlainSink::present(const Frame& frame) {
    if (writeError_ != 0) {
        return;
    }
    const std::string text = transcript_.gained(frame);
    if (!text.empty() && !writeAll(outputFd_, text)) {
        writeError_ = errno != 0 ? errno : EIO;
    }
}

std::string PlainSink::outputFailure() const {
    if (writeError_ == 0) {
        return {};
    }
    return "standard output could not be written (" + systemReason(writeError_) + ")";
}

}  // namespace vqr
