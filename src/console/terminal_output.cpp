/*
 * Turns differences between the console's model and the terminal into escape bytes, which pile up
 * in one buffer until take hands them over. Three arrays indexed by slot run in step: the cell
 * last shown, whether that is still known to be true, and whether the cell awaits sending. present
 * first erases or replays scrolls, then marks cells by stamp, draws those that differ and records
 * the model's counters for the next comparison. Moves and colours are left out on the strength of
 * the noted cursor and colour, so code that adds bytes must keep those notes right.
 */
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
    // An unknown cursor is held as 0, 0, which no cell matches, so the first move after
    // forgetState is sent.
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
    shown_[slot(row, column)] = cell;
    shownKnown_[slot(row, column)] = 1;
    // At the terminal's right edge the cursor stays put (autowrap is off), so its place is
    // not known; a column past it never matches a cell and forces a move.
    ++cursorColumn_;
}

namespace {

bool isBlank(const Cell& cell) {
    return cell.glyph == ' ' || cell.glyph == 0;
}

// Blanks look alike on the black background whatever their colour.
bool looksAlike(const Cell& a, const Cell& b, bool color) {
    if (isBlank(a) && isBlank(b)) {
        return true;
    }
    // With colour off, a cell that changed only its colour needs no bytes.
    return a.glyph == b.glyph && (!color || a.color == b.color);
}

// Rewriting a few unchanged cells costs less than a cursor move.
constexpr int longestGapFilled = 4;

}  // namespace

std::size_t TerminalOutput::slot(int row, int column) const {
    // Rows and columns count from 1: with 80 columns, row 2, column 3 is entry 80 + 2 = 82.
    return static_cast<std::size_t>((row - 1) * ScreenModel::columns + (column - 1));
}

void TerminalOutput::track(const ScreenModel& screen) {
    if (screen.rows() == trackedRows_) {
        return;
    }
    trackedRows_ = screen.rows();
    const auto cellCount = static_cast<std::size_t>(trackedRows_ * ScreenModel::columns);
    shown_.assign(cellCount, Cell{});
    shownKnown_.assign(cellCount, 0);
    marked_.assign(cellCount, 0);
    anyMarked_ = false;
}

void TerminalOutput::knowBlank() {
    std::fill(shown_.begin(), shown_.end(), Cell{});
    std::fill(shownKnown_.begin(), shownKnown_.end(), std::uint8_t{1});
    std::fill(marked_.begin(), marked_.end(), std::uint8_t{0});
    anyMarked_ = false;
}

// All three arrays move together, so a waiting mark follows its cell. With 80 columns and lastRow
// 3, entries 80 to 239 move to 0 to 159, and 160 to 239 become known blanks. lastRow must not
// exceed trackedRows_, or the ranges run past the arrays.
void TerminalOutput::shiftUp(int lastRow) {
    const auto rowLength = static_cast<std::ptrdiff_t>(ScreenModel::columns);
    const auto shiftRows = [&](auto& cells, auto blank) {
        const auto end = cells.begin() + (lastRow * rowLength);
        std::move(cells.begin() + rowLength, end, cells.begin());
        std::fill(end - rowLength, end, blank);
    };
    shiftRows(shown_, Cell{});
    shiftRows(shownKnown_, std::uint8_t{1});
    shiftRows(marked_, std::uint8_t{0});
}

void TerminalOutput::markChangedSince(const ScreenModel& screen, std::uint64_t stamp) {
    track(screen);
    const int rows = std::min(screen.rows(), size_.rows);
    const int columns = std::min(size_.columns, ScreenModel::columns);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            // The comparison is strict: cells stamped up to the last present have been dealt with,
            // while a stamp of 0 takes in each cell stamped above 0.
            if (screen.stampAt(row, column) > stamp) {
                marked_[slot(row, column)] = 1;
                anyMarked_ = true;
            }
        }
    }
}

bool TerminalOutput::blankToTheEnd(const ScreenModel& screen, int row, int column) const {
    for (int c = column; c <= ScreenModel::columns; ++c) {
        const std::size_t at = slot(row, c);
        const bool settled = marked_[at] != 0 || (shownKnown_[at] != 0 && isBlank(shown_[at]));
        if (!isBlank(screen.at(row, c)) || !settled) {
            return false;
        }
    }
    return true;
}

