#include "terminal/device_choice.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plain/plain_keys.h"
#include "plain/plain_sink.h"
#include "terminal/terminal_capabilities_posix.h"
#include "terminal/terminal_keys_posix.h"
#include "terminal/terminal_sink_posix.h"

namespace vqr {

namespace {

// Whether the user's locale writes UTF-8. The program itself keeps the "C" locale, so that no
// format of its own changes with the user's. Only the character set's category is loaded: all of
// them would cost every run some thirty file opens, a fifth of a plain-text run's time.
bool localeIsUtf8() {
    const std::string kept = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    const std::string_view codeset = ::nl_langinfo(CODESET);
    const bool utf8 = codeset == "UTF-8" || codeset == "utf8";
    std::setlocale(LC_CTYPE, kept.c_str());
    return utf8;
}

}  // namespace

ConsoleDevices chooseConsoleDevices() {
    const char* term = std::getenv("TERM");
    const bool dumb = term != nullptr && std::string_view(term) == "dumb";
    const bool inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
    const bool outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
    const bool asciiOnly = !localeIsUtf8();
    ConsoleDevices devices;
    devices.interactive = inputIsTerminal && outputIsTerminal;
    if (outputIsTerminal && !dumb) {
        const TerminalCapabilities capabilities = readTerminalCapabilities(term, STDOUT_FILENO);
        TerminalOptions options;
        options.colors = noColorAsked() ? ColorDepth::None : capabilities.colors;
        options.asciiOnly = asciiOnly;
        options.alternateScreen = capabilities.alternateScreen;
        auto keys = std::make_unique<TerminalKeys>(STDIN_FILENO);
        auto terminal = std::make_unique<TerminalSink>(STDIN_FILENO, STDOUT_FILENO, *keys, options);
        devices.modes = terminal.get();
        devices.screen = std::move(terminal);
        devices.keys = std::move(keys);
    } else {
        devices.keys = std::make_unique<PlainKeys>(STDIN_FILENO, inputIsTerminal);
        devices.screen = std::make_unique<PlainSink>(STDOUT_FILENO, asciiOnly);
    }
    return devices;
}

}  // namespace vqr
