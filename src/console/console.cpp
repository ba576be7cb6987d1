/*
 * Turns drawing calls into changes of a tracked screen and hands frames of it to the sink. Text
 * goes through drawCharacters, which splits it into rows and leaves line changes and scrolling to
 * endLine. The flag drawnSince_ links drawing with showing: drawing and scrolling set it, a frame
 * or a blanking clears it, and clearScreen shows a frame first only when it is set.
 */
#include "console/console.h"

#include <algorithm>

#include "common/failure.h"

namespace vqr {

namespace {
constexpr int columns = ScreenModel::columns;
}

// screen_ is built from startupRows_, so startupRows_ must stay declared before it in the class.
Console::Console(ScreenSink& sink, KeySource& keys, Clock& clock, DisplayModes* modes)
    : sink_(sink),
      keys_(keys),
      clock_(clock),
      modes_(modes),
      startupRows_(modes != nullptr ? modes->startupRows() : startupRowsWithoutModes),
      screen_(startupRows_) {}

void Console::present(FrameMoment moment, bool nobodyWaits) {
    Frame frame = screen_.nextFrame(moment);
    frame.nobodyWaits = nobodyWaits;
    sink_.present(frame);
    drawnSince_ = false;
}

void Console::presentBeforeBlank() {
    // A screen is shown before it is lost, so that plain text holds every page once.
    if (drawnSince_) {
        present(FrameMoment::ScreenLost);
    }
}

void Console::blank(int rows) {
    screen_.reset(rows);
    drawnSince_ = false;
    ++blankings_;
}

void Console::selectTextMode() {
    // A 50-row screen is already in the mode only when it is 80 columns wide as well.
    const bool canShow = modes_ == nullptr || modes_->canShowReportMode();
    if (screen_.rows() == reportRows && canShow) {
        return;
    }
    // modes_ cannot be null inside this branch, since canShow is true without it.
    if (!canShow) {
        fail(err::IllegalFunctionCall, "selecting the 80 x 50 text mode",
             {{}, {}, modes_->reportModeRefusal()});
    }
    // The start-up screen as it stands is what a terminal keeps behind the report's.
    present(drawnSince_ ? FrameMoment::ScreenLost : FrameMoment::Shown);
    if (modes_ != nullptr) {
        modes_->enterReportMode();
    }
    blank(reportRows);
}

void Console::restoreStartupMode() {
    if (screen_.rows() == startupRows_) {
        return;
    }
    presentBeforeBlank();
    blank(startupRows_);
    if (modes_ != nullptr) {
        modes_->leaveReportMode();
    }
}

void Console::clearScreen() {
    presentBeforeBlank();
    blank(screen_.rows());
}

void Console::setColor(int color) {
    // Only the low four bits count, so 17 gives colour 1.
    screen_.color = color & 15;
}

void Console::moveCursor(int row, int column) {
    if (row < 1 || row > screen_.rows() || column < 1 || column > columns) {
        fail(err::IllegalFunctionCall, "placing the cursor");
    }
    screen_.cursorRow = row;
    screen_.cursorColumn = column;
}

void Console::writeText(std::string_view text) {
    // Columns left in the row, the cursor's included: at column 71 that is 10, so 11 characters
    // start on the next row. At column 1 a longer text stays, as a new row would give it no more
    // room.
    const int rest = columns + 1 - screen_.cursorColumn;
    if (screen_.cursorColumn != 1 && static_cast<int>(text.size()) > rest) {
        endLine();
    }
    drawCharacters(text);
}

void Console::writeField(std::string_view text) {
    drawCharacters(text);
}

void Console::drawCharacters(std::string_view text) {
    const auto color = static_cast<std::uint8_t>(screen_.color);
    while (!text.empty()) {
        // A character drawn at column 81 goes to the next row first.
        if (screen_.cursorColumn > columns) {
            endLine();
        }
        const int row = screen_.cursorRow;
        const int start = screen_.cursorColumn;
        const std::size_t count =
            std::min(text.size(), static_cast<std::size_t>(columns + 1 - start));
        screen_.draw(row, start, text.substr(0, count), color);
        drawnSince_ = true;
        // After a full row the cursor rests at column 81, so the row change, and any scroll, waits
        // for more text or a line end.
        screen_.cursorColumn += static_cast<int>(count);
        text.remove_prefix(count);
    }
}

void Console::endLine() {
    // Line ends never reach the last row: on 25 rows, one on row 24 scrolls and the cursor stays
    // on 24. From row 25, which moveCursor allows, it scrolls too and goes to 24.
    if (screen_.cursorRow >= screen_.rows() - 1) {
        screen_.scrollUp();
        drawnSince_ = true;
        ++scrolls_;
        screen_.cursorRow = screen_.rows() - 1;
    } else {
        ++screen_.cursorRow;
    }
    screen_.cursorColumn = 1;
}

void Console::tabTo(int n) {
    // Wraps n into 1 to 80: 81 gives 1, and 0 gives 80 because columns is added before the second
    // remainder.
    const int target = ((n - 1) % columns + columns) % columns + 1;
    if (screen_.cursorColumn <= target) {
        drawCharacters(std::string(static_cast<std::size_t>(target - screen_.cursorColumn), ' '));
    } else {
        // The column is already passed: from column 20, tabTo(10) ends the line and writes 9
        // blanks.
        endLine();
        drawCharacters(std::string(static_cast<std::size_t>(target - 1), ' '));
    }
}

Key Console::pollKey() {
    return keys_.pollKey();
}

void Console::waitForKey() {
    readKey();
}

Key Console::readKey() {
    for (;;) {
        present(FrameMoment::Shown, keys_.inputExhausted());
        Key key = keys_.waitKey();
        // An empty key alone does not end the wait; it is returned only once the input is
        // exhausted.
        if (!key.empty() || keys_.inputExhausted()) {
            return key;
        }
    }
}

bool Console::inputExhausted() {
    return keys_.inputExhausted();
}

void Console::discardPendingKeys() {
    present();
    keys_.discardPendingKeys();
}

CalendarDate Console::today() {
    return clock_.today();
}

std::string Console::todayText() {
    return dateText(today());
}

void Console::flush() {
    present();
}

void Console::beforeChildProcess() {
    present(FrameMoment::HandOver);
}

void Console::afterChildProcess() {
    if (modes_ != nullptr) {
        modes_->takeBack(screen_.model());
    }
    // Whatever row takeBack left in the model, the cursor must not lie below the screen.
    if (screen_.cursorRow > screen_.rows()) {
        screen_.cursorRow = screen_.rows();
    }
}

void Console::finish() {
    present(FrameMoment::End);
}

}  // namespace vqr
