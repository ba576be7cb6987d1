/*
 * Runs a TerminalSession over a PosixTerminal on a pseudo-terminal and checks the bytes it sends,
 * the screen they produce and the keyboard settings it leaves. Drawing goes from the Console
 * through the session to the slave side; the tests read it at the other end and call pty.written()
 * before they look at the emulated screen in pty.shown. Text fed straight to pty.shown stands for
 * what a shell or a child process put there, which the session does not know of. Keys and the
 * terminal's answers travel the other way through pty.type().
 */
#include "terminal/terminal_device_posix.h"
#include "terminal/terminal_session.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "console/console.h"
#include "support/pty_terminal_posix.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::PtyTerminal;

// The console on a pseudo-terminal: its keys and screen on the slave side.
struct TerminalConsole {
    // One TerminalKeys serves both sides: the terminal looks for cursor reports in it and the
    // console reads the keys that remain. Members are built in the order they are declared and
    // destroyed in reverse, so keys has to stay first and console last.
    explicit TerminalConsole(PtyTerminal& pty,
                             SessionOptions options = {ColorDepth::Sixteen, false})
        : keys(pty.slave),
          sink(std::make_unique<PosixTerminal>(pty.slave, pty.slave, keys), options),
          console(sink, keys, clock, &sink) {}
    TerminalKeys keys;
    TerminalSession sink;
    test::FixedClock clock;
    Console console;
};

TEST(TerminalSession, KeepsTheKeyboardRawWhileItRunsAndGivesItBackAtTheEnd) {
    PtyTerminal pty;
    TerminalConsole t(pty);
    const termios raw = pty.settings();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl-C and Ctrl-Z still raise their signals";
    EXPECT_EQ(raw.c_iflag & ICRNL, 0u) << "Enter comes as a carriage return";
    t.console.finish();
    EXPECT_TRUE(pty.settingsAsBefore());
    const std::string bytes = pty.written();
    EXPECT_LT(bytes.find("\x1b[?7l"), bytes.rfind("\x1b[?7h")) << "autowrap off, then on again";
}

TEST(TerminalSession, LeavesTheTerminalsKeyboardAloneWhenTheKeysComeFromAFile) {
    PtyTerminal pty;
    std::array<int, 2> file{};
    ASSERT_EQ(::pipe(file.data()), 0);
    TerminalKeys keys(file[0]);
    // Input is the pipe and output the pseudo-terminal. The settings must be untouched while the
    // session runs as well as after it, since raw mode is only for a terminal that the keys come
    // from.
    TerminalSession sink(std::make_unique<PosixTerminal>(file[0], pty.slave, keys),
                         SessionOptions{ColorDepth::Sixteen, false});
    EXPECT_TRUE(pty.settingsAsBefore());
    sink.finish();
    EXPECT_TRUE(pty.settingsAsBefore());
    ::close(file[0]);
    ::close(file[1]);
}

TEST(TerminalSession, WritesOnlyAtAPresentWithTheCursorWhereTheConsolesIs) {
    PtyTerminal pty(50, 80);
    TerminalConsole t(pty);
    t.console.clearScreen();
    t.console.moveCursor(4, 2);
    t.console.setColor(11);
    t.console.writeText("Q");
    t.console.moveCursor(9, 72);
    t.console.writeText("ninecell");
    // Clearing, moving and writing only change the model. Not even the bytes that take the
    // terminal over have been sent by now; the flush below is the first to write.
    EXPECT_EQ(pty.written(), "");
    t.console.flush();
    pty.written();
    EXPECT_EQ(pty.shown.cellText(4, 2, 1), "Q");
    EXPECT_EQ(pty.shown.cellColor(4, 2), 11);
    EXPECT_EQ(pty.shown.cursor(), (test::ScreenPosition{9, 80})) << "column 81 shows at 80";
}

TEST(TerminalSession, ShowsADrawnScreenBeforeItIsBlanked) {
    PtyTerminal pty(50, 80);
    TerminalConsole t(pty);
    t.console.writeText("the last page");
    // No flush came before this, so clearing has to present the page itself; otherwise its text
    // would be gone from the model without ever being seen.
    t.console.clearScreen();
    pty.written();
    EXPECT_EQ(pty.shown.rowText(1), "the last page");
    t.console.writeText("the trap");
    t.console.flush();
    pty.written();
    EXPECT_EQ(pty.shown.rowText(1), "the trap");
}

