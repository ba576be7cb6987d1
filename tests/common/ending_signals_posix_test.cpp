#include "common/ending_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>

#include "common/ending_held.h"

namespace vqr {
namespace {

// Each case runs in a death test's child, where nothing was installed before; the actions tell
// the test that they ran through a pipe the test reads afterwards.
int told = -1;
void sayA() {
    [[maybe_unused]] const ssize_t written = ::write(told, "A", 1);
}
void sayB() {
    [[maybe_unused]] const ssize_t written = ::write(told, "B", 1);
}
// Another ending signal while the actions run.
void sayAAndRaiseSigterm() {
    sayA();
    ::raise(SIGTERM);
}

class EndingSignals : public testing::Test {
  protected:
    EndingSignals() {
        EXPECT_EQ(::pipe2(pipe_.data(), O_CLOEXEC), 0);
        told = pipe_[1];
    }
    ~EndingSignals() override {
        ::close(pipe_[0]);
        if (pipe_[1] >= 0) {
            ::close(pipe_[1]);
        }
    }
    // What the actions said in the child.
    std::string said() {
        ::close(pipe_[1]);
        pipe_[1] = -1;
        std::string text;
        std::array<char, 16> bytes{};
        for (ssize_t got; (got = ::read(pipe_[0], bytes.data(), bytes.size())) > 0;) {
            text.append(bytes.data(), static_cast<std::size_t>(got));
        }
        return text;
    }

  private:
    std::array<int, 2> pipe_{};
};

[[noreturn]] void raiseWith(int signal, EndingAction first, EndingAction second) {
    installEndingSignals();
    addEndingAction(first);
    addEndingAction(second);
    ::raise(signal);
    ::_exit(99);
}

TEST_F(EndingSignals, RunTheActionsOnceAndEndByTheSignalItself) {
    EXPECT_EXIT(raiseWith(SIGUSR2, sayA, sayB), testing::KilledBySignal(SIGUSR2), "");
    EXPECT_EQ(said(), "AB");
}

TEST_F(EndingSignals, ASignalComingDuringTheActionsWaitsAndRunsThemNoMore) {
    EXPECT_EXIT(raiseWith(SIGALRM, sayAAndRaiseSigterm, sayB), testing::KilledBySignal(SIGALRM),
                "");
    EXPECT_EQ(said(), "AB");
}

[[noreturn]] void raiseAfterTakingAway(int signal) {
    installEndingSignals();
    addEndingAction(sayA);
    addEndingAction(sayB);
    removeEndingAction(sayA);
    ::raise(signal);
    ::_exit(99);
}

TEST_F(EndingSignals, AnActionTakenAwayDoesNotRun) {
    EXPECT_EXIT(raiseAfterTakingAway(SIGPIPE), testing::KilledBySignal(SIGPIPE), "");
    EXPECT_EQ(said(), "B");
}

[[noreturn]] void raiseSignalsStartedIgnored() {
    ::signal(SIGHUP, SIG_IGN);
    ::signal(SIGSEGV, SIG_IGN);
    installEndingSignals();
    addEndingAction(sayA);
    ::raise(SIGHUP);
    ::raise(SIGSEGV);
    ::_exit(99);
}

// Started ignored, SIGHUP stays ignored (as under nohup); a fault is handled all the same.
TEST_F(EndingSignals, LeaveASignalIgnoredThatTheProgramWasStartedWithIgnoredButNoFault) {
    EXPECT_EXIT(raiseSignalsStartedIgnored(), testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(said(), "A");
}

// Says H at the end of a step held inside another, ending signals coming within both; a fault
// within the step when `fault`.
[[noreturn]] void signalWhileHeld(bool fault) {
    installEndingSignals();
    addEndingAction(sayA);
    {
        const EndingHeld outer;
        {
            const EndingHeld inner;
            ::raise(SIGTERM);
            ::raise(SIGINT);
            if (fault) {
                ::raise(SIGSEGV);
            }
            errno = ENOENT;
        }
        const bool errnoKept = errno == ENOENT;
        [[maybe_unused]] const ssize_t written = ::write(told, errnoKept ? "H" : "h", 1);
    }
    ::_exit(99);
}

// A held step is done whole before the actions run, and the program then ends by the first
// signal that came; a fault cannot wait and runs them at once.
TEST_F(EndingSignals, WaitWhileTheEndingIsHeldUnlessTheyAreAFault) {
    EXPECT_EXIT(signalWhileHeld(false), testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(said(), "HA");
}

TEST_F(EndingSignals, AFaultWithinAHeldStepRunsTheActionsAtOnce) {
    EXPECT_EXIT(signalWhileHeld(true), testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(said(), "A");
}

// Exits with 0 when a write past the file size limit is cut short and the next one fails.
[[noreturn]] void writePastTheFileSizeLimit() {
    installEndingSignals();
    std::FILE* file = std::tmpfile();
    const rlimit small{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const int fd = ::fileno(file);
    const bool cut = ::write(fd, "0123456789", 10) == 8;
    const bool refused = ::write(fd, "0123456789", 10) < 0 && errno == EFBIG;
    ::_exit(cut && refused ? 0 : 1);
}

// Past the file size limit a write fails, as on a full disk, instead of ending the program.
TEST_F(EndingSignals, IgnoreTheFileSizeLimitsSignal) {
    EXPECT_EXIT(writePastTheFileSizeLimit(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vqr
