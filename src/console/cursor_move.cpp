#include "console/cursor_move.h"

#include <array>

namespace vqr {

namespace {

// ESC [ n final, the parameter left out where it is the default of 1.
std::string csi(int n, char final) {
    return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final;
}

std::string absoluteMove(CursorPlace to) {
    if (to.column == 1) {
        return to.row == 1 ? std::string("\x1b[H") : "\x1b[" + std::to_string(to.row) + 'H';
    }
    // An empty row parameter is row 1.
    const std::string row = to.row == 1 ? std::string() : std::to_string(to.row);
    return "\x1b[" + row + ';' + std::to_string(to.column) + 'H';
}

// A way to reach the target's row: its bytes and the column it leaves the cursor in.
struct RowStep {
    std::string bytes;
    int column = 0;
};

// The ways to the target's column from `column` (0: not known), the shortest.
std::string columnStep(int column, int target) {
    if (column == target) {
        return {};
    }
    if (target == 1) {
        return "\r";
    }
    std::string best = csi(target, 'G');
    if (column == 0) {
        return best;
    }
    std::string relative;
    if (target > column) {
        relative = csi(target - column, 'C');
    } else {
        const int back = column - target;
        const std::string backspaces(static_cast<std::size_t>(back), '\b');
        const std::string sequence = csi(back, 'D');
        relative = backspaces.size() <= sequence.size() ? backspaces : sequence;
    }
    return relative.size() < best.size() ? relative : best;
}

}  // namespace

std::string cursorMove(CursorPlace from, CursorPlace to) {
    if (from == to) {
        return {};
    }
    std::array<RowStep, 4> steps;
    std::size_t stepCount = 0;
    // Moving to a row by its number keeps the column, known or not.
    steps[stepCount++] = {csi(to.row, 'd'), from.column};
    if (from.row == to.row) {
        steps[stepCount++] = {std::string(), from.column};
    } else if (from.row != 0) {
        const int down = to.row - from.row;
        // Index and reverse index scroll only at the screen's edge, which the target row is not
        // beyond.
        if (down == 1) {
            steps[stepCount++] = {
                "\x1b"
                "D",
                from.column};
            steps[stepCount++] = {
                "\x1b"
                "E",
                1};  // next line: column 1 as well
        } else if (down == 2) {
            steps[stepCount++] = {csi(down, 'B'), from.column};
            steps[stepCount++] = {
                "\x1b"
                "E\x1b"
                "E",
                1};
        } else if (down == -1) {
            steps[stepCount++] = {
                "\x1b"
                "M",
                from.column};
        } else {
            steps[stepCount++] = {down > 0 ? csi(down, 'B') : csi(-down, 'A'), from.column};
        }
    }
    std::string best = absoluteMove(to);
    for (std::size_t k = 0; k < stepCount; ++k) {
        std::string candidate = steps[k].bytes + columnStep(steps[k].column, to.column);
        if (candidate.size() < best.size()) {
            best = std::move(candidate);
        }
    }
    return best;
}

}  // namespace vqr
