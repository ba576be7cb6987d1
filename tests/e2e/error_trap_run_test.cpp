#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/error_line.h"
#include "support/diagnostic_texts.h"
#include "support/error_lines.h"
#include "support/league_files.h"
#include "support/platform_skips.h"
#include "support/pty_session.h"
#include "support/trap_run.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;
using test::Ending;
using test::expectedRows;
using test::LeaguePlanet;
using test::PtySession;
using test::RowColor;
using test::ScreenSnapshot;
using test::snapshotDifference;
using test::snapshotOf;
using test::TrapFolders;
using test::VTermScreen;

using namespace test::diagnostic;

// A screen line that stands for whatever /bin/sh says when it finds no VANTALLY.EXE.
const std::string shellNotFoundLine = "<the shell's not-found message>";

const std::vector<std::string> leaguePaths(test::leagueFileNames.begin(),
                                           test::leagueFileNames.end());
const ScreenSnapshot allNotes = expectedRows({networthNote, regionsNote, scoreNote, perRealmNote});
const ScreenSnapshot regionsPathEmpty =
    expectedRows({leaguePaths[0], regionsNote, leaguePaths[2], leaguePaths[3]});
const std::string missingDirectoryPath = "MISSING/REGIONS.LST";
const ScreenSnapshot regionsDirectoryMissing =
    expectedRows({leaguePaths[0], missingDirectoryPath, leaguePaths[2], leaguePaths[3]});

ScreenSnapshot defineDiagnostic(const ScreenSnapshot& pathLines) {
    return pathLines + expectedRows({"", defineAdvice, defineQuestion});
}
ScreenSnapshot notFoundDiagnostic() {
    return expectedRows(leaguePaths) +
           expectedRows({notFoundAdvice, produceAdvice, produceQuestion});
}
ScreenSnapshot invalidPathDiagnostic() {
    return regionsDirectoryMissing + expectedRows({"", invalidPathAdvice, invalidPathQuestion});
}
// What the interpreter's failure to start shows below a diagnostic: its message, whatever the
// reason it gives, and the pause.
const ScreenSnapshot interpreterNotStarted = expectedRows({""}) +
                                             test::expectedRowBeginning("Illegal function call ") +
                                             expectedRows({"", hitAnyKey});

// The four path lines in `pathColor`, then rows `firstAdvice` to `lastAdvice` in red.
std::vector<RowColor> pathsThenAdvice(int pathColor, int firstAdvice, int lastAdvice) {
    std::vector<RowColor> colors;
    for (int row = 1; row <= 4; ++row) {
        colors.push_back({row, pathColor});
    }
    for (int row = firstAdvice; row <= lastAdvice; ++row) {
        colors.push_back({row, 12});
    }
    return colors;
}

const std::vector<LeaguePlanet> smallLeague = test::madeUpPlanets(3);
// Planet 41 comes after a key wait, so the run can be caught before its work files go.
const std::vector<LeaguePlanet> twoPageLeague = test::madeUpPlanets(41);
// The planets as the report lists them: by net worth, the highest first.
std::vector<LeaguePlanet> inNetWorthOrder(std::vector<LeaguePlanet> planets) {
    std::stable_sort(
        planets.begin(), planets.end(),
        [](const LeaguePlanet& a, const LeaguePlanet& b) { return a.netWorth > b.netWorth; });
    return planets;
}
// With the blank after it, no longer name that starts the same is taken for it.
const std::string lastPlanetOfFirstPage = inNetWorthOrder(twoPageLeague)[39].name + " ";
const std::string firstPlanetOfSecondPage = inNetWorthOrder(twoPageLeague)[40].name;
const std::string smallLeagueSummary = "Total for 3 Planets";