TEST(TerminalSession, SendsTheConsolesScrollsAsScrollsOfTheTerminal) {
    PtyTerminal pty(25, 80);
    TerminalConsole t(pty);
    for (int row = 1; row <= 25; ++row) {
        t.console.moveCursor(row, 1);
        t.console.writeText("row " + std::to_string(row));
    }
    t.console.flush();
    pty.written();
    t.console.moveCursor(24, 1);
    // On row 24 a line end scrolls rows 1 to 24. Two of them take row 3 to row 1 and row 24 to row
    // 22, leave row 23 blank and put "new" on row 24.
    t.console.endLine();
    t.console.endLine();
    t.console.writeText("new");
    t.console.flush();
    const std::string bytes = pty.written();
    EXPECT_NE(bytes.find("\x1b[1;24r"), std::string::npos);
    EXPECT_EQ(bytes.find("row 3"), std::string::npos) << "the rows moved, not rewritten";
    EXPECT_EQ(pty.shown.rowText(1), "row 3");
    EXPECT_EQ(pty.shown.rowText(22), "row 24");
    EXPECT_EQ(pty.shown.rowText(23), "");
    EXPECT_EQ(pty.shown.rowText(24), "new");
    EXPECT_EQ(pty.shown.rowText(25), "row 25") << "the last row never scrolls";
}

TEST(TerminalSession, AllowsTheReportModeOnlyWhere80By50Fits) {
    struct SizeCase {
        int rows;
        int columns;
        bool fits;
    };
    // Tries the exact limit, a larger terminal, and one row or one column too few.
    for (const SizeCase c : {SizeCase{50, 80, true}, SizeCase{60, 100, true},
                             SizeCase{49, 80, false}, SizeCase{50, 79, false}}) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        PtyTerminal pty(c.rows, c.columns);
        TerminalKeys keys(pty.slave);
        TerminalSession sink(std::make_unique<PosixTerminal>(pty.slave, pty.slave, keys),
                             SessionOptions{ColorDepth::Sixteen, false});
        EXPECT_EQ(sink.startupRows(), c.rows);
        EXPECT_EQ(sink.canShowReportMode(), c.fits);
        EXPECT_EQ(sink.refusedSize().has_value(), !c.fits);
        if (!c.fits) {
            EXPECT_EQ(*sink.refusedSize(), (TerminalSize{c.rows, c.columns}));
            // The message gives columns first, while the size is passed rows first: 49 rows of 80
            // columns read as "80 x 49".
            EXPECT_EQ(sink.reportModeRefusal(),
                      "the terminal is " + std::to_string(c.columns) + " x " +
                          std::to_string(c.rows) +
                          ", the report needs 80 x 50: try vqrinfo | less");
        }
    }
}

// The whole run is on the alternate screen, the start-up screen and the report mode alike, so
// that the shell's screen comes back as it was.
TEST(TerminalSession, TheRunIsOnTheAlternateScreenAndTheShellsScreenComesBack) {
    PtyTerminal pty(60, 100);
    // Goes to the emulator alone, as the screen a shell left behind. It ends with the cursor in
    // row 2, column 3, which is where the end of the run has to bring it back.
    pty.shown.feed("shell text\r\n$ ");
    TerminalConsole t(pty);
    t.console.clearScreen();
    t.console.writeText("S");
    t.console.flush();
    pty.written();
    EXPECT_TRUE(pty.shown.alternateScreen()) << "the start-up screen too";
    EXPECT_EQ(pty.shown.rowText(1), "S");
    t.console.selectTextMode();
    t.console.writeText("report");
    t.console.flush();
    pty.written();
    EXPECT_TRUE(pty.shown.alternateScreen());
    EXPECT_EQ(pty.shown.rowText(1), "report");
    // The far corner lies outside the 80 x 50 report and has to be black as well.
    EXPECT_TRUE(pty.shown.cellBackgroundIsBlack(60, 100));
    t.console.restoreStartupMode();
    t.console.finish();
    const std::string end = pty.written();
    EXPECT_FALSE(pty.shown.alternateScreen());
    EXPECT_EQ(pty.shown.rowText(1), "shell text");
    EXPECT_EQ(pty.shown.rowText(2), "$");
    EXPECT_EQ(pty.shown.cursor(), (test::ScreenPosition{2, 3}));
    // These bytes cover both the return to the start-up mode and the end. An erase among them
    // would flash a blank screen just before the shell's comes back.
    EXPECT_EQ(end.find("\x1b[2J"), std::string::npos) << "nothing painted just before leaving";
}

