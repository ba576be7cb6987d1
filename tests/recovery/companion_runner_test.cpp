#include "recovery/companion_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_process_runner.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

using test::FakeProcessRunner;

// Counts both halves of the terminal hand-over.
class HandOverBackend : public test::ScriptedBackend {
  public:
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
    int handedOverDuringRun = -1;
    int takenBackDuringRun = -1;
};

TEST_F(RunCompanionTest, HandsTheCommandLineToTheInterpreterUnchanged) {
    for (const std::string& commandLine :
         {std::string("VANTALLY.EXE CONFIG"), std::string("VANTALLY.EXE"), std::string(124, 'x')}) {
        SCOPED_TRACE(commandLine);
        processes.commandLines.clear();
        runCompanion(console, processes, commandLine);
        EXPECT_EQ(processes.commandLines, std::vector<std::string>{commandLine});
    }
}

TEST_F(RunCompanionTest, HandsTheTerminalOverForTheChildOnly) {
    runCompanion(console, processes, "VANTALLY.EXE");
    EXPECT_EQ(handedOverDuringRun, 1);
    EXPECT_EQ(takenBackDuringRun, 0);
    EXPECT_EQ(backend.terminalsTakenBack, 1);
}

TEST_F(RunCompanionTest, TakesTheTerminalBackWhenTheInterpreterCannotStart) {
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

TEST_F(RunCompanionTest, RefusesACommandLineOver124Characters) {
    try {
        runCompanion(console, processes, std::string(125, 'x'));
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 5);
    }
    EXPECT_TRUE(processes.commandLines.empty());
    EXPECT_EQ(backend.childProcesses, 0) << "the terminal is not handed over for nothing";
    EXPECT_EQ(backend.terminalsTakenBack, 0);
}

}  // namespace
}  // namespace vqr
