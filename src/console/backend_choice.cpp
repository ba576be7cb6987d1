/*
 * Picks the console's backend from the standard streams and two environment variables.
 */
#include "console/backend_choice.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "console/plain_backend.h"
#include "console/terminal_backend.h"

namespace vqr {

std::unique_ptr<ConsoleBackend> makeConsoleBackend() {
    const char* term = std::getenv("TERM");
    // An unset TERM counts as not dumb; the null test must come first, as a string_view cannot be
    // made from null.
    const bool dumb = term != nullptr && std::string_view(term) == "dumb";
    if (::isatty(STDOUT_FILENO) == 1 && !dumb) {
        TerminalOptions options;
        // Any NO_COLOR value turns colour off, even an empty one.
        options.color = std::getenv("NO_COLOR") == nullptr;
        return std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO, options);
    }
    return std::make_unique<PlainBackend>(STDIN_FILENO, STDOUT_FILENO, ::isatty(STDIN_FILENO) == 1);
}

}  // namespace vqr