// The league folders the cases start from.
void wholeLeague(const TrapFolders& f) {
    test::writeLeague(f.league, smallLeague);
}
void withoutConfiguration(const TrapFolders& f) {
    wholeLeague(f);
    std::filesystem::remove(f.league.path() / "VANTALLY.DAT");
}
void withRegionsPathEmpty(const TrapFolders& f) {
    wholeLeague(f);
    f.league.write("VANTALLY.DAT",
                   test::configText({leaguePaths[0], "", leaguePaths[2], leaguePaths[3]}));
}
void withoutScoreFile(const TrapFolders& f) {
    wholeLeague(f);
    std::filesystem::remove(f.league.path() / "SCORE.LST");
}
void withRegionsDirectoryMissing(const TrapFolders& f) {
    wholeLeague(f);
    f.league.write("VANTALLY.DAT", test::configText({leaguePaths[0], missingDirectoryPath,
                                                     leaguePaths[2], leaguePaths[3]}));
}
void withTwentyLineConfiguration(const TrapFolders& f) {
    wholeLeague(f);
    const std::string whole =
        test::configText({leaguePaths[0], leaguePaths[1], leaguePaths[2], leaguePaths[3]});
    std::size_t end = 0;
    for (int line = 0; line < 20; ++line) {
        end = whole.find('\n', end) + 1;
    }
    f.league.write("VANTALLY.DAT", whole.substr(0, end));
}
void withEmptyNetWorthList(const TrapFolders& f) {
    wholeLeague(f);
    f.league.write(leaguePaths[0], test::standingsText({}));
}
void withNoRealms(const TrapFolders& f) {
    std::vector<LeaguePlanet> planets = smallLeague;
    for (LeaguePlanet& planet : planets) {
        planet.realms = 0;
    }
    test::writeLeague(f.league, planets);
}
void withTwoPages(const TrapFolders& f) {
    test::writeLeague(f.league, twoPageLeague);
}

// What the stand-ins do once they have recorded their arguments.
const std::string printsALine = "echo 'VANTALLY stand-in ran'\n";
const std::string asksForALine = "printf 'Planet file? '\nread answer\necho \"got $answer\"\n";

std::function<void(const TrapFolders&)> plusCompanion(
    std::function<void(const TrapFolders&)> league, std::string body) {
    return [league, body](const TrapFolders& f) {
        league(f);
        f.installStandIn("VANTALLY.EXE", body);
    };
}
// A companion that writes the configuration the league folder lacks.
void withoutConfigurationAndAFixingCompanion(const TrapFolders& f) {
    withoutConfiguration(f);
    f.bin.write("VANTALLY.NEW",
                test::configText({leaguePaths[0], leaguePaths[1], leaguePaths[2], leaguePaths[3]}));
    f.installStandIn("VANTALLY.EXE",
                     "cp \"${0%/*}/VANTALLY.NEW\" VANTALLY.DAT\necho 'VANTALLY.DAT written'\n");
}
void withRegionsDirectoryMissingAndAnInterpreter(const TrapFolders& f) {
    withRegionsDirectoryMissing(f);
    f.installStandIn("COMMAND.COM", "echo 'interpreter stand-in ran'\n");
}

// Changes made while the program waits.
void removeScoreWorkFile(const TrapFolders& f) {
    std::filesystem::remove(f.league.path() / "PLANSCR.TXT");
}
// Puts the missing Score file back and spoils a work file the failed run left: the retry must
// write it again.
void fixScoreFileAndSpoilAWorkFile(const TrapFolders& f) {
    EXPECT_TRUE(std::filesystem::exists(f.league.path() / "PLANNET.TXT"))
        << "the failed run wrote the NetWorth work file";
    f.league.write("PLANNET.TXT", "JUNK\r\n");
    const test::TempDir whole;
    test::writeLeague(whole, smallLeague);
    f.league.write("SCORE.LST", whole.read("SCORE.LST"));
}

// What the screen shows when the program waits at a step, or once it has ended.
struct Screen {
    ScreenSnapshot lines = {};  // exactly these rows from row 1, when given
    std::string shows = {};     // otherwise: this text somewhere
    std::vector<RowColor> colors = {};
};

struct Step {
    Screen waiting = {};
    std::function<void(const TrapFolders&)> change = {};  // done to the folders before any key
    std::string dropped = {};                             // keys that must change nothing
    std::string keys = {};
};

// The fatal path shows its message, pauses and then discards what was typed meanwhile: a key
// typed during the pause is dropped, one typed after it ends the program.
void waitPastTheFatalPause(const TrapFolders&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
}

struct Recorded {
    std::string standIn;
    std::string arguments;  // "count:words" and a line end
};

