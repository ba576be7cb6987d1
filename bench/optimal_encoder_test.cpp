/*
 * Tests optimalPaint on two small cases whose bytes can be worked out by hand, and on random
 * screens. For the random ones the stream is fed to an emulator, and its length is held against
 * what TerminalOutput writes for the same screens. The screens are built with screenOf and put,
 * and bytesPerScreen cuts the one stream into the part for each screen.
 */
#include "optimal_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "screen/cp437.h"
#include "screen/frame.h"
#include "support/vterm_screen.h"
#include "terminal/terminal_output.h"

namespace vqr::bench {
namespace {

// Each byte of `text` fills one cell, so it must be single-byte characters and fit in the row:
// at() checks no bounds.
void put(CellGrid& screen, int row, int column, std::string_view text, int color) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        GridCell& cell = screen.at(row, column + static_cast<int>(k));
        cell.glyph = std::string(1, text[k]);
        // A space takes the default colour, so a cell overwritten with one equals a cell of
        // screenOf that was not touched.
        cell.color = text[k] == ' ' ? -1 : color;
        cell.blackBackground = true;
    }
}

CellGrid screenOf(int rows, int columns, test::ScreenPosition cursor) {
    CellGrid screen = blankCellGrid(rows, columns);
    for (auto& row : screen.cells) {
        for (GridCell& cell : row) {
            cell.blackBackground = true;
        }
    }
    screen.cursor = cursor;
    return screen;
}

TEST(OptimalPaint, ErasesTheUnknownScreenOnceThenUpdatesIt) {
    CellGrid first = screenOf(3, 10, {2, 1});
    put(first, 1, 1, "AB", 12);
    CellGrid second = first;
    // Only column 2 changes and the colour stays 12, so no colour code is due: 5 bytes of move, 1
    // for the letter and 2 for the way back make 8.
    put(second, 1, 2, "C", 12);
    const OptimalPaint paint = optimalPaint({first, second});
    ASSERT_EQ(paint.bytesPerScreen.size(), 2u);
    // Colour and background in full, the erase, the corner, the text, the next line's start.
    EXPECT_EQ(paint.bytes.substr(0, paint.bytesPerScreen[0]),
              "\x1b[0;91;40m\x1b[2J\x1b[HAB\x1b"
              "E");
    // To row 1, column 2 (ESC [ ; 2 H, or up a row and one column on), the letter, and back
    // to the next line's start.
    EXPECT_EQ(paint.bytesPerScreen[1], 8u);
}

TEST(OptimalPaint, ErasesTheBlankRestOfAShorterScreen) {
    CellGrid full = screenOf(6, 20, {7 - 1, 1});
    for (int row = 1; row <= 6; ++row) {
        put(full, row, 1, std::string(20, 'x'), 7);
    }
    CellGrid shorter = screenOf(6, 20, {2, 1});
    // The first 10 cells stay as they were and the other 110 turn blank, so one erase to the end
    // of the screen covers every change.
    put(shorter, 1, 1, std::string(10, 'x'), 7);
    const OptimalPaint paint = optimalPaint({full, shorter});
    const std::string update = paint.bytes.substr(paint.bytesPerScreen[0]);
    // From the cursor on row 6: to row 1, column 11, erase to the end, back to row 2.
    EXPECT_EQ(update,
              "\x1b[;11H\x1b[J\x1b"
              "E");
}

// Random sparse screens of 80 columns, each changed a little from the one before.
std::vector<CellGrid> randomScreens(std::uint32_t seed, int rows, int count) {
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<CellGrid> screens;
    CellGrid screen = screenOf(rows, 80, {1, 1});
    for (int k = 0; k < count; ++k) {
        for (int change = pick(1, 12); change > 0; --change) {
            const int row = pick(1, rows);
            const int column = pick(1, 70);
            // A text ends at column 79 at the latest: from column 70 it has at most 10 characters,
            // so put stays inside the row.
            std::string text(static_cast<std::size_t>(pick(1, 80 - column)), ' ');
            for (char& c : text) {
                // Two of the seven characters are spaces, so a change also blanks cells and leaves
                // gaps within a text.
                c = "ab  12-"[pick(0, 6)];
            }
            put(screen, row, column, text, pick(0, 2) == 0 ? 15 : 7);
        }
        // Braces evaluate their items left to right, so the row is drawn before the column and a
        // seed keeps its meaning.
        screen.cursor = {pick(1, rows), pick(1, 80)};
        screens.push_back(screen);
    }
    return screens;
}

// What the program's own encoder writes for the same screens.
std::size_t encoderBytes(const std::vector<CellGrid>& screens) {
    // The row count comes from the first screen and the width is fixed at 80, so the list must not
    // be empty and its screens must share that size.
    const int rows = screens.front().rows();
    TrackedScreen model(rows);
    TerminalOutput output(ColorDepth::Sixteen, {rows, 80});
    std::size_t bytes = 0;
    for (const CellGrid& screen : screens) {
        for (int row = 1; row <= rows; ++row) {
            for (int column = 1; column <= 80; ++column) {
                const GridCell& cell = screen.at(row, column);
                // The -1 of a blank would become 255 as an unsigned byte, so it is drawn in colour
                // 7 instead.
                model.draw(row, column, cell.glyph,
                           static_cast<std::uint8_t>(cell.color < 0 ? 7 : cell.color));
            }
        }
        model.cursorRow = screen.cursor.row;
        model.cursorColumn = screen.cursor.column;
        output.present(model.nextFrame());
        bytes += output.take().size();
    }
    return bytes;
}

TEST(OptimalPaint, ShowsEveryScreenAndIsNeverLongerThanTheProgramsEncoder) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<CellGrid> screens = randomScreens(seed, 6, 5);
        const OptimalPaint paint = optimalPaint(screens);
        test::VTermScreen terminal(6, 80);
        // Autowrap off, as optimalPaint assumes: after a write in column 80 the cursor stays
        // there.
        terminal.feed("\x1b[?7l");
        std::size_t at = 0;
        for (std::size_t k = 0; k < screens.size(); ++k) {
            // Feeds one screen's bytes at a time and checks after each, so a wrong screen is not
            // hidden by a later one that paints over it.
            terminal.feed(std::string_view(paint.bytes).substr(at, paint.bytesPerScreen[k]));
            at += paint.bytesPerScreen[k];
            ASSERT_EQ(cellGridDifference(cellGridOf(terminal), screens[k]), "") << "screen " << k;
        }
        EXPECT_LE(paint.total(), encoderBytes(screens));
    }
}

}  // namespace
}  // namespace vqr::bench
