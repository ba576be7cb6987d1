/*
 * Drives a Console on scripted backends and checks where the cursor ends, what the cells hold,
 * when rows scroll, and which frames, mode switches and key calls reach the backend. A table of
 * cases covers the cursor; single tests cover failures, scrolling, colours, modes and keys. Two
 * backends derived from the scripted one observe the frames: one logs calls in order, the other
 * keeps what each frame reports as changed. The comments below call the number of rows R.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "common/failure.h"
#include "support/row_text.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

using test::TestConsole;

// One cursor case: a console of `rows` rows is made, `act` runs on it, and the cursor must then be
// at `row` and `column`, both counted from 1.
struct CursorCase {
    const char* what;
    int rows;
    std::function<void(Console&)> act;
    int row;
    int column;
};

// GoogleTest finds this by its name and argument type and prints the case's words instead of its
// raw bytes.
void PrintTo(const CursorCase& c, std::ostream* out) {
    *out << c.what;
}

class ConsoleCursorTest : public testing::TestWithParam<CursorCase> {};

TEST_P(ConsoleCursorTest, EndsAtTheExpectedCell) {
    const CursorCase& c = GetParam();
    TestConsole t(c.rows);
    c.act(t.console);
    EXPECT_EQ(t.console.screen().cursorRow, c.row) << c.what;
    EXPECT_EQ(t.console.screen().cursorColumn, c.column) << c.what;
}

// Fills one row exactly. The lambdas below read it when a case runs, not when the table is built,
// so the order of static initialization does not matter.
const std::string eighty(80, 'x');

INSTANTIATE_TEST_SUITE_P(
    Algorithms, ConsoleCursorTest,
    testing::Values(
        CursorCase{"writing advances one column", 25, [](Console& c) { c.writeText("abc"); }, 1, 4},
        CursorCase{"a write into column 80 leaves column 81", 25,
                   [](Console& c) { c.writeText(eighty); }, 1, 81},
        CursorCase{"80 characters then endLine: column 1 of the next row", 25,
                   [](Console& c) {
                       // Column 81 is a waiting place, not yet a new row: endLine from there moves
                       // down one row, not two.
                       c.writeText(eighty);
                       c.endLine();
                   },
                   2, 1},
        CursorCase{"a character at column 81 goes to the next row first", 25,
                   [](Console& c) {
                       // The y first moves the cursor to row 2, column 1, and then advances it to
                       // column 2.
                       c.writeField(eighty);
                       c.writeField("y");
                   },
                   2, 2},
        CursorCase{"a text that does not fit starts on the next row", 25,
                   [](Console& c) {
                       // 14 characters from column 70 would end in column 83, so the whole text
                       // moves to row 4 and ends before column 15.
                       c.moveCursor(3, 70);
                       c.writeText("12345678901234");
                   },
                   4, 15},
        CursorCase{"a text that fits exactly stays on the row", 25,
                   [](Console& c) {
                       // 10 characters from column 71 end in column 80 exactly, which still counts
                       // as fitting.
                       c.moveCursor(3, 71);
                       c.writeText("1234567890");
                   },
                   3, 81},
        CursorCase{"writeField makes no fit check", 25,
                   [](Console& c) {
                       // Columns 75 to 80 take six characters; the other two go to row 4, which
                       // leaves the cursor in column 3.
                       c.moveCursor(3, 75);
                       c.writeField("12345678");
                   },
                   4, 3},
        CursorCase{"endLine from row R-1 stays on row R-1", 25,
                   [](Console& c) {
                       // Row 24 is the last that scrolls, so the rows move up and the cursor
                       // stays.
                       c.moveCursor(24, 10);
                       c.endLine();
                   },
                   24, 1},
        CursorCase{"endLine from row R goes to row R-1", 25,
                   [](Console& c) {
                       // Row 25 lies outside the scrolling part, and a line end there leads back
                       // up into it.
                       c.moveCursor(25, 10);
                       c.endLine();
                   },
                   24, 1},
        CursorCase{"moveCursor(50, 1) in 50 rows", 50, [](Console& c) { c.moveCursor(50, 1); }, 50,
                   1},
        CursorCase{"tabTo a later column writes blanks up to it", 25,
                   [](Console& c) {
                       c.writeText("ab");
                       c.tabTo(26);
                   },
                   1, 26},
        CursorCase{"tabTo the current column writes nothing", 25,
                   [](Console& c) {
                       c.moveCursor(1, 22);
                       c.tabTo(22);
                   },
                   1, 22},
        CursorCase{"tabTo an earlier column goes to the next row", 25,
                   [](Console& c) {
                       // Column 22 is already passed on row 1, so the blanks are written on row 2.
                       c.moveCursor(1, 30);
                       c.tabTo(22);
                   },
                   2, 22},
        CursorCase{"tabTo takes the column modulo 80", 25, [](Console& c) { c.tabTo(85); }, 1, 5},
        CursorCase{"tabTo from column 81 goes to the next row", 25,
                   [](Console& c) {
                       // Column 81 lies past 80, so the tab needs the next row. The modulo must
                       // leave 80 as 80 and not make it 0.
                       c.writeText(eighty);
                       c.tabTo(80);
                   },
                   2, 80},
        CursorCase{"clearScreen puts the cursor home", 25,
                   [](Console& c) {
                       c.moveCursor(9, 9);
                       c.clearScreen();
                   },
                   1, 1},
        CursorCase{"selectTextMode puts the cursor home", 25,
                   [](Console& c) {
                       c.moveCursor(9, 9);
                       c.selectTextMode();
                   },
                   1, 1}));

TEST(ConsoleFailure, CursorOutsideTheScreenIsFailure5) {
    TestConsole t(50);
    // Each pair breaks one bound of the 50 rows and 80 columns. Column 81 is refused here although
    // writing can leave the cursor there.
    const std::pair<int, int> outside[] = {{51, 1}, {1, 81}, {0, 1}, {1, 0}};
    for (const auto& [row, column] : outside) {
        try {
            t.console.moveCursor(row, column);
            ADD_FAILURE() << row << ", " << column << " was accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), err::IllegalFunctionCall);
        }
    }
}

TEST(ConsoleFailure, ReportModeUnavailableIsFailure5) {
    TestConsole t(24);
    t.backend.reportModeAvailable = false;
    try {
        t.console.selectTextMode();
        FAIL() << "the switch succeeded";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), err::IllegalFunctionCall);
    }
    // The refused switch must leave the console at its startup size, not at the 50 rows it asked
    // for.
    EXPECT_EQ(t.console.rows(), 24);
}

TEST(ConsoleScrolling, OnlyRowsAboveTheLastScroll) {
    TestConsole t(5);
    // Marks each row with its own digit, so that the checks can tell which row moved where.
    for (int row = 1; row <= 5; ++row) {
        t.console.moveCursor(row, 1);
        t.console.writeText(std::string(1, static_cast<char>('0' + row)));
    }
    t.console.moveCursor(4, 1);
    t.console.endLine();
    EXPECT_EQ(t.text(1, 1, 1), "2");
    EXPECT_EQ(t.text(3, 1, 1), "4");
    EXPECT_EQ(t.text(4, 1, 1), " ") << "row R-1 is blank after the scroll";
    EXPECT_EQ(t.text(5, 1, 1), "5") << "row R never scrolls";
    EXPECT_EQ(t.console.scrolls(), 1u);
}

TEST(ConsoleScrolling, WritingPastTheLastColumnOfRowRMinus1Scrolls) {
    TestConsole t(5);
    // The a fills the last cell of row 4; the b then needs a new row, and the scroll for it
    // carries the a up to row 3.
    t.console.moveCursor(4, 80);
    t.console.writeField("ab");
    EXPECT_EQ(t.text(3, 80, 1), "a");
    EXPECT_EQ(t.text(4, 1, 1), "b");
}

TEST(ConsoleDrawing, CellsTakeTheCurrentColour) {
    TestConsole t;
    t.console.setColor(12);
    t.console.writeText("ab");
    t.console.setColor(7);
    // The cursor is in column 3, so the blanks go to columns 3 and 4, and column 5 stays
    // unwritten.
    t.console.tabTo(5);
    EXPECT_EQ(t.text(1, 1, 4), "ab  ");
    EXPECT_EQ(t.color(1, 1), 12);
    EXPECT_EQ(t.color(1, 2), 12);
    EXPECT_EQ(t.color(1, 3), 7) << "tabTo writes blanks in the current colour";
}

TEST(ConsoleDrawing, BytesAreKeptAsTheyCame) {
    TestConsole t;
    // The length is given because of the zero byte. The escape sequence must land in cells like
    // other text, not clear the screen.
    t.console.writeText(std::string("\x1b[2J\0\xcd", 6));
    EXPECT_EQ(t.text(1, 1, 6), std::string("\x1b[2J\0\xcd", 6));
}

TEST(ConsoleModes, SwitchesOnceAndRestoresTheStartupRows) {
    TestConsole t(25);
    t.console.writeText("gone");
    t.console.selectTextMode();
    EXPECT_EQ(t.console.rows(), 50);
    EXPECT_EQ(t.text(1, 1, 4), "    ");
    t.console.writeText("kept");
    t.console.selectTextMode();
    EXPECT_EQ(t.text(1, 1, 4), "kept") << "already in 80 x 50: no switch";
    // The second change: one went into the 50 rows, one comes back, and the repeated
    // selectTextMode added none.
    t.console.restoreStartupMode();
    EXPECT_EQ(t.console.rows(), 25);
    EXPECT_EQ(t.backend.modeChanges, 2);
}

TEST(ConsoleModes, StartedIn50RowsNothingSwitches) {
    TestConsole t(50);
    t.console.writeText("kept");
    t.console.selectTextMode();
    t.console.restoreStartupMode();
    EXPECT_EQ(t.text(1, 1, 4), "kept");
    EXPECT_EQ(t.backend.modeChanges, 0);
}

TEST(ConsoleKeys, WaitForKeyTakesOneKeyAndEndsAtTheEndOfInput) {
    TestConsole t;
    t.backend.queueKeys({"a", "b"});
    t.console.waitForKey();
    EXPECT_EQ(t.backend.keysLeft(), 1u);
    EXPECT_EQ(t.console.pollKey(), "b");
    EXPECT_EQ(t.console.pollKey(), "");
    // The queue is empty by now; a console that kept waiting would hang the test here.
    t.console.waitForKey();  // no key can come: returns at once
}

// Logs the frames the console gives and what it asks of its modes and keys, with the screen's
// first row as it stood.
class LoggingBackend : public test::ScriptedBackend {
  public:
    void present(const Frame& frame) override {
        // Indexed by the moment's numeric value, so the order of these texts must follow the
        // enumerators.
        static constexpr const char* moments[] = {"frame ", "last frame ", "hand over ", "end "};
        log(moments[static_cast<int>(frame.moment)] + firstRow(frame.screen));
    }
    void enterReportMode() override { log("enter"); }
    void leaveReportMode() override { log("leave"); }
    void takeBack(ScreenModel&) override { log("take back"); }
    void discardPendingKeys() override {
        log("discard");
        ScriptedBackend::discardPendingKeys();
    }
    Key waitKey() override {
        // The exchange clears the flag as it reads it, so one wait gives an empty key and the next
        // goes to the queue.
        log("wait");
        // The first wait is woken without a key, as a terminal's is for a repaint.
        return std::exchange(wakeFirst, false) ? Key{} : ScriptedBackend::waitKey();
    }

    // Empties the log as it returns it, so each expectation covers just the calls since the one
    // before.
    std::string take() { return std::exchange(calls, {}); }
    bool wakeFirst = false;

  private:
    static std::string firstRow(const ScreenModel& screen) {
        return "[" + test::withoutTrailingBlanks(screen.rowBytes(1)) + "]";
    }
    void log(const std::string& call) { calls += (calls.empty() ? "" : ", ") + call; }
    std::string calls;
};

TEST(ConsoleFrames, AtKeyWaitsHandOversTheEndAndBeforeADrawnScreenIsBlanked) {
    LoggingBackend backend;
    test::FixedClock clock;
    Console console(backend, backend, clock, &backend);
    console.clearScreen();
    EXPECT_EQ(backend.take(), "") << "nothing drawn: nothing to show before the blank";
    console.writeText("page");
    // The first clear shows the page before it is lost; the second finds nothing drawn since and
    // shows nothing.
    console.clearScreen();
    console.clearScreen();
    EXPECT_EQ(backend.take(), "last frame [page]") << "once, before the first blank";

    backend.queueKeys({"a", "b"});
    // The empty key must not end the wait: the console shows its frame again and waits once more,
    // which then takes "a".
    backend.wakeFirst = true;
    console.waitForKey();
    EXPECT_EQ(backend.take(), "frame [], wait, frame [], wait") << "shown anew when woken";
    console.discardPendingKeys();
    EXPECT_EQ(backend.take(), "frame [], discard");

    console.writeText("start");
    console.selectTextMode();
    EXPECT_EQ(backend.take(), "last frame [start], enter");
    console.writeText("report");
    console.restoreStartupMode();
    EXPECT_EQ(backend.take(), "last frame [report], leave");
    // Unlike clearScreen, which shows no frame when nothing was drawn, a mode switch shows the
    // blank screen here.
    console.selectTextMode();
    EXPECT_EQ(backend.take(), "frame [], enter") << "the screen a terminal keeps, though blank";

    console.beforeChildProcess();
    console.afterChildProcess();
    console.finish();
    EXPECT_EQ(backend.take(), "hand over [], take back, end []");
}

// Records what each frame said happened since the one before.
class FrameRecorder : public test::ScriptedBackend {
  public:
    FrameRecorder() : ScriptedBackend(5) {}
    struct Seen {
        bool blanked;
        std::uint64_t scrolled;
        std::string changedRows;  // the rows drawn on, as digits
        bool anyChange;
    };
    void present(const Frame& frame) override {
        // Keeps the frame's answers as they are at this call, for checking after later frames have
        // come.
        Seen seen{frame.blanked(), frame.scrolled(), {}, frame.anyChange()};
        for (int row = 1; row <= frame.screen.rows(); ++row) {
            if (frame.rowChanged(row)) {
                seen.changedRows += std::to_string(row);
            }
        }
        frames.push_back(seen);
    }
    std::vector<Seen> frames;
};

TEST(ConsoleFrames, SayWhatHappenedSinceTheLastFrame) {
    FrameRecorder recorder;
    test::FixedClock clock;
    Console console(recorder, recorder, clock, &recorder);
    console.flush();
    // Still gives a frame, one that reports no change.
    console.flush();
    console.moveCursor(2, 5);
    console.writeText("x");
    console.flush();
    // Three line ends from row 3 of 5: one moves down, two scroll rows 1 to 4 up.
    console.moveCursor(3, 1);
    console.writeText("y");
    console.endLine();
    console.endLine();
    console.endLine();
    console.flush();
    console.moveCursor(5, 1);
    console.writeText("z");
    // Gives a frame of its own, with the z, before it blanks; with the five flushes that makes the
    // six frames counted below.
    console.clearScreen();
    console.writeText("w");
    console.flush();

    ASSERT_EQ(recorder.frames.size(), 6u);
    const auto& f = recorder.frames;
    EXPECT_TRUE(f[0].blanked && f[0].anyChange) << "the first frame shows a new screen";
    EXPECT_EQ(f[0].changedRows, "12345");
    EXPECT_FALSE(f[1].blanked || f[1].anyChange) << "nothing since";
    EXPECT_EQ(f[2].changedRows, "2");
    EXPECT_EQ(f[2].scrolled, 0u);
    // "y" moved from row 3 to row 1 with the scrolls, "x" off the top; row 4 came in blank
    // twice, the first time moving up to row 3.
    EXPECT_FALSE(f[3].blanked);
    EXPECT_EQ(f[3].scrolled, 2u);
    // Row 2 is missing because it holds the old row 4: a row that a scroll moves is not thereby
    // changed, and the marks move along with their rows.
    EXPECT_EQ(f[3].changedRows, "134");
    EXPECT_EQ(f[4].changedRows, "5") << "the last frame of the screen, before its blank";
    EXPECT_TRUE(f[5].blanked);
    EXPECT_EQ(f[5].scrolled, 0u) << "no scrolls count once blanked";
}

TEST(ConsoleDate, TodayTextIsMonthDayYear) {
    TestConsole t;
    EXPECT_EQ(t.console.todayText(), "12-22-2026");
    // Month and day are filled up to two digits.
    EXPECT_EQ(dateText({2027, 3, 4}), "03-04-2027");
}

}  // namespace
}  // namespace vqr