TEST(TerminalSession, HandsTheTerminalToAChildAndTakesItBackWhereTheChildLeftTheCursor) {
    PtyTerminal pty;
    TerminalConsole t(pty);
    t.console.moveCursor(3, 3);
    t.console.beforeChildProcess();
    EXPECT_TRUE(pty.settingsAsBefore()) << "the child gets cooked mode";
    pty.written();
    // The terminal's answer, with keys typed around it, beyond the console's rows and columns.
    pty.type("z\x1b[70;90Rq");
    t.console.afterChildProcess();
    EXPECT_FALSE(pty.settingsAsBefore()) << "raw mode again";
    EXPECT_NE(pty.written().find("\x1b[6n"), std::string::npos);
    // Clamped to the last row, which line ends never scroll: everything moves up one row so
    // that the next lines come below what the child wrote there.
    EXPECT_EQ(t.console.screen().cursorRow, 49);
    EXPECT_EQ(t.console.screen().cursorColumn, 80);
    EXPECT_EQ(t.console.pollKey(), "z");
    EXPECT_EQ(t.console.pollKey(), "q");
    t.console.flush();
    // Here the region takes in row 50 too, unlike the scroll of a line end, because the child's
    // last line stands there and has to move.
    EXPECT_NE(pty.written().find("\x1b[1;50r"), std::string::npos) << "rows 1 to 50 scroll";
}

TEST(TerminalSession, AfterAChildOnlyWhatTheConsoleDrawsIsSent) {
    PtyTerminal pty(25, 80);
    TerminalConsole t(pty);
    t.console.clearScreen();
    t.console.writeText("before");
    t.console.moveCursor(3, 1);
    t.console.beforeChildProcess();
    pty.written();
    pty.shown.feed("child output");  // as if the child had written it at row 3
    // The terminal answers the position request with where the child left the cursor (typed
    // only once the keyboard is raw again, so that it is not echoed).
    std::string taken;
    // Taking the terminal back waits for the position report, so a second thread has to play the
    // terminal: it reads until the request ESC [6n has come and only then answers. "child output"
    // is 12 characters long, which puts the cursor in column 13 of row 3.
    std::thread terminal([&] {
        while (taken.find("\x1b[6n") == std::string::npos) {
            taken += test::readUntilQuiet(pty.master, 5);
        }
        pty.type("\x1b[3;13R");
    });
    t.console.afterChildProcess();
    terminal.join();
    // The thread took these bytes off the pseudo-terminal itself, so the emulator gets them by
    // hand. The join has to come first, because the thread writes to the same string.
    pty.shown.feed(taken);
    t.console.moveCursor(5, 1);
    t.console.writeText("after");
    t.console.flush();
    EXPECT_EQ(pty.written().find("before"), std::string::npos) << "not sent again";
    EXPECT_EQ(pty.shown.rowText(1), "before");
    EXPECT_EQ(pty.shown.rowText(3), "child output");
    EXPECT_EQ(pty.shown.rowText(5), "after");
}

TEST(TerminalSession, KeepsTheCursorWhenTheTerminalDoesNotSayWhereItIs) {
    PtyTerminal pty;
    TerminalConsole t(pty);
    t.console.moveCursor(7, 12);
    t.console.beforeChildProcess();
    const auto start = Clock::now();
    // Nothing answers the request here. The wait has to end by itself, and the console then keeps
    // the place it had before the child ran.
    t.console.afterChildProcess();
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_EQ(t.console.screen().cursorRow, 7);
    EXPECT_EQ(t.console.screen().cursorColumn, 12);
}

TEST(TerminalSession, AResizeDuringAKeyWaitRepaintsBeforeTheKeyIsRead) {
    PtyTerminal pty(50, 80);
    TerminalConsole t(pty, SessionOptions{ColorDepth::Sixteen, true});
    t.console.clearScreen();
    t.console.writeText("kept");
    t.console.flush();
    pty.written();
    // Covers "kept" without the session's knowledge. The model has not changed, so only a full
    // repaint can bring the word back.
    pty.shown.feed("\x1b[1;1Hstray");
    pty.type("x");
    ::raise(SIGWINCH);
    // The key was typed before the signal, yet this wait returns empty and leaves it queued. The
    // console's own read then repaints first and returns "x" afterwards.
    EXPECT_EQ(t.keys.waitKey(), "") << "woken to show the screen anew";
    EXPECT_EQ(t.console.readKey(), "x");
    pty.written();
    EXPECT_EQ(pty.shown.rowText(1), "kept");
    t.console.finish();
}

}  // namespace
}  // namespace vqr
