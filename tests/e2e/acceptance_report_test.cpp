#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/error_lines.h"
#include "support/league_files.h"
#include "support/league_generator.h"
#include "support/local_date.h"
#include "support/platform_skips.h"
#include "support/pty_session.h"
#include "support/screen_snapshot.h"
#include "support/temp_dir.h"
#include "support/vterm_snapshot.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;
using test::Ending;
using test::LeagueShape;
using test::Limits;
using test::LineEnds;
using test::PtyOptions;
using test::PtySession;
using test::ScreenSnapshot;
using test::snapshotDifference;
using test::snapshotOf;
using test::VTermScreen;

// Long enough for a run under the sanitizers; a passing wait ends as soon as the screen is there.
constexpr auto screenWait = 5s;
// Long enough to see that a waiting program draws nothing more.
constexpr auto keyWaitPump = 150ms;

// The row below the last row that holds text: where the cursor waits.
int rowAfterText(const ScreenSnapshot& screen) {
    int last = 0;
    for (std::size_t index = 0; index < screen.rows.size(); ++index) {
        if (!screen.rows[index].text.empty()) {
            last = static_cast<int>(index) + 1;
        }
    }
    return last + 1;
}

// The page is shown when it is, in its colours, and the cursor is below it: a console may place the
// cursor after drawing the text. A run that ends at once shows it until it gives the shell's
// screen back (whose restore moves the cursor of the screen left).
bool waitForScreen(PtySession& session, const ScreenSnapshot& expected) {
    const test::ScreenPosition below{rowAfterText(expected), 1};
    const bool shown = session.waitFor(
        [&](const VTermScreen& screen) {
            return (snapshotDifference(snapshotOf(screen), expected).empty() &&
                    screen.cursor() == below) ||
                   (session.runScreen().alternateScreen() && !screen.alternateScreen() &&
                    snapshotDifference(snapshotOf(session.runScreen()), expected).empty());
        },
        screenWait);
    EXPECT_TRUE(shown) << snapshotDifference(snapshotOf(session.runScreen()), expected);
    return shown;
}

struct AcceptanceCase {
    const char* what;
    LeagueShape shape;
    int rows = 50;
    int columns = 80;
};
void PrintTo(const AcceptanceCase& c, std::ostream* out) {
    *out << c.what << " (";
    PrintTo(c.shape, out);
    *out << ", " << c.columns << " x " << c.rows << ")";
}

class AcceptanceRun : public testing::TestWithParam<AcceptanceCase> {};

// A person reads every page, presses a key at each wait and once more at the end.
TEST_P(AcceptanceRun, ShowsEveryPageWaitsForEachKeyAndLeavesTheFolderAsItWas) {
    const AcceptanceCase& c = GetParam();
    const test::GeneratedLeague league = test::generateLeague(c.shape);
    const test::LeagueExpectation& expected = league.expected;
    test::TempDir folder;
    test::writeLeagueFiles(folder, league);
    const auto before = test::folderFiles(folder);
    const std::string date = test::todayAsShown();

    // Standard error goes elsewhere, so that what it says after the end is checked apart.
    test::TempDir errorFolder;
    PtyOptions options;
    options.rows = c.rows;
    options.columns = c.columns;
    options.directory = folder.path();
    options.errorFile = errorFolder.path() / "stderr.txt";
    PtySession session(options);

    const std::vector<ScreenSnapshot> pages = test::expectedPages(expected, date);
    const std::size_t waits = expected.failure == 0 ? pages.size() - 1 : pages.size();
    ASSERT_EQ(static_cast<int>(waits), expected.pageWaits);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1) + " of " + std::to_string(pages.size()));
        ASSERT_TRUE(waitForScreen(session, pages[page]));
        EXPECT_EQ(snapshotDifference(snapshotOf(session.screen()), pages[page]), "");
        EXPECT_EQ(session.cursor(), (test::ScreenPosition{rowAfterText(pages[page]), 1}));
        // The key wait: nothing more is drawn until a key comes.
        EXPECT_EQ(session.waitExit(keyWaitPump), Ending{});
        EXPECT_EQ(snapshotDifference(snapshotOf(session.screen()), pages[page]), "")
            << "drawn during the wait";
        session.send("x");
    }
    if (expected.failure != 0) {
        const ScreenSnapshot diagnostic = test::diagnosticScreen(expected.diagnostic);
        EXPECT_TRUE(waitForScreen(session, diagnostic));
        EXPECT_EQ(snapshotDifference(snapshotOf(session.runScreen()), diagnostic), "");
    }
    EXPECT_EQ(session.waitExit(screenWait), Ending::exited(expected.failure == 0 ? 0 : 1));
    EXPECT_TRUE(session.settingsUnchanged());
    // After a failure one sentence says why, in lines that fit; after the report nothing is said.
    const std::string errors = test::joinedErrorLines(errorFolder.read("stderr.txt"));
    EXPECT_EQ(test::overlongErrorLines(errorFolder.read("stderr.txt")), "");
    if (expected.failure == 0) {
        EXPECT_EQ(errors, "");
    } else {
        EXPECT_TRUE(errors.starts_with("vqrinfo: ") && errors.find('\n') == errors.size() - 1)
            << errors;
    }
    if (c.rows == 50 && c.columns == 80 && expected.failure == 0) {
        if (test::programRunsUnder(test::Emulator::Wine)) {
            // Wine draws the console on the terminal's one screen: after the run it shows the
            // console's window as the program found it, blank (Wine erases it as it starts).
            EXPECT_TRUE(session.waitFor(
                [](const test::VTermScreen& screen) {
                    for (int row = 1; row <= screen.rows(); ++row) {
                        if (!screen.rowText(row).empty()) {
                            return false;
                        }
                    }
                    return true;
                },
                screenWait))
                << "the console's window as found";
        } else {
            EXPECT_EQ(snapshotDifference(snapshotOf(session.runScreen()), pages.back()), "")
                << "the last screen";
        }
    }
    if (c.rows != 50 || c.columns != 80) {
        EXPECT_FALSE(session.alternateScreen());
    }

    auto after = before;
    if (expected.failure != 0) {
        // The error trap ends the program without deleting the work files written so far.
        after.insert(expected.workFiles.begin(), expected.workFiles.end());
    }
    EXPECT_EQ(test::folderFiles(folder), after);
}

