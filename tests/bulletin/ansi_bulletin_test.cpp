/*
 * Tests the ANSI bulletin writer in two ways: by the exact bytes it gives for small hand-drawn
 * screens, and by the picture its bytes leave on two emulated displays for random ones. For the
 * second way, the same file goes through DosConsole and through the VT100 replay, and both results
 * are held against what shownCell derives from the screen model. A writer carries its colour and
 * its opening reset from one screen to the next, so tests that need a fresh start make a new one.
 */
#include "bulletin/ansi_bulletin.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bulletin/sauce_record.h"
#include "screen/cp437.h"
#include "support/ansi_replay.h"
#include "support/row_text.h"
#include "support/screen_snapshot.h"

namespace vqr {
namespace {

// Expected only before a writer's first screen: SGR 0 resets the attributes, then 40 sets the
// black background.
const std::string start = "\x1b[0;40m";
// The erase alone leaves a VT100's cursor where it was, so the move home has to follow.
const std::string clear = "\x1b[2J\x1b[H";

// Rows and columns count from 1. The colour is a text-mode number: 4 is red, 1 is blue, and adding
// 8 makes it bright.
struct Drawn {
    int row;
    int column;
    std::string glyphs;
    std::uint8_t color;
};

ScreenModel screenOf(int rows, const std::vector<Drawn>& drawn) {
    ScreenModel screen(rows);
    for (const Drawn& d : drawn) {
        screen.draw(d.row, d.column, d.glyphs, d.color);
    }
    return screen;
}

struct ByteCase {
    const char* what;
    int rows;
    std::vector<Drawn> drawn;
    std::string bytes;  // of the first screen, after the reset and the clear
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ByteCase& c, std::ostream* out) {
    *out << c.what;
}

class AnsiScreenBytes : public testing::TestWithParam<ByteCase> {};

TEST_P(AnsiScreenBytes, AreTheExpectedOnes) {
    const ByteCase& c = GetParam();
    AnsiBulletin bulletin(AnsiTarget::File);
    EXPECT_EQ(bulletin.screen(screenOf(c.rows, c.drawn)), start + clear + c.bytes);
}

// Exactly one row wide, so it reaches the wrap at column 80. It must stay defined above byteCases,
// which copies it during static initialization.
const std::string full(80, 'x');

std::string lineEnds(int count) {
    std::string ends;
    for (int n = 0; n < count; ++n) {
        ends += "\r\n";
    }
    return ends;
}

// Text-mode and ANSI colours swap red and blue, so 4 is written as 31 and 1 as 34. Going from 10
// to 2 drops the bright bit, which takes a reset, the background and the colour again, while 10 to
// 12 keeps it and needs only 31. The blank for an empty row after a full one also makes a VT100
// carry out its postponed wrap, so the line end then leads to the same row on both displays.
const ByteCase byteCases[] = {
    {"a colour only where a glyph's changes, never for blanks",
     50,
     {{1, 1, "ab", 7}, {1, 3, "  ", 12}, {1, 5, "c", 7}, {1, 6, "d", 4}},
     "\x1b[37mab  c\x1b[31md\r\n"},
    {"the bright half through SGR 1, left through a reset that sets the black background again",
     50,
     {{1, 1, "A", 10}, {1, 2, "B", 2}, {1, 3, "C", 10}, {1, 4, "D", 12}, {1, 5, "E", 1}},
     "\x1b[1;32mA\x1b[0;40;32mB\x1b[1mC\x1b[31mD\x1b[0;40;34mE\r\n"},
    {"control bytes as \"?\", a zero byte as a blank, code page 437 bytes as they are",
     50,
     {{1, 1, std::string("\x1b\r\n\b\x1a\a\t\f\x7f\x01\x1f", 11), 7},
      {1, 12, std::string("\0\xcd\xc4", 3), 7}},
     "\x1b[37m??????????? \xcd\xc4\r\n"},
    {"trailing blanks and zero bytes cut, trailing empty rows left out, empty rows kept between",
     50,
     {{1, 1, std::string("ab  \0\0", 6), 7}, {3, 2, "c", 7}, {5, 1, "      ", 7}},
     "\x1b[37mab\r\n\r\n c\r\n"},
    {"a full row wraps by itself; an empty row after it is one blank",
     50,
     {{1, 1, full, 7}, {3, 1, "y", 7}, {4, 1, full, 7}, {5, 1, "z", 7}},
     "\x1b[37m" + full + " \r\ny\r\n" + full + "z\r\n"},
    {"no line end after the bottom row, where it would scroll",
     25,
     {{24, 1, "p", 7}, {25, 1, "q", 7}},
     lineEnds(23) + "\x1b[37mp\r\nq"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AnsiScreenBytes, testing::ValuesIn(byteCases));

TEST(AnsiBulletin, ClearsBeforeEachScreenAndKeepsTheColourAcrossThem) {
    AnsiBulletin bulletin(AnsiTarget::File);
    // The result is dropped, but the call matters: it uses up the opening reset and leaves colour
    // 11 set.
    bulletin.screen(screenOf(50, {{1, 1, "one", 11}}));
    // Row 1 is empty and gives the bare line end; "two" needs no colour code because 11 is still
    // set, and "!" in 7 loses the bright bit through a reset.
    EXPECT_EQ(bulletin.screen(screenOf(50, {{2, 1, "two", 11}, {2, 4, "!", 7}})),
              clear + "\r\ntwo\x1b[0;40;37m!\r\n");
}

// A terminal gets UTF-8, line ends after full rows too (it may be wider), and the bright colours
// as 90-97, since most show SGR 1 as bold only.
TEST(AnsiBulletin, OnATerminalWritesUtf8AndEndsFullRowsAsWell) {
    AnsiBulletin bulletin(AnsiTarget::Terminal);
    EXPECT_EQ(bulletin.screen(screenOf(50, {{1, 1, full, 7}, {2, 1, "\xcd\x01", 12}})),
              start + clear + "\x1b[37m" + full + "\r\n\x1b[91m\u2550?\r\n");
    EXPECT_EQ(bulletin.closing({2026, 1, 2}, 100), "\x1b[0m") << "no SAUCE record on a terminal";
}

// The file ends with a reset, the end-of-file byte and a SAUCE record that counts what comes
// before that byte and gives the tallest screen's height and font.
TEST(AnsiBulletin, EndsWithAResetAndASauceRecord) {
    for (const int rows : {25, 50}) {
        AnsiBulletin bulletin(AnsiTarget::File);
        const std::string screen = bulletin.screen(screenOf(rows, {{1, 1, "x", 7}}));
        const std::string closing = bulletin.closing({2026, 11, 30}, screen.size());
        ASSERT_EQ(closing.size(), 4 + 1 + 128u);
        EXPECT_EQ(closing.substr(0, 5), "\x1b[0m\x1a");
        SauceFields expected;
        expected.title = "VQR Statistics";
        expected.date = {2026, 11, 30};
        // The four bytes of the final reset count towards the size, the end-of-file byte does not.
        expected.fileSize = static_cast<std::uint32_t>(screen.size() + 4);
        expected.fileType = 1;
        expected.columns = 80;
        expected.lines = static_cast<std::uint16_t>(rows);
        expected.font = rows == 50 ? "IBM VGA50" : "IBM VGA";
        EXPECT_EQ(closing.substr(5), sauceRecord(expected)) << rows << " rows";
    }
}

// What a DOS console with ANSI.SYS shows of the bytes: the cursor wraps as soon as a glyph is
// written into column 80, a line feed at the bottom scrolls.
struct DosConsole {
    static constexpr int rows = 50;
    std::vector<Cell> cells = std::vector<Cell>(rows * 80, Cell{' ', 7});
    int row = 0;
    int column = 0;
    int color = 7;

    // Counts from 0, unlike the screen model, which counts from 1.
    Cell& at(int r, int c) { return cells[static_cast<std::size_t>(r * 80 + c)]; }
    void lineFeed() {
        if (++row == rows) {
            // Dropping the first 80 cells and appending 80 blanks scrolls by one row and keeps the
            // cell count unchanged.
            cells.erase(cells.begin(), cells.begin() + 80);
            cells.insert(cells.end(), 80, Cell{' ', 7});
            row = rows - 1;
        }
    }
    // Only the foreground is modelled, so a parameter without a branch here, such as the
    // background's 40, changes nothing.
    void sgr(int parameter) {
        if (parameter == 0) {
            color = 7;
        } else if (parameter == 1) {
            color |= 8;
        } else if (parameter >= 30 && parameter <= 37) {
            constexpr int textModeOfAnsi[] = {0, 4, 2, 6, 1, 5, 3, 7};
            // Keeps the bright bit across a colour change: 10 followed by 31 gives 8 | 4 = 12.
            color = (color & 8) | textModeOfAnsi[parameter - 30];
        }
    }
    void feed(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char byte = bytes[i];
            if (byte == '\x1b') {
                // Relies on each sequence in the input ending in one of these three letters.
                const std::size_t end = bytes.find_first_of("mJH", i);
                // Skips the escape and the bracket: for "\x1b[1;32m" the end is 6, and the four
                // characters from 2 are "1;32".
                const std::string parameters = bytes.substr(i + 2, end - i - 2);
                if (bytes[end] == 'm') {
                    std::size_t from = 0;
                    // With <= an empty parameter list still runs once and counts as a reset.
                    while (from <= parameters.size()) {
                        const std::size_t to =
                            std::min(parameters.find(';', from), parameters.size());
                        // The leading zero lets an empty parameter read as 0, where std::stoi
                        // would throw.
                        sgr(std::stoi("0" + parameters.substr(from, to - from)));
                        from = to + 1;
                    }
                } else if (bytes[end] == 'J') {
                    cells.assign(cells.size(), Cell{' ', 7});
                    row = column = 0;
                } else {
                    row = column = 0;
                }
                i = end;
            } else if (byte == '\r') {
                column = 0;
            } else if (byte == '\n') {
                lineFeed();
            } else {
                at(row, column) =
                    Cell{static_cast<std::uint8_t>(byte), static_cast<std::uint8_t>(color)};
                // Wraps at once, so a line end straight after a full row would move down a second
                // time.
                if (++column == 80) {
                    column = 0;
                    lineFeed();
                }
            }
        }
    }
};

// A screen of rows that are full, empty, or partly filled, with glyphs of every kind in every
// colour: what ANSI.SYS and what a VT100 terminal show of its bulletin.
ScreenModel randomScreen(std::uint32_t seed) {
    std::mt19937 dice(seed);
    // Uses the remainder rather than a standard distribution, whose results differ between
    // libraries, so a seed gives the same screen everywhere.
    const auto roll = [&](int n) { return static_cast<int>(dice() % static_cast<unsigned>(n)); };
    ScreenModel screen(50);
    // Row 50 stays empty, so even a full row 49 wraps onto it without scrolling.
    for (int row = 1; row <= 49; ++row) {
        const int kind = roll(4);
        const int length = kind == 0 ? 0 : kind == 1 ? 80 : 1 + roll(80);
        for (int column = 1; column <= length; ++column) {
            const char glyph = static_cast<char>(roll(3) == 0 ? ' ' : roll(256));
            screen.draw(row, column, std::string(1, glyph), static_cast<std::uint8_t>(roll(16)));
        }
    }
    return screen;
}

// The cell a viewer must show for a cell of the screen: a blank for nothing, "?" for a control.
Cell shownCell(const Cell& cell) {
    if (cell.glyph == 0 || cell.glyph == ' ') {
        // A blank shows no foreground, so its colour is set to 0 and cannot cause a mismatch.
        return Cell{' ', 0};
    }
    if (cell.glyph < ' ' || cell.glyph == 127) {
        return Cell{'?', cell.color};
    }
    return cell;
}

TEST(AnsiBulletin, ShowsEveryCellOnADosConsoleAndOnAVt100Alike) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const ScreenModel screen = randomScreen(seed);
        AnsiBulletin bulletin(AnsiTarget::File);
        const std::string file = bulletin.screen(screen) + bulletin.closing({2026, 1, 1}, 0);

