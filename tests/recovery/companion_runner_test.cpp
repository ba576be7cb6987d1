/*
 * Checks how a companion's command line is run: the terminal is handed over before the child
 * starts and taken back afterwards, even when the child cannot start, and a bad outcome is put
 * into words. The fixture joins a console on a counting backend to a fake process runner, whose
 * hook copies both counters in the middle of the run. So the tests see the order of the steps and
 * not just the totals. companionCause, which words the outcome, is also tested by itself.
 */
#include "recovery/companion_runner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/fake_process_runner.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

using test::FakeProcessRunner;

// Counts both halves of the terminal hand-over.
class HandOverBackend : public test::ScriptedBackend {
  public:
    // The hand-over half is childProcesses, which the base class counts.
    void takeBack(ScreenModel&) override { ++terminalsTakenBack; }
    int terminalsTakenBack = 0;
};

class RunCompanionTest : public testing::Test {
  protected:
    RunCompanionTest() : console(backend, backend, clock, &backend) {
        processes.during = [this] {
            handedOverDuringRun = backend.childProcesses;
            takenBackDuringRun = backend.terminalsTakenBack;
        };
    }

    HandOverBackend backend;
    test::FixedClock clock;
    Console console;
    FakeProcessRunner processes;
    // No count can be -1, so a hook that did not run fails the checks.
    int handedOverDuringRun = -1;
    int takenBackDuringRun = -1;
};

TEST_F(RunCompanionTest, HandsTheCommandLineToTheInterpreterUnchanged) {
    // 124 characters is the longest command line accepted; the last test of the file shows 125
    // refused.
    for (const std::string& commandLine :
         {std::string("VANTALLY.EXE CONFIG"), std::string("VANTALLY.EXE"), std::string(124, 'x')}) {
        SCOPED_TRACE(commandLine);
        // The fake keeps the command lines of earlier runs, so each round starts with an empty
        // list.
        processes.commandLines.clear();
        runCompanion(console, processes, commandLine);
        EXPECT_EQ(processes.commandLines, std::vector<std::string>{commandLine});
    }
}

TEST_F(RunCompanionTest, HandsTheTerminalOverForTheChildOnly) {
    runCompanion(console, processes, "VANTALLY.EXE");
    // In mid-run the terminal has gone over once and not come back; the return is counted only
    // after the call.
    EXPECT_EQ(handedOverDuringRun, 1);
    EXPECT_EQ(takenBackDuringRun, 0);
    EXPECT_EQ(backend.terminalsTakenBack, 1);
}

TEST_F(RunCompanionTest, TakesTheTerminalBackWhenTheInterpreterCannotStart) {
    // The runner's failure must leave runCompanion with its number unchanged, and with the
    // terminal back. The counter is reset in each round, so 1 stands for this round alone.
    for (const int number : {5, 7}) {
        SCOPED_TRACE(number);
        backend.terminalsTakenBack = 0;
        processes.failureNumber = number;
        try {
            runCompanion(console, processes, "VANTALLY.EXE CONFIG");
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), number);
        }
        EXPECT_EQ(backend.terminalsTakenBack, 1);
    }
}

TEST_F(RunCompanionTest, ReturnsTheCauseOfACompanionThatFailed) {
    processes.outcome.status = 4;
    EXPECT_EQ(runCompanion(console, processes, "VANTALLY.EXE CONFIG"),
              "VANTALLY.EXE CONFIG ended with status 4");
    // A default outcome counts as success and gives an empty cause.
    processes.outcome = {};
    EXPECT_EQ(runCompanion(console, processes, "VANTALLY.EXE CONFIG"), "");
}

CommandOutcome outcomeOf(std::uint32_t status, int signal, std::string interpreter = {},
                         std::string notRun = {}) {
    CommandOutcome outcome;
    outcome.status = status;
    outcome.signal = signal;
    outcome.interpreter = std::move(interpreter);
    outcome.notRun = std::move(notRun);
    return outcome;
}

TEST(CompanionCause, SaysHowTheCompanionFailedAndNothingWhenItSucceeded) {
    // A signal is a failure even with status 0. A filled notRun changes the wording from "ended
    // with" to "could not be run" and puts the status in the brackets. Status 3221225786 lies
    // above the signed 32-bit range and would print as -1073741510 if it were held as a signed
    // number.
    const std::pair<CommandOutcome, std::string> cases[] = {
        {outcomeOf(0, 0), ""},
        {outcomeOf(1, 0), "VANTALLY.EXE CONFIG ended with status 1"},
        {outcomeOf(255, 0), "VANTALLY.EXE CONFIG ended with status 255"},
        {outcomeOf(0, 9), "VANTALLY.EXE CONFIG was ended by signal 9"},
        {outcomeOf(127, 0, "/bin/sh", "not found"),
         "VANTALLY.EXE CONFIG could not be run (/bin/sh: not found, status 127)"},
        {outcomeOf(9009, 0, "cmd.exe", "not recognized as a command"),
         "VANTALLY.EXE CONFIG could not be run (cmd.exe: not recognized as a command, status "
         "9009)"},
        {outcomeOf(3221225786u, 0), "VANTALLY.EXE CONFIG ended with status 3221225786"},
    };
    for (const auto& [outcome, cause] : cases) {
        SCOPED_TRACE(cause);
        EXPECT_EQ(companionCause("VANTALLY.EXE CONFIG", outcome), cause);
    }
}

TEST_F(RunCompanionTest, RefusesACommandLineOver124Characters) {
    try {
        runCompanion(console, processes, std::string(125, 'x'));
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 5);
    }
    // The length is checked before anything else happens: no process, no hand-over and so nothing
    // to take back.
    EXPECT_TRUE(processes.commandLines.empty());
    EXPECT_EQ(backend.childProcesses, 0) << "the terminal is not handed over for nothing";
    EXPECT_EQ(backend.terminalsTakenBack, 0);
}

}  // namespace
}  // namespace vqr
