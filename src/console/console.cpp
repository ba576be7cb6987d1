#include "console/console.h"

#include <algorithm>

#include "common/failure.h"

namespace vqr {

namespace {
constexpr int columns = ScreenModel::columns;
}

Console::Console(ConsoleBackend& backend, Clock& clock)
    : backend_(backend),
      clock_(clock),
      startupRows_(backend.startupRows()),
      screen_(startupRows_) {}

void Console::selectTextMode() {
    // A 50-row screen is already in the mode only when it is 80 columns wide as well.
    const bool canShow = backend_.canShowReportMode();
    if (screen_.rows() == reportRows && canShow) {
        return;
    }
    if (!canShow) {
        fail(err::IllegalFunctionCall, "selecting the 80 x 50 text mode");
    }
    backend_.aboutToBlank(screen_);
    screen_.reset(reportRows);
    backend_.modeChanged(screen_, false);
}

void Console::restoreStartupMode() {
    if (screen_.rows() == startupRows_) {
        return;
    }
    backend_.aboutToBlank(screen_);
    screen_.reset(startupRows_);
    backend_.modeChanged(screen_, true);
}

void Console::clearScreen() {
    backend_.aboutToBlank(screen_);
    screen_.reset(screen_.rows());
    backend_.cleared(screen_);
}

void Console::setColor(int color) {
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
        screen_.cursorColumn += static_cast<int>(count);
        backend_.cellsWritten(screen_, row, start, static_cast<int>(count));
        text.remove_prefix(count);
    }
}

void Console::endLine() {
    if (screen_.cursorRow >= screen_.rows() - 1) {
        screen_.scrollUp();
        backend_.scrolled(screen_);
        screen_.cursorRow = screen_.rows() - 1;
    } else {
        ++screen_.cursorRow;
    }
    screen_.cursorColumn = 1;
}

void Console::tabTo(int n) {
    const int target = ((n - 1) % columns + columns) % columns + 1;
    if (screen_.cursorColumn <= target) {
        drawCharacters(std::string(static_cast<std::size_t>(target - screen_.cursorColumn), ' '));
    } else {
        endLine();
        drawCharacters(std::string(static_cast<std::size_t>(target - 1), ' '));
    }
}

Key Console::pollKey() {
    return backend_.pollKey(screen_);
}

void Console::waitForKey() {
    readKey();
}

Key Console::readKey() {
    for (;;) {
        Key key = backend_.waitKey(screen_);
        if (!key.empty() || backend_.inputExhausted()) {
            return key;
        }
    }
}

bool Console::inputExhausted() {
    return backend_.inputExhausted();
}

std::string Console::todayText() {
    return dateText(clock_.today());
}

void Console::flush() {
    backend_.flush(screen_);
}

void Console::beforeChildProcess() {
    backend_.beforeChildProcess(screen_);
}

void Console::afterChildProcess() {
    backend_.afterChildProcess(screen_);
    if (screen_.cursorRow > screen_.rows()) {
        screen_.cursorRow = screen_.rows();
    }
}

void Console::finish() {
    backend_.finish(screen_);
}

}  // namespace vqr
