#include "plain/plain_transcript.h"

#include "plain/plain_screen_text.h"
#include "screen/cp437.h"

namespace vqr {

PlainTranscript::PlainTranscript(bool asciiOnly)
    : asciiOnly_(asciiOnly),
      // Text given cannot be taken back: a line given stands whole, as its text looks.
      screens_({true, true, [asciiOnly](const Cell& was, const Cell& now) {
                    return glyphText(was.glyph, asciiOnly) == glyphText(now.glyph, asciiOnly);
                }}) {}

std::string PlainTranscript::gained(const Frame& frame) {
    if (!frame.anyChange()) {
        return {};
    }
    if (screens_.newScreen(frame)) {
        screens_.written(frame.screen, 0);
        screenStarted_ = false;
    }
    const ScreenModel& screen = frame.screen;
    rows_.resize(static_cast<std::size_t>(screen.rows()));
    std::size_t shown = 0;  // the rows up to the last one that holds text
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        rows_[row].clear();
        appendPlainRow(screen, static_cast<int>(row) + 1, rows_[row], asciiOnly_);
        if (!rows_[row].empty()) {
            shown = row + 1;
        }
    }
    const auto given = static_cast<std::size_t>(screens_.writtenRows());
    std::string text;
    if (shown > given) {
        text.reserve((shown - given) * (ScreenModel::columns + 1) + 2);
        if (!screenStarted_ && gaveAny_) {
            text = "\f\n";
        }
        for (std::size_t row = given; row < shown; ++row) {
            text += rows_[row];
            text += '\n';
        }
        screenStarted_ = true;
        gaveAny_ = true;
    }
    screens_.written(screen, static_cast<int>(std::max(shown, given)));
    return text;
}

}  // namespace vqr
