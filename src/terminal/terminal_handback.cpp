#include "terminal/terminal_handback.h"

#include "terminal/terminal_output.h"

namespace vqr {

namespace {

constexpr std::string_view resets =
    "\x1b[?25h"                                             // cursor shown
    "\x1b[?9l\x1b[?1000l\x1b[?1001l\x1b[?1002l\x1b[?1003l"  // mouse reports
    "\x1b[?1005l\x1b[?1006l\x1b[?1015l"                     // their encodings
    "\x1b[?1004l\x1b[?2004l"                                // focus reports, bracketed paste
    "\x1b[?1l\x1b>"                                         // cursor keys, keypad
    "\x1b[4l"                                               // replace, not insert
    "\x1b(B\x0f";                                           // ASCII in G0, G0 shifted in

}  // namespace

std::string_view modeResets() {
    return resets;
}

std::string handBackSequence(bool color, ShownScreen shown) {
    // Where the screen is not known, the main screen's restore, which keeps the cursor where it
    // is, comes before leaving the alternate screen: a terminal that was showing the main screen
    // keeps its cursor there.
    std::string bytes = restoreSequence(color, shown == ShownScreen::Alternate);
    if (shown == ShownScreen::Unknown) {
        bytes += resets;
        bytes += "\x1b[?1049l";
    }
    if (color && shown != ShownScreen::Main) {
        bytes += "\x1b[0m";
    }
    return bytes;
}

}  // namespace vqr
