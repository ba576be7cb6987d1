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

// The one line written after the end when the report did not fit: the size the terminal has
// and the size the report needs.
std::string tooSmallNote(const TerminalSize& size);

}  // namespace vqr
