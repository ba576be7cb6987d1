/*
 * Holds back the latest screen that shows anything and writes it through the format only once a
 * later screen no longer shows it, or at the end, so a screen filled over many calls comes out
 * once. The date is taken at the first write and doubles as the sign that the opening is written.
 */
#include "bulletin/bulletin_sink.h"

#include <cerrno>

#include "bulletin/screen_extent.h"
#include "common/system_reason.h"

namespace vqr {

BulletinSink::BulletinSink(std::unique_ptr<BulletinFormat> format, Clock& clock, Output output)
    : format_(std::move(format)), clock_(clock), output_(std::move(output)) {}

void BulletinSink::write(const std::string& bytes) {
    // Cleared first, so a refusal that sets no errno is recorded as EIO. Later failures do not
    // replace the first.
    errno = 0;
    if (!output_(bytes) && writeError_ == 0) {
        writeError_ = errno != 0 ? errno : EIO;
    }
    written_ += bytes.size();
}

std::string BulletinSink::outputFailure() const {
    if (writeError_ == 0) {
        return {};
    }
    return "the report could not be written whole (" + systemReason(writeError_) + ")";
}

void BulletinSink::writeScreen(const ScreenModel& screen) {
    if (!date_) {
        date_ = clock_.today();
        write(format_->opening(*date_));
    }
    write(format_->screen(screen));
}

void BulletinSink::present(const ScreenModel& screen) {
    // Nothing drawn since the last look: the screen kept then is still the one shown.
    if (screen.lastStamp() == seenStamp_) {
        return;
    }
    seenStamp_ = screen.lastStamp();
    if (kept_ && !stillShows(screen, *kept_)) {
        writeScreen(*kept_);
        kept_.reset();
    }
    // A blank screen is not kept, so it never becomes a page of its own.
    if (usedRows(screen) > 0) {
        kept_ = screen;
    }
}

void BulletinSink::finish() {
    if (kept_) {
        writeScreen(*kept_);
        kept_.reset();
    }
    if (!date_) {
        date_ = clock_.today();
        write(format_->opening(*date_));
    }
    write(format_->closing(*date_, written_));
}

}  // namespace vqr
