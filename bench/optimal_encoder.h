#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cell_grid.h"

namespace vqr::bench {

// What the best encoder of its kind writes to show the screens one after the other.
struct OptimalPaint {
    std::vector<std::size_t> bytesPerScreen;
    std::string bytes;  // the whole stream: fed to a terminal, it shows each screen in turn
    std::size_t total() const { return bytes.size(); }
};

// The fewest bytes an encoder that paints in reading order needs to show `screens` in turn on a
// terminal of their size with autowrap off, starting from one of which nothing is known. For
// each screen it either updates the screen before or erases the whole screen first
// (ESC [ 2 J); it writes cells in reading order, each cell that differs and any others it
// chooses to write again, with any cursor move of cursorMove between them, a colour code before
// a visible character whose colour the terminal does not draw in (the short form on the black
// background, the full form while the terminal's colours are not known), and ESC [ K or
// ESC [ J for a blank rest of a row or of the screen; then it puts the cursor where the screen
// has it. No repeats, no scrolling. A shortest path over every such choice, not an estimate.
OptimalPaint optimalPaint(const std::vector<CellGrid>& screens);

}  // namespace vqr::bench
