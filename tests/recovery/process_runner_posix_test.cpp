#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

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
    EXPECT_FALSE(exists("SURVIVED")) << "the child has the default handling";
}

}  // namespace
}  // namespace vqr
