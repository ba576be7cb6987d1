/*
 * Decides whether a frame still shows what a sink wrote, by comparing it with a copy of the
 * written cells: newScreen moves that copy along with scrolls, and written replaces it.
 */
#include "screen/screen_once.h"

#include <algorithm>

namespace vqr {

bool ScreenOnce::newScreen(const Frame& frame) {
    constexpr auto rowLength = static_cast<std::ptrdiff_t>(ScreenModel::columns);
    if (frame.blanked()) {
        // Stays set over later frames until written is called.
        lost_ = true;
    } else if (how_.rowsScroll && frame.scrolled() > 0) {
        // Capped at the rows held: 30 scrolls over 10 written rows leave none to compare, so the
        // screen goes on.
        const auto scrolled = static_cast<int>(
            std::min<std::uint64_t>(frame.scrolled(), static_cast<std::uint64_t>(writtenRows_)));
        cells_.erase(cells_.begin(), cells_.begin() + scrolled * rowLength);
        writtenRows_ -= scrolled;
    }
    if (lost_ || writtenRows_ > frame.screen.rows()) {
        return true;
    }
    for (int row = 1; row <= writtenRows_; ++row) {
        const Cell* was = &cells_[static_cast<std::size_t>((row - 1) * rowLength)];
        const Cell* now = &frame.screen.at(row, 1);  // a row's cells lie side by side
        for (int column = 0; column < ScreenModel::columns; ++column) {
            // Equal cells look alike however a sink writes them.
            if ((how_.wholeRows || !isBlankGlyph(was[column].glyph)) &&
                !(was[column] == now[column]) && !how_.alike(was[column], now[column])) {
                return true;
            }
        }
    }
    return false;
}

void ScreenOnce::written(const ScreenModel& screen, int rows) {
    // Without whole rows the blanks are copied too, but newScreen skips them, so drawing there
    // loses nothing.
    writtenRows_ = how_.wholeRows ? rows : screen.rows();
    cells_.assign(&screen.at(1, 1), &screen.at(1, 1) + writtenRows_ * ScreenModel::columns);
    lost_ = false;
}

}  // namespace vqr
