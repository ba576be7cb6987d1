#include "recovery/process_runner_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "support/failure_number.h"
#include "support/sibling_program_win32.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

// The stand-in companion, built beside this test program.
fs::path standIn() {
    return test::besideThisProgram(L"vantally_stand_in.exe");
}

// A folder as the current directory, where the interpreter finds VANTALLY.EXE first; VQR_NOTE
// is set in this program's environment until the test ends.
class Win32ProcessRunnerTest : public testing::Test {
  protected:
    Win32ProcessRunnerTest() { ::SetEnvironmentVariableW(L"VQR_NOTE", L"inherited"); }
    ~Win32ProcessRunnerTest() override { ::SetEnvironmentVariableW(L"VQR_NOTE", nullptr); }

    void installCompanion() const { fs::copy_file(standIn(), folder.path() / "VANTALLY.EXE"); }

    // The failure number of running a command line through the interpreter `comspec` names.
    static int startFailure(const fs::path& comspec) {
        Win32ProcessRunner runner(comspec.c_str());
        return test::failureNumberOf([&] { runner.runCommandLine("VANTALLY.EXE"); });
    }

    test::TempDir folder;
    test::CurrentDirectory here{folder.path()};
    Win32ProcessRunner system{nullptr};  // as where COMSPEC is not set
};

TEST_F(Win32ProcessRunnerTest, TheSystemInterpreterFindsTheCompanionAndIsWaitedFor) {
    installCompanion();
    system.runCommandLine("VANTALLY.EXE CONFIG");
    EXPECT_EQ(folder.read("ARGS.TXT"), "CONFIG\ninherited\n");
}

TEST_F(Win32ProcessRunnerTest, ComspecNamesTheInterpreterWhichGetsSlashCAndTheLineUnchanged) {
    installCompanion();
    Win32ProcessRunner comspec((folder.path() / "VANTALLY.EXE").c_str());
    const std::pair<std::string, std::string> cases[] = {
        {"VANTALLY.EXE  CONFIG", "/C VANTALLY.EXE  CONFIG\ninherited\n"},
        {"", "/C \ninherited\n"},
    };
    for (const auto& [commandLine, record] : cases) {
        SCOPED_TRACE(commandLine);
        comspec.runCommandLine(commandLine);
        EXPECT_EQ(folder.read("ARGS.TXT"), record);
    }
}

TEST_F(Win32ProcessRunnerTest, ACompanionMissingOrFailingIsTheInterpretersBusiness) {
    EXPECT_NO_THROW(system.runCommandLine("VANTALLY.EXE"));
    EXPECT_NO_THROW(system.runCommandLine("exit 3")) << "the exit status is not examined";
}

TEST_F(Win32ProcessRunnerTest, AProgramThatCannotStartIsFailure5) {
    const fs::path notAProgram = folder.write("NOTEXE.EXE", "plain text");
    EXPECT_EQ(startFailure(folder.path() / "NOSUCH.COM"), 5);
    EXPECT_EQ(startFailure(notAProgram), 5);
    EXPECT_EQ(startFailure(folder.path()), 5) << "a folder";
    EXPECT_EQ(startFailure(""), 5) << "COMSPEC set but empty";
}

}  // namespace
}  // namespace vqr
