/*
 * Chooses between a terminal and plain text for the console's keys and screen, falling back to
 * plain text when standard output is no terminal or openTerminal returns false.
 */
#include "terminal/device_choice.h"

#include <cstdlib>

#include "common/fd_io.h"
#include "common/user_locale.h"
#include "plain/plain_keys.h"
#include "plain/plain_sink.h"
#include "terminal/terminal_opening.h"

namespace vqr {

bool noColorAsked() {
    const char* noColor = std::getenv("NO_COLOR");
    return noColor != nullptr && *noColor != '\0';
}

ConsoleDevices chooseConsoleDevices() {
    const bool inputIsTerminal = isTerminal(standardInputFd);
    const bool outputIsTerminal = isTerminal(standardOutputFd);
    const bool asciiOnly = localeWantsAscii();
    ConsoleDevices devices;
    devices.interactive = inputIsTerminal && outputIsTerminal;
    // Redirected input alone does not rule the terminal out: openTerminal is told of it, and
    // interactive is already false.
    if (outputIsTerminal && openTerminal(devices, inputIsTerminal, asciiOnly, noColorAsked())) {
        return devices;
    }
    // Keys typed at a terminal would come unseen, line by line: none come.
    devices.keys = std::make_unique<PlainKeys>(standardInputFd, inputIsTerminal);
    devices.screen = std::make_unique<PlainSink>(standardOutputFd, asciiOnly);
    return devices;
}

}  // namespace vqr
