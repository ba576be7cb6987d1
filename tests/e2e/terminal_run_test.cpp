#include <gtest/gtest.h>

#include <signal.h>
#include <termios.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/platform_skips.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;
using test::Ending;
using test::PtyOptions;
using test::PtySession;
using test::VTermScreen;

// The league every run here reads: three planets, one page.
const std::vector<test::LeaguePlanet> league = test::madeUpPlanets(3);

// What the run shows while it waits for its final key: the whole report, its closing rule
// drawn and the cursor below it.
bool waitingForKey(const VTermScreen& screen) {
    // The planets stand on rows 4 to 6, the summary on 7 to 9 and the rule on 10. Requiring the
    // cursor on row 11 keeps the condition false while the rows after the total are still being
    // drawn.
    return screen.contains("Total for 3 Planets") && screen.cursor() == test::ScreenPosition{11, 1};
}
// The diagnostic a terminal too small for the report leads to (failure 5).
const std::string tooSmallFailureText = test::diagnostic::unknownError(5);

// Each run starts in a fresh folder holding the league.
struct TerminalRun : testing::Test {
    // Members are constructed before the constructor's body runs, so the folder already exists
    // when the league is written into it, although it is declared further down.
    TerminalRun() { test::writeLeague(folder, league); }
    test::TempDir folder;
    // Tests change the returned options, for instance the environment or the arguments, before
    // they start a session with them.
    PtyOptions options(int rows, int columns) const {
        PtyOptions o;
        o.rows = rows;
        o.columns = columns;
        o.directory = folder.path();
        return o;
    }
};

// Searches everything written so far for the code that enters the alternate screen, so it stays
// true after the program has left that screen; the session's alternateScreen() tells only the
// present state.
bool enteredAlternateScreen(const PtySession& session) {
    return session.output().find("\x1b[?1049h") != std::string::npos;
}

// Compares the last "on" code with the last "off" code. If autowrap was never switched off, the
// second search gives npos, the largest value, and the result is false: the run must have switched
// it off and then on again.
bool autowrapOnAtTheEnd(const PtySession& session) {
    const std::size_t on = session.output().rfind("\x1b[?7h");
    return on != std::string::npos && on > session.output().rfind("\x1b[?7l");
}

TEST_F(TerminalRun, InA50RowTerminalTheReportModeIsTheTerminalItself) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    PtySession session(options(50, 80));
    ASSERT_TRUE(session.waitFor(waitingForKey));
    EXPECT_TRUE(session.alternateScreen()) << "the whole run is on the alternate screen";
    EXPECT_FALSE(session.settingsUnchanged()) << "the keyboard is in raw mode while it waits";
    session.send("x");
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    EXPECT_EQ(session.output().find("\x1b[?1049h"), session.output().rfind("\x1b[?1049h"))
        << "entered once, before the start-up screen";
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(autowrapOnAtTheEnd(session));
    EXPECT_TRUE(session.settingsUnchanged());
}

// The shell's screen comes back exactly as it was after the run, however it ends, where the
// terminal has an alternate screen; the causes come on it after the run.
struct ShellScreenCase {
    const char* what;
    int rows;
    int columns;
    bool withConfiguration;
    // The keys that end the run, one run of them at each screen that waits for keys.
    std::vector<std::string> keys;
    int signal;  // sent at the last key wait instead of a key, 0 for none
    Ending ending;
    std::string cause;  // what the shell's prompt line holds after it, from standard error
};
void PrintTo(const ShellScreenCase& c, std::ostream* out) {
    *out << c.what;
}

class ShellScreen : public TerminalRun, public testing::WithParamInterface<ShellScreenCase> {};

