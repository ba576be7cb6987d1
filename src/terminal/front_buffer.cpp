/*
 * Keeps the record of shown cells in one row-major array, where a default Shown means unknown.
 * Resizing discards everything known, and the updates of whole rows clamp or ignore rows beyond
 * the array.
 */
#include "terminal/front_buffer.h"

#include <algorithm>

namespace vqr {

void FrontBuffer::resize(int rows) {
    rows_ = rows;
    cells_.assign(static_cast<std::size_t>(rows * ScreenModel::columns), Shown{});
}

void FrontBuffer::forgetAll() {
    std::fill(cells_.begin(), cells_.end(), Shown{});
}

void FrontBuffer::knowBlank(int rows, int columns) {
    for (int row = 1; row <= std::min(rows, rows_); ++row) {
        for (int column = 1; column <= std::min(columns, ScreenModel::columns); ++column) {
            show(row, column, Cell{});
        }
    }
}

void FrontBuffer::scrollUp(int lastRow) {
    const int last = std::min(lastRow, rows_);
    if (last < 1) {
        return;
    }
    const auto rowLength = static_cast<std::ptrdiff_t>(ScreenModel::columns);
    const auto end = cells_.begin() + last * rowLength;
    // The ranges overlap, which std::move allows because the destination starts before the source;
    // with last at 1 nothing moves and row 1 is just blanked.
    std::move(cells_.begin() + rowLength, end, cells_.begin());
    std::fill(end - rowLength, end, Shown{Cell{}, true});
}

void FrontBuffer::forgetRow(int row) {
    if (row < 1 || row > rows_) {
        return;
    }
    const auto first =
        cells_.begin() + (row - 1) * static_cast<std::ptrdiff_t>(ScreenModel::columns);
    std::fill(first, first + ScreenModel::columns, Shown{});
}

}  // namespace vqr
