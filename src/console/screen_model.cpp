/*
 * Holds the screen as one run of cells, row after row, and counts resets and scrolls as they
 * happen.
 */
#include "console/screen_model.h"

#include <algorithm>

namespace vqr {

ScreenModel::ScreenModel(int rows) {
    reset(rows);
}

void ScreenModel::reset(int rows) {
    rows_ = rows;
    cells_.assign(static_cast<std::size_t>(rows * columns), Cell{});
    cursorRow = 1;
    cursorColumn = 1;
    ++resets_;
}

void ScreenModel::scrollUp() {
    const auto rowLength = static_cast<std::ptrdiff_t>(columns);
    // Start of the last row, which stays put: of 25 rows, 2 to 24 move to 1 to 23 and row 24 is
    // blanked. Needs at least two rows.
    const auto scrolling = cells_.begin() + (rows_ - 1) * rowLength;
    std::move(cells_.begin() + rowLength, scrolling, cells_.begin());
    std::fill(scrolling - rowLength, scrolling, Cell{});
    ++scrolls_;
}

std::string ScreenModel::rowBytes(int row) const {
    std::string bytes(columns, ' ');
    for (int column = 1; column <= columns; ++column) {
        bytes[static_cast<std::size_t>(column - 1)] = static_cast<char>(at(row, column).glyph);
    }
    return bytes;
}

}  // namespace vqr
