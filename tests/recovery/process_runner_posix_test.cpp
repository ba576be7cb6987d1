#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "recovery/process_runner_posix.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

// The POSIX runner's own: SIGINT and SIGQUIT are the child's while it runs, as under system(). What
// every process runner keeps is in process_runner_test.cpp.
class PosixProcessRunnerTest : public testing::Test {
  protected:
    bool exists(const std::string& name) const {
        return std::filesystem::exists(folder.path() / name);
    }

    // Members are built before the constructor body runs, so the folder exists by the time its
    // path goes into PATH.
    test::TempDir folder;
    PosixProcessRunner shell{nullptr};  // as where COMSPEC is not set
};

TEST_F(PosixProcessRunnerTest, InterruptsReachTheChildOnlyWhileItRuns) {
    struct sigaction interruptBefore {};
    struct sigaction quitBefore {};
    ::sigaction(SIGINT, nullptr, &interruptBefore);
    ::sigaction(SIGQUIT, nullptr, &quitBefore);
    const std::string survived = (folder.path() / "SURVIVED").string();
    // The child interrupts its parent (this test) and then itself; only the child may die of it.
    shell.runCommandLine("kill -INT $PPID; kill -QUIT $PPID; kill -INT $$; : > '" + survived + "'");
    struct sigaction interruptAfter {};
    struct sigaction quitAfter {};
    ::sigaction(SIGINT, nullptr, &interruptAfter);
    ::sigaction(SIGQUIT, nullptr, &quitAfter);
    EXPECT_EQ(interruptAfter.sa_handler, interruptBefore.sa_handler) << "SIGINT restored";
    EXPECT_EQ(quitAfter.sa_handler, quitBefore.sa_handler) << "SIGQUIT restored";
    // An ignored signal stays ignored across exec, so a child started without SIGINT reset would
    // outlive its own kill and create the file.
    EXPECT_FALSE(exists("SURVIVED")) << "the child has the default handling";
}

// The shell's statuses for a command it could not run, and a signal that ended it.
TEST_F(PosixProcessRunnerTest, SaysHowTheInterpreterEnded) {
    const auto notExecutable = folder.write("NOEXEC.EXE", "#!/bin/sh\n");
    std::filesystem::permissions(
        notExecutable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    struct OutcomeCase {
        std::string commandLine;
        std::uint32_t status;
        int signal;
        const char* notRun;
    };
    const OutcomeCase cases[] = {
        {"true", 0, 0, ""},
        {"exit 3", 3, 0, ""},
        {"VANTALLY.EXE", 127, 0, "not found"},
        {notExecutable.string(), 126, 0, "not executable"},
        {"kill -TERM $$", 0, SIGTERM, ""},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.commandLine);
        const CommandOutcome outcome = shell.runCommandLine(c.commandLine);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.signal, c.signal);
        EXPECT_EQ(outcome.notRun, c.notRun);
        EXPECT_EQ(outcome.interpreter, *c.notRun == '\0' ? "" : "/bin/sh");
    }
}

// Only /bin/sh's statuses are known: any other interpreter's are its own.
TEST_F(PosixProcessRunnerTest, AnInterpreterOtherThanTheShellHasNoStatusesOfItsOwn) {
    const auto interpreter = folder.write("COMMAND.COM", "#!/bin/sh\nexit 127\n");
    std::filesystem::permissions(interpreter, std::filesystem::perms::owner_all);
    PosixProcessRunner comspec(interpreter.string().c_str());
    const CommandOutcome outcome = comspec.runCommandLine("VANTALLY.EXE");
    EXPECT_EQ(outcome.status, 127u);
    EXPECT_EQ(outcome.notRun, "");
}

}  // namespace
}  // namespace vqr
