#pragma once

#include <string>

namespace vqr {

// The ANSI colour number (0-15) that shows text-mode colour `color` (0-15). The text-mode order
// puts blue at 1 and red at 4, the ANSI order the other way round; 8-15 are the bright ones.
int ansiColor(int color);

// The SGR sequence that selects text-mode colour `color` on an explicit black background, with
// every other attribute off: for a terminal whose drawing attributes are not known.
std::string colorSgr(int color);

// The SGR sequence that changes only the foreground to text-mode colour `color` (ESC [ 97 m):
// for a terminal already drawing on the black background.
std::string foregroundSgr(int color);

}  // namespace vqr
