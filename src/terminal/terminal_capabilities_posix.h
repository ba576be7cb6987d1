#pragma once

#include "screen/color_depth.h"

namespace vqr {

// What the terminal named by TERM can do, from its terminfo entry.
struct TerminalCapabilities {
    ColorDepth colors = ColorDepth::Sixteen;
    bool alternateScreen = true;
};

// The capabilities of terminal `term` (TERM's value, or null), whose output is `fd`. A terminal
// that is not named or that terminfo does not know gets the defaults: sixteen colours and the
// alternate screen, the subset that every xterm-like terminal shows.
TerminalCapabilities readTerminalCapabilities(const char* term, int fd);

}  // namespace vqr
