#pragma once

#include <string>

namespace vqr {

struct TerminalSize {
    int rows = 24;
    int columns = 80;
    bool operator==(const TerminalSize&) const = default;
};

// Whether the 80-column, 50-row report fits.
bool reportFits(const TerminalSize& size);

// Why the report does not fit, for the line written after the end: the size the terminal has,
// the size the report needs, and the way to read it all the same.
std::string tooSmallReason(const TerminalSize& size);

}  // namespace vqr