TEST_P(ShellScreen, ComesBackAsItWasAfterTheRun) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    const ShellScreenCase& c = GetParam();
    if (!c.withConfiguration) {
        std::filesystem::remove(folder.path() / "VANTALLY.DAT");
    }
    PtySession session(options(c.rows, c.columns));
    session.showBeforeTheRun("\x1b[33mMARK\x1b[0m one\r\nshell$ ");
    const int markColor = session.cellColor(1, 1);
    const std::string waitingText =
        c.withConfiguration ? "Total for 3 Planets" : "Would you like VQR Info to try again?";
    for (const std::string& keys : c.keys) {
        ASSERT_TRUE(session.waitForText(c.withConfiguration ? waitingText : "Do you want"));
        EXPECT_TRUE(session.alternateScreen());
        session.send(keys.substr(0, 1));
        if (keys.size() > 1) {
            ASSERT_TRUE(session.waitForText(waitingText));
            session.send(keys.substr(1));
        }
    }
    if (c.signal != 0) {
        ASSERT_TRUE(session.waitFor(waitingForKey));
        session.signal(c.signal);
    }
    EXPECT_EQ(session.waitExit(), c.ending);
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_EQ(session.rowText(1), "MARK one");
    EXPECT_EQ(session.cellColor(1, 1), markColor) << "in its own colour";
    // The cause, where there is one, after the prompt where the shell's cursor was.
    const std::string prompt = c.cause.empty() ? "shell$" : "shell$ " + c.cause;
    EXPECT_EQ(session.rowText(2).substr(0, c.cause.empty() ? std::string::npos : prompt.size()),
              prompt);
    EXPECT_TRUE(session.settingsUnchanged());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ShellScreen,
    testing::Values(
        ShellScreenCase{"a report", 60, 100, true, {"x"}, 0, Ending::exited(0), ""},
        ShellScreenCase{"a report in 80 x 50", 50, 80, true, {"x"}, 0, Ending::exited(0), ""},
        ShellScreenCase{"a trap that ends at once",
                        24,
                        100,
                        true,
                        {},
                        0,
                        Ending::exited(1),
                        "vqrinfo: the terminal is 100 x 24"},
        ShellScreenCase{"a restart",
                        60,
                        100,
                        false,
                        {"ny", "nn"},
                        0,
                        Ending::exited(1),
                        "vqrinfo: VANTALLY.DAT was not found"},
        ShellScreenCase{"Ctrl-C", 60, 100, true, {"\x03"}, 0, Ending::killedBy(SIGINT), ""},
        ShellScreenCase{"SIGTERM", 60, 100, true, {}, SIGTERM, Ending::killedBy(SIGTERM), ""}));

// Relies on row text having its trailing blanks removed, so that a row of nothing but blanks
// counts as empty.
bool screenBlank(const VTermScreen& screen) {
    for (int row = 1; row <= screen.rows(); ++row) {
        if (!screen.rowText(row).empty()) {
            return false;
        }
    }
    return true;
}

// A terminal whose terminfo entry has no alternate screen (vt100, the Linux console) shows the
// report on its one screen and leaves it erased, whether a key or Ctrl-C ends the
// run; one that has it (xterm-mono) switches as an xterm does.
struct ScreenCase {
    const char* what;
    const char* term;
    // Sent as raw bytes: "\x03" is what a keyboard sends for Ctrl-C.
    const char* endingKeys;
    // Ctrl-C must end the run as a death by SIGINT, which a parent process can tell from an
    // ordinary exit with a status.
    Ending ending;
    bool alternate;
};
// GoogleTest finds this overload through the argument's namespace and uses it to name the
// parameter in its messages; without it the struct would be printed as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.what;
}

// Combines the fixture's league folder and options with a parameter, so the parameterised tests
// can use both.
class TerminalScreens : public TerminalRun, public testing::WithParamInterface<ScreenCase> {};

TEST_P(TerminalScreens, TheReportModeUsesTheAlternateScreenOnlyWhereThereIsOne) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    VQR_SKIP_WHERE(!test::programReadsTerminfo(), test::skip::withoutTerminfo);
    const ScreenCase& c = GetParam();
    PtyOptions o = options(60, 100);
    o.environment = {{"TERM", c.term}};
    PtySession session(o);
    ASSERT_TRUE(session.waitFor(waitingForKey));
    EXPECT_EQ(session.alternateScreen(), c.alternate);
    session.send(c.endingKeys);
    EXPECT_EQ(session.waitExit(), c.ending);
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_EQ(enteredAlternateScreen(session), c.alternate);
    if (!c.alternate) {
        EXPECT_TRUE(screenBlank(session.screen())) << "the report erased";
    }
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_TRUE(autowrapOnAtTheEnd(session));
}

INSTANTIATE_TEST_SUITE_P(
    Terms, TerminalScreens,
    testing::Values(ScreenCase{"vt100, a key", "vt100", "x", Ending::exited(0), false},
                    ScreenCase{"vt100, Ctrl-C", "vt100", "\x03", Ending::killedBy(SIGINT), false},
                    ScreenCase{"linux, a key", "linux", "x", Ending::exited(0), false},
                    ScreenCase{"xterm-mono, a key", "xterm-mono", "x", Ending::exited(0), true}));

