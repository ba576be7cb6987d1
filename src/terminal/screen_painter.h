#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/color_depth.h"
#include "screen/screen_model.h"
#include "terminal/cursor_move.h"
#include "terminal/front_buffer.h"

namespace vqr {

// What the output knows of the terminal besides its cells.
struct TerminalState {
    CursorPlace cursor;
    // The foreground the terminal draws in, on the explicit black background; -1 when its
    // drawing attributes are not known (another program may have set any).
    int pen = -1;
};

// What a painting may do on the terminal.
struct PaintRules {
    int rows = 0;             // the console's rows that the terminal shows
    int columns = 0;          // the console's columns that the terminal shows
    int terminalColumns = 0;  // where a write leaves the cursor at the terminal's edge
    ColorDepth colors = ColorDepth::Sixteen;  // None: no colour codes at all
    bool asciiOnly = false;                   // the glyphs in ASCII, not UTF-8
    bool nextLines = true;                    // index and next line may move the cursor
    // Whether an erase may reach the terminal's columns right of the console, and its rows
    // below the console: not where another program's output may stand.
    bool eraseRightOfConsole = true;
    bool eraseBelowConsole = true;
    // The console's cells, row by row, that showed another program's output and that the console
    // has not drawn since; one the front buffer does not know is left as it is. None when null.
    const std::vector<bool>* foreign = nullptr;
};

// Whether the painting leaves the cell alone: another program drew it and the console has not
// drawn it since.
bool drawnByAnother(const FrontBuffer& front, const PaintRules& rules, int row, int column);

// The terminal's pen set to the black background (and `color` as foreground) if it is not
// known, as an erase needs; nothing without colour codes.
void useBlackBackground(int color, ColorDepth colors, TerminalState& state, std::string& bytes);

// Appends the bytes that make the terminal, which shows `front`, show `screen`: the cells that
// differ, in reading order, with the shortest cursor moves (or the cells in between written
// again where that is shorter), a colour change only before a visible character, and an erase
// of a row's or the screen's rest where that is shorter than writing its blanks.
void paintChanges(const ScreenModel& screen, const FrontBuffer& front, const PaintRules& rules,
                  TerminalState& state, std::string& bytes);

// After paintChanges: the front buffer shows every cell the painting reached.
void recordPainted(const ScreenModel& screen, const PaintRules& rules, FrontBuffer& front);

}  // namespace vqr
