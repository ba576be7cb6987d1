#pragma once

#include <cstdint>
#include <vector>

#include "screen/frame.h"
#include "screen/screen_model.h"
#include "terminal/front_buffer.h"

namespace vqr {

// A character cell as a console's own interface writes it: the character, and the console's
// colour attributes (the text-mode ones: foreground in the low four bits, background above).
struct ConsoleCell {
    char16_t character = u' ';
    std::uint16_t attributes = 7;
    bool operator==(const ConsoleCell&) const = default;
};

// Cells next to each other on one row, to be written in one go; rows and columns count from 1.
struct CellRun {
    int row = 1;
    int column = 1;
    std::vector<ConsoleCell> cells;
};

// What the console is to do to show the screen model: scroll its rows 1 to `scrollBottom` up
// `scrolls` times (the model scrolled as its text ran off the bottom), then write `runs`.
struct CellChanges {
    int scrolls = 0;
    int scrollBottom = 0;
    std::vector<CellRun> runs;
};

// The screen model as a console without escape sequences shows it: cell by cell, through the
// console's own interface. As with the terminal's output, only the cells the program drew since
// the last present are written again, and those of which nothing is known; what another program
// wrote elsewhere stays.
class CellPainter {
  public:
    // Without `colors` (NO_COLOR), every cell has `plainAttributes`, the console's own colours.
    CellPainter(bool colors, std::uint16_t plainAttributes);

    // What to do so that the console shows the frame's screen.
    CellChanges changes(const Frame& frame);
    // Nothing is known of what the console shows: the next changes are the whole screen.
    void forgetAll();
    // Rows 2 to `lastRow` moved up by one and row `lastRow` is blank, as the console's scroll of
    // them makes them.
    void scrollUp(int lastRow);

  private:
    ConsoleCell consoleCell(const Cell& cell) const;

    bool colors_;
    std::uint16_t plainAttributes_;
    FrontBuffer front_;
};

}  // namespace vqr
