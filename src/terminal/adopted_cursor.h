#pragma once

#include "screen/screen_model.h"
#include "terminal/terminal_output.h"

namespace vqr {

// Another program left the console's cursor at `row`, `column` (counted from 1): the screen's
// cursor goes there, within its screen. Left on the screen's last row, it goes one row up and the
// answer is true: the rows above it are to move up one, so that the console's next lines come
// below what the other program wrote (the console reaches its last row only by placing the
// cursor, and its line ends never scroll it).
bool placeAdoptedCursor(ScreenModel& screen, int row, int column);

// placeAdoptedCursor for a terminal, which moves the rows up.
void adoptCursor(TerminalOutput& output, ScreenModel& screen, int row, int column);

}  // namespace vqr
