// The Windows build in a console under Wine: the companion through the command interpreter, the
// drive letters, a link planted in a work file's place and Ctrl-C at a key wait. Run by the
// Windows cross build, which names its programs in VQRINFO_WINDOWS_RUNNER (runs a Windows
// program under Wine), VQRINFO_WINDOWS_PROGRAM (vqrinfo.exe) and VQRINFO_STAND_IN (a stand-in
// that records its command line in ARGS.TXT); skipped where they are not named.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"
#include "support/terminal_modes.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;
using test::Ending;
using test::PtyOptions;
using test::PtySession;
using test::TempDir;
using namespace test::diagnostic;

// As for the native runs: VQR_TEST_TIMEOUT_SCALE lengthens the waits for Wine.
constexpr auto wineWait = 5s;
const std::string smallLeagueSummary = "Total for 3 Planets";

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// How a Windows program under Wine names a host path: through drive Z:, the host's root.
std::string windowsPath(const std::filesystem::path& path) {
    std::string name = "Z:" + std::filesystem::absolute(path).string();
    for (char& c : name) {
        if (c == '/') {
            c = '\\';
        }
    }
    return name;
}

class WindowsConsoleRun : public testing::Test {
  protected:
    void SetUp() override {
        runner_ = variable("VQRINFO_WINDOWS_RUNNER");
        program_ = variable("VQRINFO_WINDOWS_PROGRAM");
        standIn_ = variable("VQRINFO_STAND_IN");
        if (runner_.empty() || program_.empty() || standIn_.empty()) {
            GTEST_SKIP() << "no Windows build named (VQRINFO_WINDOWS_RUNNER, "
                            "VQRINFO_WINDOWS_PROGRAM, VQRINFO_STAND_IN)";
        }
        test::writeLeague(league_, test::madeUpPlanets(3));
    }

