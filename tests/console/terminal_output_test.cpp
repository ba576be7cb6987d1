/*
 * Checks the bytes made for a screen model in two ways: by their exact text, and by feeding them
 * to an emulated terminal and reading back its cells, colours and cursor. The fixture keeps model,
 * output and terminal together, so each step changes the model, presents it and feeds the result
 * on. Output is incremental, so what one present sends depends on what earlier ones left on the
 * terminal.
 */
#include "console/terminal_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/vterm_screen.h"

namespace vqr {
namespace {

// The console's model, the bytes made for it, and an emulated terminal that shows them.
struct ShownOutput {
    // A new output's first present erases the terminal; the tests start after it.
    explicit ShownOutput(int rows, TerminalSize size = {50, 80}, bool color = true)
        : model(rows), output(color, size), terminal(size.rows, size.columns) {
        show();
    }

    // Puts `text` into the model at row, column in `color`, the cursor after it as the console
    // leaves it.
    void draw(int row, int column, std::string_view text, int color = 7) {
        model.draw(row, column, text, static_cast<std::uint8_t>(color));
        model.cursorRow = row;
        // One byte is one cell here, so "AB" at column 5 leaves the cursor at 7, where the
        // terminal's own cursor stands after writing it. Text that ends in column 80 leaves it at
        // 81.
        model.cursorColumn = column + static_cast<int>(text.size());
    }
    // Presents the model to the terminal; returns the bytes.
    std::string show() {
        output.present(model);
        std::string bytes = output.take();
        // Every byte taken must reach the emulator, or it falls behind what the output believes is
        // shown.
        terminal.feed(bytes);
        return bytes;
    }

