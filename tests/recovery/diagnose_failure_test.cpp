/*
 * Checks the screen, the state and the process calls that diagnoseFailure leaves for an error
 * number. A table case gives the number, the colour in force, the configured paths and the keys,
 * and expects the rows, notes, answers and command lines that follow. The test body prepares the
 * console, makes one call and compares the results down to the cursor and the keys left. Two more
 * tests cover a companion that cannot start, whose Failure passes out of the call, and one that
 * ends badly, whose cause goes into the state while the screen stays the same.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "recovery/error_trap.h"
#include "support/diagnostic_texts.h"
#include "support/fake_process_runner.h"
#include "support/screen_lines.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

using test::FakeProcessRunner;
using test::screenLine;
using test::TestConsole;

constexpr int noColor = -1;  // an empty line has no colour to check

// One expected row. The colour is compared at column 1 only, so it stands for the whole row.
struct Line {
    std::string text;
    int color;
};

// The league folder's paths as far as the configuration was read: line number -> text.
using ConfigLines = std::map<int, std::string>;

const ConfigLines allPaths = {
    {4, "C:\\LEAGUE\\NETWORTH.TXT"},
    {7, "C:\\LEAGUE\\REGIONS.TXT"},
    {1, "C:\\LEAGUE\\SCORE.TXT"},
    {13, "C:\\LEAGUE\\PERREALM.TXT"},
};

// Takes the map by value, so the shared allPaths stays complete for the other cases. Erasing a
// number that is not there changes nothing.
ConfigLines without(ConfigLines lines, int n) {
    lines.erase(n);
    return lines;
}

CompanionConfig configOf(const ConfigLines& lines) {
    CompanionConfig config;
    for (const auto& [n, text] : lines) {
        config.lines[static_cast<std::size_t>(n - 1)] = text;
    }
    return config;
}

using namespace test::diagnostic;

struct DiagnosticCase {
    const char* what;
    // The number picks the branch: 52 and 53 look at the paths, 76 blames the path whatever the
    // paths hold, 6 reports a league that is too big, and 5, 11, 62 and 70 are shown as unknown
    // errors.
    int errorNumber;
    int colorInForce;  // the colour when the failure struck
    ConfigLines config;
    // Keys other than y and n are passed over, in either case of letter: {"3", "y"} gives the
    // answer "Y". A case without a question queues none.
    std::vector<Key> keys;
    std::vector<Line> lines;  // the screen from row 1 on
    // In the order Networth, Regions, Score, PerRealm, the same as the path rows on the screen.
    std::array<bool, 4> notes;
    // True in the cases that expect a note. With error 76 an empty path gives an empty row and no
    // note, and this stays false.
    bool pathUndefined;
    bool fixOffered;
    // Holds the answer to the define question and to the invalid-path question. The produce
    // question stores its answer in findAnswer instead, and the one that was not asked stays
    // empty.
    std::string remedyAnswer;
    std::string findAnswer;
    std::vector<std::string> runs;  // the command lines run
};

void PrintTo(const DiagnosticCase& c, std::ostream* out) {
    *out << c.what;
}

class DiagnoseFailureTest : public testing::TestWithParam<DiagnosticCase> {};

TEST_P(DiagnoseFailureTest, ShowsTheDiagnosticOfTheErrorNumber) {
    const DiagnosticCase& c = GetParam();
    TestConsole t;
    // Puts text on row 1, so that a missing clear would spoil the comparison of that row.
    t.console.writeText("a report line that the clear removes");
    // Path rows and notes keep this colour, while the advice and the questions are in 12. With 12
    // in force, as in the case of the vanished work file, all the rows are therefore expected in
    // 12.
    t.console.setColor(c.colorInForce);
    t.backend.queueKeys(c.keys);
    FakeProcessRunner processes;
    TrapServices services{t.console, processes};
    TrapState state;
    const CompanionConfig config = configOf(c.config);
    // Only the difference counts, so blankings from setting up the console do not matter.
    const std::uint64_t blankingsBefore = t.console.blankings();

    diagnoseFailure(c.errorNumber, config, state, services);

    EXPECT_EQ(t.console.blankings() - blankingsBefore, 1u) << "one clear";
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(screenLine(t.console, row), c.lines[i].text);
        if (c.lines[i].color != noColor) {
            EXPECT_EQ(t.color(row, 1), c.lines[i].color);
        }
    }
    // The row after the last expected one must be blank, and the cursor must wait at its start:
    // concludeTrap writes the retry question from there. After seven rows that is row 8.
    const int nextRow = static_cast<int>(c.lines.size()) + 1;
    EXPECT_EQ(screenLine(t.console, nextRow), "");
    EXPECT_EQ(t.console.screen().cursorRow, nextRow);
    EXPECT_EQ(t.console.screen().cursorColumn, 1);
    EXPECT_EQ(t.console.screen().color, 12) << "the advice colour stays for what follows";

    EXPECT_EQ(state.errorNumber, c.errorNumber);
    // The order must match the flags in the case, because both are read with the same index.
    const std::array<std::string, 4> notes = {networthNote, regionsNote, scoreNote, perRealmNote};
    for (std::size_t k = 0; k < 4; ++k) {
        // A false flag demands an empty string, so a note for a path that is set fails the case
        // too.
        EXPECT_EQ(state.pathNotes[k], c.notes[k] ? notes[k] : "") << "note " << k + 1;
    }
    EXPECT_EQ(state.pathUndefined, c.pathUndefined);
    EXPECT_EQ(state.fixOffered, c.fixOffered);
    EXPECT_EQ(state.remedyAnswer, c.remedyAnswer);
    EXPECT_EQ(state.findAnswer, c.findAnswer);
    // Only concludeTrap asks about a retry, and it is not called here.
    EXPECT_EQ(state.retryAnswer, "");
    // Compares the whole list, so a "no" that starts the companion fails, and so does a "yes" that
    // starts it twice.
    EXPECT_EQ(processes.commandLines, c.runs);
    // The call must use up the queue, including the keys that it passes over.
    EXPECT_EQ(t.backend.keysLeft(), 0u);
}

// Run after a yes to the define question or to the invalid-path question; the one below, without
// an argument, after a yes to the produce question.
const std::string defineRun = "VANTALLY.EXE CONFIG";
const std::string produceRun = "VANTALLY.EXE";
constexpr std::array<bool, 4> noNotes{false, false, false, false};

INSTANTIATE_TEST_SUITE_P(
    ErrorNumbersByStep, DiagnoseFailureTest,
    testing::Values(DiagnosticCase{"no VANTALLY.DAT: four notes, then the define advice",
                                   53,
                                   15,
                                   {},
                                   {"n"},
                                   {{networthNote, 15},
                                    {regionsNote, 15},
                                    {scoreNote, 15},
                                    {perRealmNote, 15},
                                    {"", noColor},
                                    {defineAdvice, 12},
                                    {defineQuestion, 12}},
                                   {true, true, true, true},
                                   true,
                                   true,
                                   "N",
                                   "",
                                   {}},
                    DiagnosticCase{
                        "empty line 7: the Regions note between the paths; yes runs CONFIG",
                        52,
                        15,
                        without(allPaths, 7),
                        {"3", "y"},
                        {{"C:\\LEAGUE\\NETWORTH.TXT", 15},
                         {regionsNote, 15},
                         {"C:\\LEAGUE\\SCORE.TXT", 15},
                         {"C:\\LEAGUE\\PERREALM.TXT", 15},
                         {"", noColor},
                         {defineAdvice, 12},
                         {defineQuestion, 12}},
                        {false, true, false, false},
                        true,
                        true,
                        "Y",
                        "",
                        {defineRun}},
                    DiagnosticCase{"all paths set, a file missing: no empty line before the advice",
                                   53,
                                   15,
                                   allPaths,
                                   {"Y"},
                                   {{"C:\\LEAGUE\\NETWORTH.TXT", 15},
                                    {"C:\\LEAGUE\\REGIONS.TXT", 15},
                                    {"C:\\LEAGUE\\SCORE.TXT", 15},
                                    {"C:\\LEAGUE\\PERREALM.TXT", 15},
                                    {notFoundAdvice, 12},
                                    {produceAdvice, 12},
                                    {produceQuestion, 12}},
                                   noNotes,
                                   false,
                                   true,
                                   "",
                                   "Y",
                                   {produceRun}},
                    DiagnosticCase{"a file missing while a later path is empty: the define advice",
                                   53,
                                   15,
                                   without(allPaths, 13),
                                   {"N"},
                                   {{"C:\\LEAGUE\\NETWORTH.TXT", 15},
                                    {"C:\\LEAGUE\\REGIONS.TXT", 15},
                                    {"C:\\LEAGUE\\SCORE.TXT", 15},
                                    {perRealmNote, 15},
                                    {"", noColor},
                                    {defineAdvice, 12},
                                    {defineQuestion, 12}},
                                   {false, false, false, true},
                                   true,
                                   true,
                                   "N",
                                   "",
                                   {}},
                    DiagnosticCase{"a work file vanished before its deletion: path lines in red",
                                   53,
                                   12,
                                   allPaths,
                                   {"n"},
                                   {{"C:\\LEAGUE\\NETWORTH.TXT", 12},
                                    {"C:\\LEAGUE\\REGIONS.TXT", 12},
                                    {"C:\\LEAGUE\\SCORE.TXT", 12},
                                    {"C:\\LEAGUE\\PERREALM.TXT", 12},
                                    {notFoundAdvice, 12},
                                    {produceAdvice, 12},
                                    {produceQuestion, 12}},
                                   noNotes,
                                   false,
                                   true,
                                   "",
                                   "N",
                                   {}},
                    DiagnosticCase{"a directory that does not exist: the invalid-path advice",
                                   76,
                                   15,
                                   allPaths,
                                   {"\r", "y"},
                                   {{"C:\\LEAGUE\\NETWORTH.TXT", 15},
                                    {"C:\\LEAGUE\\REGIONS.TXT", 15},
                                    {"C:\\LEAGUE\\SCORE.TXT", 15},
                                    {"C:\\LEAGUE\\PERREALM.TXT", 15},
                                    {"", noColor},
                                    {invalidPathAdvice, 12},
                                    {invalidPathQuestion, 12}},
                                   noNotes,
                                   false,
                                   true,
                                   "Y",
                                   "",
                                   {defineRun}},
                    DiagnosticCase{"invalid path with an empty path: an empty line, no note",
                                   76,
                                   15,
                                   without(allPaths, 1),
                                   {"n"},
                                   {{"C:\\LEAGUE\\NETWORTH.TXT", 15},
                                    {"C:\\LEAGUE\\REGIONS.TXT", 15},
                                    {"", noColor},
                                    {"C:\\LEAGUE\\PERREALM.TXT", 15},
                                    {"", noColor},
                                    {invalidPathAdvice, 12},
                                    {invalidPathQuestion, 12}},
                                   noNotes,
                                   false,
                                   true,
                                   "N",
                                   "",
                                   {}},
                    DiagnosticCase{"a figure too large: the league is too big, no question",
                                   6,
                                   10,
                                   allPaths,
                                   {},
                                   {{tooBig, 12}, {tooBigAdvice, 12}},
                                   noNotes,
                                   false,
                                   false,
                                   "",
                                   "",
                                   {}},
                    DiagnosticCase{"a configuration of 20 lines: unknown error 62",
                                   62,
                                   15,
                                   {},
                                   {},
                                   {{unknownError(62), 12}},
                                   noNotes,
                                   false,
                                   false,
                                   "",
                                   "",
                                   {}},
                    DiagnosticCase{"total realms 0: unknown error 11",
                                   11,
                                   10,
                                   allPaths,
                                   {},
                                   {{unknownError(11), 12}},
                                   noNotes,
                                   false,
                                   false,
                                   "",
                                   "",
                                   {}},
                    DiagnosticCase{"no 50-row screen: unknown error 5",
                                   5,
                                   15,
                                   allPaths,
                                   {},
                                   {{unknownError(5), 12}},
                                   noNotes,
                                   false,
                                   false,
                                   "",
                                   "",
                                   {}},
                    DiagnosticCase{"a locked file: unknown error 70, the paths not shown",
                                   70,
                                   15,
                                   without(allPaths, 7),
                                   {},
                                   {{unknownError(70), 12}},
                                   noNotes,
                                   false,
                                   false,
                                   "",
                                   "",
                                   {}}));

TEST(DiagnoseFailureCompanionTest, ACompanionThatCannotStartIsThrownOnAsItIs) {
    TestConsole t;
    t.backend.queueKeys({"y"});
    FakeProcessRunner processes;
    // Differs from the 76 being diagnosed, so the catch below can tell the companion's failure
    // from the original error.
    processes.failureNumber = 5;
    TrapServices services{t.console, processes};
    TrapState state;
    try {
        diagnoseFailure(76, configOf(allPaths), state, services);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 5);
    }
    // The answer is stored before the companion is started, so it outlasts the exception.
    EXPECT_EQ(state.remedyAnswer, "Y");
}

TEST(DiagnoseFailureCompanionTest, HowTheCompanionFailedIsKeptForTheCausesWithTheScreenAsEver) {
    // The two ways to go wrong: the interpreter did not find the command, or the command ran and
    // ended with a status other than 0.
    CommandOutcome notFound;
    notFound.status = 127;
    notFound.interpreter = "/bin/sh";
    notFound.notRun = "not found";
    CommandOutcome failing;
    failing.status = 2;
    const std::pair<CommandOutcome, std::string> cases[] = {
        {notFound, "VANTALLY.EXE could not be run (/bin/sh: not found, status 127)"},
        {failing, "VANTALLY.EXE ended with status 2"},
    };
    // Console, keys and runner are new in each call, so the screens can be compared with one
    // another. The rows come back as the result, and the rest through the state passed in.
    const auto diagnosed = [](const CommandOutcome& outcome, TrapState& state) {
        TestConsole t;
        t.backend.queueKeys({"y"});
        FakeProcessRunner processes;
        processes.outcome = outcome;
        TrapServices services{t.console, processes};
        // Error 53 with all paths set leads to the produce question, and "y" runs the companion
        // without CONFIG. That is why the causes expected above name the bare command.
        diagnoseFailure(53, configOf(allPaths), state, services);
        std::vector<std::string> lines;
        // The diagnostic fills seven rows; the two rows below are taken too, so that words printed
        // about the companion would show.
        for (int row = 1; row <= 9; ++row) {
            lines.push_back(screenLine(t.console, row));
        }
        return lines;
    };
    TrapState wellRun;
    // The screen after a successful run is the yardstick for both failures.
    const std::vector<std::string> screenAfterAGoodRun = diagnosed(CommandOutcome{}, wellRun);
    EXPECT_EQ(wellRun.companionFailure, "");
    for (const auto& [outcome, cause] : cases) {
        SCOPED_TRACE(cause);
        // A new state for each outcome, so a cause left from the round before cannot pass for this
        // one.
        TrapState state;
        // The user sees no difference on the screen; companionFailure is where the failure shows.
        EXPECT_EQ(diagnosed(outcome, state), screenAfterAGoodRun);
        EXPECT_EQ(state.companionFailure, cause);
    }
}

}  // namespace
}  // namespace vqr
