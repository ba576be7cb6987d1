#pragma once

#include <windows.h>

#include <vector>

#include "terminal/console_cells.h"

namespace vqr {

// The console's cells written through its own interface, for a console that shows escape
// sequences as characters. `origin` is the buffer cell of the window's top left, where the
// screen's row 1, column 1 shows. Each returns false, with the system's error kept by the
// caller, when the console refuses.
bool writeCellChanges(HANDLE output, COORD origin, const CellChanges& changes, WORD fill);
// Every cell of the window blank in `fill`, as an erased terminal screen is.
bool blankWindow(HANDLE output, WORD fill);

// What the window showed, to be shown again where a terminal leaves its alternate screen.
struct SavedWindow {
    SMALL_RECT region{};
    COORD cursor{};
    std::vector<CHAR_INFO> cells;
};
SavedWindow saveWindow(HANDLE output);
void restoreWindow(HANDLE output, const SavedWindow& saved);

}  // namespace vqr
