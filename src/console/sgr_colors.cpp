#include "console/sgr_colors.h"

#include <array>

namespace vqr {

namespace {
// Text-mode colours 0-7 (black, blue, green, cyan, red, magenta, brown, grey) in ANSI numbers.
constexpr std::array<int, 8> ansiOfTextMode = {0, 4, 2, 6, 1, 5, 3, 7};

// The SGR parameter of the foreground: 30-37, or 90-97 for the bright colours.
int foregroundParameter(int color) {
    const int ansi = ansiColor(color);
    return ansi < 8 ? 30 + ansi : 90 + ansi - 8;
}
}  // namespace

int ansiColor(int color) {
    const int base = ansiOfTextMode[static_cast<std::size_t>(color & 7)];
    return (color & 8) != 0 ? base + 8 : base;
}

std::string colorSgr(int color) {
    return "\x1b[0;" + std::to_string(foregroundParameter(color)) + ";40m";
}

std::string foregroundSgr(int color) {
    return "\x1b[" + std::to_string(foregroundParameter(color)) + 'm';
}

}  // namespace vqr
