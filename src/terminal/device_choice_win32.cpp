/*
 * Chooses the console's devices from the two standard handles. The output decides the screen: a
 * console gets ConsoleSink, anything else PlainSink. The keys depend on both handles, since
 * ConsoleKeys is used only when input and output are consoles.
 */
#include <windows.h>

#include "common/fd_io.h"
#include "plain/plain_keys.h"
#include "plain/plain_sink.h"
#include "terminal/console_keys_win32.h"
#include "terminal/console_sink_win32.h"
#include "terminal/device_choice.h"

namespace vqr {

namespace {

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

ConsoleDevices chooseConsoleDevices() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const bool inputIsConsole = isConsole(input);
    ConsoleDevices devices;
    devices.interactive = inputIsConsole && isConsole(output);
    if (isConsole(output)) {
        ConsoleOptions options;
        options.colors = noColorAsked() ? ColorDepth::None : ColorDepth::Sixteen;
        ConsoleKeys* consoleKeys = nullptr;
        if (inputIsConsole) {
            auto keys = std::make_unique<ConsoleKeys>(input);
            // Taken before the move, which empties keys; the object itself stays where it is, so
            // the sink can be given this pointer.
            consoleKeys = keys.get();
            devices.keys = std::move(keys);
        } else {
            devices.keys = std::make_unique<PlainKeys>(standardInputFd, false);
        }
        auto console = std::make_unique<ConsoleSink>(input, output, consoleKeys, options);
        // Not an owner: it points into the object that devices.screen keeps alive.
        devices.modes = console.get();
        devices.screen = std::move(console);
    } else {
        devices.keys = std::make_unique<PlainKeys>(standardInputFd, inputIsConsole);
        devices.screen = std::make_unique<PlainSink>(standardOutputFd);
    }
    return devices;
}

}  // namespace vqr