// A key press that a terminal sends as a sequence turns one page, no more, and ends the last
// wait: Shift-Tab, a key of the keyboard protocol, Alt and a key, a UTF-8 character.
struct Press {
    const char* name;
    const char* bytes;
};
void PrintTo(const Press& press, std::ostream* out) {
    *out << press.name;
}
class OneKeyPress : public TerminalRun, public testing::WithParamInterface<Press> {};

TEST_P(OneKeyPress, TurnsOnePage) {
    VQR_SKIP_UNDER(Wine,
                   "under Wine the Windows build gets these bytes as the console key "
                   "events Wine's console makes of them, not through the key decoder");
    std::vector<test::LeaguePlanet> planets = test::madeUpPlanets(41);
    test::writeLeague(folder, planets);
    std::stable_sort(planets.begin(), planets.end(),
                     [](const auto& a, const auto& b) { return a.netWorth > b.netWorth; });
    PtySession session(options(50, 80));
    // The first page ends with the 40th planet by net worth, where it waits.
    ASSERT_TRUE(session.waitForText(planets[39].name + " "));
    ASSERT_FALSE(session.screen().contains("Total for 41 Planets"));
    session.send(GetParam().bytes);
    ASSERT_TRUE(session.waitForText("Total for 41 Planets"));
    session.pump(200ms);
    EXPECT_EQ(session.waitExit(0ms), Ending{}) << "the one key press ended the last wait too";
    session.send(GetParam().bytes);
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
}

INSTANTIATE_TEST_SUITE_P(Sequences, OneKeyPress,
                         testing::Values(Press{"ShiftTab", "\x1b[Z"}, Press{"CtrlA", "\x1b[97;5u"},
                                         Press{"AltX", "\x1bx"}, Press{"EAcute", "\xc3\xa9"}),
                         [](const testing::TestParamInfo<Press>& press) {
                             return press.param.name;
                         });

TEST_F(TerminalRun, ATerminalTooSmallForTheReportSaysSoAndEnds) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    PtySession session(options(24, 80));
    EXPECT_EQ(session.waitExit(), Ending::exited(1));
    EXPECT_TRUE(session.runScreen().contains(tooSmallFailureText));
    // The cause comes on standard error, which is the same terminal here, after the run.
    EXPECT_TRUE(session.screen().contains(
        "vqrinfo: the terminal is 80 x 24, the report needs 80 x 50: try vqrinfo"));
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.settingsUnchanged());
}

TEST_F(TerminalRun, ATerminalTooNarrowForTheReportSaysSo) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    PtySession session(options(60, 70));
    EXPECT_EQ(session.waitExit(), Ending::exited(1));
    EXPECT_TRUE(session.screen().contains("the terminal is 70 x 60"));
    EXPECT_FALSE(session.alternateScreen());
}

TEST_F(TerminalRun, CtrlZGivesTheTerminalBackUntilTheProgramContinues) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    PtySession session(options(60, 100));
    ASSERT_TRUE(session.waitFor(waitingForKey));
    session.send("\x1a");
    ASSERT_TRUE(session.waitStopped());
    session.pump(100ms);
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_FALSE(session.alternateScreen());

    session.signal(SIGCONT);
    ASSERT_TRUE(session.waitFor([](const VTermScreen& screen) {
        return screen.alternateScreen() && waitingForKey(screen);
    }));
    EXPECT_FALSE(session.settingsUnchanged()) << "raw mode again";
    session.send("x");
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    EXPECT_TRUE(session.settingsUnchanged());
}

// A suspended run that is ended (SIGTERM, then SIGCONT, as a shutdown sends them) while another
// job has the terminal leaves that job's screen and modes alone.
TEST_F(TerminalRun, EndingASuspendedRunLeavesTheTerminalToTheJobInTheForeground) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    PtySession session(options(60, 100));
    ASSERT_TRUE(session.waitFor(waitingForKey));
    session.send("\x1a");
    ASSERT_TRUE(session.waitStopped());
    session.pump(100ms);
    ASSERT_TRUE(session.shellTakesTheTerminal());
    // The other job's own modes, as a pager sets them.
    termios pager = session.settingsBefore();
    pager.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    session.changeSettings(pager);
    const std::size_t written = session.output().size();
    session.signal(SIGTERM);
    session.signal(SIGCONT);
    EXPECT_EQ(session.waitExit(), Ending::killedBy(SIGTERM));
    EXPECT_EQ(session.output().substr(written), "") << "nothing written to the other job's screen";
    EXPECT_TRUE(test::sameSettings(session.settings(), pager)) << "its modes left as they are";
}

