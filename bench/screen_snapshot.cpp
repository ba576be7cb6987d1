/*
 * Copies a terminal's screen into a value that outlasts it. snapshotOf starts from a blank grid of
 * the terminal's size and overwrites each cell's glyph and colour, shifting the terminal's
 * positions from 1 to indexes from 0.
 */
#include "screen_snapshot.h"

namespace vqr::bench {

ScreenSnapshot blankSnapshot(int rows, int columns) {
    return ScreenSnapshot(static_cast<std::size_t>(rows),
                          std::vector<SnapshotCell>(static_cast<std::size_t>(columns)));
}

ScreenSnapshot snapshotOf(const test::VTermScreen& screen) {
    ScreenSnapshot snapshot = blankSnapshot(screen.rows(), screen.columns());
    for (int row = 1; row <= screen.rows(); ++row) {
        auto& cells = snapshot[static_cast<std::size_t>(row - 1)];
        for (int column = 1; column <= screen.columns(); ++column) {
            SnapshotCell& cell = cells[static_cast<std::size_t>(column - 1)];
            cell.glyph = screen.cellText(row, column, 1);
            cell.color = screen.cellColor(row, column);
        }
    }
    return snapshot;
}

}  // namespace vqr::bench
