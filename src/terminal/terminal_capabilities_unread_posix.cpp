#include "terminal/terminal_capabilities_posix.h"

namespace vqr {

// Built without libtinfo: no terminal's description can be read, so each gets the defaults.
TerminalCapabilities readTerminalCapabilities(const char* /*term*/, int /*fd*/) {
    return {};
}

}  // namespace vqr
