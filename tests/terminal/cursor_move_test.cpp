/*
 * Checks cursorMove in two ways. A table pins the exact bytes for chosen moves, and sweeps over a
 * 50 x 80 terminal compare each move's length with the result of shortestMoves and its landing
 * place with a VTermScreen that is fed the bytes. The length alone would accept a short but wrong
 * move, and the landing place alone a long one, so the main sweep asks for both. A last sweep
 * passes false to cursorMove and looks for the two sequences that must then be missing.
 */
#include "terminal/cursor_move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <queue>
#include <string>
#include <vector>

#include "support/vterm_screen.h"

namespace vqr {
namespace {

// Places are row, then column, both counted from 1. A 0 in `from` means that this coordinate is
// not known, which rules out moves that depend on it: from {7, 0} to {7, 30} the column has to be
// set outright.
struct MoveCase {
    const char* what;
    CursorPlace from;
    CursorPlace to;
    std::string bytes;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MoveCase. A failing case is then named by its description.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.what;
}

class CursorMoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(CursorMoveTest, TakesTheShortestWay) {
    const MoveCase& c = GetParam();
    EXPECT_EQ(cursorMove(c.from, c.to), c.bytes);
}

// Some literals are split after "\x1b" because a hex escape takes in all hex digits that follow:
// "\x1bE" would be read as one number, not ESC and E. The table also settles ties, which the sweep
// below cannot see as it compares lengths only: from column 70 to 20, "\x1b[50D" and "\x1b[20G"
// are both five bytes, and the second is expected.
INSTANTIATE_TEST_SUITE_P(
    Moves, CursorMoveTest,
    testing::Values(MoveCase{"already there", {5, 10}, {5, 10}, ""},
                    MoveCase{"column 1 of the same row", {5, 10}, {5, 1}, "\r"},
                    MoveCase{"two to the right", {5, 10}, {5, 12}, "\x1b[2C"},
                    MoveCase{"one to the right", {5, 10}, {5, 11}, "\x1b[C"},
                    MoveCase{"three to the left", {5, 10}, {5, 7}, "\b\b\b"},
                    MoveCase{"far to the left", {5, 70}, {5, 20}, "\x1b[20G"},
                    MoveCase{"the next row's start",
                             {5, 10},
                             {6, 1},
                             "\x1b"
                             "E"},
                    MoveCase{"one down",
                             {5, 10},
                             {6, 10},
                             "\x1b"
                             "D"},
                    MoveCase{"one up",
                             {5, 10},
                             {4, 10},
                             "\x1b"
                             "M"},
                    MoveCase{"far down, same column", {5, 10}, {20, 10}, "\x1b[20d"},
                    MoveCase{"the next row, one column in",
                             {5, 81},
                             {6, 2},
                             "\x1b"
                             "E\x1b[C"},
                    MoveCase{"two rows down to column 1",
                             {25, 30},
                             {27, 1},
                             "\x1b"
                             "E\x1b"
                             "E"},
                    MoveCase{"nothing known: column 1", {0, 0}, {7, 1}, "\x1b[7H"},
                    MoveCase{"nothing known: the corner", {0, 0}, {1, 1}, "\x1b[H"},
                    MoveCase{"nothing known: row 1", {0, 0}, {1, 9}, "\x1b[;9H"},
                    MoveCase{"nothing known", {0, 0}, {12, 34}, "\x1b[12;34H"},
                    MoveCase{"the row known, not the column", {7, 0}, {7, 30}, "\x1b[30G"},
                    MoveCase{"the next row's start from an unknown column",
                             {7, 0},
                             {8, 1},
                             "\x1b"
                             "E"},
                    MoveCase{"a column on the next row from an unknown column",
                             {7, 0},
                             {8, 30},
                             "\x1b[8;30H"}));

// The shortest bytes from `from` to every cell of a rows x columns terminal over single moves,
// found independently of cursorMove: a shortest-path search over the moves it may use.
std::vector<std::size_t> shortestMoves(CursorPlace from, int rows, int columns) {
    const auto digits = [](int n) { return std::to_string(n).size(); };
    // ESC, [ and the final letter are three bytes, and a parameter of 1 is left out as the
    // default. So n = 1 costs 3 and n = 12 costs 5.
    const auto relative = [&](int n) { return n == 1 ? std::size_t{3} : 3 + digits(n); };
    const auto index = [&](int row, int column) {
        return static_cast<std::size_t>((row - 1) * columns + (column - 1));
    };
    // The largest value marks a cell not reached yet, so the first way found to it is always an
    // improvement.
    std::vector<std::size_t> best(static_cast<std::size_t>(rows * columns),
                                  std::numeric_limits<std::size_t>::max());
    using Entry = std::pair<std::size_t, std::size_t>;  // bytes, cell
    // std::greater puts the cheapest entry on top; by default a priority_queue would give the
    // dearest first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // Records a cheaper way to a cell and queues the cell to be expanded. Targets off the screen
    // are ignored, not clamped to the edge, so the search does not count on a terminal stopping
    // there. A cell may be queued more than once, as an older entry stays when a cheaper one is
    // found.
    const auto reach = [&](int row, int column, std::size_t bytes) {
        if (row < 1 || row > rows || column < 1 || column > columns) {
            return;
        }
        if (bytes < best[index(row, column)]) {
            best[index(row, column)] = bytes;
            open.push({bytes, index(row, column)});
        }
    };
    reach(from.row, from.column, 0);
    // An absolute move costs the same from anywhere, so it is only ever the first.
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            // Row 1 and column 1 are defaults and are left out, the semicolon going with the
            // column. {12, 34} costs 4 + 2 + 2 = 8 bytes, {1, 9} costs 4 + 0 + 1 = 5 and {7, 1}
            // costs 3 + 1 = 4.
            const std::size_t rowPart = row == 1 ? 0 : digits(row);
            reach(row, column, column == 1 ? 3 + rowPart : 4 + rowPart + digits(column));
        }
    }
    while (!open.empty()) {
        const auto [bytes, cell] = open.top();
        open.pop();
        // An entry left from before a cheaper way was found; the cell is expanded from its better
        // entry instead.
        if (bytes != best[cell]) {
            continue;
        }
        const int row = static_cast<int>(cell) / columns + 1;
        const int column = static_cast<int>(cell) % columns + 1;
        reach(row, 1, bytes + 1);           // CR
        reach(row, column - 1, bytes + 1);  // BS
        reach(row + 1, column, bytes + 2);  // IND
        reach(row - 1, column, bytes + 2);  // RI
        reach(row + 1, 1, bytes + 2);       // NEL
        // The larger dimension bounds both directions, and reach turns away the steps that leave
        // the screen.
        for (int n = 1; n < std::max(rows, columns); ++n) {
            reach(row + n, column, bytes + relative(n));
            reach(row - n, column, bytes + relative(n));
            reach(row, column + n, bytes + relative(n));
            reach(row, column - n, bytes + relative(n));
        }
        // An absolute row or column costs the same as a relative step with the same number, again
        // with 1 left out.
        for (int target = 1; target <= std::max(rows, columns); ++target) {
            reach(row, target, bytes + relative(target));     // CHA
            reach(target, column, bytes + relative(target));  // VPA
        }
    }
    return best;
}

