#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "recovery/process_runner_posix.h"
#include "support/failure_number.h"
#include "support/platform_skips.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

// A folder for a stand-in companion, searched first through PATH until the test ends.
class PosixProcessRunnerTest : public testing::Test {
  protected:
    PosixProcessRunnerTest() {
        const char* path = std::getenv("PATH");
        if (path != nullptr) {
            savedPath_ = path;
        }
        ::setenv("PATH", (folder.path().string() + ":/usr/bin:/bin").c_str(), 1);
    }
    ~PosixProcessRunnerTest() override {
        if (savedPath_) {
            ::setenv("PATH", savedPath_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }

    // A companion that, after a moment, writes its arguments one a line to ARGS.TXT.
    void installCompanion() {
        const std::string record = (folder.path() / "ARGS.TXT").string();
        const auto script = folder.write(
            "VANTALLY.EXE", "#!/bin/sh\nsleep 0.2\nprintf '%s\\n' \"$@\" > '" + record + "'\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    bool exists(const std::string& name) const {
        return std::filesystem::exists(folder.path() / name);
    }

    // The failure number of running a command line through the interpreter `comspec` names.
    static int startFailure(const std::string& comspec) {
        PosixProcessRunner runner(comspec.c_str());
        return test::failureNumberOf([&] { runner.runCommandLine("VANTALLY.EXE"); });
    }

    test::TempDir folder;
    PosixProcessRunner shell{nullptr};  // as where COMSPEC is not set

  private:
    std::optional<std::string> savedPath_;
};

TEST_F(PosixProcessRunnerTest, TheShellFindsTheCompanionThroughPathAndIsWaitedFor) {
    installCompanion();
    shell.runCommandLine("VANTALLY.EXE CONFIG");
    EXPECT_EQ(folder.read("ARGS.TXT"), "CONFIG\n");
}

TEST_F(PosixProcessRunnerTest, ComspecNamesTheInterpreterWhichGetsSlashCAndTheLineUnchanged) {
    installCompanion();
    PosixProcessRunner comspec((folder.path() / "VANTALLY.EXE").string().c_str());
    const std::pair<std::string, std::string> cases[] = {
        {"VANTALLY.EXE  CONFIG", "/C\nVANTALLY.EXE  CONFIG\n"},
        {"", "/C\n\n"},
    };
    for (const auto& [commandLine, arguments] : cases) {
        SCOPED_TRACE(commandLine);
        comspec.runCommandLine(commandLine);
        EXPECT_EQ(folder.read("ARGS.TXT"), arguments);
    }
}

TEST_F(PosixProcessRunnerTest, ACompanionMissingFromPathIsTheShellsBusiness) {
    EXPECT_NO_THROW(shell.runCommandLine("VANTALLY.EXE"));
    EXPECT_NO_THROW(shell.runCommandLine("exit 3")) << "the exit status is not examined";
}

TEST_F(PosixProcessRunnerTest, AProgramThatCannotStartIsFailure5) {
    VQR_SKIP_UNDER(Qemu, test::skip::qemuSpawnsByFork);
    const auto notExecutable = folder.write("COMMAND.COM", "#!/bin/sh\n");
    std::filesystem::permissions(
        notExecutable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(startFailure((folder.path() / "NOSUCH.COM").string()), 5);
    EXPECT_EQ(startFailure(notExecutable.string()), 5);
    EXPECT_EQ(startFailure(folder.path().string()), 5) << "a folder";
    EXPECT_EQ(startFailure(""), 5) << "COMSPEC set but empty";
}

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
    EXPECT_FALSE(exists("SURVIVED")) << "the child has the default handling";
}

}  // namespace
}  // namespace vqr
