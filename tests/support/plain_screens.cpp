#include "support/plain_screens.h"

#include <cstdlib>
#include <stdexcept>

namespace vqr::test {

namespace {

std::vector<std::string> rowsOf(std::string_view text) {
    std::vector<std::string> rows;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        rows.emplace_back(text.substr(0, end));
        // "a\nb" and "a\nb\n" both give two rows: a closing newline starts no further one.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return rows;
}

}  // namespace

std::vector<std::vector<std::string>> plainScreens(PtyOptions options) {
    options.environment.emplace_back("TERM", "dumb");
    // A Windows console knows no TERM: under Wine the native build writes the plain text, which
    // is the Windows build's byte for byte (the builds' agreement is a test of its own).
    if (const char* reference = std::getenv("VQRINFO_REFERENCE_BINARY");
        reference != nullptr && *reference != '\0') {
        options.program = reference;
    }
    PtySession session(options);
    if (session.waitExit(10s) != Ending::exited(0)) {
        throw std::runtime_error("the plain-text run did not end with status 0");
    }
    std::string text;
    for (const char byte : session.output()) {
        if (byte != '\r') {
            text += byte;  // the terminal's line discipline added them
        }
    }
    // Screens are separated by a form feed on a line of its own.
    std::vector<std::vector<std::string>> screens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = text.find("\f\n", start);
        screens.push_back(rowsOf(std::string_view(text).substr(start, feed - start)));
        if (feed == std::string::npos) {
            return screens;
        }
        start = feed + 2;
    }
}

}  // namespace vqr::test
