/*
 * Keeps one mark per cell, row after row as the screen model stores its cells, so that a frame can
 * tell which cells changed: drawing and blanking set marks, a scroll moves them, and giving out a
 * frame clears them.
 */
#include "screen/frame.h"

#include <algorithm>

namespace vqr {

void ScreenChanges::drew(int row, int column, int count) {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(index(row, column));
    std::fill(first, first + count, std::uint8_t{1});
    any_ = true;
}

void ScreenChanges::blanked(int rows) {
    rows_ = rows;
    cells_.assign(static_cast<std::size_t>(rows * ScreenModel::columns), 1);
    blanked_ = true;
    scrolls_ = 0;
    any_ = true;
}

void ScreenChanges::scrolledUp() {
    const auto rowLength = static_cast<std::ptrdiff_t>(ScreenModel::columns);
    // With 25 rows, the marks of rows 2 to 24 move to rows 1 to 23, and row 24 is marked.
    const auto scrolling = cells_.begin() + (rows_ - 1) * rowLength;
    std::move(cells_.begin() + rowLength, scrolling, cells_.begin());
    std::fill(scrolling - rowLength, scrolling, std::uint8_t{1});
    ++scrolls_;
    any_ = true;
}

void ScreenChanges::framed() {
    std::fill(cells_.begin(), cells_.end(), std::uint8_t{0});
    blanked_ = false;
    scrolls_ = 0;
    any_ = false;
}

bool ScreenChanges::rowDrawn(int row) const {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(index(row, 1));
    return std::find(first, first + ScreenModel::columns, std::uint8_t{1}) !=
           first + ScreenModel::columns;
}

}  // namespace vqr
