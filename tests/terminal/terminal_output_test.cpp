/*
 * Checks the bytes TerminalOutput makes from a screen model, both as exact or counted sequences
 * and by their effect on an emulated terminal. ShownOutput joins the three: a test draws on the
 * model, present() turns the next frame into bytes and feeds them to the emulator, and
 * differences() compares the emulator with the model cell by cell. The output works from what it
 * believes the terminal shows, so tests that write to the emulator behind its back call
 * forgetState() or repaint() before they rely on it again. The last part replays random changes on
 * several terminal sizes and colour depths, and checks the sequence that hands the terminal back.
 */
#include "terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "screen/cp437.h"
#include "support/vterm_screen.h"
#include "terminal/mode_sequences.h"

namespace vqr {
namespace {

// The console's model, the bytes made for it, and an emulated terminal that shows them.
struct ShownOutput {
    explicit ShownOutput(int rows, TerminalSize size = {50, 80},
                         ColorDepth colors = ColorDepth::Sixteen)
        : model(rows),
          output(colors, size),
          terminal(size.rows, size.columns),
          color(colors != ColorDepth::None) {
        terminal.feed("\x1b[?7l");  // as the backend's take-over does
        if (colors == ColorDepth::Eight) {
            terminal.showBoldAsBright();  // as the Linux console shows bold
        }
    }

    void draw(int row, int column, std::string_view text, int textColor = 7) {
        model.draw(row, column, text, static_cast<std::uint8_t>(textColor));
    }
    // Presents the model and shows the bytes on the terminal; returns them.
    std::string present() {
        output.present(model.nextFrame());
        return show();
    }
    // Bytes that are taken have to be fed here as well: later frames leave out what the output has
    // already sent, so dropped bytes would leave the emulator behind for good.
    std::string show() {
        std::string bytes = output.take();
        terminal.feed(bytes);
        return bytes;
    }
    // Empty when the terminal shows the model: every glyph, the colour of every visible
    // character, the black background everywhere, and the cursor.
    std::string differences() const {
        std::ostringstream found;
        // Only the area that both have is compared. A 24 row, 80 column model on a 24 x 60
        // terminal is checked up to column 60, and the extra cells of a larger terminal are not
        // looked at.
        const int rows = std::min(model.rows(), terminal.rows());
        const int columns = std::min(ScreenModel::columns, terminal.columns());
        for (int row = 1; row <= rows; ++row) {
            for (int column = 1; column <= columns; ++column) {
                const Cell& cell = model.at(row, column);
                // A blank's text colour cannot be seen, so a mismatch there is no difference. Its
                // background still counts, because a wrong one would show.
                const bool blank = cell.glyph == ' ' || cell.glyph == 0;
                const std::string shown = terminal.cellText(row, column, 1);
                if (shown != glyphUtf8(cell.glyph) ||
                    (color && !blank && terminal.cellColor(row, column) != cell.color) ||
                    (color && !terminal.cellBackgroundIsBlack(row, column))) {
                    found << "row " << row << " column " << column << " shows \"" << shown
                          << "\" in " << terminal.cellColor(row, column) << ", wanted \""
                          << glyphUtf8(cell.glyph) << "\" in " << int{cell.color} << "\n";
                }
            }
        }
        // The model's cursor may stand where the terminal has no cell, such as column 81 after a
        // full row. It is then expected in the last column or row that exists.
        const test::ScreenPosition cursor{std::min(model.cursorRow, terminal.rows()),
                                          std::min({model.cursorColumn, columns})};
        if (terminal.cursor() != cursor) {
            found << "cursor at " << terminal.cursor().row << ", " << terminal.cursor().column
                  << ", wanted " << cursor.row << ", " << cursor.column << "\n";
        }
        return found.str();
    }

