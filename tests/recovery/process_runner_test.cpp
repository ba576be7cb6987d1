// What every platform's process runner keeps, run against the system's own with a stand-in
// companion; what only the POSIX one does with signals is in process_runner_posix_test.cpp.
#include "recovery/process_runner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "common/failure.h"
#include "support/companion_folder.h"
#include "support/failure_number.h"
#include "support/platform_skips.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so VANTALLY.EXE is there only in tests that call
// installCompanion.
class ProcessRunnerTest : public testing::Test {
  protected:
    test::CompanionFolder companion;
};

TEST_F(ProcessRunnerTest, TheSystemsInterpreterFindsTheCompanionAndIsWaitedFor) {
    companion.installCompanion();
    test::processRunnerWith(std::nullopt)->runCommandLine("VANTALLY.EXE CONFIG");
    // Read as soon as the run returns: a runner that did not wait could get here before the record
    // is written.
    EXPECT_EQ(companion.recorded(), "CONFIG\ninherited\n");
}

// The companion itself plays the interpreter here, so its record shows the exact tail it was
// started with. Two blanks must stay two, and an empty line still leaves the blank after /C.
TEST_F(ProcessRunnerTest, ComspecNamesTheInterpreterWhichGetsSlashCAndTheLineUnchanged) {
    const auto comspec = test::processRunnerWith(companion.installCompanion());
    const std::pair<std::string, std::string> cases[] = {
        {"VANTALLY.EXE  CONFIG", "/C VANTALLY.EXE  CONFIG\ninherited\n"},
        {"", "/C \ninherited\n"},
    };
    for (const auto& [commandLine, record] : cases) {
        SCOPED_TRACE(commandLine);
        comspec->runCommandLine(commandLine);
        EXPECT_EQ(companion.recorded(), record);
    }
}

// The interpreter's exit status comes back, and a command it could not run is said to be one.
TEST_F(ProcessRunnerTest, SaysHowTheInterpreterEnded) {
    const auto system = test::processRunnerWith(std::nullopt);
    const CommandOutcome failing = system->runCommandLine("exit 3");
    EXPECT_EQ(failing.status, 3u);
    EXPECT_EQ(failing.signal, 0);
    EXPECT_EQ(failing.notRun, "");
    EXPECT_TRUE(system->runCommandLine("exit 0").succeeded());
    const CommandOutcome missing = system->runCommandLine("VANTALLY.EXE");
    // Only a nonzero status is asked for, since the number depends on the interpreter; the POSIX
    // test pins 127 for /bin/sh.
    EXPECT_NE(missing.status, 0u);
    EXPECT_NE(missing.notRun, "") << "no VANTALLY.EXE is found";
    EXPECT_NE(missing.interpreter, "");
}

struct UnstartableCase {
    // Also the source of the test's name, so two cases must still differ once their blanks have
    // become underscores.
    const char* what;
    // A function, because the parameters are made before any fixture exists; the path can be
    // formed only when the test has its folder.
    std::function<fs::path(const test::CompanionFolder&)> comspec;
};
void PrintTo(const UnstartableCase& c, std::ostream* out) {
    *out << c.what;
}

// ProcessRunnerTest is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnstartableInterpreter : public ProcessRunnerTest,
                               public testing::WithParamInterface<UnstartableCase> {};

TEST_P(UnstartableInterpreter, IsIllegalFunctionCall) {
    VQR_SKIP_UNDER(Qemu, test::skip::qemuSpawnsByFork);
    // Built outside the lambda, so that only a failure of runCommandLine itself is counted.
    const auto runner = test::processRunnerWith(GetParam().comspec(companion));
    EXPECT_EQ(test::failureNumberOf([&] { runner->runCommandLine("VANTALLY.EXE"); }),
              err::IllegalFunctionCall);
}

// An empty path is not the same as std::nullopt: it counts as a COMSPEC that is set, so it must
// fail rather than fall back to the system's interpreter.
INSTANTIATE_TEST_SUITE_P(
    Comspec, UnstartableInterpreter,
    testing::Values(
        UnstartableCase{
            "a missing file",
            [](const test::CompanionFolder& c) { return c.folder().path() / "NOSUCH.COM"; }},
        UnstartableCase{"a file that is no program",
                        [](const test::CompanionFolder& c) { return c.notAProgram(); }},
        UnstartableCase{"a folder",
                        [](const test::CompanionFolder& c) { return c.folder().path(); }},
        UnstartableCase{"set but empty", [](const test::CompanionFolder&) { return fs::path(); }}),
    [](const testing::TestParamInfo<UnstartableCase>& param) {
        // GoogleTest takes only letters, digits and underscores in a name: "a missing file"
        // becomes "a_missing_file".
        std::string name;
        for (const char c : std::string(param.param.what)) {
            // The cast matters because isalnum is undefined for negative values other than EOF,
            // which a plain char may hold.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
}  // namespace vqr
