/*
 * Turns a stream of console frames into one bulletin by writing each screen a step late: the
 * latest screen is held back until a frame starts a new one or the run ends, so it goes out in its
 * last state. The date is taken once, with the opening, and handed on to the closing. Every piece
 * passes through write(), which counts the bytes and keeps a failure's code for outputFailure().
 */
#include "bulletin/bulletin_sink.h"

#include <cerrno>

#include "bulletin/screen_extent.h"
#include "common/system_reason.h"

namespace vqr {

BulletinSink::BulletinSink(std::unique_ptr<BulletinFormat> format, Clock& clock, Output output,
                           std::string destination)
    : format_(std::move(format)),
      clock_(clock),
      output_(std::move(output)),
      destination_(std::move(destination)),
      // A screen written whole: what shows a glyph stays, in its colour, where it was drawn.
      screens_({false, false, [](const Cell& was, const Cell& now) { return was == now; }}) {}

void BulletinSink::write(const std::string& bytes) {
    // Cleared so that an errno left by some earlier call is not reported as this write's.
    errno = 0;
    if (!output_(bytes)) {
        writeError_.keep(errno);
    }
    written_ += bytes.size();
}

std::string BulletinSink::outputFailure() const {
    if (writeError_.code() == 0) {
        return {};
    }
    const std::string where = destination_.empty() ? "" : " to " + destination_;
    return "the report could not be written whole" + where + " (" +
           systemReason(writeError_.code()) + ")";
}

void BulletinSink::writeScreen(const ScreenModel& screen) {
    if (!date_) {
        date_ = clock_.today();
        write(format_->opening(*date_));
    }
    write(format_->screen(screen));
}

void BulletinSink::present(const Frame& frame) {
    // Nothing drawn since the last frame: the screen kept then is still the one shown.
    if (frame.anyChange()) {
        if (screens_.newScreen(frame) && kept_) {
            writeScreen(*kept_);
            kept_.reset();
        }
        // A screen with no used rows is not kept, so blanking the console adds no empty screen.
        if (usedRows(frame.screen) > 0) {
            kept_ = frame.screen;
            screens_.written(frame.screen, frame.screen.rows());
        }
    }
    if (frame.moment == FrameMoment::End) {
        finish();
    }
}

void BulletinSink::finish() {
    if (kept_) {
        writeScreen(*kept_);
        kept_.reset();
    }
    // A run that showed nothing still gets its opening before the closing.
    if (!date_) {
        date_ = clock_.today();
        write(format_->opening(*date_));
    }
    write(format_->closing(*date_, written_));
}

}  // namespace vqr
