#include "console/plain_sink_posix.h"

#include "console/fd_io_posix.h"
#include "console/plain_screen_text.h"

namespace vqr {

void PlainSink::present(const ScreenModel& screen) {
    // Nothing drawn since the last look: the screen was written then, or it is still blank.
    if (screen.lastStamp() == writtenStamp_) {
        return;
    }
    writtenStamp_ = screen.lastStamp();
    const std::string text = plainScreenText(screen);
    if (text.empty()) {
        return;
    }
    if (!writeAll(outputFd_, wroteScreen_ ? "\f\n" + text : text)) {
        lost_ = true;
    }
    wroteScreen_ = true;
}

}  // namespace vqr