    TrackedScreen model;
    TerminalOutput output;
    test::VTermScreen terminal;
    bool color;
};

// Resumes one character after each find, so overlapping matches count too: "aa" is found twice in
// "aaa". The escape sequences counted here have their only ESC at the front and cannot overlap.
std::size_t occurrences(const std::string& bytes, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = bytes.find(part); at != std::string::npos;
         at = bytes.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(TerminalOutput, SetsTheBackgroundOnceAndChangesOnlyTheForegroundAfter) {
    ShownOutput s(50);
    s.draw(3, 5, "AB", 12);
    s.draw(3, 7, "C", 10);
    // The colours come before the erase, so that the erase fills the screen with black. The
    // console's colour numbers have red and blue the other way round from the terminal's: 12 is
    // bright red, sent as 91, and 10 is bright green, sent as 92. The closing move puts the cursor
    // at the model's place, row 1, column 1.
    EXPECT_EQ(s.present(), "\x1b[0;91;40m\x1b[2J\x1b[3;5HAB\x1b[92mC\x1b[H");
    s.draw(3, 8, "D", 10);
    s.draw(4, 1, "E", 1);
    // D needs no colour code, as 92 is still in force from C. ESC E then goes to the start of the
    // next row in two bytes, where ESC [4;1H takes six. The literal is split because E is a
    // hexadecimal digit and would otherwise be read as part of \x1b.
    EXPECT_EQ(s.present(),
              "\x1b[3;8HD\x1b"
              "E\x1b[34mE\x1b[H");
    EXPECT_EQ(s.differences(), "");
}

TEST(TerminalOutput, WritesNothingForABlanksColourNorForCellsThatAlreadyShowRight) {
    ShownOutput s(50);
    s.draw(2, 1, "X", 12);
    s.draw(2, 2, "   ", 15);
    s.draw(2, 5, "Y", 12);
    const std::string first = s.present();
    // X and Y share colour 12, so the three blanks of colour 15 between them must not cause a
    // change to 15 and back.
    EXPECT_EQ(occurrences(first, "m"), 1u) << "one colour, set before the first character";
    EXPECT_EQ(s.differences(), "");
    // The same again, the blanks in another colour, and blanks over blanks elsewhere.
    s.draw(2, 1, "X   Y", 12);
    s.draw(30, 1, std::string(80, ' '), 14);
    EXPECT_EQ(s.present(), "");
    EXPECT_EQ(s.differences(), "");
}

TEST(TerminalOutput, ControlBytesInCellsShowAsGlyphsAndNeverReachTheTerminal) {
    ShownOutput s(50);
    s.draw(1, 1, "keep");
    s.present();
    // Sent as they are, these bytes would erase the screen, "keep" included, and ring the bell. As
    // code page 437 glyphs, 1b is a left arrow, 07 a bullet and 7f a house.
    s.draw(2, 1, "\x1b[2J\x1b[1;1Hx\x07\x7f");
    const std::string bytes = s.present();
    EXPECT_EQ(s.terminal.rowText(1), "keep");
    EXPECT_EQ(s.terminal.rowText(2), "\u2190[2J\u2190[1;1Hx\u2022\u2302");
    // One ESC goes to row 2 and one puts the cursor back. The text has the colour already set, so
    // no third one is needed.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x1b'), 2) << "only the cursor moves";
    EXPECT_EQ(bytes.find('\x07'), std::string::npos);
}

TEST(TerminalOutput, ErasesTheScreenOnceForBlankingsUnlessItIsBlankAlready) {
    ShownOutput s(50);
    s.draw(1, 1, "gone");
    s.model.reset(50);
    s.draw(2, 1, "gone too");
    s.model.reset(50);
    s.draw(3, 3, "shown", 10);
    std::string bytes = s.present();
    EXPECT_EQ(occurrences(bytes, "\x1b[2J"), 1u) << "at start-up";
    EXPECT_EQ(bytes.find("gone"), std::string::npos);
    EXPECT_EQ(s.differences(), "");
    s.model.reset(50);
    s.present();
    // The present just before left the terminal blank, so this second blanking has nothing to
    // erase. The one further down follows a present that showed text, and there the erase is due.
    s.model.reset(50);
    s.draw(4, 1, "on a blank screen");
    bytes = s.present();
    EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos) << "the terminal shows a blank screen";
    s.model.reset(50);
    s.draw(1, 1, "a new screen");
    bytes = s.present();
    EXPECT_NE(bytes.find("\x1b[2J"), std::string::npos) << "a blanking is sent as one";
    EXPECT_EQ(s.differences(), "");
}

TEST(TerminalOutput, ErasesTheBlankRestOfRowsAndOfTheScreenOnBlack) {
    ShownOutput s(50);
    for (int row = 1; row <= 40; ++row) {
        s.draw(row, 1, std::string(80, static_cast<char>('a' + row % 26)), 7 + row % 2);
    }
    s.present();
    // A shorter page over it, the way the report blanks its rows: the first rows keep a few of
    // their characters, the rest is blank.
    for (int row = 1; row <= 40; ++row) {
        s.draw(row, 1, std::string(80, ' '));
    }
    for (int row = 1; row <= 5; ++row) {
        // Letter and colour are the same as on the first page, so these ten cells already show
        // right and only the cells from column 11 on need bytes.
        s.draw(row, 1, std::string(10, static_cast<char>('a' + row % 26)), 7 + row % 2);
    }
    s.model.cursorRow = 6;
    const std::string bytes = s.present();
    EXPECT_EQ(occurrences(bytes, "\x1b[K"), 4u) << "rows 1 to 4 after their text";
    EXPECT_EQ(occurrences(bytes, "\x1b[J"), 1u) << "the screen from row 5's rest on";
    EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos) << "cheaper than erasing everything";
    // Five moves such as ESC [1;11H at 7 bytes and five erases at 3 make 50, which leaves little
    // room for the last cursor move and none for sending blanks one by one.
    EXPECT_LT(bytes.size(), 60u);
    EXPECT_EQ(s.differences(), "");
}

TEST(TerminalOutput, SendsAScrollOfTheModelAsAScrollOfTheTerminal) {
    ShownOutput s(25, {25, 80});
    for (int row = 1; row <= 25; ++row) {
        s.draw(row, 1, "row " + std::to_string(row) + std::string(60, '.'));
    }
    s.present();
    s.model.scrollUp();
    s.draw(24, 1, "new");
    const std::string bytes = s.present();
    EXPECT_NE(bytes.find("\x1b[1;24r"), std::string::npos) << "rows 1 to 24 scroll";
    EXPECT_NE(bytes.find("\x1b[r"), std::string::npos) << "the region is reset";
    // A single row holds at least 65 characters here, so rewriting even one of the moved rows
    // would break this limit.
    EXPECT_LT(bytes.size(), 40u);
    EXPECT_EQ(s.terminal.rowText(1).substr(0, 5), "row 2");
    EXPECT_EQ(s.terminal.rowText(25).substr(0, 6), "row 25");
    EXPECT_EQ(s.differences(), "");
}

TEST(TerminalOutput, ATwoRowConsoleScrollsByBlankingItsFirstRow) {
    ShownOutput s(2, {2, 80});
    s.draw(1, 1, "top");
    s.draw(2, 1, "bottom");
    s.present();
    // With the last row left out, the scrolling part is row 1 alone, and a terminal's scroll
    // region needs at least two rows. The row therefore has to be blanked instead.
    s.model.scrollUp();
    s.present();
    EXPECT_EQ(s.terminal.rowText(1), "");
    EXPECT_EQ(s.terminal.rowText(2), "bottom");
}

// Another program writes on the terminal the way a shell command would.
void otherProgramWrites(ShownOutput& s) {
    // Fills rows 10 and 11 and leaves the cursor at the start of row 12. The resets also drop the
    // black background, so the output cannot count on the colours it set earlier.
    s.terminal.feed("\x1b[0m\x1b[10;1Hcompanion line one\r\n\x1b[35mcompanion line two\x1b[m\r\n");
}

TEST(TerminalOutput, AfterAnotherProgramDrewOnlyWhatTheConsoleChangesIsSent) {
    ShownOutput s(25, {25, 80});
    s.draw(1, 1, "title", 10);
    s.draw(10, 1, "covered", 15);
    s.present();
    // From here the model and the terminal disagree on purpose: the model still has "covered" in
    // row 10, where the terminal shows the companion's line. That is why rows are checked one by
    // one, and differences() only after the reset.
    s.output.forgetState();
    otherProgramWrites(s);
    s.draw(12, 1, "question", 14);
    s.model.cursorRow = 13;
    s.present();
    EXPECT_EQ(s.terminal.rowText(1), "title");
    EXPECT_EQ(s.terminal.rowText(10), "companion line one") << "left as the companion left it";
    EXPECT_EQ(s.terminal.rowText(11), "companion line two");
    EXPECT_EQ(s.terminal.rowText(12), "question");
    EXPECT_EQ(s.terminal.cellColor(12, 1), 14);
    EXPECT_TRUE(s.terminal.cellBackgroundIsBlack(12, 1));
    EXPECT_EQ(s.terminal.cursor(), (test::ScreenPosition{13, 1}));

    // Lines written below scroll the screen: the companion's lines go up with the console's.
    for (int row = 13; row <= 24; ++row) {
        s.draw(row, 1, "line " + std::to_string(row));
    }
    s.model.scrollUp();
    s.model.scrollUp();
    s.draw(24, 1, "last", 12);
    const std::string bytes = s.present();
    EXPECT_NE(bytes.find("\x1b[2S"), std::string::npos);
    EXPECT_EQ(s.terminal.rowText(8), "companion line one");
    EXPECT_EQ(s.terminal.rowText(9), "companion line two");
    EXPECT_EQ(s.terminal.rowText(10), "question");
    EXPECT_EQ(s.terminal.rowText(22), "line 24");
    EXPECT_EQ(s.terminal.rowText(24), "last");

    // A blanked screen is the console's again, all of it.
    s.model.reset(25);
    s.draw(1, 1, "again", 10);
    s.present();
    EXPECT_EQ(s.differences(), "");
}

TEST(TerminalOutput, RowsScrolledUpUnderTheConsoleAreLeftAsTheyShow) {
    ShownOutput s(25, {25, 80});
    s.draw(3, 1, "before", 10);
    s.present();
    s.output.forgetState();
    s.terminal.feed("\x1b[0m\x1b[25;1Hcompanion on the last row");
    // The companion's text is 25 characters long, so from column 1 it leaves the cursor in column
    // 26.
    s.output.cursorIsAt(25, 26);
    // All 25 rows move here, unlike the model's own scroll, which spares the last one. The
    // companion's line goes to row 24, where "after" then covers its first five letters, "compa".
    s.output.scrollRowsUp(s.model.model(), 25);
    s.model.cursorRow = 24;
    s.draw(24, 1, "after", 12);
    s.model.cursorRow = 25;
    s.show();
    s.present();
    EXPECT_EQ(s.terminal.rowText(2), "before");
    EXPECT_EQ(s.terminal.rowText(24), "afternion on the last row") << "over the companion's line";
    EXPECT_EQ(s.terminal.rowText(25), "") << "blank, though the model's row 25 was not scrolled";
}

TEST(TerminalOutput, DrawsNothingPastTheTerminalsEdge) {
    ShownOutput s(24, {24, 60});
    // The 26 characters would fill columns 55 to 80. The terminal ends at column 60, so six of
    // them show and the others must neither wrap into row 2 nor overwrite column 60 with anything
    // wrong.
    s.draw(1, 55, std::string(26, 'x'));
    s.draw(2, 1, "second");
    s.present();
    EXPECT_EQ(s.terminal.rowText(1), std::string(54, ' ') + std::string(6, 'x'));
    EXPECT_EQ(s.terminal.rowText(2), "second");
    EXPECT_EQ(s.differences(), "");
}

TEST(TerminalOutput, PutsTheCursorAtColumn80WhenTheConsolesIsAt81) {
    ShownOutput s(50);
    s.model.cursorRow = 7;
    s.model.cursorColumn = 81;
    s.present();
    EXPECT_EQ(s.terminal.cursor(), (test::ScreenPosition{7, 80}));
}

TEST(TerminalOutput, ARepaintShowsTheModelOverWhateverTheTerminalShowed) {
    ShownOutput s(50);
    s.draw(5, 3, "kept", 14);
    s.present();
    s.terminal.feed("\x1b[0m\x1b[5;1Hstray text\x1b[40;70Hmore");
    // The stray text was written without the output's knowledge, so an ordinary present would find
    // nothing changed and leave it. A repaint sends the model without relying on earlier frames.
    s.output.repaint(s.model.nextFrame());
    s.show();
    EXPECT_EQ(s.terminal.rowText(5), "  kept");
    EXPECT_EQ(s.terminal.rowText(40), "");
    EXPECT_EQ(s.differences(), "");
}

TEST(TerminalOutput, WithoutColourSendsNoColourCodes) {
    ShownOutput s(50, {50, 80}, ColorDepth::None);
    s.draw(1, 1, "plain", 12);
    s.draw(2, 1, "more", 10);
    s.present();
    s.model.scrollUp();
    s.model.reset(50);
    // The text drawn after the reset has no letter m, so an m in the bytes below can only end a
    // colour sequence.
    s.draw(3, 1, "x", 11);
    const std::string bytes = s.output.take() + s.present() + restoreSequence(false, true);
    EXPECT_EQ(bytes.find('m'), std::string::npos) << "no SGR";
    EXPECT_EQ(s.differences(), "");
}

// Random draws, blankings and scrolls of a model, presented now and then: every present leaves
// the terminal showing exactly the model.
struct ReplayCase {
    const char* what;
    int rows;
    TerminalSize size;
    ColorDepth colors;
};
// GoogleTest finds this overload by the argument's type and names the case by its description in
// failure messages, instead of dumping its bytes.
void PrintTo(const ReplayCase& c, std::ostream* out) {
    *out << c.what;
}

class TerminalOutputReplay : public testing::TestWithParam<ReplayCase> {};

TEST_P(TerminalOutputReplay, EveryPresentShowsTheModel) {
    const ReplayCase& c = GetParam();
    ShownOutput s(c.rows, c.size, c.colors);
    // The fixed seed makes a failing step come back on the next run. Another standard library may
    // still draw other numbers from it, because the standard does not fix how the distribution
    // works.
    std::mt19937 random(1234);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Mostly blanks and letters, a few rule characters and control bytes.
    const std::string glyphs = std::string(12, ' ') + "abcXYZ012.,-" + "\xc4\xcd\x01\x1b\x7f";
    for (int step = 1; step <= 400; ++step) {
        // Out of 100 steps about 2 blank the screen, 4 scroll, 2 repaint, 12 blank rows or parts
        // of them, and 80 draw text. Within the blankings, 9 to 14 stay on one row and 15 to 20
        // may run over several.
        const int action = pick(1, 100);
        if (action <= 2) {
            s.model.reset(c.rows);
        } else if (action <= 6) {
            s.model.scrollUp();
        } else if (action <= 8) {
            s.output.repaint(s.model.nextFrame());
            s.show();
        } else if (action <= 20) {
            // A row's rest blanked, or rows blanked whole, as a shorter page does.
            const int row = pick(1, c.rows);
            const int column = pick(1, ScreenModel::columns);
            const int lastRow = action <= 14 ? row : pick(row, c.rows);
            for (int r = row; r <= lastRow; ++r) {
                const int from = r == row ? column : 1;
                // Blanks up to column 80: from column 71 that is 81 - 71 = 10 cells.
                s.draw(r, from, std::string(static_cast<std::size_t>(81 - from), ' '));
            }
        } else {
            const int row = pick(1, c.rows);
            const int column = pick(1, ScreenModel::columns);
            // The length is limited so that the text ends at column 80 at the latest; from column
            // 80 it is a single character.
            std::string text(static_cast<std::size_t>(pick(1, ScreenModel::columns + 1 - column)),
                             ' ');
            for (char& glyph : text) {
                glyph =
                    glyphs[static_cast<std::size_t>(pick(0, static_cast<int>(glyphs.size()) - 1))];
            }
            s.draw(row, column, text, pick(1, 15));
        }
        // Only about one step in four is presented, so a frame often has to combine several draws,
        // blankings and scrolls. The cursor's range includes column 81, past the last cell.
        if (pick(1, 4) == 1) {
            s.model.cursorRow = pick(1, c.rows);
            s.model.cursorColumn = pick(1, ScreenModel::columns + 1);
            s.present();
            ASSERT_EQ(s.differences(), "") << "after step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalOutputReplay,
    testing::Values(ReplayCase{"the report screen", 50, {50, 80}, ColorDepth::Sixteen},
                    ReplayCase{"a larger terminal", 50, {60, 100}, ColorDepth::Sixteen},
                    ReplayCase{"a narrower terminal", 24, {24, 60}, ColorDepth::Sixteen},
                    ReplayCase{"a start-up screen of 25 rows", 25, {25, 80}, ColorDepth::Sixteen},
                    ReplayCase{"eight colours", 50, {50, 80}, ColorDepth::Eight},
                    ReplayCase{"no colour", 50, {50, 80}, ColorDepth::None}));

TEST(TerminalOutput, TheRestoreLeavesTheAlternateScreenOnlyWhenItShows) {
    EXPECT_NE(restoreSequence(true, true).find("\x1b[?1049l"), std::string::npos);
    EXPECT_EQ(restoreSequence(true, false).find("\x1b[?1049l"), std::string::npos);
    for (const bool alternate : {false, true}) {
        SCOPED_TRACE(alternate);
        test::VTermScreen terminal(24, 80);
        terminal.feed("\x1b[?1049h\x1b[?7l\x1b[0;91;40m\x1b[1;10r");
        // For the second case the terminal is back on its main screen before the restore, which
        // then must not leave the alternate screen again: that sequence also moves the cursor to a
        // saved place.
        terminal.feed(alternate ? "" : "\x1b[?1049l");
        terminal.feed("\x1b[12;3H");
        terminal.feed(restoreSequence(true, alternate));
        EXPECT_FALSE(terminal.alternateScreen());
        // 80 of the 85 characters fill row 24 and the other five wrap, which scrolls the first 80
        // up to row 23. With the region of rows 1 to 10 still set, row 24 would not scroll, and
        // without autowrap the five would pile up in column 80.
        terminal.feed("\x1b[24;1H" + std::string(85, 'w'));
        // Autowrap is on, and the whole screen scrolls (no region is left).
        EXPECT_EQ(terminal.rowText(23), std::string(80, 'w'));
        EXPECT_EQ(terminal.rowText(24), "wwwww");
    }
}

}  // namespace
}  // namespace vqr
