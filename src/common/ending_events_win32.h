#pragma once

#include <windows.h>

namespace vqr {

// The console's control events that end a console program: Ctrl-C, Ctrl-Break, closing its
// window, logging off and shutting down.
inline bool isEndingEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            return true;
        default:
            return false;
    }
}

}  // namespace vqr
