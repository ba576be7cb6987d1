/*
 * Chooses the console's key source and screen as a pair, from whether standard input and output
 * are terminals and from two environment variables.
 */
#include "console/console_devices.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "console/plain_keys_posix.h"
#include "console/plain_sink_posix.h"
#include "console/terminal_keys_posix.h"
#include "console/terminal_sink_posix.h"

namespace vqr {

ConsoleDevices chooseConsoleDevices() {
    const char* term = std::getenv("TERM");
    const bool dumb = term != nullptr && std::string_view(term) == "dumb";
    const bool inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
    const bool outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
    ConsoleDevices devices;
    devices.interactive = inputIsTerminal && outputIsTerminal;
    // Output alone picks the pair: with keys piped in and output on a terminal, the terminal
    // classes still serve, though interactive is false.
    if (outputIsTerminal && !dumb) {
        TerminalOptions options;
        options.color = std::getenv("NO_COLOR") == nullptr;
        auto keys = std::make_unique<TerminalKeys>(STDIN_FILENO);
        // The sink takes the key object itself, so it is built before the pointer is moved; the
        // move leaves that object at its address.
        devices.screen =
            std::make_unique<TerminalSink>(STDIN_FILENO, STDOUT_FILENO, *keys, options);
        devices.keys = std::move(keys);
    } else {
        devices.keys = std::make_unique<PlainKeys>(STDIN_FILENO, inputIsTerminal);
        devices.screen = std::make_unique<PlainSink>(STDOUT_FILENO);
    }
    return devices;
}

}  // namespace vqr
