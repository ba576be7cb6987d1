#include "console/terminal_output.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/sgr_colors.h"

namespace vqr {

namespace {
constexpr std::string_view enterAlternate = "\x1b[?1049h";
constexpr std::string_view leaveAlternate = "\x1b[?1049l";
constexpr std::string_view autowrapOff = "\x1b[?7l";
constexpr std::string_view autowrapOn = "\x1b[?7h";
constexpr std::string_view defaultColors = "\x1b[0m";
constexpr std::string_view resetScrollRegion = "\x1b[r";
}  // namespace

TerminalOutput::TerminalOutput(bool color, TerminalSize size) : color_(color), size_(size) {}

void TerminalOutput::moveTo(int row, int column) {
    if (row == cursorRow_ && column == cursorColumn_) {
        return;
    }
    bytes_ += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
    cursorRow_ = row;
    cursorColumn_ = column;
}

void TerminalOutput::useColor(int color) {
    if (!color_ || color == drawColor_) {
        return;
    }
    bytes_ += colorSgr(color);
    drawColor_ = color;
}

void TerminalOutput::drawCell(const ScreenModel& screen, int row, int column) {
    const Cell& cell = screen.at(row, column);
    moveTo(row, column);
    useColor(cell.color);
    bytes_ += glyphUtf8(cell.glyph);
    // At the terminal's right edge the cursor stays put (autowrap is off), so its place is
    // not known; a column past it never matches a cell and forces a move.
    ++cursorColumn_;
}

void TerminalOutput::cells(const ScreenModel& screen, int row, int column, int count) {
    if (row > size_.rows) {
        return;
    }
    const int last = std::min({column + count - 1, size_.columns, ScreenModel::columns});
    for (int c = column; c <= last; ++c) {
        drawCell(screen, row, c);
    }
}

void TerminalOutput::erase(const ScreenModel& screen) {
    // The erase takes the current background; it must be the explicit black.
    if (drawColor_ < 0) {
        useColor(screen.color);
    }
    bytes_ += "\x1b[H\x1b[2J";
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

void TerminalOutput::scrollUp(const ScreenModel& screen) {
    scrollRowsUp(screen, screen.rows() - 1);
}

void TerminalOutput::scrollRowsUp(const ScreenModel& screen, int lastRow) {
    const int bottom = std::min(lastRow, size_.rows);
    if (drawColor_ < 0) {
        useColor(screen.color);
    }
    if (bottom < 2) {
        // A region of one row cannot be set; scrolling it only blanks it.
        moveTo(1, 1);
        bytes_ += "\x1b[2K";
        return;
    }
    // Setting and resetting the region both put the cursor at 1, 1.
    bytes_ += "\x1b[1;" + std::to_string(bottom) + 'r';
    cursorRow_ = 1;
    cursorColumn_ = 1;
    moveTo(bottom, 1);
    bytes_ +=
        "\x1b"
        "D";
    bytes_ += resetScrollRegion;
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

void TerminalOutput::repaint(const ScreenModel& screen) {
    forgetState();
    erase(screen);
    const int rows = std::min(screen.rows(), size_.rows);
    for (int row = 1; row <= rows; ++row) {
        cells(screen, row, 1, ScreenModel::columns);
    }
}

void TerminalOutput::placeCursor(const ScreenModel& screen) {
    const int row = std::min(screen.cursorRow, size_.rows);
    const int column = std::min({screen.cursorColumn, ScreenModel::columns, size_.columns});
    moveTo(row, column);
}

void TerminalOutput::enterAlternateScreen() {
    bytes_ += enterAlternate;
    forgetState();
}

void TerminalOutput::leaveAlternateScreen() {
    bytes_ += leaveAlternate;
    // Leaving brings back the cursor and colour the shell's screen had.
    forgetState();
}

void TerminalOutput::takeOverModes() {
    bytes_ += autowrapOff;
}

void TerminalOutput::forgetState() {
    cursorRow_ = 0;
    cursorColumn_ = 0;
    drawColor_ = -1;
}

void TerminalOutput::cursorIsAt(int row, int column) {
    cursorRow_ = row;
    cursorColumn_ = column;
}

std::string TerminalOutput::take() {
    std::string taken;
    taken.swap(bytes_);
    return taken;
}

std::string restoreSequence(bool color, bool alternateScreen) {
    std::string bytes = color ? std::string(defaultColors) : std::string();
    if (alternateScreen) {
        bytes += resetScrollRegion;
        bytes += autowrapOn;
        bytes += leaveAlternate;
    } else {
        // Resetting the region moves the cursor; the shell's cursor is kept around it.
        bytes +=
            "\x1b"
            "7";
        bytes += resetScrollRegion;
        bytes +=
            "\x1b"
            "8";
        bytes += autowrapOn;
    }
    return bytes;
}

std::string resumeSequence(bool alternateScreen) {
    std::string bytes = alternateScreen ? std::string(enterAlternate) : std::string();
    bytes += autowrapOff;
    return bytes;
}

}  // namespace vqr