        DosConsole dos;
        // Glyph bytes of this value are written as "?", so the first one found is the end-of-file
        // byte, and the SAUCE record stays off the console.
        dos.feed(file.substr(0, file.find('\x1a')));
        const test::AnsiReplay vt100 = test::replayAnsiBulletin(file);
        ASSERT_EQ(vt100.screens.size(), 1u);
        test::ScreenSnapshot expected;
        for (int row = 1; row <= 50; ++row) {
            test::ScreenSnapshot::Row& expectedRow = expected.rows.emplace_back();
            for (int column = 1; column <= 80; ++column) {
                const Cell want = shownCell(screen.at(row, column));
                Cell got = dos.at(row - 1, column - 1);
                // DosConsole stores whatever colour was active under a blank; clearing it matches
                // shownCell.
                if (got.glyph == ' ') {
                    got.color = 0;
                }
                ASSERT_EQ(got, want) << "DOS, row " << row << " column " << column;
                expectedRow.text += glyphUtf8(want.glyph);
                expectedRow.colors.push_back(want.color);
            }
            // Only the text is trimmed; the colours keep one entry for each of the 80 columns.
            expectedRow.text = test::withoutTrailingBlanks(expectedRow.text);
        }
        EXPECT_EQ(test::snapshotDifference(vt100.screens.front(), expected), "") << "VT100";
    }
}

}  // namespace
}  // namespace vqr
