/*
 * Measures a screen's used extent by scanning back from the last row and column, and tells whether
 * a later screen still holds an earlier one's glyphs.
 */
#include "bulletin/screen_extent.h"

namespace vqr {

int usedColumns(const ScreenModel& screen, int row) {
    int end = ScreenModel::columns;
    while (end > 0 && isBlankGlyph(screen.at(row, end).glyph)) {
        --end;
    }
    return end;
}

int usedRows(const ScreenModel& screen) {
    int end = screen.rows();
    while (end > 0 && usedColumns(screen, end) == 0) {
        --end;
    }
    return end;
}

}  // namespace vqr

namespace vqr {

bool stillShows(const ScreenModel& later, const ScreenModel& earlier) {
    // Equal row counts also keep later.at within the screen in the loop below.
    if (later.resets() != earlier.resets() || later.rows() != earlier.rows()) {
        return false;
    }
    for (int row = 1; row <= earlier.rows(); ++row) {
        for (int column = 1; column <= ScreenModel::columns; ++column) {
            const Cell& before = earlier.at(row, column);
            if (!isBlankGlyph(before.glyph) && !(later.at(row, column) == before)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace vqr