// SIGSTOP cannot be caught: after it the shell has the terminal back in its own modes. When the
// run continues in the foreground it takes the terminal again and draws its screen anew.
TEST_F(TerminalRun, AfterAStopTheContinuedRunTakesTheTerminalAgainAndRepaints) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    PtySession session(options(60, 100));
    ASSERT_TRUE(session.waitFor(waitingForKey));
    session.signal(SIGSTOP);
    ASSERT_TRUE(session.waitStopped());
    session.changeSettings(session.settingsBefore());
    session.writeToTerminal("\x1b[2J\x1b[H$ fg\r\n");
    ASSERT_TRUE(session.waitForText("$ fg"));
    session.signal(SIGCONT);
    EXPECT_TRUE(session.waitFor(waitingForKey)) << "the screen drawn anew";
    EXPECT_FALSE(session.screen().contains("$ fg"));
    EXPECT_FALSE(session.settingsUnchanged()) << "the keyboard raw again";
    session.send("x");
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    EXPECT_TRUE(session.settingsUnchanged());
}

TEST_F(TerminalRun, AResizeRepaintsTheScreen) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    PtySession session(options(60, 100));
    ASSERT_TRUE(session.waitFor(waitingForKey));
    session.writeToTerminal("\x1b[5;5HSTRAY");
    ASSERT_TRUE(session.waitForText("STRAY"));
    session.resize(70, 120);
    EXPECT_TRUE(session.waitFor([](const VTermScreen& screen) {
        return !screen.contains("STRAY");
    })) << session.rowText(5);
    session.send("x");
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
}

// The CPU time of a run that waits two seconds for its key, less that of a run whose key comes
// at once: the wait itself.
TEST_F(TerminalRun, WaitingForAKeyUsesNoCpu) {
    VQR_SKIP_UNDER(Qemu, test::skip::qemuTakesProcessorTime);
    auto runWaiting = [&](std::chrono::milliseconds wait) {
        PtySession session(options(50, 80));
        EXPECT_TRUE(session.waitFor(waitingForKey));
        session.pump(wait);
        session.send("x");
        EXPECT_EQ(session.waitExit(), Ending::exited(0));
        return session.cpuTime();
    };
    // The dearer of two quick runs, so that a busy machine's noise in one run is not taken for
    // the wait's cost.
    const auto quick = std::max(runWaiting(0ms), runWaiting(0ms));
    const auto waiting = runWaiting(2000ms);
    EXPECT_LT(waiting - quick, 10ms)
        << "quick run " << quick.count() << " us, waiting run " << waiting.count() << " us";
}

TEST_F(TerminalRun, NoColorLeavesOutEveryColourCode) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    PtyOptions o = options(50, 80);
    o.environment = {{"NO_COLOR", "1"}};
    PtySession session(o);
    // Everything up to the key wait comes in one write.
    ASSERT_TRUE(session.waitFor([&](const VTermScreen&) { return !session.output().empty(); }));
    session.send("x");
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    EXPECT_FALSE(std::regex_search(session.output(), std::regex("\x1b\\[[0-9;]*m")))
        << "no SGR at all";
    EXPECT_TRUE(session.settingsUnchanged());
}

// The convention: NO_COLOR counts only when it is set and not empty.
TEST_F(TerminalRun, AnEmptyNoColorKeepsTheColours) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    PtyOptions o = options(50, 80);
    o.environment = {{"NO_COLOR", ""}};
    PtySession session(o);
    ASSERT_TRUE(session.waitFor(waitingForKey));
    session.send("x");
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    EXPECT_TRUE(std::regex_search(session.output(), std::regex("\x1b\\[[0-9;]*m")));
}

// The parameters of every SGR sequence in `bytes`, each sequence's as one list.
std::vector<std::vector<int>> sgrParameters(const std::string& bytes) {
    std::vector<std::vector<int>> found;
    // A named object, because the iterators keep a pointer to the expression while they walk
    // through the text.
    const std::regex sgr("\x1b\\[([0-9;]*)m");
    for (auto match = std::sregex_iterator(bytes.begin(), bytes.end(), sgr);
         match != std::sregex_iterator(); ++match) {
        std::vector<int> parameters;
        std::stringstream list((*match)[1].str());
        for (std::string parameter; std::getline(list, parameter, ';');) {
            // An omitted parameter means 0 in these sequences, and std::stoi would throw on an
            // empty string.
            parameters.push_back(parameter.empty() ? 0 : std::stoi(parameter));
        }
        found.push_back(parameters);
    }
    return found;
}