struct TrapCase {
    const char* name = "";
    std::function<void(const TrapFolders&)> prepare = {};
    std::vector<Step> steps = {};
    Screen atEnd = {};
    // Files the folder holds at the end that it lacked at first.
    std::set<std::string> addedAtEnd = {};
    std::vector<Recorded> recorded = {};
    // Not set: COMSPEC unset; a bare name: that stand-in in the bin folder; a path: that path.
    std::string comspec = {};
    int rows = 50;
    // What the program says on standard error at its end ("{league}" stands for the league
    // folder): why it ended after a failure, which makes its status 1. None when the run ended
    // after the report, with status 0.
    std::vector<std::string> causes = {};
    // Standard error is the terminal, as the companion's must be: the causes show below the
    // screen at the end.
    bool errorsOnTerminal = false;
    // The command interpreter cannot be started at all.
    bool interpreterCannotStart = false;
};
void PrintTo(const TrapCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string droppedKeys = "7\r\x1b[A";

// The causes the cases end with.
const std::string noConfiguration = "vqrinfo: VANTALLY.DAT was not found in {league}";
const std::string regionsPathEmptyCause =
    "vqrinfo: an empty path (line 7 of VANTALLY.DAT) names no file";
const std::string noScoreFile =
    "vqrinfo: SCORE.LST (line 1 of VANTALLY.DAT) was not found in {league}";
const std::string noRegionsDirectory =
    "vqrinfo: MISSING/REGIONS.LST (line 7 of VANTALLY.DAT): there is no folder {league}/MISSING";
const std::string scoreWorkFileVanished =
    "vqrinfo: the work file PLANSCR.TXT vanished from {league} before VQR Info could delete it";
const std::set<std::string> allWorkFiles = {"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT",
                                            "ANETPLY.TXT"};

const TrapCase trapCases[] = {
    {.name = "NoConfigurationFile",
     .prepare = withoutConfiguration,
     .steps = {{.waiting = {.lines = defineDiagnostic(allNotes),
                            .colors = pathsThenAdvice(15, 6, 7)},
                .keys = "n"},
               {.waiting = {.lines = defineDiagnostic(allNotes) + expectedRows({retryQuestion})},
                .keys = "n"}},
     .atEnd = {.lines = defineDiagnostic(allNotes) + expectedRows({retryQuestion, correctIt}),
               .colors = pathsThenAdvice(15, 6, 9)},
     .rows = 25,
     .causes = {noConfiguration}},
    {.name = "EmptyRegionsLine",
     .prepare = withRegionsPathEmpty,
     .steps = {{.waiting = {.lines = defineDiagnostic(regionsPathEmpty),
                            .colors = pathsThenAdvice(15, 6, 7)},
                .keys = "N"},
               {.waiting = {.lines =
                                defineDiagnostic(regionsPathEmpty) + expectedRows({retryQuestion})},
                .keys = "N"}},
     .atEnd = {.lines =
                   defineDiagnostic(regionsPathEmpty) + expectedRows({retryQuestion, correctIt}),
               .colors = pathsThenAdvice(15, 6, 9)},
     .addedAtEnd = {"PLANNET.TXT"},
     .causes = {regionsPathEmptyCause}},
    {.name = "MissingScoreFile",
     .prepare = withoutScoreFile,
     .steps = {{.waiting = {.lines = notFoundDiagnostic(), .colors = pathsThenAdvice(15, 5, 7)},
                .keys = "n"},
               {.waiting = {.lines = notFoundDiagnostic() + expectedRows({retryQuestion})},
                .keys = "N"}},
     .atEnd = {.lines = notFoundDiagnostic() + expectedRows({retryQuestion, correctIt}),
               .colors = pathsThenAdvice(15, 5, 9)},
     .addedAtEnd = {"PLANNET.TXT", "PLANREG.TXT"},
     .rows = 25,
     .causes = {noScoreFile}},
    {.name = "MissingDirectoryAndDroppedKeys",
     .prepare = withRegionsDirectoryMissing,
     .steps = {{.waiting = {.lines = invalidPathDiagnostic(), .colors = pathsThenAdvice(15, 6, 7)},
                .dropped = droppedKeys,
                .keys = "N"},
               {.waiting = {.lines = invalidPathDiagnostic() + expectedRows({retryQuestion})},
                .dropped = droppedKeys,
                .keys = "n"}},
     .atEnd = {.lines = invalidPathDiagnostic() + expectedRows({retryQuestion, correctIt}),
               .colors = pathsThenAdvice(15, 6, 9)},
     .addedAtEnd = {"PLANNET.TXT"},
     .causes = {noRegionsDirectory}},
    {.name = "TwentyLineConfiguration",
     .prepare = withTwentyLineConfiguration,
     .atEnd = {.lines = expectedRows({unknownError(62)}), .colors = {{1, 12}}},
     .rows = 25,
     .causes = {"vqrinfo: VANTALLY.DAT has only 20 lines; VQR Info reads 36 lines from it"}},
    {.name = "EmptyNetWorthList",
     .prepare = withEmptyNetWorthList,
     .atEnd = {.lines = expectedRows({tooBig, tooBigAdvice}), .colors = {{1, 12}, {2, 12}}},
     .addedAtEnd = allWorkFiles,
     .causes = {"vqrinfo: an average of the league is 0 divided by 0 (a net-worth list without "
                "planets, say)"}},
    {.name = "NoRealms",
     .prepare = withNoRealms,
     .atEnd = {.lines = expectedRows({unknownError(11)}), .colors = {{1, 12}}},
     .addedAtEnd = allWorkFiles,
     .causes = {"vqrinfo: an average of the league divides by 0 (planets without realms, say)"}},
    {.name = "WorkFileRemovedBeforeItsDeletion",
     .prepare = withTwoPages,
     .steps = {{.waiting = {.shows = lastPlanetOfFirstPage},
                .change = removeScoreWorkFile,
                .keys = "x"},
               {.waiting = {.lines = notFoundDiagnostic(), .colors = pathsThenAdvice(12, 5, 7)},
                .keys = "n"},
               {.waiting = {.lines = notFoundDiagnostic() + expectedRows({retryQuestion})},
                .keys = "n"}},
     .atEnd = {.lines = notFoundDiagnostic() + expectedRows({retryQuestion, correctIt}),
               .colors = pathsThenAdvice(12, 5, 9)},
     .addedAtEnd = {"ANETPLY.TXT"},
     .causes = {scoreWorkFileVanished}},
    {.name = "RetryWhileTheFileIsStillMissing",
     .prepare = withoutScoreFile,
     .steps = {{.waiting = {.lines = notFoundDiagnostic()}, .keys = "N"},
               {.waiting = {.lines = notFoundDiagnostic() + expectedRows({retryQuestion})},
                .keys = "Y"},
               {.waiting = {.lines = notFoundDiagnostic(), .colors = pathsThenAdvice(15, 5, 7)},
                .dropped = droppedKeys,
                .keys = "n"},
               {.waiting = {.lines = notFoundDiagnostic() + expectedRows({retryQuestion})},
                .dropped = droppedKeys,
                .keys = "n"}},
     .atEnd = {.lines = notFoundDiagnostic() + expectedRows({retryQuestion, correctIt})},
     .addedAtEnd = {"PLANNET.TXT", "PLANREG.TXT"},
     .causes = {noScoreFile, noScoreFile}},
    {.name = "RetryAfterTheFileCameBack",
     .prepare = withoutScoreFile,
     .steps = {{.waiting = {.lines = notFoundDiagnostic()}, .keys = "n"},
               {.waiting = {.lines = notFoundDiagnostic() + expectedRows({retryQuestion})},
                .change = fixScoreFileAndSpoilAWorkFile,
                .keys = "y"},
               {.waiting = {.shows = smallLeagueSummary}, .keys = "x"}},
     .atEnd = {.shows = smallLeagueSummary},
     .addedAtEnd = {"SCORE.LST"}},
    {.name = "CompanionRunWithConfig",
     .prepare = plusCompanion(withRegionsPathEmpty, printsALine),
     .steps = {{.waiting = {.lines = defineDiagnostic(regionsPathEmpty)}, .keys = "Y"},
               {.waiting = {.lines = defineDiagnostic(regionsPathEmpty) +
                                     expectedRows({"VANTALLY stand-in ran", retryQuestion}),
                            .colors = {{9, 12}}},
                .keys = "N"}},
     .atEnd = {.lines = defineDiagnostic(regionsPathEmpty) +
                        expectedRows({"VANTALLY stand-in ran", retryQuestion, correctIt}),
               .colors = {{9, 12}, {10, 12}}},
     .addedAtEnd = {"PLANNET.TXT"},
     .recorded = {{"VANTALLY.EXE", "1:CONFIG\n"}},
     .causes = {regionsPathEmptyCause}},
    {.name = "CompanionAsksInACookedTerminal",
     .prepare = plusCompanion(withRegionsDirectoryMissing, asksForALine),
     .steps = {{.waiting = {.lines = invalidPathDiagnostic()}, .keys = "y"},
               {.waiting = {.shows = "Planet file?"}, .keys = "RIVERS.LST\r"},
               {.waiting = {.lines = invalidPathDiagnostic() +
                                     expectedRows({"Planet file? RIVERS.LST", "got RIVERS.LST",
                                                   retryQuestion})},
                .keys = "n"}},
     .atEnd = {.lines = invalidPathDiagnostic() +
                        expectedRows({"Planet file? RIVERS.LST", "got RIVERS.LST", retryQuestion,
                                      correctIt})},
     .addedAtEnd = {"PLANNET.TXT"},
     .recorded = {{"VANTALLY.EXE", "1:CONFIG\n"}},
     .causes = {noRegionsDirectory}},
    {.name = "CompanionFixesAndTheRetryShowsTheReport",
     .prepare = withoutConfigurationAndAFixingCompanion,
     .steps = {{.waiting = {.lines = defineDiagnostic(allNotes)}, .keys = "y"},
               {.waiting = {.lines = defineDiagnostic(allNotes) +
                                     expectedRows({"VANTALLY.DAT written", retryQuestion})},
                .keys = "Y"},
               {.waiting = {.shows = smallLeagueSummary}, .keys = "x"}},
     .atEnd = {.shows = smallLeagueSummary},
     .addedAtEnd = {"VANTALLY.DAT"},
     .recorded = {{"VANTALLY.EXE", "1:CONFIG\n"}}},
    {.name = "TypedAheadYesRunsTheCompanionWithoutArguments",
     .prepare = plusCompanion(withTwoPages, printsALine),
     .steps = {{.waiting = {.shows = lastPlanetOfFirstPage},
                .change = removeScoreWorkFile,
                .keys = "xy"},
               {.waiting = {.lines = notFoundDiagnostic() +
                                     expectedRows({"VANTALLY stand-in ran", retryQuestion}),
                            .colors = pathsThenAdvice(12, 5, 7)},
                .keys = "n"}},
     .atEnd = {.lines = notFoundDiagnostic() +
                        expectedRows({"VANTALLY stand-in ran", retryQuestion, correctIt})},
     .addedAtEnd = {"ANETPLY.TXT"},
     .recorded = {{"VANTALLY.EXE", "0:\n"}},
     .causes = {scoreWorkFileVanished}},
    {.name = "NoCompanionOnPath",
     .prepare = withoutScoreFile,
     .steps = {{.waiting = {.lines = notFoundDiagnostic()}, .keys = "Y"},
               {.waiting = {.lines = notFoundDiagnostic() +
                                     expectedRows({shellNotFoundLine, retryQuestion})},
                .keys = "n"}},
     .atEnd = {.lines = notFoundDiagnostic() +
                        expectedRows({shellNotFoundLine, retryQuestion, correctIt})},
     .addedAtEnd = {"PLANNET.TXT", "PLANREG.TXT"},
     .causes = {noScoreFile,
                "vqrinfo: VANTALLY.EXE could not be run (/bin/sh: not found, status 127)"},
     .errorsOnTerminal = true},
    {.name = "CompanionEndsWithAFailureStatusAndTheRetryFailsAgain",
     .prepare = plusCompanion(withoutScoreFile, "echo 'VANTALLY stand-in failed'\nexit 3\n"),
     .steps = {{.waiting = {.lines = notFoundDiagnostic()}, .keys = "y"},
               {.waiting = {.lines = notFoundDiagnostic() +
                                     expectedRows({"VANTALLY stand-in failed", retryQuestion})},
                .keys = "y"},
               {.waiting = {.lines = notFoundDiagnostic()}, .keys = "n"},
               {.waiting = {.lines = notFoundDiagnostic() + expectedRows({retryQuestion})},
                .keys = "n"}},
     .atEnd = {.lines = notFoundDiagnostic() + expectedRows({retryQuestion, correctIt})},
     .addedAtEnd = {"PLANNET.TXT", "PLANREG.TXT"},
     .recorded = {{"VANTALLY.EXE", "0:\n"}},
     .causes = {noScoreFile, "vqrinfo: VANTALLY.EXE ended with status 3", noScoreFile}},
    {.name = "ComspecNamesTheInterpreter",
     .prepare = withRegionsDirectoryMissingAndAnInterpreter,
     .steps = {{.waiting = {.lines = invalidPathDiagnostic()}, .keys = "Y"},
               {.waiting = {.lines = invalidPathDiagnostic() +
                                     expectedRows({"interpreter stand-in ran", retryQuestion})},
                .keys = "N"}},
     .atEnd = {.lines = invalidPathDiagnostic() +
                        expectedRows({"interpreter stand-in ran", retryQuestion, correctIt})},
     .addedAtEnd = {"PLANNET.TXT"},
     .recorded = {{"COMMAND.COM", "2:/C VANTALLY.EXE CONFIG\n"}},
     .comspec = "COMMAND.COM",
     .causes = {noRegionsDirectory}},
    {.name = "ComspecNamesAMissingFile",
     .prepare = withoutConfiguration,
     .steps = {{.waiting = {.lines = defineDiagnostic(allNotes)}, .keys = "y"},
               {.waiting = {.lines = defineDiagnostic(allNotes) + interpreterNotStarted},
                .dropped = "z",
                .keys = ""},
               {.waiting = {.lines = defineDiagnostic(allNotes) + interpreterNotStarted},
                .change = waitPastTheFatalPause,
                .keys = "x"}},
     .atEnd = {.lines = defineDiagnostic(allNotes) + interpreterNotStarted},
     .comspec = "/nonexistent/COMMAND.COM",
     .causes = {noConfiguration,
                "vqrinfo: /nonexistent/COMMAND.COM (COMSPEC) could not be started as the command "
                "interpreter (no such file or directory)"},
     .interpreterCannotStart = true},
};

// What /bin/sh says, on the PATH the program gets, when it finds no VANTALLY.EXE.
std::string shellNotFoundMessage(const TrapFolders& f) {
    const std::string command = "PATH='" + f.path() + "' /bin/sh -c VANTALLY.EXE 2>'" +
                                (f.bin.path() / "shell-message.txt").string() + "'";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::string message = f.bin.read("shell-message.txt");
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    EXPECT_NE(message.find("VANTALLY.EXE"), std::string::npos) << message;
    return message;
}

Screen resolved(Screen screen, const TrapFolders& f) {
    for (ScreenSnapshot::Row& row : screen.lines.rows) {
        if (row.text == shellNotFoundLine) {
            row.text = shellNotFoundMessage(f);
        }
    }
    return screen;
}

std::vector<std::pair<std::string, std::string>> environmentOf(const TrapCase& c,
                                                               const TrapFolders& f) {
    if (c.comspec.empty()) {
        return {};
    }
    const bool bare = c.comspec.find('/') == std::string::npos;
    return {{"COMSPEC", bare ? (f.bin.path() / c.comspec).string() : c.comspec}};
}

bool stillRunning(PtySession& session) {
    return session.waitExit(0ms) == Ending{};
}

// Waits until the screen is as `expected` says, in its colours, as the run showed it last.
bool waitForScreen(PtySession& session, const Screen& expected) {
    if (expected.lines.rows.empty()) {
        // At the end: on the screen the run showed last, the shell's given back.
        const bool shown = session.waitFor(
            [&](const VTermScreen& screen) {
                return screen.contains(expected.shows) ||
                       session.runScreen().contains(expected.shows);
            },
            test::screenWait);
        EXPECT_TRUE(shown) << "\"" << expected.shows << "\" never showed";
        return shown;
    }
    ScreenSnapshot colored = expected.lines;
    for (const RowColor& color : expected.colors) {
        test::expectColor(colored, color.row, color.color);
    }
    if (!test::waitForSnapshot(session, colored)) {
        return false;
    }
    EXPECT_EQ(snapshotDifference(snapshotOf(session.runScreen()), colored), "");
    return true;
}

class ErrorTrapRun : public testing::TestWithParam<TrapCase> {
  protected:
    test::ComspecUnset noComspec;
    TrapFolders folders;
};

TEST_P(ErrorTrapRun, ShowsTheDiagnosticAndEndsAsAnswered) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const TrapCase& c = GetParam();
    VQR_SKIP_WHERE(test::programRunsUnder(test::Emulator::Qemu) && c.interpreterCannotStart,
                   test::skip::qemuSpawnsByFork);
    c.prepare(folders);
    const std::set<std::string> filesAtStart = test::filesIn(folders.league.path());
    test::PtyOptions options = folders.options(c.rows, 80, environmentOf(c, folders));
    if (c.errorsOnTerminal) {
        options.errorFile.clear();
    }
    PtySession session(options);

    for (std::size_t index = 0; index < c.steps.size(); ++index) {
        const Step& step = c.steps[index];
        SCOPED_TRACE("step " + std::to_string(index + 1) + ", then keys \"" + step.keys + "\"");
        ASSERT_TRUE(waitForScreen(session, resolved(step.waiting, folders)));
        if (step.change) {
            step.change(folders);
        }
        if (!step.dropped.empty()) {
            const ScreenSnapshot before = snapshotOf(session.screen());
            session.send(step.dropped);
            session.pump(150ms);
            EXPECT_EQ(snapshotDifference(snapshotOf(session.screen()), before), "")
                << "a dropped key showed something";
            ASSERT_TRUE(stillRunning(session)) << "a dropped key answered the question";
        }
        session.send(step.keys);
    }

    EXPECT_EQ(session.waitExit(test::screenWait), Ending::exited(c.causes.empty() ? 0 : 1));
    Screen atEnd = resolved(c.atEnd, folders);
    std::string causes;
    // On the terminal, the causes come on the shell's screen that comes back (blank here).
    std::vector<std::string> causeRows;
    for (const std::string& cause : c.causes) {
        causes += folders.inLeague(cause) + "\n";
        // A cause longer than a line goes on in the next, indented.
        const std::string lines = errorLineText(folders.inLeague(cause).substr(9));
        for (std::size_t start = 0, end;
             c.errorsOnTerminal && (end = lines.find('\n', start)) != std::string::npos;
             start = end + 1) {
            causeRows.push_back(lines.substr(start, end - start));
        }
    }
    EXPECT_TRUE(waitForScreen(session, atEnd));
    if (c.errorsOnTerminal) {
        EXPECT_EQ(snapshotDifference(snapshotOf(session.screen()), expectedRows(causeRows)), "");
    }
    if (!c.errorsOnTerminal) {
        EXPECT_EQ(test::joinedErrorLines(folders.errors()), causes);
        EXPECT_EQ(test::overlongErrorLines(folders.errors()), "");
    }
    EXPECT_TRUE(session.settingsUnchanged());
    std::set<std::string> expectedFiles = filesAtStart;
    expectedFiles.insert(c.addedAtEnd.begin(), c.addedAtEnd.end());
    EXPECT_EQ(test::filesIn(folders.league.path()), expectedFiles);
    for (const Recorded& recorded : c.recorded) {
        EXPECT_EQ(folders.recordedArguments(recorded.standIn), recorded.arguments)
            << recorded.standIn;
    }
}

