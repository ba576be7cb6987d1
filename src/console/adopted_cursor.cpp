#include "console/adopted_cursor.h"

#include <algorithm>

namespace vqr {

void adoptCursor(TerminalOutput& output, ScreenModel& screen, int row, int column) {
    const int placedRow = std::clamp(row, 1, screen.rows());
    screen.cursorColumn = std::clamp(column, 1, ScreenModel::columns);
    output.cursorIsAt(row, column);
    if (placedRow == screen.rows() && placedRow >= 2) {
        // The console reaches its last row only by placing the cursor, and its line ends never
        // scroll it, so the next lines would appear above the one written there. Moving
        // everything up one row first keeps them below what the companion wrote.
        output.scrollRowsUp(screen, placedRow);
        screen.cursorRow = placedRow - 1;
        return;
    }
    screen.cursorRow = placedRow;
}

}  // namespace vqr