    PtyOptions options() const {
        PtyOptions o;
        o.directory = league_.path();
        o.errorFile = errors_.path() / "stderr.txt";
        return o;
    }
    // vqrinfo.exe started by the command interpreter after `setting` ("set NAME=VALUE").
    PtyOptions throughCmd(const std::string& setting) const {
        PtyOptions o = options();
        o.program = runner_;
        o.arguments = {"cmd", "/c", setting + "&& " + windowsPath(program_)};
        return o;
    }
    void installStandIn(const std::filesystem::path& where) const {
        std::filesystem::copy_file(standIn_, where,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The command line the stand-in was given, after its own name.
    std::string recordedCommandLine() const {
        const std::string record = league_.read("ARGS.TXT");
        return record.substr(0, record.find('\n'));
    }
    std::string errors() const { return errors_.read("stderr.txt"); }
    void nameAStandingsFileOnAMissingDrive() {
        // Wine's prefix maps C: and Z: only.
        league_.write("VANTALLY.DAT", test::configText({"NETWORTH.LST", "REGIONS.LST",
                                                        "Q:\\LEAGUE\\SCORE.LST", "REALMS.LST"}));
    }

    // Answers the missing Score file's question with yes, puts the file back while the retry is
    // asked, and reads the report that the retry shows.
    void runTheCompanionAndRetry(PtySession& session) {
        const std::string score = league_.read("SCORE.LST");
        std::filesystem::remove(league_.path() / "SCORE.LST");
        ASSERT_TRUE(session.waitForText(produceQuestion, wineWait)) << session.output();
        session.send("y");
        ASSERT_TRUE(session.waitForText(retryQuestion, wineWait));
        league_.write("SCORE.LST", score);
        session.send("y");
        ASSERT_TRUE(session.waitForText(smallLeagueSummary, wineWait));
        session.send("x");
        EXPECT_EQ(session.waitExit(wineWait), Ending::exited(0));
    }

    std::string runner_;
    std::string program_;
    std::string standIn_;
    TempDir league_;
    TempDir errors_;
};

TEST_F(WindowsConsoleRun, TheCompanionRunsThroughComspecWithSlashC) {
    TempDir bin;
    installStandIn(bin.path() / "COMMAND.EXE");
    PtySession session(throughCmd("set COMSPEC=" + windowsPath(bin.path() / "COMMAND.EXE")));
    runTheCompanionAndRetry(session);
    EXPECT_EQ(recordedCommandLine(), "/C VANTALLY.EXE");
}

// Wine's own cmd.exe, which COMSPEC names by default, finds the companion in the league folder.
TEST_F(WindowsConsoleRun, TheSystemsCommandInterpreterRunsTheCompanionFromTheLeagueFolder) {
    installStandIn(league_.path() / "VANTALLY.EXE");
    PtySession session(options());
    runTheCompanionAndRetry(session);
    EXPECT_EQ(recordedCommandLine(), "");
}

TEST_F(WindowsConsoleRun, WithoutComspecTheSystemFoldersCmdExeRunsTheCompanion) {
    installStandIn(league_.path() / "VANTALLY.EXE");
    PtySession session(throughCmd("set COMSPEC="));
    runTheCompanionAndRetry(session);
    EXPECT_EQ(recordedCommandLine(), "");
}

// A failure the error trap has no advice for: its number in the trap's own words on the first
// row, then the end with status 1.
void expectUnknownError(PtySession& session, int number) {
    ASSERT_TRUE(session.waitForText(unknownError(number), wineWait)) << session.output();
    EXPECT_EQ(session.rowText(1), unknownError(number));
    EXPECT_EQ(session.waitExit(wineWait), Ending::exited(1));
}

TEST_F(WindowsConsoleRun, AStandingsFileOnAMissingDriveIsFailure68) {
    nameAStandingsFileOnAMissingDrive();
    PtySession session(options());
    expectUnknownError(session, 68);
    EXPECT_NE(errors().find("Device unavailable"), std::string::npos) << errors();
}

TEST_F(WindowsConsoleRun, ALinkPlantedInAWorkFilesPlaceIsFailure75AndItsTargetStays) {
    TempDir outside;
    const std::filesystem::path target = outside.write("KEEP.TXT", "not the program's\n");
    std::filesystem::create_symlink(target, league_.path() / "PLANNET.TXT");
    PtySession session(options());
    expectUnknownError(session, 75);
    EXPECT_EQ(outside.read("KEEP.TXT"), "not the program's\n");
    EXPECT_TRUE(std::filesystem::is_symlink(league_.path() / "PLANNET.TXT"));
}

// Ctrl-C reaches the program as the console's control event: it gives the terminal back, removes
// the work files it made and ends with STATUS_CONTROL_C_EXIT, of which Wine hands the host the
// low byte. The report waits for a key before planet 41, in a console larger than it, which Wine
// draws on the terminal's main screen; the console's start-up screen (blank: Wine erases the
// terminal as the console starts) shows again.
TEST_F(WindowsConsoleRun, CtrlCAtAKeyWaitLeavesTheConsoleAsItWas) {
    test::writeLeague(league_, test::madeUpPlanets(41));
    const auto before = test::folderFiles(league_);
    PtyOptions o = options();
    o.rows = 60;
    o.columns = 100;
    PtySession session(o);
    ASSERT_TRUE(session.waitFor(
        [](const test::VTermScreen& screen) { return !screen.rowText(43).empty(); }, wineWait))
        << session.output();
    session.send("\x03");
    EXPECT_EQ(session.waitExit(wineWait), Ending::exited(0xC000013A & 0xFF));
    EXPECT_EQ(session.rowText(43), "");
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_EQ(test::oddModesAfter(session.output(), o.rows, o.columns), "");
    EXPECT_EQ(test::folderFiles(league_), before);
}

// What the command interpreter wrote in the console before the run shows again after it, as the
// shell's screen does after a run on a terminal's alternate screen: the console drawn cell by
// cell (Wine's) gives back the window as the program found it, after a report and a trap that
// ends at once. Not after Ctrl-C: the control event reaches the command interpreter as well, and
// what the console shows after the program's own ending is not seen through it.
struct ShellScreenCase {
    const char* name;
    int planets;
    bool missingDrive;
    // What the run shows when the keys are sent; gone at the end.
    std::string runText;
    std::string keys;
    Ending ending;
};

class WindowsShellScreen : public WindowsConsoleRun,
                           public testing::WithParamInterface<ShellScreenCase> {};

TEST_P(WindowsShellScreen, TextWrittenBeforeTheRunIsStillThereAfterIt) {
    const ShellScreenCase& c = GetParam();
    test::writeLeague(league_, test::madeUpPlanets(c.planets));
    if (c.missingDrive) {
        nameAStandingsFileOnAMissingDrive();
    }
    PtyOptions o = throughCmd("echo MARK BEFORE THE RUN");
    o.rows = 60;
    o.columns = 100;
    PtySession session(o);
    ASSERT_TRUE(session.waitForText(c.runText, wineWait)) << session.output();
    session.send(c.keys);
    EXPECT_EQ(session.waitExit(wineWait), c.ending);
    EXPECT_TRUE(session.waitFor(
        [](const test::VTermScreen& screen) { return screen.rowText(1) == "MARK BEFORE THE RUN"; },
        wineWait))
        << session.rowText(1);
    EXPECT_FALSE(session.screen().contains(c.runText));
    for (int row = 2; row <= o.rows; ++row) {
        EXPECT_EQ(session.rowText(row), "") << "row " << row;
    }
    EXPECT_TRUE(session.settingsUnchanged());
}

INSTANTIATE_TEST_SUITE_P(Endings, WindowsShellScreen,
                         testing::Values(ShellScreenCase{"AReport", 3, false, smallLeagueSummary,
                                                         "x", Ending::exited(0)},
                                         ShellScreenCase{"ATrapThatEndsAtOnce", 3, true,
                                                         unknownError(68), "", Ending::exited(1)}),
                         [](const testing::TestParamInfo<ShellScreenCase>& param) {
                             return param.param.name;
                         });

}  // namespace
}  // namespace vqr