// The terminal's own description decides the colour codes.
struct TermCase {
    const char* term;
    bool anySgr;        // any colour code at all
    bool brightAsBold;  // the bright colours as bold (1) plus 30-37, never 90-97
};
void PrintTo(const TermCase& c, std::ostream* out) {
    *out << c.term;
}

class TerminalDescription : public TerminalRun, public testing::WithParamInterface<TermCase> {};

TEST_P(TerminalDescription, ChoosesTheColourCodes) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    VQR_SKIP_WHERE(!test::programReadsTerminfo(), test::skip::withoutTerminfo);
    const TermCase& c = GetParam();
    PtyOptions o = options(50, 80);
    o.environment = {{"TERM", c.term}};
    PtySession session(o);
    ASSERT_TRUE(session.waitFor(waitingForKey));
    session.send("x");
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    EXPECT_TRUE(session.settingsUnchanged());
    const std::vector<std::vector<int>> sgrs = sgrParameters(session.output());
    EXPECT_EQ(!sgrs.empty(), c.anySgr);
    const auto has = [&](const std::vector<int>& parameters, int low, int high) {
        return std::any_of(parameters.begin(), parameters.end(),
                           [&](int p) { return p >= low && p <= high; });
    };
    const bool bright =
        std::any_of(sgrs.begin(), sgrs.end(), [&](const auto& p) { return has(p, 90, 97); });
    const bool boldColour = std::any_of(
        sgrs.begin(), sgrs.end(), [&](const auto& p) { return has(p, 1, 1) && has(p, 30, 37); });
    EXPECT_EQ(bright, c.anySgr && !c.brightAsBold);
    EXPECT_EQ(boldColour, c.brightAsBold);
}

// The last case has a name that no terminal description is expected to match, and it must be
// treated like a colour terminal with codes 90 to 97.
INSTANTIATE_TEST_SUITE_P(Terms, TerminalDescription,
                         testing::Values(TermCase{"vt100", false, false},
                                         TermCase{"xterm-mono", false, false},
                                         TermCase{"linux", true, true},
                                         TermCase{"xterm-256color", true, false},
                                         TermCase{"no-such-terminal", true, false}));

TEST_F(TerminalRun, ADumbTerminalGetsNoEscapeSequences) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    PtyOptions o = options(50, 80);
    o.environment = {{"TERM", "dumb"}};
    PtySession session(o);
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    EXPECT_EQ(session.output().find('\x1b'), std::string::npos);
}

struct ArgumentCase {
    const char* argument;
    int status;
    const char* shows;
};
void PrintTo(const ArgumentCase& c, std::ostream* out) {
    *out << c.argument;
}

class CommandLine : public TerminalRun, public testing::WithParamInterface<ArgumentCase> {};

TEST_P(CommandLine, EndsWithItsStatus) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    PtyOptions o = options(24, 80);
    o.arguments = {GetParam().argument};
    PtySession session(o);
    EXPECT_EQ(session.waitExit(), Ending::exited(GetParam().status));
    EXPECT_TRUE(session.screen().contains(GetParam().shows));
    EXPECT_TRUE(session.settingsUnchanged());
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine,
                         testing::Values(ArgumentCase{"--help", 0, "Usage: vqrinfo"},
                                         ArgumentCase{"-h", 0, "Usage: vqrinfo"},
                                         ArgumentCase{"--version", 0, "vqrinfo 1."},
                                         ArgumentCase{"-V", 0, "vqrinfo 1."},
                                         ArgumentCase{"--bogus", 2, "Usage: vqrinfo"}));

TEST_F(TerminalRun, ThroughAPipeTheOutputIsPlainText) {
    const char* binary = std::getenv("VQRINFO_BINARY");
    // Must be fatal: building the command from a null pointer below would be undefined behaviour.
    ASSERT_NE(binary, nullptr);
    const std::string out = (folder.path() / "out.txt").string();
    // TERM names a capable terminal, so plain output can only come from the redirection. Input
    // from /dev/null offers no key, and a run that waited for one would be ended by timeout, whose
    // non-zero status fails the assertion. The single quotes keep paths with spaces whole.
    const std::string command = "cd '" + folder.path().string() + "' && TERM=xterm timeout 10 '" +
                                binary + "' </dev/null >'" + out + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = folder.read("out.txt");
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace vqr
