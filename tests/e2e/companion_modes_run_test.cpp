#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/platform_skips.h"
#include "support/pty_session.h"
#include "support/terminal_modes.h"
#include "support/trap_run.h"

namespace vqr {
namespace {

using test::Ending;
using test::PtySession;
using test::TrapFolders;
using test::VTermScreen;
using namespace test::diagnostic;
using namespace std::chrono_literals;

// A companion that leaves the terminal in odd modes: the alternate screen, a hidden cursor,
// mouse reports, the application keypad and cursor keys, insert mode and the line-drawing set;
// its last line marks where its output ends.
const std::string companionsLastLine = "companion done";
const std::string oddModes =
    "printf '\\033[?1049h\\033[?25l\\033[?1000h\\033[?1006h\\033=\\033[?1h\\033[4h\\033(0'\n";

struct CompanionCase {
    const char* name;
    int rows;
    int columns;
    std::function<void(const TrapFolders&)> prepare;
    std::string leavesAlternateScreen;  // the companion's last sequence
    // The screen the trap's question waits on, and the keys that lead to the companion.
    std::function<void(PtySession&, const TrapFolders&)> upToTheCompanion;
};
void PrintTo(const CompanionCase& c, std::ostream* out) {
    *out << c.name;
}

// The Regions path is empty: the trap offers to run the companion before the report is drawn,
// on the main screen.
void withRegionsPathEmpty(const TrapFolders& f) {
    test::writeLeague(f.league, test::madeUpPlanets(3));
    f.league.write("VANTALLY.DAT",
                   test::configText({test::leagueFileNames[0], "", test::leagueFileNames[2],
                                     test::leagueFileNames[3]}));
}
void answerTheDefineQuestion(PtySession& session, const TrapFolders&) {
    ASSERT_TRUE(session.waitForText(defineQuestion, test::screenWait));
    session.send("y");
}

// Two pages in a terminal larger than the report: a work file removed at the page wait makes
// the clean-up fail with 53 while the report's alternate screen shows.
void withTwoPages(const TrapFolders& f) {
    test::writeLeague(f.league, test::madeUpPlanets(41));
}
void removeAWorkFileAtThePageWait(PtySession& session, const TrapFolders& f) {
    ASSERT_TRUE(session.waitFor(
        [](const VTermScreen& screen) {
            return screen.alternateScreen() && !screen.rowText(43).empty();
        },
        test::screenWait));
    std::filesystem::remove(f.league.path() / "PLANSCR.TXT");
    session.send("x");
    ASSERT_TRUE(session.waitForText(produceQuestion, test::screenWait));
    session.send("y");
}

class MessyCompanion : public testing::TestWithParam<CompanionCase> {
  protected:
    test::ComspecUnset noComspec;
    TrapFolders folders;
};

// After the companion the console's own modes are back, so its next screen is drawn as meant;
// at the end the shell gets the main screen and every mode it relies on, whichever screen the
// companion left showing.
TEST_P(MessyCompanion, LeavesNoModeOfItsOwnForTheNextScreenOrTheShell) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const CompanionCase& c = GetParam();
    c.prepare(folders);
    folders.installStandIn(
        "VANTALLY.EXE", oddModes + "echo '" + companionsLastLine + "'\n" + c.leavesAlternateScreen);
    PtySession session(folders.options(c.rows, c.columns));
    c.upToTheCompanion(session, folders);
    EXPECT_TRUE(session.waitForText(retryQuestion, test::screenWait))
        << "the question is drawn in letters, not in line-drawing glyphs";

    const std::string& output = session.output();
    const std::size_t companionEnd = output.find(companionsLastLine);
    ASSERT_NE(companionEnd, std::string::npos);
    EXPECT_NE(
        test::foreignModes(test::modesAfter(output.substr(0, companionEnd), c.rows, c.columns)), "")
        << "the companion's odd modes are on before the console takes the terminal back";
    EXPECT_EQ(test::foreignModes(test::modesAfter(output, c.rows, c.columns)), "");

