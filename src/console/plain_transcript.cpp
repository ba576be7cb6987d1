#include "console/plain_transcript.h"

#include <algorithm>

#include "console/plain_screen_text.h"

namespace vqr {

std::string PlainTranscript::gained(const ScreenModel& screen) {
    // Nothing drawn, blanked or scrolled since the last look.
    if (screen.lastStamp() == seenStamp_) {
        return {};
    }
    seenStamp_ = screen.lastStamp();
    if (screen.resets() != seenResets_) {
        seenResets_ = screen.resets();
        given_.clear();
        screenStarted_ = false;
    } else {
        // A scroll moves the rows given up, and those at the top off the screen.
        const std::size_t scrolled = static_cast<std::size_t>(
            std::min<std::uint64_t>(screen.scrolls() - seenScrolls_, given_.size()));
        given_.erase(given_.begin(), given_.begin() + static_cast<std::ptrdiff_t>(scrolled));
    }
    seenScrolls_ = screen.scrolls();

    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(screen.rows()));
    for (int row = 1; row <= screen.rows(); ++row) {
        rows.push_back(plainRowText(screen, row));
    }
    while (!rows.empty() && rows.back().empty()) {
        rows.pop_back();
    }
    if (given_.size() > rows.size() || !std::equal(given_.begin(), given_.end(), rows.begin())) {
        // Text once given cannot be taken back: the changed screen is given anew, as a new one.
        given_.clear();
        screenStarted_ = false;
    }
    if (rows.size() <= given_.size()) {
        return {};
    }
    std::string text = !screenStarted_ && gaveAny_ ? "\f\n" : "";
    for (std::size_t row = given_.size(); row < rows.size(); ++row) {
        text += rows[row];
        text += '\n';
    }
    given_ = std::move(rows);
    screenStarted_ = true;
    gaveAny_ = true;
    return text;
}

}  // namespace vqr
