/*
 * Draws the report on a test console and reads back the characters, colours and cursor position
 * left on the screen. The first tests draw one part at a time: heading, planet row, summary block.
 * The paging tests build a league in memory and run the whole chain, from the totals pass through
 * cross-referencing and drawing each planet to the summary. Rows and columns count from 1. Text
 * that passes column 80 continues on the next row, and several expected screens depend on that
 * wrap or on the scrolling it leads to.
 */
#include "report/report_layout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "report/field_format.h"
#include "stats/cross_reference.h"
#include "stats/league_totals.h"
#include "stats/summary_figures.h"
#include "stats/totals_pass.h"
#include "support/league_files.h"
#include "support/memory_records.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

using test::TestConsole;

// An 80-character row holding each text at its column, blanks elsewhere.
std::string rowWith(std::initializer_list<std::pair<int, std::string>> pieces) {
    // The overlay replaces as many blanks as the text has characters, so the row stays 80 long as
    // long as each piece ends by column 80. A piece {31, "4,500,000"} covers columns 31 to 39.
    std::string row(80, ' ');
    for (const auto& [column, text] : pieces) {
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    return row;
}

// A run of columns from first to last, both included.
struct ColorSpan {
    int first, last, color;
};

// Checks the colour of every cell of the row: each span gives its colour, cells never written
// keep the blank screen's 7.
void expectColors(const TestConsole& t, int row, std::initializer_list<ColorSpan> spans,
                  int unwrittenColor = 7) {
    for (int column = 1; column <= 80; ++column) {
        int expected = unwrittenColor;
        // There is no break, so where spans overlap the later one wins.
        for (const ColorSpan& span : spans) {
            if (column >= span.first && column <= span.last) {
                expected = span.color;
            }
        }
        EXPECT_EQ(t.color(row, column), expected) << "row " << row << ", column " << column;
    }
}

// Each test gets its own fixture object and so its own console, put into text mode before the test
// body runs.
class ReportLayoutTest : public testing::Test {
  protected:
    void SetUp() override { t.console.selectTextMode(); }
    TestConsole t;
};

TEST_F(ReportLayoutTest, HeadingFillsRowsOneToThree) {
    // Row 1 is expected in the colour selected here, while rows 2 and 3 are expected in colours of
    // their own, 13 and 12.
    t.console.setColor(10);
    drawReportHeading(t.console);
    EXPECT_EQ(t.text(1, 1, 80), rowWith({{26, "VQR Statistics for: 12-22-2026"}}));
    // The heading's 30 characters start at column 26 and end at 55. The span starts at 1 because
    // the blanks before the text are written as well, in the same colour.
    expectColors(t, 1, {{1, 55, 10}});
    EXPECT_EQ(t.text(2, 1, 80), std::string(headerLine));
    expectColors(t, 2, {{1, 80, 13}});
    // In code page 437, 0xC4 is a single horizontal line and 0xCD a double one; the three runs add
    // up to the 80 columns.
    const std::string rule =
        std::string(5, '\xC4') + std::string(15, '\xCD') + std::string(60, '\xC4');
    EXPECT_EQ(t.text(3, 1, 80), rule);
    expectColors(t, 3, {{1, 80, 12}});
    EXPECT_EQ(t.console.screen().cursorRow, 4);
    EXPECT_EQ(t.console.screen().cursorColumn, 1);
}

// A planet with figures that all fit their fields, so that a test can change one of them and see
// the effect of that alone. The percentages are set by hand and don't follow from the other
// figures.
PlanetRow examplePlanet() {
    PlanetRow row;
    row.id = " 12";
    row.name = std::string("Example Planet").append(17, ' ');
    row.netWorth = 1234567;
    row.regions = 345;
    row.score = 98765;
    row.realms = 7;
    row.shownMarker = " ";
    row.shownName = row.name;
    row.netWorthPercent = 12.34567;
    row.regionsPercent = 17.25;
    return row;
}

TEST_F(ReportLayoutTest, TheWorkedTableRow) {
    std::int32_t tableRow = 5;
    drawPlanetRow(t.console, 2, examplePlanet(), tableRow);
    EXPECT_EQ(t.text(5, 1, 80), rowWith({{2, "12"},
                                         {5, "Example"},
                                         {13, "Planet"},
                                         {31, "1,234,567"},
                                         {42, "12.3"},
                                         {54, "345"},
                                         {59, "17.3"},
                                         {70, "98,765"},
                                         {80, "7"}}));
    // The spans are wider than the visible text because a field's leading blanks are written too.
    // The gaps, such as column 40, are cells that no field touches.
    expectColors(t, 5, {{1, 39, 15}, {41, 56, 15}, {58, 62, 15}, {64, 75, 15}, {79, 80, 15}});
    EXPECT_EQ(tableRow, 5);
    EXPECT_EQ(t.console.screen().cursorRow, 6);
    EXPECT_EQ(t.console.screen().cursorColumn, 1);
    EXPECT_EQ(t.backend.keyWaits, 0);
}

TEST_F(ReportLayoutTest, OddPlanetsAreGrey) {
    std::int32_t tableRow = 4;
    // The even planet goes first on the same row, leaving colour 15 there. Unwritten cells are 7
    // as well, so without it the check for grey would pass even if planet 3 drew nothing.
    drawPlanetRow(t.console, 2, examplePlanet(), tableRow);
    drawPlanetRow(t.console, 3, examplePlanet(), tableRow);
    expectColors(t, 4, {{1, 39, 7}, {41, 56, 7}, {58, 62, 7}, {64, 75, 7}, {79, 80, 7}});
    EXPECT_EQ(t.console.screen().color, 7);
}

// The figure takes 14 characters from column 28 and would end at column 41. The five-place
// percentage starts at 41, and its leading blank covers the last 0.
TEST_F(ReportLayoutTest, ANetWorthOfTenDigitsRunsUnderThePercentage) {
    PlanetRow row = examplePlanet();
    row.netWorth = 1000000000;
    std::int32_t tableRow = 4;
    drawPlanetRow(t.console, 1, row, tableRow);
    EXPECT_EQ(t.text(4, 28, 18), "%1,000,000,00 12.3");
}

// "%100" needs four characters from column 79, so "00" wraps to the next row. The line end then
// leaves the cursor on row 6, one row further than usual.
TEST_F(ReportLayoutTest, RealmsOfAHundredRunOntoTheNextRow) {
    PlanetRow row = examplePlanet();
    row.realms = 100;
    std::int32_t tableRow = 4;
    drawPlanetRow(t.console, 1, row, tableRow);
    EXPECT_EQ(t.text(4, 79, 2), "%1");
    EXPECT_EQ(t.text(5, 1, 80), rowWith({{1, "00"}}));
    EXPECT_EQ(t.console.screen().cursorRow, 6);

    // The next planet's row covers them.
    tableRow = 5;
    // Drawn at row 5 rather than at the cursor's row 6, so the id's leading blank and first digit
    // replace the stray "00".
    drawPlanetRow(t.console, 2, examplePlanet(), tableRow);
    EXPECT_EQ(t.text(5, 1, 5), " 12 E");
}

TEST_F(ReportLayoutTest, TheWorkedSummaryBlock) {
    // Three planets and 12 realms give the averages below: 4500000 / 3 = 1,500,000 and 4500000 /
    // 12 = 375,000. The score shows the rounding, with 250000 / 3 = 83,333.
    const LeagueTotals totals{4500000, 900, 250000, 12, 3, 4};
    SummaryFigures figures;
    computeSummaryFigures(totals, figures);
    t.console.moveCursor(7, 1);
    drawSummaryBlock(t.console, totals, figures);

    EXPECT_EQ(t.text(7, 1, 80), rowWith({{1, "Total for 3 Planets"},
                                         {31, "4,500,000"},
                                         {53, "900"},
                                         {69, "250,000"},
                                         {79, "12"}}));
    expectColors(t, 7, {{1, 39, 11}, {45, 55, 11}, {62, 80, 11}});
    EXPECT_EQ(t.text(8, 1, 80), rowWith({{1, "Average per Planet"},
                                         {31, "1,500,000"},
                                         {53, "300"},
                                         {70, "83,333"},
                                         {80, "4"}}));
    expectColors(t, 8, {{1, 39, 11}, {45, 55, 11}, {62, 75, 11}, {79, 80, 11}});
    EXPECT_EQ(t.text(9, 1, 80),
              rowWith({{1, "Average per Realm"}, {33, "375,000"}, {54, "75"}, {70, "20,833"}}));
    expectColors(t, 9, {{1, 39, 11}, {45, 55, 11}, {62, 75, 11}});
    // The cast is needed where char is signed: there the rule's character would compare as -60,
    // not 196.
    EXPECT_EQ(static_cast<unsigned char>(t.text(10, 1, 1)[0]), 196);
    expectColors(t, 10, {{1, 80, 12}});
    EXPECT_EQ(t.console.screen().cursorRow, 11);
}

// At the bottom of a full later page, the realms figures of the first two rows run past column
// 80; the line ends of the third row then scroll the screen twice, and each figure must move up
// with its label instead of landing one row lower than the figure before it.
TEST_F(ReportLayoutTest, SummaryFiguresStayOnTheirLabelsRowWhenTheBlockScrolls) {
    // 12150 realms need "%12,150", seven characters from column 76, and the average of 150 needs
    // "%150" from column 79, so both rows spill "50" onto the next. The block starts on row 45
    // and, after two scrolls, its first row stands on 43.
    const LeagueTotals totals{81000, 810, 8100, 12150, 81, 82};
    SummaryFigures figures;
    computeSummaryFigures(totals, figures);
    t.console.moveCursor(45, 1);
    drawSummaryBlock(t.console, totals, figures);

    EXPECT_EQ(t.text(43, 1, 80), rowWith({{1, "Total for 81 Planets"},
                                          {34, "81,000"},
                                          {53, "810"},
                                          {71, "8,100"},
                                          {76, "%12,1"}}));
    EXPECT_EQ(t.text(44, 1, 80), rowWith({{1, "50"}}));
    EXPECT_EQ(
        t.text(45, 1, 80),
        rowWith({{1, "Average per Planet"}, {34, "1,000"}, {54, "10"}, {72, "100"}, {79, "%1"}}));
    EXPECT_EQ(t.text(46, 1, 80), rowWith({{1, "50"}}));
    EXPECT_EQ(t.text(47, 1, 80),
              rowWith({{1, "Average per Realm"}, {38, "7"}, {55, "0"}, {74, "1"}}));
    expectColors(t, 47, {{1, 38, 11}, {45, 55, 11}, {61, 74, 11}});
    EXPECT_EQ(static_cast<unsigned char>(t.text(48, 1, 1)[0]), 196);
    expectColors(t, 48, {{1, 80, 12}});
    EXPECT_EQ(t.text(49, 1, 80), std::string(80, ' '));
    EXPECT_EQ(t.console.screen().cursorRow, 49);
}

TEST_F(ReportLayoutTest, UnshiftedFiguresStartOneColumnFurtherLeft) {
    // The values sit on both sides of the shift. A net worth of 1000 ends at column 38, where the
    // 81,000 of the test above ends at 39; 1001 regions end at 56, where 810 ends at 55. The
    // negative score is unshifted and ends at 74.
    const LeagueTotals totals{1000, 1001, -3, 2, 1, 2};
    SummaryFigures figures;
    computeSummaryFigures(totals, figures);
    t.console.moveCursor(5, 1);
    drawSummaryBlock(t.console, totals, figures);
    EXPECT_EQ(
        t.text(5, 1, 80),
        rowWith({{1, "Total for 1 Planets"}, {34, "1,000"}, {52, "1,001"}, {73, "-3"}, {80, "2"}}));
    expectColors(t, 5, {{1, 38, 11}, {46, 56, 11}, {61, 74, 11}, {76, 80, 11}});
}

// A league of `planets` planets named "Planet 1" onwards in the NetWorth list, listed in reverse
// order in the other three; every planet has 2 realms except the last, which has `lastRealms`.
test::MemoryRecords leagueOf(int planets, int lastRealms) {
    std::vector<std::string> netWorth, regions, score, perRealm;
    for (int i = 1; i <= planets; ++i) {
        const std::string name = "Planet " + std::to_string(i);
        const std::string id = std::to_string(i);
        const int realms = i == planets ? lastRealms : 2;
        netWorth.push_back(test::planetLine(id, ' ', name, "1000"));
        // Inserting at the front reverses the order, so a planet's position in one list doesn't
        // lead to its record in another.
        regions.insert(regions.begin(), test::planetLine(id, ' ', name, "10"));
        score.insert(score.begin(), test::planetLine(id, ' ', name, "100"));
        // No list states the number of realms. It is implied by the net worth of 1000 and the net
        // worth per realm, written as 500.000000 for 2 realms and 10.000000 for 100, so lastRealms
        // must not be 0. The '*' marker is in this list only.
        perRealm.insert(perRealm.begin(),
                        test::planetLine(id, '*', name, std::to_string(1000.0 / realms)));
    }
    return test::MemoryRecords::fromLines(netWorth, regions, score, perRealm);
}

// The report's drawing from the totals pass to the closing rule, as a run draws it.
void drawReport(Console& console, RecordSource& records) {
    StandingsLine recordBuffer;
    LeagueTotals totals;
    PlanetArrays arrays;
    LookupIndex index;
    // The totals pass has to come first: its planet count bounds the loop, and
    // crossReferencePlanet is given the totals. The record buffer, arrays and index are shared by
    // all the planets of one run.
    sumLeagueTotals(records, recordBuffer, totals);
    // Raised before each planet, so the first one lands on row 4, under the three heading rows.
    // The loop only counts up; going back to the top for a new page is left to drawPlanetRow.
    std::int32_t tableRow = 3;
    for (int i = 1; i <= totals.planetCount; ++i) {
        ++tableRow;
        const PlanetRow row = crossReferencePlanet(i, records, recordBuffer, arrays, totals, index);
        drawPlanetRow(console, i, row, tableRow);
    }
    SummaryFigures figures;
    computeSummaryFigures(totals, figures);
    drawSummaryBlock(console, totals, figures);
}

// One league size with the state of the screen after the whole report; rows are those seen after
// scrolling.
struct PagingCase {
    int planets;
    int lastRealms;
    int keyWaits;
    int firstPlanetOnLastPage;
    int summaryRow;  // row of the block's first row after any scroll
    int scrolls;
};

void PrintTo(const PagingCase& c, std::ostream* out) {
    *out << c.planets << " planets, the last with " << c.lastRealms << " realms";
}

class PagingTest : public testing::TestWithParam<PagingCase> {};

TEST_P(PagingTest, PagesOfFortyThenFortyOneRows) {
    const PagingCase& c = GetParam();
    TestConsole t;
    t.console.selectTextMode();
    t.console.setColor(10);
    drawReportHeading(t.console);
    test::MemoryRecords records = leagueOf(c.planets, c.lastRealms);
    drawReport(t.console, records);

    EXPECT_EQ(t.backend.keyWaits, c.keyWaits);
    EXPECT_EQ(t.console.scrolls(), static_cast<std::uint64_t>(c.scrolls));
    // A page's first planet is drawn on row 4, and each scroll moves it up by one.
    const int rowOfFirst = 4 - c.scrolls;
    for (int i = c.firstPlanetOnLastPage; i <= c.planets; ++i) {
        SCOPED_TRACE(i);
        const int row = rowOfFirst + i - c.firstPlanetOnLastPage;
        const std::string id = std::to_string(i);
        // The id is right-aligned in three places, followed by the marker from the per-realm list
        // and the name.
        const std::string shown = std::string(3 - id.size(), ' ') + id + "*Planet " + id;
        EXPECT_EQ(t.text(row, 1, 15), shown + std::string(15 - shown.size(), ' '));
    }
    EXPECT_EQ(t.text(c.summaryRow, 1, 9), "Total for");
    EXPECT_EQ(t.text(c.summaryRow + 1, 1, 18), "Average per Planet");
    EXPECT_EQ(t.text(c.summaryRow + 2, 1, 17), "Average per Realm");
    EXPECT_EQ(t.color(c.summaryRow + 3, 1), 12);
    // The rows below the closing rule must be blank down to row 49, so nothing of an earlier,
    // longer page may remain.
    for (int row = c.summaryRow + 4; row <= 49; ++row) {
        EXPECT_EQ(t.text(row, 1, 80), std::string(80, ' ')) << "row " << row;
    }
}

// The first page holds 40 planets and each later one 41. For 255 planets, six key waits put 40 + 5
// * 41 = 245 on earlier pages, so the last page starts with planet 246. Its ten rows fill 4 to 13
// and the summary follows on 14.
INSTANTIATE_TEST_SUITE_P(Cases, PagingTest,
                         testing::Values(PagingCase{40, 2, 0, 1, 44, 0},
                                         PagingCase{41, 2, 1, 41, 5, 0},
                                         PagingCase{255, 2, 6, 246, 14, 0},
                                         // Planet 81 ends a full second page; its realms run onto
                                         // row 45, so the closing rule lands on row 49 and scrolls.
                                         PagingCase{81, 100, 1, 41, 45, 1}));

TEST(PagingKeyTest, AKeyPressedBeforeAPageChangeIsTakenByItsWait) {
    TestConsole t;
    t.console.selectTextMode();
    // One page change must take exactly one key, so the second is still queued at the end.
    t.backend.queueKeys({Key{'a'}, Key{'b'}});
    test::MemoryRecords records = leagueOf(41, 2);
    drawReport(t.console, records);
    EXPECT_EQ(t.backend.keyWaits, 1);
    EXPECT_EQ(t.backend.keysLeft(), 1u);
}

}  // namespace
}  // namespace vqr
