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

void PlainTranscript::gained(const Frame& frame, std::string& text) {
    if (!frame.anyChange()) {
        return;
    }
    if (screens_.newScreen(frame)) {
        screens_.written(frame.screen, 0);
        screenStarted_ = false;
    }
    const ScreenModel& screen = frame.screen;
    const int given = screens_.writtenRows();
    // The rows up to the last one that holds text; those given already stand as they were.
    int shown = given;
    for (int row = screen.rows(); row > given; --row) {
        if (rowHoldsText(screen, row)) {
            shown = row;
            break;
        }
    }
    if (shown > given) {
        if (!screenStarted_ && gaveAny_) {
            text += "\f\n";
        }
        for (int row = given + 1; row <= shown; ++row) {
            appendPlainRow(screen, row, text, asciiOnly_);
            text += '\n';
        }
        screenStarted_ = true;
        gaveAny_ = true;
    }
    screens_.written(screen, shown);
}

}  // namespace vqr
