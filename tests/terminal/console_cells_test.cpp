/*
 * Tests how CellPainter turns the frames of a TrackedScreen into runs of cells and scrolls for a
 * console. The tests draw on the model, take nextFrame() and check what changes() makes of it.
 * Model and painter both remember earlier frames, so a call whose result is dropped is still part
 * of the set-up: after it, the next frame brings only what happened since.
 */
#include "terminal/console_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace vqr {
namespace {

std::u16string textOf(const CellRun& run) {
    std::u16string text;
    for (const ConsoleCell& cell : run.cells) {
        text += cell.character;
    }
    return text;
}

TEST(CellPainter, FirstPaintsEveryCellThenOnlyWhatWasDrawn) {
    TrackedScreen screen(3);
    // Bytes 0xCD and 0xBA are the double box lines of code page 437, expected below as U+2550 and
    // U+2551.
    screen.draw(1, 1, "\xCD\xBA!", 12);
    // The length is given because a plain literal would end at its zero byte and draw nothing.
    // Column 80 is cells[79] below.
    screen.draw(2, 80, std::string(1, '\0'), 9);
    CellPainter painter(true, 0x1E);

    const CellChanges first = painter.changes(screen.nextFrame());
    ASSERT_EQ(first.runs.size(), 3u);
    EXPECT_EQ(first.scrolls, 0);
    for (int row = 1; row <= 3; ++row) {
        const CellRun& run = first.runs[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(run.row, row);
        EXPECT_EQ(run.column, 1);
        EXPECT_EQ(run.cells.size(), 80u);
    }
    EXPECT_EQ(textOf(first.runs[0]).substr(0, 4), u"\u2550\u2551! ");
    EXPECT_EQ(first.runs[0].cells[0].attributes, 12);
    // Byte 0 is a blank; the colour stays the cell's.
    EXPECT_EQ(first.runs[1].cells[79], (ConsoleCell{u' ', 9}));

    EXPECT_TRUE(painter.changes(screen.nextFrame()).runs.empty()) << "nothing drawn since";

    screen.draw(3, 10, "ab", 15);
    const CellChanges drawn = painter.changes(screen.nextFrame());
    ASSERT_EQ(drawn.runs.size(), 1u);
    EXPECT_EQ(drawn.runs[0].row, 3);
    EXPECT_EQ(drawn.runs[0].column, 10);
    EXPECT_EQ(textOf(drawn.runs[0]), u"ab");
}

// What the program draws again is written again even where it is unchanged: another program may
// have written over it.
TEST(CellPainter, WritesWhatWasDrawnAgainUnchanged) {
    TrackedScreen screen(2);
    CellPainter painter(true, 7);
    screen.draw(1, 5, "same", 7);
    // Uses up the first full painting, so that the second frame holds the repeated text alone.
    painter.changes(screen.nextFrame());
    screen.draw(1, 5, "same", 7);
    const CellChanges again = painter.changes(screen.nextFrame());
    ASSERT_EQ(again.runs.size(), 1u);
    EXPECT_EQ(textOf(again.runs[0]), u"same");
}

TEST(CellPainter, WithoutColoursEveryCellHasTheConsolesOwn) {
    TrackedScreen screen(1);
    screen.draw(1, 1, "red", 12);
    CellPainter painter(false, 0x1E);
    const CellChanges changes = painter.changes(screen.nextFrame());
    ASSERT_EQ(changes.runs.size(), 1u);
    // Covers the cells of "red" too: their colour 12 gives way to the 0x1E handed to the painter.
    for (const ConsoleCell& cell : changes.runs[0].cells) {
        ASSERT_EQ(cell.attributes, 0x1E);
    }
}

// The model's last row stays where it is.
TEST(CellPainter, AScrollOfTheModelIsAScrollOfTheConsoleAndItsNewRows) {
    TrackedScreen screen(5);
    CellPainter painter(true, 7);
    screen.draw(1, 1, "top", 7);
    screen.draw(5, 1, "last", 7);
    painter.changes(screen.nextFrame());
    // Two scrolls before one frame are reported together. Rows 1 to 4 move up by two, so rows 3
    // and 4 come in new, while row 5 keeps "last" and needs no run.
    screen.scrollUp();
    screen.scrollUp();
    const CellChanges scrolled = painter.changes(screen.nextFrame());
    EXPECT_EQ(scrolled.scrolls, 2);
    EXPECT_EQ(scrolled.scrollBottom, 4);
    ASSERT_EQ(scrolled.runs.size(), 2u) << "the two new rows above the last";
    EXPECT_EQ(scrolled.runs[0].row, 3);
    EXPECT_EQ(scrolled.runs[1].row, 4);
}

TEST(CellPainter, AfterAResetOrForgettingEverythingTheWholeScreenIsWritten) {
    TrackedScreen screen(2);
    CellPainter painter(true, 7);
    painter.changes(screen.nextFrame());
    // Nothing was drawn since the last frame, so both rows come back only because the painter
    // forgot them.
    painter.forgetAll();
    EXPECT_EQ(painter.changes(screen.nextFrame()).runs.size(), 2u);

    screen.reset(4);
    const CellChanges reset = painter.changes(screen.nextFrame());
    EXPECT_EQ(reset.scrolls, 0);
    EXPECT_EQ(reset.runs.size(), 4u);
}

// Rows the console scrolled itself (under another program's last line) are not written again.
TEST(CellPainter, RowsTheConsoleScrolledStayAsTheyShow) {
    TrackedScreen screen(3);
    CellPainter painter(true, 7);
    painter.changes(screen.nextFrame());
    // Tells the painter of a scroll that the model did not make; no row may be painted again for
    // it.
    painter.scrollUp(3);
    EXPECT_TRUE(painter.changes(screen.nextFrame()).runs.empty());
}

}  // namespace
}  // namespace vqr
