#pragma once

#include "support/screen_snapshot.h"
#include "support/vterm_screen.h"

namespace vqr::test {

// What the emulator shows: each row's text, and the colour of each cell whose background is
// black (-1 where it is not, or the colour is the terminal's default); blank rows at the bottom
// left out.
ScreenSnapshot snapshotOf(const VTermScreen& terminal);

}  // namespace vqr::test