INSTANTIATE_TEST_SUITE_P(Diagnostics, ErrorTrapRun, testing::ValuesIn(trapCases),
                         [](const testing::TestParamInfo<TrapCase>& param) {
                             return std::string(param.param.name);
                         });

// The screen a terminal of `rows` x 80 showed once it had been sent `output`.
ScreenSnapshot replayedScreen(int rows, const std::string& output) {
    VTermScreen replay(rows, 80);
    replay.feed(output);
    return snapshotOf(replay);
}

// After error 53 in the clean-up, with the later record channels still open, a retry runs the
// whole report again from fresh totals: it draws exactly what the failed run drew.
TEST_F(ErrorTrapRun, ARetryAfterAVanishedWorkFileDrawsTheSameReportAgain) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    withTwoPages(folders);
    const std::set<std::string> filesAtStart = test::filesIn(folders.league.path());
    PtySession session(folders.options(50, 80));
    ASSERT_TRUE(session.waitForText(lastPlanetOfFirstPage, test::screenWait));
    removeScoreWorkFile(folders);
    session.send("x");
    ASSERT_TRUE(test::waitForSnapshot(session, notFoundDiagnostic()));
    session.send("n");
    ASSERT_TRUE(
        test::waitForSnapshot(session, notFoundDiagnostic() + expectedRows({retryQuestion})));
    // The failed run's last page, as it stood just before the trap cleared the screen.
    const std::string& output = session.output();
    const std::size_t summary = output.find("Average per Realm");
    ASSERT_NE(summary, std::string::npos);
    const ScreenSnapshot failedRunPage =
        replayedScreen(50, output.substr(0, output.find("\x1b[2J", summary)));
    ASSERT_GT(failedRunPage.rows.size(), 3u);
    ASSERT_NE(failedRunPage.rows[3].text.find(firstPlanetOfSecondPage), std::string::npos)
        << "the failed run's last page holds planet 41 on row 4";
    session.send("Y");

    ASSERT_TRUE(session.waitForText(lastPlanetOfFirstPage, test::screenWait));
    session.send("x");
    ASSERT_TRUE(session.waitForText("Total for 41 Planets", test::screenWait));
    // The page may still be arriving in pieces when its summary shows.
    session.waitFor(
        [&](const VTermScreen& screen) {
            return snapshotDifference(snapshotOf(screen), failedRunPage).empty();
        },
        test::screenWait);
    EXPECT_EQ(snapshotDifference(snapshotOf(session.screen()), failedRunPage), "");
    session.send("x");
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::exited(0));
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_EQ(test::filesIn(folders.league.path()), filesAtStart);
}

