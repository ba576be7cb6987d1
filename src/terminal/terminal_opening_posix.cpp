/*
 * Builds a terminal session over standard input and output and hands it to the caller's devices.
 * TERM is checked first, so a refusal leaves the devices untouched. What the terminal can do then
 * sets the session's options, with noColor overriding its colours.
 */
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "terminal/terminal_capabilities_posix.h"
#include "terminal/terminal_device_posix.h"
#include "terminal/terminal_keys_posix.h"
#include "terminal/terminal_opening.h"
#include "terminal/terminal_session.h"

namespace vqr {

// The keys come from standard input whatever it is: a terminal's session hears the cursor's
// place through them.
bool openTerminal(ConsoleDevices& devices, bool, bool asciiOnly, bool noColor) {
    const char* term = std::getenv("TERM");
    // An unset TERM is not refused: it goes on with the default capabilities.
    if (term != nullptr && std::string_view(term) == "dumb") {
        return false;
    }
    const TerminalCapabilities capabilities = readTerminalCapabilities(term, STDOUT_FILENO);
    SessionOptions options;
    options.colors = noColor ? ColorDepth::None : capabilities.colors;
    options.asciiOnly = asciiOnly;
    options.alternateScreen = capabilities.alternateScreen;
    auto keys = std::make_unique<TerminalKeys>(STDIN_FILENO);
    auto session = std::make_unique<TerminalSession>(
        std::make_unique<PosixTerminal>(STDIN_FILENO, STDOUT_FILENO, *keys), options);
    // Borrowed from the session that devices.screen owns, and taken before the move empties the
    // pointer.
    devices.modes = session.get();
    devices.screen = std::move(session);
    // Moving the pointer leaves the keys at their address, so the reference PosixTerminal holds
    // stays valid.
    devices.keys = std::move(keys);
    return true;
}

}  // namespace vqr
