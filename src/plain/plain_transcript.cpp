#include "plain/plain_transcript.h"

#include <algorithm>

#include "plain/plain_screen_text.h"

namespace vqr {

std::string PlainTranscript::gained(const ScreenModel& screen) {
    // Nothing drawn, blanked or scrolled since the last look.
    if (screen.lastStamp() == seenStamp_) {
        return {};
    }
    seenStamp_ = screen.lastStamp();
    if (screen.resets() != seenResets_) {
        seenResets_ = screen.resets();
        givenCount_ = 0;
        screenStarted_ = false;
    } else {
        // A scroll moves the rows given up, and those at the top off the screen.
        const auto scrolled = static_cast<std::size_t>(
            std::min<std::uint64_t>(screen.scrolls() - seenScrolls_, givenCount_));
        given_.erase(given_.begin(), given_.begin() + static_cast<std::ptrdiff_t>(scrolled));
        givenCount_ -= scrolled;
    }
    seenScrolls_ = screen.scrolls();

    rows_.resize(static_cast<std::size_t>(screen.rows()));
    std::size_t shown = 0;  // the rows up to the last one that holds text
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        rows_[row].clear();
        appendPlainRow(screen, static_cast<int>(row) + 1, rows_[row], asciiOnly_);
        if (!rows_[row].empty()) {
            shown = row + 1;
        }
    }
    if (givenCount_ > shown ||
        !std::equal(given_.begin(), given_.begin() + static_cast<std::ptrdiff_t>(givenCount_),
                    rows_.begin())) {
        // Text once given cannot be taken back: the changed screen is given anew, as a new one.
        givenCount_ = 0;
        screenStarted_ = false;
    }
    std::string text;
    if (shown > givenCount_) {
        text.reserve((shown - givenCount_) * (ScreenModel::columns + 1) + 2);
        if (!screenStarted_ && gaveAny_) {
            text = "\f\n";
        }
        for (std::size_t row = givenCount_; row < shown; ++row) {
            text += rows_[row];
            text += '\n';
        }
        givenCount_ = shown;
        screenStarted_ = true;
        gaveAny_ = true;
    }
    given_.swap(rows_);
    return text;
}

}  // namespace vqr
