#include "recovery/companion_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_process_runner.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

using test::FakeProcessRunner;
using test::ProcessCall;

// Counts both halves of the terminal hand-over.
class HandOverBackend : public test::ScriptedBackend {
  public:
    void afterChildProcess(ScreenModel&) override { ++terminalsTakenBack; }
    int terminalsTakenBack = 0;
};

class RunCompanionTest : public testing::Test {
  protected:
    RunCompanionTest() : console(backend, backend, clock) {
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

TEST_F(RunCompanionTest, ChoosesTheCommandInterpreter) {
    struct Case {
        const char* comspec;
        std::string commandLine;
        ProcessCall call;
    };
    const Case cases[] = {
        {"C:\\COMMAND.COM",
         "VANTALLY.EXE CONFIG",
         {"C:\\COMMAND.COM", {"/C", "VANTALLY.EXE CONFIG"}}},
        {"/usr/local/bin/vshell",
         "VANTALLY.EXE",
         {"/usr/local/bin/vshell", {"/C", "VANTALLY.EXE"}}},
        {nullptr, "VANTALLY.EXE CONFIG", {"/bin/sh", {"-c", "VANTALLY.EXE CONFIG"}}},
        {nullptr, "VANTALLY.EXE", {"/bin/sh", {"-c", "VANTALLY.EXE"}}},
        {nullptr, std::string(124, 'x'), {"/bin/sh", {"-c", std::string(124, 'x')}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        processes.calls.clear();
        runCompanion(console, processes, c.commandLine, c.comspec);
        ASSERT_EQ(processes.calls.size(), 1u);
        EXPECT_EQ(processes.calls[0], c.call);
    }
}

TEST_F(RunCompanionTest, HandsTheTerminalOverForTheChildOnly) {
    runCompanion(console, processes, "VANTALLY.EXE", nullptr);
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
            runCompanion(console, processes, "VANTALLY.EXE CONFIG", "/no/such/interpreter");
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), number);
        }
        EXPECT_EQ(backend.terminalsTakenBack, 1);
    }
}

TEST_F(RunCompanionTest, RefusesACommandLineOver124Characters) {
    try {
        runCompanion(console, processes, std::string(125, 'x'), nullptr);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 5);
    }
    EXPECT_TRUE(processes.calls.empty());
    EXPECT_EQ(backend.childProcesses, 0) << "the terminal is not handed over for nothing";
    EXPECT_EQ(backend.terminalsTakenBack, 0);
}

}  // namespace
}  // namespace vqr
