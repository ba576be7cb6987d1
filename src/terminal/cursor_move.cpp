#include "terminal/cursor_move.h"

namespace vqr {

namespace {

int digits(int n) {
    int count = 1;
    for (; n >= 10; n /= 10) {
        ++count;
    }
    return count;
}

// ESC [ n final, the parameter left out where it is the default of 1.
int csiLength(int n) {
    return n == 1 ? 3 : 3 + digits(n);
}
void appendCsi(std::string& bytes, int n, char final) {
    bytes += "\x1b[";
    if (n != 1) {
        bytes += std::to_string(n);
    }
    bytes += final;
}

// The ways to the target's row, and to its column after that; lengths are worked out before
// any bytes are made, since the painter asks for many moves.
enum class RowStep { None, ByNumber, Down, Up, Index, ReverseIndex, NextLine, TwoNextLines };
enum class ColumnStep { None, CarriageReturn, ByNumber, Right, Left, Backspaces };

struct ColumnPlan {
    ColumnStep step = ColumnStep::None;
    int length = 0;
};

// The shortest way from `column` (0: not known) to `target` on the same row.
ColumnPlan columnPlan(int column, int target) {
    if (column == target) {
        return {};
    }
    if (target == 1) {
        return {ColumnStep::CarriageReturn, 1};
    }
    ColumnPlan best{ColumnStep::ByNumber, csiLength(target)};
    if (column == 0) {
        return best;
    }
    ColumnPlan relative;
    if (target > column) {
        relative = {ColumnStep::Right, csiLength(target - column)};
    } else {
        const int back = column - target;
        relative = back <= csiLength(back) ? ColumnPlan{ColumnStep::Backspaces, back}
                                           : ColumnPlan{ColumnStep::Left, csiLength(back)};
    }
    return relative.length < best.length ? relative : best;
}

int absoluteLength(CursorPlace to) {
    if (to.column == 1) {
        return to.row == 1 ? 3 : 3 + digits(to.row);
    }
    // An empty row parameter is row 1.
    return 4 + (to.row == 1 ? 0 : digits(to.row)) + digits(to.column);
}

void appendAbsolute(std::string& bytes, CursorPlace to) {
    bytes += "\x1b[";
    if (to.row != 1) {
        bytes += std::to_string(to.row);
    }
    if (to.column != 1) {
        bytes += ';';
        bytes += std::to_string(to.column);
    }
    bytes += 'H';
}

void appendRowStep(std::string& bytes, RowStep step, int from, int to) {
    switch (step) {
        case RowStep::None:
            return;
        case RowStep::ByNumber:
            appendCsi(bytes, to, 'd');
            return;
        case RowStep::Down:
            appendCsi(bytes, to - from, 'B');
            return;
        case RowStep::Up:
            appendCsi(bytes, from - to, 'A');
            return;
        case RowStep::Index:
            bytes +=
                "\x1b"
                "D";
            return;
        case RowStep::ReverseIndex:
            bytes +=
                "\x1b"
                "M";
            return;
        case RowStep::NextLine:
            bytes +=
                "\x1b"
                "E";
            return;
        case RowStep::TwoNextLines:
            bytes +=
                "\x1b"
                "E\x1b"
                "E";
            return;
    }
}

void appendColumnStep(std::string& bytes, ColumnStep step, int from, int to) {
    switch (step) {
        case ColumnStep::None:
            return;
        case ColumnStep::CarriageReturn:
            bytes += '\r';
            return;
        case ColumnStep::ByNumber:
            appendCsi(bytes, to, 'G');
            return;
        case ColumnStep::Right:
            appendCsi(bytes, to - from, 'C');
            return;
        case ColumnStep::Left:
            appendCsi(bytes, from - to, 'D');
            return;
        case ColumnStep::Backspaces:
            bytes.append(static_cast<std::size_t>(from - to), '\b');
            return;
    }
}

}  // namespace

std::string cursorMove(CursorPlace from, CursorPlace to, bool nextLines) {
    std::string bytes;
    if (from == to) {
        return bytes;
    }
    int bestLength = absoluteLength(to);
    RowStep bestRow = RowStep::None;
    ColumnPlan bestColumn;
    bool absolute = true;
    // A row step, its length, and the column it leaves the cursor in.
    const auto consider = [&](RowStep step, int length, int column) {
        const ColumnPlan plan = columnPlan(column, to.column);
        if (length + plan.length < bestLength) {
            bestLength = length + plan.length;
            bestRow = step;
            bestColumn = plan;
            absolute = false;
        }
    };
    // Moving to a row by its number keeps the column, known or not.
    consider(RowStep::ByNumber, csiLength(to.row), from.column);
    if (from.row == to.row) {
        consider(RowStep::None, 0, from.column);
    } else if (from.row != 0) {
        const int down = to.row - from.row;
        // Index and reverse index scroll only at the screen's edge, which the target row is not
        // beyond; a next line goes to column 1 as well.
        if (down == 1 && nextLines) {
            consider(RowStep::Index, 2, from.column);
            consider(RowStep::NextLine, 2, 1);
        } else if (down == 1) {
            consider(RowStep::Down, csiLength(down), from.column);
        } else if (down == -1) {
            consider(RowStep::ReverseIndex, 2, from.column);
        } else if (down > 0) {
            consider(RowStep::Down, csiLength(down), from.column);
            if (down == 2 && nextLines) {
                consider(RowStep::TwoNextLines, 4, 1);
            }
        } else {
            consider(RowStep::Up, csiLength(-down), from.column);
        }
    }
    if (absolute) {
        appendAbsolute(bytes, to);
        return bytes;
    }
    appendRowStep(bytes, bestRow, from.row, to.row);
    const bool startsLine = bestRow == RowStep::NextLine || bestRow == RowStep::TwoNextLines;
    appendColumnStep(bytes, bestColumn.step, startsLine ? 1 : from.column, to.column);
    return bytes;
}

}  // namespace vqr
