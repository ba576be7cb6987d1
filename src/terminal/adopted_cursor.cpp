/*
 * Clamps a cursor position left by another program into the screen model and, when it falls on the
 * last row, scrolls the output to match the raised cursor.
 */
#include "terminal/adopted_cursor.h"

#include <algorithm>

namespace vqr {

bool placeAdoptedCursor(ScreenModel& screen, int row, int column) {
    const int placedRow = std::clamp(row, 1, screen.rows());
    screen.cursorColumn = std::clamp(column, 1, ScreenModel::columns);
    // A one-row screen has no row above to move to.
    const bool lastRow = placedRow == screen.rows() && placedRow >= 2;
    screen.cursorRow = lastRow ? placedRow - 1 : placedRow;
    return lastRow;
}

void adoptCursor(TerminalOutput& output, ScreenModel& screen, int row, int column) {
    output.cursorIsAt(row, column);
    if (placeAdoptedCursor(screen, row, column)) {
        output.scrollRowsUp(screen, screen.rows());
    }
}

}  // namespace vqr
