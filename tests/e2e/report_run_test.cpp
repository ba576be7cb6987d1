/*
 * Runs the report program in a pseudo-terminal and compares the screens it draws with rows and
 * colours written out here. Each test puts a league in a fresh temporary folder, opens a session
 * there and waits for a condition on the screen before it reads cells, since output arrives over
 * time. Keys then move the run on, and the exit status and terminal settings are checked once it
 * has ended. One test checks a single page in detail, the other the page break and the folder's
 * state afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/league_files.h"
#include "support/local_date.h"
#include "support/pty_session.h"
#include "support/row_text.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;
using test::Ending;
using test::PtyOptions;
using test::PtySession;
using test::VTermScreen;

const fs::path examples = VQR_EXAMPLES_DIR;

// An 80-character row built from texts placed at their first columns.
std::string placed(const std::vector<std::pair<int, std::string>>& texts) {
    std::string row(80, ' ');
    for (const auto& [column, text] : texts) {
        // Columns count from 1, string positions from 0. As many blanks go as characters come in,
        // so later columns keep their place: "400" at 54 fills 54 to 56. Lengths are in bytes, so
        // the texts must be ASCII.
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    return test::withoutTrailingBlanks(row);
}

// The default 50 rows by 80 columns is the smallest terminal the report accepts.
PtyOptions inFolder(const test::TempDir& folder, int rows = 50, int columns = 80) {
    PtyOptions options;
    options.rows = rows;
    options.columns = columns;
    options.directory = folder.path();
    return options;
}

// Three planets whose totals and averages are worked out by hand below.
const std::vector<test::LeaguePlanet> workedLeague = {
    {"12", ' ', "Example Planet", 2000000, 400, 100000, 5},
    {"7", '*', "Second World", 1500000, 300, 90000, 4},
    {"301", '+', "Third Rock", 1000000, 200, 60000, 3},
};

TEST(ReportRun, ShowsEveryRowOfASmallLeagueWithItsColours) {
    test::TempDir folder;
    test::writeLeague(folder, workedLeague);
    PtySession session(inFolder(folder));
    // The whole report is there once the cursor stands below its closing rule.
    ASSERT_TRUE(session.waitFor([](const VTermScreen& screen) {
        return screen.contains("Average per Realm") &&
               screen.cursor() == test::ScreenPosition{11, 1};
    }));

    EXPECT_EQ(session.rowText(1), placed({{26, "VQR Statistics for: " + test::todayAsShown()}}));
    EXPECT_EQ(session.rowText(2),
              " Id Planet Name               Net Worth-Percent  Regions-Percent    Score Realms");
    EXPECT_EQ(
        session.rowText(3), "─────═══════════════" + [] {
            // In UTF-8 this character takes several bytes, so std::string(60, c) cannot build the
            // run. With the 20 characters before it, the rule fills all 80 columns.
            std::string rule;
            for (int i = 0; i < 60; ++i)
                rule += "─";
            return rule;
        }());
    // Net worth shares 44.4, 33.3 and 22.2 percent; regions the same; realms 5, 4 and 3.
    EXPECT_EQ(session.rowText(4), placed({{2, "12"},
                                          {5, "Example Planet"},
                                          {31, "2,000,000"},
                                          {42, "44.4"},
                                          {54, "400"},
                                          {59, "44.4"},
                                          {69, "100,000"},
                                          {80, "5"}}));
    // Ids end in column 3 and the mark stands in column 4, so names start in column 5 whatever the
    // id's length.
    EXPECT_EQ(session.rowText(5), placed({{3, "7*Second World"},
                                          {31, "1,500,000"},
                                          {42, "33.3"},
                                          {54, "300"},
                                          {59, "33.3"},
                                          {70, "90,000"},
                                          {80, "4"}}));
    EXPECT_EQ(session.rowText(6), placed({{1, "301+Third Rock"},
                                          {31, "1,000,000"},
                                          {42, "22.2"},
                                          {54, "200"},
                                          {59, "22.2"},
                                          {70, "60,000"},
                                          {80, "3"}}));
    // Sums of the three planets: 400 + 300 + 200 regions make 900, and 5 + 4 + 3 realms make 12.
    EXPECT_EQ(session.rowText(7), placed({{1, "Total for"},
                                          {11, "3"},
                                          {13, "Planets"},
                                          {31, "4,500,000"},
                                          {53, "900"},
                                          {69, "250,000"},
                                          {79, "12"}}));
    // Totals divided by 3 planets; 250,000 / 3 = 83,333.3 shows as 83,333.
    EXPECT_EQ(session.rowText(8), placed({{1, "Average per Planet"},
                                          {31, "1,500,000"},
                                          {53, "300"},
                                          {70, "83,333"},
                                          {80, "4"}}));
    // Totals divided by 12 realms: 4,500,000 / 12 = 375,000, 900 / 12 = 75 and 250,000 / 12 =
    // 20,833.3.
    EXPECT_EQ(session.rowText(9),
              placed({{1, "Average per Realm"}, {33, "375,000"}, {54, "75"}, {70, "20,833"}}));
    EXPECT_EQ(session.rowText(10), session.rowText(3));
    EXPECT_EQ(session.rowText(11), "");

    // Pairs of row and colour number. Column 35 holds a visible character in all ten rows, so one
    // column serves for them all.
    const std::pair<int, int> colours[] = {{1, 10}, {2, 13}, {3, 12}, {4, 7},  {5, 15},
                                           {6, 7},  {7, 11}, {8, 11}, {9, 11}, {10, 12}};
    for (const auto& [row, colour] : colours) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(session.cellColor(row, 35), colour);
        EXPECT_TRUE(session.cellBackgroundIsBlack(row, 35));
    }
    EXPECT_EQ(session.cursor(), (test::ScreenPosition{11, 1}));

    session.send(" ");
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    EXPECT_TRUE(session.settingsUnchanged());
}

TEST(ReportRun, TheSampleLeagueIsShownPageByPageAndItsFolderLeftAsItWas) {
    test::TempDir folder;
    for (const auto& entry : fs::directory_iterator(examples / "league")) {
        fs::copy(entry.path(), folder.path());
    }
    // Taken after the copying and before the session exists, so it lists the sample files alone.
    const auto before = test::folderFiles(folder);
    PtySession session(inFolder(folder));

    // Page one: planets 1 to 40 on rows 4 to 43, then the wait before planet 41.
    ASSERT_TRUE(
        session.waitFor([](const VTermScreen& screen) { return !screen.rowText(43).empty(); }));
    // Gives a run that failed to stop at row 43 time to draw more, which the next two checks would
    // catch.
    session.pump(std::chrono::milliseconds(200));
    EXPECT_EQ(session.rowText(44), "");
    EXPECT_FALSE(session.screen().contains("Total for"));
    for (int row = 4; row <= 43; ++row) {
        // Planet n stands on row n + 3, so odd planets get 7 and even ones 15.
        EXPECT_EQ(session.cellColor(row, 5), row % 2 == 0 ? 7 : 15) << "row " << row;
    }

    // Page two: planets 41 to 45 on rows 4 to 8, the summary and the closing rule.
    session.send("x");
    ASSERT_TRUE(session.waitFor([](const VTermScreen& screen) {
        // Five planets end on row 8, three summary rows follow on 9 to 11 and the rule on 12,
        // which leaves the cursor on 13.
        return screen.contains("Total for 45 Planets") &&
               screen.cursor() == test::ScreenPosition{13, 1};
    }));
    // Searching backwards from position 0 can match only at the start of the row.
    EXPECT_EQ(session.rowText(9).rfind("Total for 45 Planets", 0), 0u) << session.rowText(9);
    EXPECT_EQ(session.rowText(12), session.rowText(3));
    EXPECT_EQ(session.rowText(13), "");
    EXPECT_EQ(session.rowText(2).substr(0, 15), " Id Planet Name");
    EXPECT_EQ(session.cellColor(4, 5), 7) << "planet 41 is odd";

    session.send("x");
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    EXPECT_TRUE(session.settingsUnchanged());
    // Compared only after the exit, when the program can no longer change the folder.
    EXPECT_EQ(test::folderFiles(folder), before) << "work files deleted, nothing else touched";
}

}  // namespace
}  // namespace vqr
