/*
 * Turns lists of screens into text and back. writeScreens puts each row's glyphs and colours on
 * two parallel lines; readScreens takes the size from the first line, starts each screen blank and
 * lets readRow fill its rows. The background is not stored, so the reader marks every cell black
 * and only screens wholly on black come back equal. A reading failure anywhere drops the whole
 * result, screens already read included.
 */
#include "screen_file.h"

#include <string>

namespace vqr::bench {

namespace {

constexpr std::string_view hexDigits = "0123456789abcdef";

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// The row's cells from its two lines; false when they do not give `columns` cells.
bool readRow(const std::string& glyphs, const std::string& colors, std::vector<GridCell>& row) {
    std::size_t at = 0;
    for (std::size_t column = 0; column < row.size(); ++column) {
        if (at >= glyphs.size() || column >= colors.size()) {
            return false;
        }
        // A glyph is one byte and the continuation bytes after it: e2 94 80 starting at 0 ends at
        // 3.
        std::size_t end = at + 1;
        while (end < glyphs.size() && isContinuationByte(glyphs[end])) {
            ++end;
        }
        row[column].glyph = glyphs.substr(at, end - at);
        // Any character that is not one of the digits, not just '.', gives the default colour.
        const std::size_t digit = hexDigits.find(colors[column]);
        row[column].color = digit == std::string_view::npos ? -1 : static_cast<int>(digit);
        row[column].blackBackground = true;
        at = end;
    }
    return at == glyphs.size() && colors.size() == row.size();
}

}  // namespace

void writeScreens(std::ostream& out, const std::vector<CellGrid>& screens) {
    // Needs at least one screen, and all of the first one's size, as only that size is written.
    const CellGrid& first = screens.front();
    out << first.rows() << ' ' << first.columns() << ' ' << screens.size() << '\n';
    for (const CellGrid& screen : screens) {
        out << "cursor " << screen.cursor.row << ' ' << screen.cursor.column << '\n';
        for (const auto& row : screen.cells) {
            std::string glyphs;
            std::string colors;
            for (const GridCell& cell : row) {
                glyphs += cell.glyph;
                colors += cell.color < 0 ? '.' : hexDigits[static_cast<std::size_t>(cell.color)];
            }
            out << glyphs << '\n' << colors << '\n';
        }
    }
}

std::vector<CellGrid> readScreens(std::istream& in) {
    int rows = 0;
    int columns = 0;
    std::size_t count = 0;
    if (!(in >> rows >> columns >> count) || rows < 1 || columns < 1) {
        return {};
    }
    std::vector<CellGrid> screens;
    for (std::size_t k = 0; k < count; ++k) {
        CellGrid screen = blankCellGrid(rows, columns);
        std::string word;
        if (!(in >> word >> screen.cursor.row >> screen.cursor.column) || word != "cursor") {
            return {};
        }
        // Skips just the line end left by >>; skipping all white space would eat a row's leading
        // blanks.
        in.ignore(1);
        for (auto& row : screen.cells) {
            std::string glyphs;
            std::string colors;
            if (!std::getline(in, glyphs) || !std::getline(in, colors) ||
                !readRow(glyphs, colors, row)) {
                return {};
            }
        }
        screens.push_back(std::move(screen));
    }
    return screens;
}

}  // namespace vqr::bench
