#pragma once

#include <string>

#include "screen/color_depth.h"

namespace vqr {

// The ANSI colour number (0-15) that shows text-mode colour `color` (0-15). The text-mode order
// puts blue at 1 and red at 4, the ANSI order the other way round; 8-15 are the bright ones.
int ansiColor(int color);

// The SGR sequence that selects text-mode colour `color` on an explicit black background, with
// every other attribute off: for a terminal whose drawing attributes are not known. `depth` is
// Eight or Sixteen.
std::string colorSgr(int color, ColorDepth depth);

// The SGR sequence that changes the foreground from text-mode colour `pen` to `color` (ESC [ 97 m)
// for a terminal already drawing on the black background; with eight colours it also turns bold
// on or off where only one of the two is bright.
std::string foregroundSgr(int color, int pen, ColorDepth depth);

}  // namespace vqr
