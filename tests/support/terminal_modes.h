#pragma once

#include <string>
#include <string_view>

namespace vqr::test {

// The modes a terminal is in, as far as a program can leave them changed.
struct TerminalModes {
    bool alternateScreen = false;
    bool cursorHidden = false;
    bool mouseReporting = false;
    bool applicationCursorKeys = false;
    bool applicationKeypad = false;
    bool insertMode = false;
    bool lineDrawingSet = false;
    bool penSet = false;  // colours or attributes other than the defaults
    bool autowrapOff = false;
    bool scrollRegion = false;
};

// The modes of a terminal of rows x columns once it has been sent `output`: the output is
// replayed on a terminal of its own, which is probed by writing to it.
TerminalModes modesAfter(std::string_view output, int rows, int columns);

// The modes that a program other than the console may leave on and the console must put back:
// one per line, empty when none is on.
std::string foreignModes(const TerminalModes& modes);

// Every mode that differs from what a shell expects (the main screen, the cursor shown, no mouse
// reports, normal cursor keys and keypad, replace mode, the ASCII set, the default colours,
// autowrap on, the whole screen scrolling): one per line, empty when all is so.
std::string oddModesAfter(std::string_view output, int rows, int columns);

}  // namespace vqr::test
