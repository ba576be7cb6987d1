#include "screen/sgr_colors.h"

#include <array>

namespace vqr {

namespace {
// Text-mode colours 0-7 (black, blue, green, cyan, red, magenta, brown, grey) in ANSI numbers.
constexpr std::array<int, 8> ansiOfTextMode = {0, 4, 2, 6, 1, 5, 3, 7};

bool bright(int color) {
    return (color & 8) != 0;
}

// The SGR parameter of the foreground: 30-37, or 90-97 for the bright colours; with eight
// colours 30-37 alone, bold standing in for bright.
int foregroundParameter(int color, ColorDepth depth) {
    const int ansi = ansiColor(color);
    return ansi < 8 || depth == ColorDepth::Eight ? 30 + (ansi & 7) : 90 + ansi - 8;
}
}  // namespace

int ansiColor(int color) {
    const int base = ansiOfTextMode[static_cast<std::size_t>(color & 7)];
    return bright(color) ? base + 8 : base;
}

std::string colorSgr(int color, ColorDepth depth) {
    const std::string bold = depth == ColorDepth::Eight && bright(color) ? "1;" : "";
    return "\x1b[0;" + bold + std::to_string(foregroundParameter(color, depth)) + ";40m";
}

std::string foregroundSgr(int color, int pen, ColorDepth depth) {
    std::string boldChange;
    if (depth == ColorDepth::Eight && bright(color) != bright(pen)) {
        boldChange = bright(color) ? "1;" : "22;";
    }
    return "\x1b[" + boldChange + std::to_string(foregroundParameter(color, depth)) + 'm';
}

}  // namespace vqr
