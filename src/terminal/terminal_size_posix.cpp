/*
 * Asks the terminal driver for the window size; a single zero dimension discards both for the
 * defaults.
 */
#include "terminal/terminal_size_posix.h"

#include <sys/ioctl.h>

namespace vqr {

TerminalSize readTerminalSize(int fd) {
    winsize window{};
    if (::ioctl(fd, TIOCGWINSZ, &window) != 0 || window.ws_row == 0 || window.ws_col == 0) {
        return {};
    }
    return {window.ws_row, window.ws_col};
}

}  // namespace vqr