void TerminalOutput::sendChanges(const ScreenModel& screen) {
    if (!anyMarked_) {
        return;
    }
    track(screen);
    anyMarked_ = false;
    const int rows = std::min(screen.rows(), size_.rows);
    const int columns = std::min(size_.columns, ScreenModel::columns);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const std::size_t at = slot(row, column);
            if (marked_[at] == 0) {
                continue;
            }
            marked_[at] = 0;
            const Cell& wanted = screen.at(row, column);
            // A cell whose content on the terminal is unknown is sent even when it is blank in the
            // model.
            if (shownKnown_[at] != 0 && looksAlike(shown_[at], wanted, color_)) {
                continue;
            }
            if (columns == ScreenModel::columns && blankToTheEnd(screen, row, column)) {
                moveTo(row, column);
                if (drawColor_ < 0) {
                    useColor(wanted.color);  // the erase takes the explicit black background
                }
                bytes_ += "\x1b[K";
                for (int c = column; c <= ScreenModel::columns; ++c) {
                    shown_[slot(row, c)] = Cell{};
                    shownKnown_[slot(row, c)] = 1;
                    marked_[slot(row, c)] = 0;
                }
                break;
            }
            // With the cursor at column 10 and a change at 13, cells 10 to 12 are rewritten and 13
            // follows without a move.
            if (cursorRow_ == row && cursorColumn_ < column &&
                column - cursorColumn_ <= longestGapFilled) {
                for (int gap = cursorColumn_; gap < column; ++gap) {
                    // An unknown cell ends the filling, so that what another program may have
                    // drawn there stays; drawCell then sends the move.
                    if (shownKnown_[slot(row, gap)] == 0) {
                        break;
                    }
                    drawCell(screen, row, gap);
                }
            }
            drawCell(screen, row, column);
        }
    }
}

void TerminalOutput::erase(const ScreenModel& screen) {
    // The erase takes the current background; it must be the explicit black.
    if (drawColor_ < 0) {
        useColor(screen.color);
    }
    // Clearing does not move the cursor, so the home sequence before it is what makes 1, 1 true.
    bytes_ += "\x1b[H\x1b[2J";
    cursorRow_ = 1;
    cursorColumn_ = 1;
    track(screen);
    knowBlank();
}

void TerminalOutput::scrollRowsUp(const ScreenModel& screen, int lastRow) {
    // On a terminal shorter than the console the scroll stops at the terminal's last row: lastRow
    // 49 on 30 rows scrolls rows 1 to 30.
    const int bottom = std::min(lastRow, size_.rows);
    if (drawColor_ < 0) {
        useColor(screen.color);
    }
    if (bottom < 2) {
        // A region of one row cannot be set; scrolling it only blanks it.
        moveTo(1, 1);
        bytes_ += "\x1b[2K";
        track(screen);
        shiftUp(1);
        return;
    }
    // Setting and resetting the region both put the cursor at 1, 1.
    bytes_ += "\x1b[1;" + std::to_string(bottom) + 'r';
    cursorRow_ = 1;
    cursorColumn_ = 1;
    // The index sequence scrolls only from the region's bottom row; from a row above it, it just
    // moves the cursor down.
    moveTo(bottom, 1);
    // The literal is split because D is a hex digit and would otherwise be read as part of the
    // escape's number.
    bytes_ +=
        "\x1b"
        "D";
    bytes_ += resetScrollRegion;
    cursorRow_ = 1;
    cursorColumn_ = 1;
    track(screen);
    shiftUp(std::min(bottom, trackedRows_));
}

void TerminalOutput::present(const ScreenModel& screen) {
    // After an erase no scroll is replayed, as the cells are drawn afresh from the model;
    // otherwise a sent count of 3 against 5 gives two scrolls.
    if (screen.resets() != sentResets_) {
        erase(screen);
    } else {
        for (std::uint64_t scroll = sentScrolls_; scroll < screen.scrolls(); ++scroll) {
            scrollRowsUp(screen, screen.rows() - 1);
        }
    }
    // Marking waits until here because an erase clears the marks and a scroll shifts them.
    markChangedSince(screen, sentStamp_);
    sendChanges(screen);
    remember(screen);
    const int row = std::min(screen.cursorRow, size_.rows);
    const int column = std::min({screen.cursorColumn, ScreenModel::columns, size_.columns});
    moveTo(row, column);
}

void TerminalOutput::repaint(const ScreenModel& screen) {
    forgetState();
    erase(screen);
    markChangedSince(screen, 0);
    sendChanges(screen);
    remember(screen);
}

// Must follow the sending: whatever is stamped up to lastStamp is passed over by the next present.
void TerminalOutput::remember(const ScreenModel& screen) {
    sentResets_ = screen.resets();
    sentScrolls_ = screen.scrolls();
    sentStamp_ = screen.lastStamp();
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
    // Only the knowledge flags fall; marks and the sent counters stay, so the next present still
    // sends just what is new.
    std::fill(shownKnown_.begin(), shownKnown_.end(), std::uint8_t{0});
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
        // No cursor needs saving here, because leaving the alternate screen brings back the
        // shell's own.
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
