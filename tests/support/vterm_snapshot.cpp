/*
 * Copies what the emulator shows into a ScreenSnapshot, row by row from the top, so that index 0
 * holds screen row 1.
 */
#include "support/vterm_snapshot.h"

namespace vqr::test {

ScreenSnapshot snapshotOf(const VTermScreen& terminal) {
    ScreenSnapshot shown;
    for (int row = 1; row <= terminal.rows(); ++row) {
        ScreenSnapshot::Row& shownRow = shown.rows.emplace_back();
        shownRow.text = terminal.rowText(row);
        for (int column = 1; column <= terminal.columns(); ++column) {
            const bool black = terminal.cellBackgroundIsBlack(row, column);
            shownRow.colors.push_back(black ? terminal.cellColor(row, column) : -1);
        }
    }
    // Blank rows above the last text stay, which keeps the later ones in place.
    while (!shown.rows.empty() && shown.rows.back().text.empty()) {
        shown.rows.pop_back();
    }
    return shown;
}

}  // namespace vqr::test
