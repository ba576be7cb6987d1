/*
 * Turns a frame of the screen model into the scrolls and cell runs that bring a console up to
 * date. The front buffer tracks what the console shows: it is scrolled and updated here as the
 * changes are worked out, before anything is written. Each result must therefore be carried out,
 * since the next one builds on it.
 */
#include "terminal/console_cells.h"

#include <algorithm>

#include "screen/cp437.h"

namespace vqr {

CellPainter::CellPainter(bool colors, std::uint16_t plainAttributes)
    : colors_(colors), plainAttributes_(plainAttributes) {}

ConsoleCell CellPainter::consoleCell(const Cell& cell) const {
    // The report draws on black: only the foreground of a cell's colour is its own.
    const auto attributes =
        colors_ ? static_cast<std::uint16_t>(cell.color & 0x0F) : plainAttributes_;
    return {glyphCodePoint(cell.glyph), attributes};
}

CellChanges CellPainter::changes(const Frame& frame) {
    const ScreenModel& screen = frame.screen;
    CellChanges changes;
    if (front_.rows() != screen.rows() || frame.blanked()) {
        front_.resize(screen.rows());
    } else if (frame.scrolled() > 0) {
        // The model's last row never scrolls: text reaches it only by placing the cursor.
        changes.scrollBottom = screen.rows() - 1;
        const std::uint64_t scrolls = frame.scrolled();
        const auto region = static_cast<std::uint64_t>(changes.scrollBottom);
        // Scrolling by the region's height already empties it: with 50 rows the region is 49, so
        // 60 scrolls become 49.
        changes.scrolls = static_cast<int>(std::min(scrolls, region));
        for (int k = 0; k < changes.scrolls; ++k) {
            front_.scrollUp(changes.scrollBottom);
        }
    }
    for (int row = 1; row <= screen.rows(); ++row) {
        CellRun* run = nullptr;
        for (int column = 1; column <= ScreenModel::columns; ++column) {
            // A skipped cell ends the run: drawing columns 3, 4 and 6 gives one run at 3 and
            // another at 6.
            if (front_.known(row, column) && !frame.drawn(row, column)) {
                run = nullptr;
                continue;
            }
            // The pointer stays valid while its run grows, as the vector gains an element only
            // when no run is open.
            if (run == nullptr) {
                run = &changes.runs.emplace_back(CellRun{row, column, {}});
            }
            const Cell& cell = screen.at(row, column);
            run->cells.push_back(consoleCell(cell));
            front_.show(row, column, cell);
        }
    }
    return changes;
}

void CellPainter::forgetAll() {
    front_.forgetAll();
}

void CellPainter::scrollUp(int lastRow) {
    front_.scrollUp(lastRow);
}

}  // namespace vqr
