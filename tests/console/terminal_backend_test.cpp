/*
 * Runs a TerminalBackend on the slave side of a pseudo-terminal while the test plays the user and
 * the screen on the master side. Keys go in through type(); what the backend sends is drained by
 * written(), which also feeds an emulated terminal whose cells, cursor and alternate screen can
 * then be examined. The tests cover keyboard modes, decoding of keys with its timing, the moment
 * output is sent, the switch to the report screen and the hand-over to a child process.
 */
#include "console/terminal_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

#include "support/pty_session.h"
#include "support/vterm_screen.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A pseudo-terminal of the given size: the backend works on its slave side, the test types
// and reads on the master side, which shows on an emulated terminal.
struct PtyTerminal {
    // Gives the kernel's window size and the emulated screen the same dimensions, and records the
    // terminal settings before a backend can change them.
    explicit PtyTerminal(int rows = 50, int columns = 80) : shown(rows, columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
        ::tcgetattr(slave, &before);
    }
    ~PtyTerminal() {
        ::close(master);
        ::close(slave);
    }
    void type(std::string_view bytes) const {
        EXPECT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What the backend has written so far.
    std::string written() {
        // Drains the master, so each call returns only the bytes since the last one. The emulated
        // screen changes only here: call it before looking at shown, even when the bytes
        // themselves are not wanted.
        std::string bytes = test::readUntilQuiet(master);
        shown.feed(bytes);
        return bytes;
    }
    termios settings() const {
        termios now{};
        ::tcgetattr(slave, &now);
        return now;
    }
    bool settingsAsBefore() const {
        const termios now = settings();
        // Compares the four flag words only, not the control characters or the line speeds.
        return now.c_iflag == before.c_iflag && now.c_oflag == before.c_oflag &&
               now.c_cflag == before.c_cflag && now.c_lflag == before.c_lflag;
    }
    // Reads and writes the slave. Hold the result in a variable declared after the PtyTerminal, so
    // that it is destroyed before the descriptors are closed.
    std::unique_ptr<TerminalBackend> backend(bool color = true) const {
        return std::make_unique<TerminalBackend>(slave, slave, TerminalOptions{color, false});
    }

    int master = -1;
    int slave = -1;
    termios before{};
    test::VTermScreen shown;
};

TEST(TerminalBackend, KeepsTheKeyboardRawWhileItRunsAndGivesItBackAtTheEnd) {
    PtyTerminal pty;
    auto backend = pty.backend();
    const termios raw = pty.settings();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl-C and Ctrl-Z still raise their signals";
    EXPECT_EQ(raw.c_iflag & ICRNL, 0u) << "Enter comes as a carriage return";
    ScreenModel screen(50);
    backend->finish(screen);
    EXPECT_TRUE(pty.settingsAsBefore());
    const std::string bytes = pty.written();
    EXPECT_LT(bytes.find("\x1b[?7l"), bytes.rfind("\x1b[?7h")) << "autowrap off, then on again";
}

TEST(TerminalBackend, KeepsKeysTypedBeforeItStarted) {
    PtyTerminal pty;
    // Typed while the terminal is still in line mode and without an Enter; the switch to raw mode
    // must keep these bytes. ESC [ B is the Down arrow.
    pty.type("k\x1b[B");
    auto backend = pty.backend();
    ScreenModel screen(50);
    EXPECT_EQ(backend->pollKey(screen), "k");
    EXPECT_EQ(backend->pollKey(screen), extendedKey(80));
}

TEST(TerminalBackend, PollingNeverWaitsAndALoneEscIsDecidedAfterAShortSilence) {
    PtyTerminal pty;
    auto backend = pty.backend();
    ScreenModel screen(50);
    const auto start = Clock::now();
    EXPECT_EQ(backend->pollKey(screen), "");
    pty.type("\x1b");
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(backend->pollKey(screen), "") << "the rest of a sequence may still come";
    // Bounds both polls together with the 10 ms sleep between them, so neither poll may sit out
    // the silence that decides an ESC.
    EXPECT_LT(Clock::now() - start, 40ms);
    // Makes about 70 ms of silence since the ESC, enough for the next poll to take it as a key of
    // its own.
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(backend->pollKey(screen), "\x1b");
}

TEST(TerminalBackend, AKeyWaitJoinsASequenceThatComesInPieces) {
    PtyTerminal pty;
    auto backend = pty.backend();
    ScreenModel screen(50);
    // The start of Page Down, ESC [ 6 ~; the thread sends the rest while waitKey is already
    // waiting.
    pty.type("\x1b[");
    std::thread rest([&] {
        std::this_thread::sleep_for(20ms);
        pty.type("6~");
    });
    EXPECT_EQ(backend->waitKey(screen), extendedKey(81));
    // Joined before the next ESC is typed, so that no byte of the first sequence can mix with it.
    rest.join();
    pty.type("\x1b");
    const auto start = Clock::now();
    EXPECT_EQ(backend->waitKey(screen), "\x1b");
    // Shows that the wait held the ESC back for a while before giving it as a key.
    EXPECT_GE(Clock::now() - start, 40ms);
    EXPECT_LT(Clock::now() - start, 1s);
}

TEST(TerminalBackend, KeysFromAFileEndWithTheFile) {
    PtyTerminal pty;
    std::array<int, 2> keys{};
    ASSERT_EQ(::pipe(keys.data()), 0);
    ASSERT_EQ(::write(keys[1], "ab\x1b", 3), 3);
    ::close(keys[1]);
    // Keys come from the pipe and output goes to the pseudo-terminal. With the write end closed,
    // reading past the three bytes meets the end of the file.
    TerminalBackend backend(keys[0], pty.slave, TerminalOptions{true, false});
    ScreenModel screen(50);
    EXPECT_EQ(backend.pollKey(screen), "a");
    EXPECT_EQ(backend.pollKey(screen), "b");
    EXPECT_FALSE(backend.inputExhausted()) << "the file has ended, but a key is still to come";
    EXPECT_EQ(backend.waitKey(screen), "\x1b") << "the end decides a held ESC at once";
    EXPECT_TRUE(backend.inputExhausted());
    // At the end of input a key wait returns an empty string instead of blocking.
    EXPECT_EQ(backend.waitKey(screen), "");
    EXPECT_TRUE(pty.settingsAsBefore()) << "the terminal's keyboard is left alone";
    ::close(keys[0]);
}

TEST(TerminalBackend, WritesOnlyWhenAKeyIsAskedForWithTheCursorWhereTheConsolesIs) {
    PtyTerminal pty;
    auto backend = pty.backend();
    ScreenModel screen(50);
    screen.draw(4, 2, "Q", 11);
    backend->cellsWritten(screen, 4, 2, 1);
    EXPECT_EQ(pty.written(), "");
    screen.cursorRow = 9;
    // One past the last column, where the console's cursor can stand; the terminal has no such
    // column and shows it at 80.
    screen.cursorColumn = 81;
    // A poll is enough to send what was drawn: the Q and the cursor move are held back until here.
    backend->pollKey(screen);
    pty.written();
    EXPECT_EQ(pty.shown.cellText(4, 2, 1), "Q");
    EXPECT_EQ(pty.shown.cellColor(4, 2), 11);
    EXPECT_EQ(pty.shown.cursor(), (test::ScreenPosition{9, 80}));
}

TEST(TerminalBackend, AllowsTheReportModeOnlyWhere80By50Fits) {
    struct SizeCase {
        int rows;
        int columns;
        bool fits;
    };
    // The exact fit, a larger terminal, one row too few and one column too few.
    for (const SizeCase c : {SizeCase{50, 80, true}, SizeCase{60, 100, true},
                             SizeCase{49, 80, false}, SizeCase{50, 79, false}}) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        PtyTerminal pty(c.rows, c.columns);
        auto backend = pty.backend();
        EXPECT_EQ(backend->startupRows(), c.rows);
        EXPECT_EQ(backend->canShowReportMode(), c.fits);
        EXPECT_EQ(backend->refusedSize().has_value(), !c.fits);
        if (!c.fits) {
            EXPECT_EQ(*backend->refusedSize(), (TerminalSize{c.rows, c.columns}));
        }
    }
}

