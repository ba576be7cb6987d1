#include "terminal/terminal_capabilities_posix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>

namespace vqr {
namespace {

// Terminals from Debian's terminfo entries, and names it does not know.
struct TermCase {
    const char* term;  // null: TERM not set
    ColorDepth colors;
    bool alternateScreen;
};

TEST(TerminalCapabilities, ComeFromTheTerminfoEntryOrAreTheXtermSubset) {
    const std::array<TermCase, 8> cases = {{
        {"vt100", ColorDepth::None, false},
        {"xterm-mono", ColorDepth::None, true},
        {"linux", ColorDepth::Eight, false},
        {"xterm", ColorDepth::Eight, true},
        {"xterm-256color", ColorDepth::Sixteen, true},
        {"no-such-terminal", ColorDepth::Sixteen, true},
        {"", ColorDepth::Sixteen, true},
        {nullptr, ColorDepth::Sixteen, true},
    }};
    for (const TermCase& c : cases) {
        SCOPED_TRACE(c.term == nullptr ? "TERM not set" : c.term);
        // Read twice: the first reading must leave nothing behind that changes the second.
        for (int reading = 1; reading <= 2; ++reading) {
            const TerminalCapabilities found = readTerminalCapabilities(c.term, STDOUT_FILENO);
            EXPECT_EQ(found.colors, c.colors);
            EXPECT_EQ(found.alternateScreen, c.alternateScreen);
        }
    }
}

}  // namespace
}  // namespace vqr