// Where standard error is the terminal too, the cause comes once the program has ended: on the
// shell's screen, which comes back (blank here), where the run had the alternate screen.
TEST_F(ErrorTrapRun, TheCauseComesOnTheShellsScreenOnceTheProgramHasEnded) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    withoutConfiguration(folders);
    test::PtyOptions options = folders.options(25, 80);
    options.errorFile.clear();
    PtySession session(options);
    ASSERT_TRUE(test::waitForSnapshot(session, defineDiagnostic(allNotes)));
    session.send("nn");
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::exited(1));
    EXPECT_TRUE(test::waitForSnapshot(
        session, defineDiagnostic(allNotes) + expectedRows({retryQuestion, correctIt})));
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_EQ(session.rowText(1), folders.inLeague(noConfiguration));
    EXPECT_EQ(session.rowText(2), "");
}

// A terminal without an alternate screen (by its terminfo entry) shows the cause below what the
// program left on it.
class WithoutAlternateScreen : public testing::TestWithParam<const char*> {
  protected:
    test::ComspecUnset noComspec;
    TrapFolders folders;
};

TEST_P(WithoutAlternateScreen, TheCauseComesBelowTheDiagnostic) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    VQR_SKIP_WHERE(!test::programReadsTerminfo(), test::skip::withoutTerminfo);
    withoutConfiguration(folders);
    test::PtyOptions options = folders.options(25, 80);
    options.errorFile.clear();
    options.environment = {{"TERM", GetParam()}};
    PtySession session(options);
    ASSERT_TRUE(test::waitForSnapshot(session, defineDiagnostic(allNotes)));
    session.send("nn");
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::exited(1));
    EXPECT_EQ(snapshotDifference(
                  snapshotOf(session.screen()),
                  defineDiagnostic(allNotes) +
                      expectedRows({retryQuestion, correctIt, folders.inLeague(noConfiguration)})),
              "");
}

