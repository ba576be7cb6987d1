/*
 * Opens a session on the Windows console's standard handles, with keys chosen by what standard
 * input is. It refuses no console: the result is always true.
 */
#include <windows.h>

#include "common/fd_io.h"
#include "plain/plain_keys.h"
#include "terminal/console_device_win32.h"
#include "terminal/console_keys_win32.h"
#include "terminal/terminal_opening.h"
#include "terminal/terminal_session.h"

namespace vqr {

bool openTerminal(ConsoleDevices& devices, bool inputIsTerminal, bool asciiOnly, bool noColor) {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    // Stays null when input is not the keyboard; the console device is then built without console
    // keys.
    ConsoleKeys* consoleKeys = nullptr;
    if (inputIsTerminal) {
        auto keys = std::make_unique<ConsoleKeys>(input);
        // A plain pointer for the device, while devices.keys becomes the owner.
        consoleKeys = keys.get();
        devices.keys = std::move(keys);
    } else {
        devices.keys = std::make_unique<PlainKeys>(standardInputFd, false);
    }
    SessionOptions options;
    options.colors = noColor ? ColorDepth::None : ColorDepth::Sixteen;
    options.asciiOnly = asciiOnly;
    auto session = std::make_unique<TerminalSession>(
        std::make_unique<WindowsConsole>(input, output, consoleKeys, !noColor), options);
    // Must precede the move, after which session is null.
    devices.modes = session.get();
    devices.screen = std::move(session);
    return true;
}

}  // namespace vqr
