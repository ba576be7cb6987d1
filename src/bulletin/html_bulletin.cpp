/*
 * Spells the report as a web page in three pieces that share no state: the opening writes the head
 * and a style rule for each colour, each screen becomes one preformatted block, and the closing
 * ends the page. The pieces are only valid together and in that order, since the opening leaves
 * the body open and the screens rely on its colour classes.
 */
#include "bulletin/html_bulletin.h"

#include <array>

#include "bulletin/screen_extent.h"
#include "screen/cp437.h"

namespace vqr {

namespace {

// The 16 text-mode colours as a VGA shows them, by colour number.
constexpr std::array<std::string_view, 16> colorValues = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

// Tests the code page 437 byte before it becomes UTF-8, which works because the five characters
// special to markup have their ASCII values there.
void appendEscaped(std::string& out, std::uint8_t glyph) {
    switch (glyph) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += glyphUtf8(glyph);
    }
}

}  // namespace

std::string HtmlBulletin::opening(const CalendarDate& date) {
    std::string out =
        "<!DOCTYPE html>\n"
        "<html lang=\"en\">\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>VQR Statistics, " +
        dateText(date) +
        "</title>\n"
        "<style>\n"
        "body { background: #000; color: #aaaaaa; margin: 1em; }\n"
        "h1 { font: bold 1.25em sans-serif; color: #55ffff; }\n"
        "pre.screen { font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", Consolas, "
        "monospace;\n"
        "  font-size: 1em; line-height: 1.15; width: 80ch; margin: 0 0 1.5em; }\n"
        "pre.screen + pre.screen { border-top: 1px solid #555555; padding-top: 1.5em; }\n";
    // The class name is the colour number, as screen() writes it: colour 14 gives class c14 with
    // #ffff55.
    for (std::size_t color = 0; color < colorValues.size(); ++color) {
        out +=
            ".c" + std::to_string(color) + " { color: " + std::string(colorValues[color]) + "; }\n";
    }
    out +=
        "</style>\n"
        "</head>\n"
        "<body>\n"
        "<h1>VQR Statistics</h1>\n";
    return out;
}

std::string HtmlBulletin::screen(const ScreenModel& screen) {
    // A parser drops the line end right after <pre>: the first row keeps its place, blank or not.
    std::string out = "<pre class=\"screen\">\n";
    const int rows = usedRows(screen);
    for (int row = 1; row <= rows; ++row) {
        // Cells past `end` are left out; a row where it is 0 still gets its line end, so the rows
        // below keep their height.
        const int end = usedColumns(screen, row);
        // No colour is -1, so the row's first visible glyph opens a span. With A in colour 7, a
        // blank in 4 and B in 7, one c7 span holds all three; were B in 14, c7 would close after
        // the blank and c14 open.
        int openColor = -1;
        for (int column = 1; column <= end; ++column) {
            const Cell& cell = screen.at(row, column);
            // A blank has no colour to show: it stays in whatever span is open.
            if (!isBlankGlyph(cell.glyph) && cell.color != openColor) {
                if (openColor >= 0) {
                    out += "</span>";
                }
                out += "<span class=\"c" + std::to_string(cell.color) + "\">";
                openColor = cell.color;
            }
            appendEscaped(out, cell.glyph);
        }
        // Spans never cross a line end; a row of blanks alone opened none and has nothing to
        // close.
        if (openColor >= 0) {
            out += "</span>";
        }
        out += '\n';
    }
    out += "</pre>\n";
    return out;
}

std::string HtmlBulletin::closing(const CalendarDate&, std::uint64_t) {
    return "</body>\n</html>\n";
}

}  // namespace vqr
