/*
 * Checks on pseudo-terminals that a signal ending the program first gives the terminal back, and
 * that the handlers last no longer than the terminal's use. The ending cases run in a child
 * process, while the parent keeps both ends of the terminal open and afterwards inspects its
 * settings and the bytes written. The other tests stay in one process and compare signal
 * dispositions before, during and after a sink's life.
 */
#include "console/terminal_signals_posix.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <string>

#include "console/terminal_sink_posix.h"
#include "support/pty_session.h"
#include "support/vterm_screen.h"

namespace vqr {
namespace {

struct SignalCase {
    const char* what;
    int signal;
    bool killed;  // true: ends by the signal itself, false: exits with 128 + it
};
// GoogleTest finds this by the argument's namespace and names the signal in its messages instead
// of dumping the struct's bytes.
void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.what;
}

// The program in the alternate screen with a raw keyboard on a pseudo-terminal, when a signal
// comes outside any key wait (in the middle of a computation, say).
[[noreturn]] void signalInTheReportMode(int slave, int signal) {
    // No destructor of these objects runs, as the function never returns, so only the signal
    // handling can restore the terminal.
    TerminalKeys keys(slave);
    TerminalSink sink(slave, slave, keys, TerminalOptions{});
    ScreenModel screen(60);
    sink.enterReportMode(screen);
    screen.reset(50);
    // If the raise below came back, the exit code 99 would match none of the expected endings.
    sink.present(screen);
    ::raise(signal);
    ::_exit(99);
}

class TerminalSignalTest : public testing::TestWithParam<SignalCase> {};

TEST_P(TerminalSignalTest, GivesTheTerminalBackBeforeTheProgramEnds) {
    const SignalCase& c = GetParam();
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 60;
    size.ws_col = 100;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
    termios before{};
    ::tcgetattr(slave, &before);

    if (c.killed) {
        // The child inherits the slave, and terminal settings belong to the terminal rather than
        // to a process, so the parent can read afterwards what the child left. The empty pattern
        // accepts any error output.
        EXPECT_EXIT(signalInTheReportMode(slave, c.signal), testing::KilledBySignal(c.signal), "");
    } else {
        // SIGTERM is 15, for example, so the expected code is 143.
        EXPECT_EXIT(signalInTheReportMode(slave, c.signal), testing::ExitedWithCode(128 + c.signal),
                    "");
    }

    termios after{};
    ::tcgetattr(slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    const std::string written = test::readUntilQuiet(master);
    test::VTermScreen shown(60, 100);
    shown.feed(written);
    EXPECT_FALSE(shown.alternateScreen());
    const std::size_t restore = written.rfind("\x1b[?1049l");
    // A missing sequence gives npos, which is greater than any position and would pass the
    // comparison that follows.
    ASSERT_NE(restore, std::string::npos);
    EXPECT_GT(restore, written.rfind("\x1b[?1049h"));
    EXPECT_GT(written.rfind("\x1b[?7h"), written.rfind("\x1b[?7l"));
    ::close(master);
    ::close(slave);
}

// The three requests to end become exit codes; the others must still be seen by the parent process
// as death by that signal.
INSTANTIATE_TEST_SUITE_P(
    Signals, TerminalSignalTest,
    testing::Values(SignalCase{"SIGINT", SIGINT, false}, SignalCase{"SIGTERM", SIGTERM, false},
                    SignalCase{"SIGHUP", SIGHUP, false}, SignalCase{"SIGSEGV", SIGSEGV, true},
                    SignalCase{"SIGABRT", SIGABRT, true}, SignalCase{"SIGBUS", SIGBUS, true},
                    SignalCase{"SIGFPE", SIGFPE, true}, SignalCase{"SIGILL", SIGILL, true},
                    SignalCase{"SIGQUIT", SIGQUIT, true}));

TEST(TerminalSignals, AreRemovedWhenTheTerminalIsGivenBack) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
        TerminalKeys keys(slave);
        TerminalSink sink(slave, slave, keys, TerminalOptions{});
        struct sigaction during {};
        ::sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
        EXPECT_GE(signalWakeFd(), 0);
        sink.finish();
    }
    // Read after the block, so both finish() and the destructors have run by now.
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_EQ(signalWakeFd(), -1);
    ::close(master);
    ::close(slave);
}

TEST(TerminalSignals, LeaveASignalIgnoredThatTheProgramWasStartedWithIgnored) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    struct sigaction ignore {};
    // Ignored signals stay ignored across exec, so this must be set before the sink is built to
    // stand for how the program was started.
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ::sigaction(SIGINT, &ignore, &before);
    {
        TerminalKeys keys(slave);
        TerminalSink sink(slave, slave, keys, TerminalOptions{});
        struct sigaction during {};
        ::sigaction(SIGINT, nullptr, &during);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
        ::sigaction(SIGTERM, nullptr, &during);
        // Shows that the sink did install handlers, so SIGINT was left out on purpose and not
        // because nothing was installed.
        EXPECT_NE(during.sa_handler, SIG_DFL) << "the others are still handled";
        sink.finish();
    }
    ::sigaction(SIGINT, &before, nullptr);
    ::close(master);
    ::close(slave);
}

}  // namespace
}  // namespace vqr