// Figures of ordinary leagues stay within their fields; each case stresses something else.
const AcceptanceCase acceptanceCases[] = {
    {"one planet", {.seed = 101, .planets = 1}},
    {"three planets with fractions", {.seed = 102, .planets = 3, .fractions = true}},
    {"a full first page, planets missing and repeated",
     {.seed = 103, .planets = 40, .missingPercent = 10, .duplicatePercent = 10}},
    {"one planet on the second page, CR line ends and look-alike names",
     {.seed = 104, .planets = 41, .lookAlikePercent = 20, .lineEnds = LineEnds::CrOnly}},
    {"two full pages, mixed line ends, NUL bytes and a Ctrl-Z",
     {.seed = 105, .planets = 81, .lineEnds = LineEnds::Mixed, .ctrlZ = true, .nulBytes = true}},
    {"one planet on the third page, negative and zero figures, the last line unended",
     {.seed = 106, .planets = 82, .fractions = true, .negatives = true, .lastLineUnended = true}},
    {"the largest league, every kind of mismatch",
     {.seed = 107,
      .planets = 255,
      .missingPercent = 5,
      .duplicatePercent = 5,
      .lookAlikePercent = 5}},
    {"more planet lines than the report takes",
     {.seed = 108, .planets = 300, .fractions = true, .lineEnds = LineEnds::Mixed, .ctrlZ = true}},
    {"figures near the 32-bit limits", {.seed = 109, .planets = 5, .limits = Limits::NearLimit}},
    {"small figures", {.seed = 110, .planets = 60, .smallestNetWorth = 0, .largestNetWorth = 900}},
    {"a larger terminal", {.seed = 111, .planets = 82, .missingPercent = 10}, 60, 100},
    {"a larger terminal, one page", {.seed = 112, .planets = 3, .negatives = true}, 51, 81},
    {"no planets", {.seed = 113, .planets = 0}},
    {"no realms after two pages", {.seed = 114, .planets = 83, .noRealms = true}},
    {"a score past the 32-bit range on the third page",
     {.seed = 115, .planets = 90, .limits = Limits::FigurePastLimit}},
    {"a score total past the 32-bit range at the last planet",
     {.seed = 118, .planets = 45, .limits = Limits::ScoreSumPastLimit}},
    {"a net worth total past the 32-bit range",
     {.seed = 116, .planets = 4, .limits = Limits::SumPastLimit}},
    {"line feeds alone", {.seed = 117, .planets = 3, .lineEnds = LineEnds::LfOnly}},
};

INSTANTIATE_TEST_SUITE_P(Leagues, AcceptanceRun, testing::ValuesIn(acceptanceCases));

}  // namespace
}  // namespace vqr