    ScreenModel model;
    TerminalOutput output;
    test::VTermScreen terminal;
};

TEST(TerminalOutput, SendsACursorMoveAndAColourOnlyWhenTheyChange) {
    ShownOutput s(50);
    s.draw(3, 5, "AB", 12);
    EXPECT_EQ(s.show(), "\x1b[3;5H\x1b[0;91;40mAB");
    s.draw(3, 7, "C", 12);
    // The terminal's cursor is already at column 7 after "AB", so neither a move nor a colour is
    // needed.
    EXPECT_EQ(s.show(), "C") << "contiguous, same colour";
    s.draw(3, 8, "D", 1);
    EXPECT_EQ(s.show(), "\x1b[0;34;40mD");
    s.draw(10, 1, "E", 1);
    // Colour 1 is still in force from the "D", so only the move is sent.
    EXPECT_EQ(s.show(), "\x1b[10;1HE");
}

TEST(TerminalOutput, CellsShowInTheirColoursOnBlack) {
    ShownOutput s(50);
    s.draw(3, 5, "Net", 10);
    s.draw(3, 8, "Worth", 4);
    s.show();
    EXPECT_EQ(s.terminal.cellText(3, 5, 8), "NetWorth");
    EXPECT_EQ(s.terminal.cellColor(3, 5), 10);
    EXPECT_EQ(s.terminal.cellColor(3, 8), 4);
    EXPECT_TRUE(s.terminal.cellBackgroundIsBlack(3, 5));
    EXPECT_TRUE(s.terminal.cellBackgroundIsBlack(3, 12));
}

TEST(TerminalOutput, ControlBytesInCellsShowAsGlyphsAndNeverReachTheTerminal) {
    ShownOutput s(50);
    s.draw(1, 1, "keep");
    s.show();
    s.draw(2, 1, "\x1b[2J\x1b[1;1Hx\x07\x7f");
    const std::string bytes = s.show();
    EXPECT_EQ(s.terminal.rowText(1), "keep");
    EXPECT_EQ(s.terminal.rowText(2), "\u2190[2J\u2190[1;1Hx\u2022\u2302");
    // The text keeps the colour of "keep", so no colour code adds a second escape; the two escapes
    // in the drawn text must have become arrows.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x1b'), 1) << "only the cursor move";
    EXPECT_EQ(bytes.find('\x07'), std::string::npos);
}

TEST(TerminalOutput, ScrollsOnlyTheRowsAboveTheLastInAScrollRegion) {
    ShownOutput s(5, {5, 80});
    for (int row = 1; row <= 5; ++row) {
        s.draw(row, 1, "row " + std::to_string(row));
    }
    s.show();
    s.model.scrollUp();
    const std::string bytes = s.show();
    EXPECT_NE(bytes.find("\x1b[1;4r"), std::string::npos);
    // The literal is split because D is a hex digit and would otherwise be read as part of the
    // \x1b escape. ESC D moves down a line, which scrolls the region when the cursor is on its
    // bottom row.
    EXPECT_NE(bytes.find("\x1b"
                         "D\x1b[r"),
              std::string::npos)
        << "the region is reset at once";
    EXPECT_EQ(s.terminal.rowText(1), "row 2");
    EXPECT_EQ(s.terminal.rowText(3), "row 4");
    EXPECT_EQ(s.terminal.rowText(4), "");
    EXPECT_TRUE(s.terminal.cellBackgroundIsBlack(4, 1)) << "the new row is black too";
    EXPECT_EQ(s.terminal.rowText(5), "row 5");
    // Afterwards the cursor is placed again before the next write.
    s.draw(4, 1, "new");
    // Setting or resetting the scroll region sends the terminal's cursor home, so a position
    // remembered from before the scroll would put this text in the wrong row.
    s.show();
    EXPECT_EQ(s.terminal.rowText(4), "new");
}

// The rows above the last are just row 1 here, and a terminal's scroll region needs at least two
// rows, so the scroll has to be shown by blanking.
TEST(TerminalOutput, ATwoRowConsoleScrollsByBlankingItsFirstRow) {
    ShownOutput s(2, {2, 80});
    s.draw(1, 1, "top");
    s.draw(2, 1, "bottom");
    s.show();
    s.model.scrollUp();
    s.show();
    EXPECT_EQ(s.terminal.rowText(1), "");
    EXPECT_EQ(s.terminal.rowText(2), "bottom");
}

TEST(TerminalOutput, DrawsNothingPastTheTerminalsEdge) {
    ShownOutput s(24, {24, 60});
    // Columns 55 to 80 are drawn but the terminal ends at 60, so 6 of the 26 characters show. Row
    // 2 is checked as well because the other 20 could wrap onto it.
    s.draw(1, 55, std::string(26, 'x'));
    s.draw(2, 1, "second");
    s.show();
    EXPECT_EQ(s.terminal.rowText(1), std::string(54, ' ') + std::string(6, 'x'));
    EXPECT_EQ(s.terminal.rowText(2), "second");
}

// Column 81 is the model's position after a full row; the terminal has no such column.
TEST(TerminalOutput, PutsTheCursorAtColumn80WhenTheConsolesIsAt81) {
    ShownOutput s(50);
    s.model.cursorRow = 7;
    s.model.cursorColumn = 81;
    s.show();
    EXPECT_EQ(s.terminal.cursor(), (test::ScreenPosition{7, 80}));
}

TEST(TerminalOutput, ARepaintShowsTheModelOverWhateverTheTerminalShowed) {
    ShownOutput s(50);
    s.draw(5, 3, "kept", 14);
    s.show();
    // These bytes bypass the output, which therefore still takes the old picture as shown. The
    // model has not changed either, so an ordinary present would have no difference to send.
    s.terminal.feed("\x1b[0m\x1b[5;1Hstray text\x1b[40;70Hmore");
    s.output.repaint(s.model);
    s.show();
    EXPECT_EQ(s.terminal.rowText(5), "  kept");
    EXPECT_EQ(s.terminal.cellColor(5, 3), 14);
    EXPECT_EQ(s.terminal.rowText(40), "");
    // Blank cells must be painted black too, not left with the default background that the stray
    // text brought in.
    EXPECT_TRUE(s.terminal.cellBackgroundIsBlack(40, 70));
}

TEST(TerminalOutput, WithoutColourSendsNoColourCodes) {
    ShownOutput s(50, {50, 80}, false);
    s.model.reset(50);
    s.draw(1, 1, "plain", 12);
    s.model.scrollUp();
    const std::string bytes = s.show() + restoreSequence(false, true);
    // Looking for a bare m is enough, since every SGR sequence ends in one and the drawn word
    // "plain" has none.
    EXPECT_EQ(bytes.find('m'), std::string::npos) << "no SGR";
}

TEST(TerminalOutput, TheRestoreLeavesTheAlternateScreenOnlyWhenItShows) {
    EXPECT_NE(restoreSequence(true, true).find("\x1b[?1049l"), std::string::npos);
    EXPECT_EQ(restoreSequence(true, false).find("\x1b[?1049l"), std::string::npos);
    for (const bool alternate : {false, true}) {
        SCOPED_TRACE(alternate);
        test::VTermScreen terminal(24, 80);
        // Sets up what the restore must undo: alternate screen, autowrap off, a colour and a
        // scroll region of rows 1 to 10.
        terminal.feed("\x1b[?1049h\x1b[?7l\x1b[0;91;40m\x1b[1;10r");
        terminal.feed(alternate ? "" : "\x1b[?1049l");
        terminal.feed("\x1b[12;3H");
        terminal.feed(restoreSequence(true, alternate));
        EXPECT_FALSE(terminal.alternateScreen());
        // 80 of the 85 characters fill the last row and 5 wrap, which pushes the full row up to
        // 23. With autowrap off, or with the region still set, nothing would reach row 23.
        terminal.feed("\x1b[24;1H" + std::string(85, 'w'));
        // Autowrap is on, and the whole screen scrolls (no region is left).
        EXPECT_EQ(terminal.rowText(23), std::string(80, 'w'));
        EXPECT_EQ(terminal.rowText(24), "wwwww");
    }
}

}  // namespace
}  // namespace vqr
