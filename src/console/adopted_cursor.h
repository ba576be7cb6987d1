#pragma once

#include "console/screen_model.h"
#include "console/terminal_output.h"

namespace vqr {

// Another program left the terminal's cursor at `row`, `column` (counted from 1): the console's
// cursor goes there, within its screen. Left on the console's last row, the rows above it move
// up one first, so that the console's next lines come below what the other program wrote.
void adoptCursor(TerminalOutput& output, ScreenModel& screen, int row, int column);

}  // namespace vqr