TEST(CursorMove, IsAsShortAsAnySequenceOfMovesAndLandsWhereItShould) {
    constexpr int rows = 50;
    constexpr int columns = 80;
    for (const CursorPlace from : {CursorPlace{1, 1}, CursorPlace{7, 80}, CursorPlace{25, 40},
                                   CursorPlace{50, 2}, CursorPlace{12, 9}}) {
        SCOPED_TRACE("from " + std::to_string(from.row) + ", " + std::to_string(from.column));
        const std::vector<std::size_t> shortest = shortestMoves(from, rows, columns);
        test::VTermScreen terminal(rows, columns);
        terminal.feed("\x1b[?7l");
        for (int row = 1; row <= rows; ++row) {
            for (int column = 1; column <= columns; ++column) {
                const std::string move = cursorMove(from, {row, column});
                const std::size_t cell = static_cast<std::size_t>((row - 1) * columns + column - 1);
                ASSERT_EQ(move.size(), shortest[cell]) << "to " << row << ", " << column;
                // An absolute move puts the cursor back at `from` first, so a cell's result does
                // not depend on where the previous move ended.
                terminal.feed("\x1b[" + std::to_string(from.row) + ';' +
                              std::to_string(from.column) + 'H' + move);
                ASSERT_EQ(terminal.cursor(), (test::ScreenPosition{row, column}))
                    << "to " << row << ", " << column;
            }
        }
    }
}

// For a device that takes neither index nor next line (the Windows console): every move still
// lands where it should, without them.
TEST(CursorMove, WithoutNextLinesLandsWhereItShouldWithoutThem) {
    constexpr int rows = 50;
    constexpr int columns = 80;
    test::VTermScreen terminal(rows, columns);
    terminal.feed("\x1b[?7l");
    for (const CursorPlace from : {CursorPlace{5, 10}, CursorPlace{25, 30}, CursorPlace{7, 0}}) {
        for (int row = 1; row <= rows; ++row) {
            for (int column = 1; column <= columns; ++column) {
                const std::string move = cursorMove(from, {row, column}, false);
                ASSERT_EQ(move.find("\x1b"
                                    "E"),
                          std::string::npos)
                    << row << ", " << column;
                ASSERT_EQ(move.find("\x1b"
                                    "D"),
                          std::string::npos)
                    << row << ", " << column;
                // An unknown column cannot be sent, so column 1 stands in for it.
                terminal.feed("\x1b[" + std::to_string(from.row) + ';' +
                              std::to_string(std::max(from.column, 1)) + 'H' + move);
                // For {7, 0} only the absence of the two sequences is checked, not the landing
                // place.
                if (from.column != 0) {
                    ASSERT_EQ(terminal.cursor(), (test::ScreenPosition{row, column}))
                        << "to " << row << ", " << column;
                }
            }
        }
    }
    // With next line ruled out, the two bytes of ESC E give way to a four-byte absolute move, its
    // column 1 left out.
    EXPECT_EQ(cursorMove({5, 10}, {6, 1}, false), "\x1b[6H");
}

}  // namespace
}  // namespace vqr
