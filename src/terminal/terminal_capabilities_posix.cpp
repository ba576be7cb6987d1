#include "terminal/terminal_capabilities_posix.h"

#include <curses.h>
#include <term.h>

namespace vqr {

namespace {

ColorDepth depthOf(int colors) {
    if (colors >= 16) {
        return ColorDepth::Sixteen;
    }
    return colors >= 8 ? ColorDepth::Eight : ColorDepth::None;
}

// Whether tigetstr found the string: it answers null for one that is absent or cancelled, and -1
// for a name that is not a string capability.
bool present(const char* capability) {
    return capability != nullptr && capability != reinterpret_cast<char*>(-1);
}

}  // namespace

TerminalCapabilities readTerminalCapabilities(const char* term, int fd) {
    TerminalCapabilities capabilities;
    int error = 0;
    if (term == nullptr || *term == '\0' || ::setupterm(term, fd, &error) != OK) {
        return capabilities;
    }
    // tigetnum answers -1 for an absent colours entry: a terminal without colours.
    capabilities.colors = depthOf(::tigetnum("colors"));
    capabilities.alternateScreen = present(::tigetstr("smcup"));
    ::del_curterm(cur_term);
    return capabilities;
}

}  // namespace vqr
