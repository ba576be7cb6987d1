/*
 * Holds the screen as one run of cells, row after row, so a position becomes an index that nothing
 * checks against the screen's size.
 */
#include "screen/screen_model.h"

#include <algorithm>

namespace vqr {

ScreenModel::ScreenModel(int rows) {
    reset(rows);
}

void ScreenModel::reset(int rows) {
    rows_ = rows;
    cells_.assign(static_cast<std::size_t>(rows * columns), Cell{});
    // The current colour stays as it was; blanked cells take the default colour of Cell instead.
    cursorRow = 1;
    cursorColumn = 1;
}

void ScreenModel::scrollUp() {
    const auto rowLength = static_cast<std::ptrdiff_t>(columns);
    const auto scrolling = cells_.begin() + (rows_ - 1) * rowLength;
    std::move(cells_.begin() + rowLength, scrolling, cells_.begin());
    std::fill(scrolling - rowLength, scrolling, Cell{});
}

// The cursor does not move here; glyphs past column 80 would land at the start of the next row.
void ScreenModel::draw(int row, int column, std::string_view glyphs, std::uint8_t glyphColor) {
    const std::size_t first = index(row, column);
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        cells_[first + k] = Cell{static_cast<std::uint8_t>(glyphs[k]), glyphColor};
    }
}

std::string ScreenModel::rowBytes(int row) const {
    std::string bytes(columns, ' ');
    for (int column = 1; column <= columns; ++column) {
        bytes[static_cast<std::size_t>(column - 1)] = static_cast<char>(at(row, column).glyph);
    }
    return bytes;
}

}  // namespace vqr