INSTANTIATE_TEST_SUITE_P(Terms, WithoutAlternateScreen, testing::Values("vt100", "linux"));

// A terminal larger than the report keeps its own screen: the report and the diagnostic are on
// the alternate screen, which the program leaves at once when it ends.
TEST_F(ErrorTrapRun, ALeagueTooBigInALargerTerminalIsShownUntilTheEnd) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    withEmptyNetWorthList(folders);
    PtySession session(folders.options(60, 100));
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::exited(1));
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.settingsUnchanged());

    VTermScreen beforeTheEnd(60, 100);
    beforeTheEnd.feed(test::outputBeforeLast(session.output(), "\x1b[?1049l"));
    EXPECT_TRUE(beforeTheEnd.alternateScreen());
    EXPECT_EQ(snapshotDifference(snapshotOf(beforeTheEnd),
                                 expectedRows({tooBig, tooBigAdvice}, {12, 12})),
              "");
}

// A companion whose output scrolls the screen leaves the cursor on the last row; what the trap
// writes next must still come below the companion's last line, in reading order.
TEST_F(ErrorTrapRun, AfterACompanionThatScrolledTheScreenTheQuestionsFollowItsOutput) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    withRegionsPathEmpty(folders);
    folders.installStandIn("VANTALLY.EXE", "for i in $(seq 1 40); do echo \"line $i\"; done\n");
    PtySession session(folders.options(25, 80));
    ASSERT_TRUE(test::waitForSnapshot(session, defineDiagnostic(regionsPathEmpty)));
    session.send("y");
    ASSERT_TRUE(session.waitForText(retryQuestion));
    session.send("n");
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::exited(1));
    EXPECT_EQ(session.runScreen().rowText(21), "line 40");
    EXPECT_EQ(session.runScreen().rowText(22), retryQuestion);
    EXPECT_EQ(session.runScreen().rowText(23), correctIt);
    EXPECT_EQ(session.runScreen().rowText(24), "");
    EXPECT_EQ(session.rowText(25), "");
}

// The CPU time of a run whose question waits two seconds for its answer, less that of a run
// answered at once: the wait itself.
TEST_F(ErrorTrapRun, WaitingForAnAnswerUsesNoCpu) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    VQR_SKIP_UNDER(Qemu, test::skip::qemuTakesProcessorTime);
    withoutConfiguration(folders);
    auto runAnswering = [&](std::chrono::milliseconds wait) {
        PtySession session(folders.options(25, 80));
        EXPECT_TRUE(test::waitForSnapshot(session, defineDiagnostic(allNotes)));
        session.pump(wait);
        session.send("nn");
        EXPECT_EQ(session.waitExit(test::screenWait), Ending::exited(1));
        return session.cpuTime();
    };
    // The dearer of two quick runs, so that a busy machine's noise in one run is not taken for
    // the wait's cost.
    const auto quick = std::max(runAnswering(0ms), runAnswering(0ms));
    const auto waiting = runAnswering(2000ms);
    EXPECT_LT(waiting - quick, 10ms)
        << "quick run " << quick.count() << " us, waiting run " << waiting.count() << " us";
}

}  // namespace
}  // namespace vqr
