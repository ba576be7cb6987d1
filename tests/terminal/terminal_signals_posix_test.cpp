/*
 * Runs terminal sessions on pseudo-terminals and checks what signals do to them: a fatal signal
 * must restore the terminal and still kill the process, and the handlers must exist only while a
 * session holds the terminal. Where a signal has to kill, the session runs in a death-test child
 * that shares the pseudo-terminal with the parent, which then judges the bytes at the master end
 * and the line settings. The other checks stay in the test process and compare the disposition of
 * SIGTSTP before, during and after a session.
 */
#include "terminal/terminal_signals_posix.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>

#include "support/pty_session.h"
#include "support/vterm_screen.h"
#include "terminal/terminal_device_posix.h"
#include "terminal/terminal_session.h"

namespace vqr {
namespace {

struct SignalCase {
    const char* what;
    int signal;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SignalCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.what;
}

// The program in the alternate screen with a raw keyboard on a pseudo-terminal, when a signal
// comes outside any key wait (in the middle of a computation, say).
[[noreturn]] void signalInTheReportMode(int slave, int signal) {
    // Neither a death by signal nor _exit runs destructors, so the sink can't restore anything on
    // its way out: whatever gives the terminal back happens while the signal is handled. Exit code
    // 99 is reached only if raise returns, and then KilledBySignal fails.
    TerminalKeys keys(slave);
    TerminalSession sink(std::make_unique<PosixTerminal>(slave, slave, keys), SessionOptions{});
    TrackedScreen screen(60);
    sink.present(screen.nextFrame());
    sink.enterReportMode();
    screen.reset(50);
    sink.present(screen.nextFrame());
    ::raise(signal);
    ::_exit(99);
}

class TerminalSignalTest : public testing::TestWithParam<SignalCase> {};

TEST_P(TerminalSignalTest, GivesTheTerminalBackBeforeTheProgramEnds) {
    const SignalCase& c = GetParam();
    int master = -1;
    int slave = -1;
    // The same 60 rows and 100 columns are used for the VTermScreen below, so the output is
    // replayed at the size it was written for.
    winsize size{};
    size.ws_row = 60;
    size.ws_col = 100;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
    termios before{};
    ::tcgetattr(slave, &before);

    // The statement runs in a child process, but line settings belong to the pseudo-terminal, so
    // the parent sees through its own slave descriptor what the child left behind.
    EXPECT_EXIT(signalInTheReportMode(slave, c.signal), testing::KilledBySignal(c.signal), "");

    termios after{};
    ::tcgetattr(slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    const std::string written = test::readUntilQuiet(master);
    test::VTermScreen shown(60, 100);
    shown.feed(written);
    EXPECT_FALSE(shown.alternateScreen());
    const std::size_t restore = written.rfind("\x1b[?1049l");
    ASSERT_NE(restore, std::string::npos);
    // Order matters, not mere presence: the last leaving of the alternate screen must follow the
    // last entering. If nothing was entered, rfind gives npos, the largest size_t, and the check
    // fails as well.
    EXPECT_GT(restore, written.rfind("\x1b[?1049h"));
    EXPECT_GT(written.rfind("\x1b[?7h"), written.rfind("\x1b[?7l"));
    ::close(master);
    ::close(slave);
}

// The program ends by the signal itself, as its default action would end it.
INSTANTIATE_TEST_SUITE_P(
    Signals, TerminalSignalTest,
    testing::Values(SignalCase{"SIGINT", SIGINT}, SignalCase{"SIGTERM", SIGTERM},
                    SignalCase{"SIGHUP", SIGHUP}, SignalCase{"SIGSEGV", SIGSEGV},
                    SignalCase{"SIGABRT", SIGABRT}, SignalCase{"SIGBUS", SIGBUS},
                    SignalCase{"SIGFPE", SIGFPE}, SignalCase{"SIGILL", SIGILL},
                    SignalCase{"SIGQUIT", SIGQUIT}, SignalCase{"SIGUSR1", SIGUSR1},
                    SignalCase{"SIGALRM", SIGALRM}, SignalCase{"SIGRTMIN", SIGRTMIN}));

[[noreturn]] void signalAfterTheTerminalWasGivenBack(int master, int slave) {
    {
        TerminalKeys keys(slave);
        TerminalSession sink(std::make_unique<PosixTerminal>(slave, slave, keys), SessionOptions{});
        sink.finish();
    }
    // Empties the master before the signal, including what an earlier session of the parent left
    // there, so that anything the parent reads afterwards was written because of SIGTERM.
    test::readUntilQuiet(master);
    ::raise(SIGTERM);
    ::_exit(99);
}

// The handlers keep the sequences in fixed room: one that fills it is kept whole, and one longer
// is refused before anything is installed, where it used to be cut short in silence.
TEST(TerminalSignals, RefuseASequenceLongerThanTheirRoom) {
    struct sigaction before {};
    ::sigaction(SIGTSTP, nullptr, &before);
    for (const std::size_t length : {handoverTextRoom, handoverTextRoom + 1}) {
        TerminalHandover handover;
        // No real descriptor is needed, since only installing and removing are tested.
        handover.outputFd = -1;
        handover.handBack[1] = std::string(length, 'x');
        if (length <= handoverTextRoom) {
            EXPECT_NO_THROW(installTerminalSignals(handover)) << length;
            // Handlers are process-wide, so they must go before the next length is tried and
            // before the comparison below, which both branches share.
            removeTerminalSignals();
        } else {
            EXPECT_THROW(installTerminalSignals(handover), std::length_error) << length;
        }
        struct sigaction after {};
        ::sigaction(SIGTSTP, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << length;
    }
}

TEST(TerminalSignals, AreRemovedWhenTheTerminalIsGivenBack) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    struct sigaction before {};
    ::sigaction(SIGTSTP, nullptr, &before);
    {
        TerminalKeys keys(slave);
        TerminalSession sink(std::make_unique<PosixTerminal>(slave, slave, keys), SessionOptions{});
        struct sigaction during {};
        ::sigaction(SIGTSTP, nullptr, &during);
        // SIGTSTP is the sample here: its handler must differ while the session lives and be the
        // old one again once the scope has closed.
        EXPECT_NE(during.sa_handler, before.sa_handler);
        EXPECT_GE(signalWakeFd(), 0);
        sink.finish();
    }
    struct sigaction after {};
    ::sigaction(SIGTSTP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_EQ(signalWakeFd(), -1);

    EXPECT_EXIT(signalAfterTheTerminalWasGivenBack(master, slave), testing::KilledBySignal(SIGTERM),
                "");
    // The child has already drained the master, so an empty read means that SIGTERM wrote nothing.
    EXPECT_EQ(test::readUntilQuiet(master), "") << "a terminal given back is not given back again";
    ::close(master);
    ::close(slave);
}

TEST(TerminalSignals, LeaveASignalIgnoredThatTheProgramWasStartedWithIgnored) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    // Keeps the disposition the test process had, which is put back at the end so that later tests
    // don't inherit an ignored SIGTSTP.
    struct sigaction before {};
    ::sigaction(SIGTSTP, &ignore, &before);
    {
        TerminalKeys keys(slave);
        TerminalSession sink(std::make_unique<PosixTerminal>(slave, slave, keys), SessionOptions{});
        struct sigaction during {};
        ::sigaction(SIGTSTP, nullptr, &during);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
        ::sigaction(SIGWINCH, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_DFL) << "the others are still handled";
        sink.finish();
    }
    ::sigaction(SIGTSTP, &before, nullptr);
    ::close(master);
    ::close(slave);
}

}  // namespace
}  // namespace vqr
