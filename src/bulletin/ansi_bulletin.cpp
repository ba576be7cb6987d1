#include "bulletin/ansi_bulletin.h"

#include <algorithm>

#include "bulletin/sauce_record.h"
#include "bulletin/screen_extent.h"
#include "screen/cp437.h"
#include "screen/sgr_colors.h"

namespace vqr {

namespace {

constexpr std::string_view reset = "\x1b[0m";
// Erase the display, then go home: ANSI.SYS homes the cursor on the erase, VT100 terminals do not.
constexpr std::string_view clearScreen = "\x1b[2J\x1b[H";
constexpr std::string_view lineEnd = "\r\n";

bool isBright(int color) {
    return color >= 8;
}

// The SGR foreground parameter of a text-mode colour: 30-37, its bright half through SGR 1.
std::string foregroundParameter(int color) {
    return std::to_string(30 + ansiColor(color) % 8);
}

}  // namespace

void AnsiBulletin::selectColor(std::string& out, int color) {
    if (color == color_) {
        return;
    }
    std::string parameters;
    if (target_ == AnsiTarget::Terminal) {
        // Most terminals show bold as bold, not bright: the bright half as aixterm's 90-97.
        parameters = std::to_string((isBright(color) ? 90 : 30) + ansiColor(color) % 8);
    } else if (color_ >= 0 && isBright(color_) && !isBright(color)) {
        // ANSI.SYS turns bright off only through a reset, which drops the black background too.
        parameters = "0;40;" + foregroundParameter(color);
    } else if (isBright(color) && (color_ < 0 || !isBright(color_))) {
        parameters =
            color_ >= 0 && color_ % 8 == color % 8 ? "1" : "1;" + foregroundParameter(color);
    } else {
        parameters = foregroundParameter(color);
    }
    out += "\x1b[" + parameters + "m";
    color_ = color;
}

void AnsiBulletin::appendGlyph(std::string& out, std::uint8_t glyph) const {
    if (glyph < ' ' || glyph == 127) {
        // A viewer would act on a control byte (ESC, CR, LF, BS, SUB, ...) instead of showing it.
        out += '?';
    } else if (target_ == AnsiTarget::Terminal) {
        out += glyphText(glyph, asciiOnly_);
    } else {
        out += static_cast<char>(glyph);
    }
}

std::string AnsiBulletin::screen(const ScreenModel& screen) {
    std::string out;
    if (!started_) {
        // The viewer's colours are unknown: black behind everything from the start.
        out += "\x1b[0;40m";
        started_ = true;
        color_ = -1;
    }
    out += clearScreen;
    tallestScreen_ = std::max(tallestScreen_, screen.rows());
    const int rows = usedRows(screen);
    bool wrapPending = false;
    for (int row = 1; row <= rows; ++row) {
        const int end = usedColumns(screen, row);
        if (end == 0 && wrapPending) {
            // After a full row a viewer like ANSI.SYS stands on the next row already, a VT100
            // waits to wrap until the next glyph: a blank puts both on the same row.
            out += ' ';
        }
        for (int column = 1; column <= end; ++column) {
            const Cell& cell = screen.at(row, column);
            if (isBlankGlyph(cell.glyph)) {
                out += ' ';
                continue;
            }
            selectColor(out, cell.color);
            appendGlyph(out, cell.glyph);
        }
        // A board's viewer wraps a full row by itself; a terminal may be wider than 80 columns.
        wrapPending = end == ScreenModel::columns && target_ == AnsiTarget::File;
        // A line end after the bottom row would scroll the screen.
        if (!wrapPending && row < screen.rows()) {
            out += lineEnd;
        }
    }
    return out;
}

std::string AnsiBulletin::closing(const CalendarDate& date, std::uint64_t written) {
    std::string out(reset);
    color_ = -1;
    if (target_ == AnsiTarget::Terminal) {
        return out;
    }
    const bool fiftyRows = tallestScreen_ > 25;
    SauceFields sauce;
    sauce.title = "VQR Statistics";
    sauce.date = date;
    sauce.fileSize = static_cast<std::uint32_t>(written + out.size());
    sauce.fileType = 1;
    sauce.columns = ScreenModel::columns;
    sauce.lines = static_cast<std::uint16_t>(fiftyRows ? 50 : 25);
    // The 8 x 8 font of the 80 x 50 text mode.
    sauce.font = fiftyRows ? "IBM VGA50" : "IBM VGA";
    out += sauceEndOfFile;
    out += sauceRecord(sauce);
    return out;
}

}  // namespace vqr