    session.send("n");
    EXPECT_EQ(session.waitExit(test::screenWait).kind, Ending::Kind::Exited);
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_EQ(test::oddModesAfter(session.output(), c.rows, c.columns), "");
}

INSTANTIATE_TEST_SUITE_P(
    Companions, MessyCompanion,
    testing::Values(CompanionCase{"StaysOnTheAlternateScreen", 25, 80, withRegionsPathEmpty, "",
                                  answerTheDefineQuestion},
                    CompanionCase{"LeavesTheReportsAlternateScreen", 60, 100, withTwoPages,
                                  "printf '\\033[?1049l'\n", removeAWorkFileAtThePageWait}),
    [](const testing::TestParamInfo<CompanionCase>& param) {
        return std::string(param.param.name);
    });

// A signal that ends the program after such a companion cannot know the screen either: it
// leaves the alternate one and puts the modes back too.
TEST_F(MessyCompanion, ASignalAfterItGivesTheShellBackItsScreenAndModes) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    withRegionsPathEmpty(folders);
    folders.installStandIn("VANTALLY.EXE", oddModes + "echo '" + companionsLastLine + "'\n");
    PtySession session(folders.options(25, 80));
    answerTheDefineQuestion(session, folders);
    ASSERT_TRUE(session.waitForText(retryQuestion, test::screenWait));
    session.signal(SIGTERM);
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::killedBy(SIGTERM));
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_EQ(test::oddModesAfter(session.output(), 25, 80), "");
}

// A companion that draws on and on, as a full-screen one does, and ignores the hang-up that the
// end of its terminal's session sends (`ignored` names the signals it ignores). It writes its
// process id where the test finds it.
std::string drawingCompanion(const std::string& ignored) {
    return "trap '' " + ignored +
           "\necho $$ > \"$0.pid\"\nwhile :; do echo drawing; sleep 0.05; done\n";
}

class EndedDuringTheCompanion : public MessyCompanion {
  protected:
    // Starts the run up to the companion, drawing.
    PtySession& start(const std::string& ignored) {
        withRegionsPathEmpty(folders);
        folders.installStandIn("VANTALLY.EXE", drawingCompanion(ignored));
        session_.emplace(folders.options(25, 80));
        answerTheDefineQuestion(*session_, folders);
        EXPECT_TRUE(session_->waitForText("drawing", test::screenWait));
        companion_ = std::stoi(folders.bin.read("VANTALLY.EXE.pid"));
        return *session_;
    }
    // Whether the companion's shell still runs (a zombie whose parent has gone, waiting to be
    // reaped, does not), a moment after the program ended.
    bool companionLives() const {
        for (int tries = 0; tries < 50; ++tries) {
            std::ifstream stat("/proc/" + std::to_string(companion_) + "/stat");
            std::string line;
            std::getline(stat, line);
            const std::size_t close = line.rfind(')');
            if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z') {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
    ~EndedDuringTheCompanion() override {
        if (companion_ > 0) {
            ::kill(companion_, SIGKILL);
        }
    }

    std::optional<PtySession> session_;
    pid_t companion_ = 0;
};

// SIGTERM (a shutdown, say) while the companion runs: the companion and what its shell started
// get it too and are waited for, and only then is the terminal given back, so that nothing
// draws over the shell's prompt once the program has ended.
TEST_F(EndedDuringTheCompanion, ASignalThatEndsTheProgramEndsTheCompanionFirst) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    PtySession& session = start("HUP");
    session.signal(SIGTERM);
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::killedBy(SIGTERM));
    EXPECT_FALSE(companionLives());
    const std::size_t written = session.output().size();
    session.pump(300ms);
    EXPECT_EQ(session.output().size(), written) << "nothing drawn after the end";
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_EQ(test::oddModesAfter(session.output(), 25, 80), "");
}

// A companion that ignores the signal is waited for a moment only: the program still ends, as
// the signal says, and gives the terminal back.
TEST_F(EndedDuringTheCompanion, ACompanionThatIgnoresTheSignalIsWaitedForAMomentOnly) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    PtySession& session = start("HUP TERM");
    const auto signalled = std::chrono::steady_clock::now();
    session.signal(SIGTERM);
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::killedBy(SIGTERM));
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, 4s);
    EXPECT_TRUE(companionLives()) << "it is asked to end, never killed";
    EXPECT_TRUE(session.settingsUnchanged());
}

// Ctrl-Z while the companion runs stops the companion, whose group has the terminal, and the
// program with it, as one job; continued, both go on.
TEST_F(EndedDuringTheCompanion, CtrlZStopsTheProgramWithTheCompanionAndBothGoOn) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    PtySession& session = start("HUP");
    session.send("\x1a");
    ASSERT_TRUE(session.waitStopped(test::screenWait));
    session.signal(SIGCONT);
    const std::size_t written = session.output().size();
    EXPECT_TRUE(session.waitFor(
        [&](const VTermScreen&) { return session.output().size() > written; }, test::screenWait))
        << "the companion draws again";
    session.signal(SIGTERM);
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::killedBy(SIGTERM));
    EXPECT_FALSE(companionLives());
}

}  // namespace
}  // namespace vqr