TEST(TerminalBackend, TheReportModeIsTheAlternateScreenInABiggerTerminal) {
    PtyTerminal pty(60, 100);
    auto backend = pty.backend();
    ScreenModel screen(60);
    screen.draw(1, 1, "S", screen.at(1, 1).color);
    backend->cellsWritten(screen, 1, 1, 1);
    backend->pollKey(screen);  // shown at a key wait before the switch
    screen.reset(50);
    // Called after the model took its new size: false here for the report mode, true below for the
    // way back to the start-up screen.
    backend->modeChanged(screen, false);
    backend->pollKey(screen);
    pty.written();
    EXPECT_TRUE(pty.shown.alternateScreen());
    EXPECT_EQ(pty.shown.rowText(1), "");
    // The corner lies outside the console's 50 rows and 80 columns, yet it has to be black too.
    EXPECT_TRUE(pty.shown.cellBackgroundIsBlack(60, 100));
    screen.reset(60);
    backend->modeChanged(screen, true);
    backend->finish(screen);
    pty.written();
    EXPECT_FALSE(pty.shown.alternateScreen());
    EXPECT_EQ(pty.shown.rowText(1), "S") << "the start-up screen comes back";
}

TEST(TerminalBackend, HandsTheTerminalToAChildAndTakesItBackWhereTheChildLeftTheCursor) {
    PtyTerminal pty;
    auto backend = pty.backend();
    ScreenModel screen(50);
    screen.cursorRow = 3;
    screen.cursorColumn = 3;
    backend->beforeChildProcess(screen);
    EXPECT_TRUE(pty.settingsAsBefore()) << "the child gets cooked mode";
    pty.written();
    // The terminal's answer, with keys typed around it, beyond the console's rows and columns.
    pty.type("z\x1b[70;90Rq");
    // The report is waiting in the input already, so the call finds its answer at once. Row 70 and
    // column 90 are beyond the console and become 50 and 80.
    backend->afterChildProcess(screen);
    EXPECT_FALSE(pty.settingsAsBefore()) << "raw mode again";
    EXPECT_NE(pty.written().find("\x1b[6n"), std::string::npos);
    // Clamped to the last row, which line ends never scroll: everything moves up one row so
    // that the next lines come below what the child wrote there.
    EXPECT_EQ(screen.cursorRow, 49);
    EXPECT_EQ(screen.cursorColumn, 80);
    // The keys typed before and after the report come out in their order, without any part of the
    // report.
    EXPECT_EQ(backend->pollKey(screen), "z");
    EXPECT_EQ(backend->pollKey(screen), "q");
    // The earlier written() drained the hand-back itself, so this scroll region was sent by the
    // polls after it.
    EXPECT_NE(pty.written().find("\x1b[1;50r"), std::string::npos) << "rows 1 to 50 scroll";
}

TEST(TerminalBackend, KeepsTheCursorWhenTheTerminalDoesNotSayWhereItIs) {
    PtyTerminal pty;
    auto backend = pty.backend();
    ScreenModel screen(50);
    screen.cursorRow = 7;
    screen.cursorColumn = 12;
    backend->beforeChildProcess(screen);
    const auto start = Clock::now();
    // Nothing was typed, so the question for the cursor goes unanswered; the call must give up and
    // leave row 7, column 12 in the model.
    backend->afterChildProcess(screen);
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_EQ(screen.cursorRow, 7);
    EXPECT_EQ(screen.cursorColumn, 12);
}

}  // namespace
}  // namespace vqr
