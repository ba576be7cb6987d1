/*
 * Draws the report at fixed places of the console: the heading once, then the table one planet per
 * call, then the summary. Table figures go to absolute rows and columns, so the row counter shared
 * with the caller has to match the screen. The summary starts wherever the cursor was left and
 * follows its own rows when the screen scrolls under them.
 */
#include "report/report_layout.h"

#include <string>

#include "common/plain_number.h"
#include "report/field_format.h"

namespace vqr {

namespace {

constexpr int titleColumn = 26;
constexpr int headerColor = 13;
constexpr int ruleColor = 12;
constexpr int oddRowColor = 7;
constexpr int evenRowColor = 15;
constexpr int summaryColor = 11;
constexpr int firstTableRow = 4;
constexpr int lastBlankedRow = 49;
constexpr int planetsPerPage = 41;

template <typename Value>
void drawField(Console& console, int row, int column, const FieldFormat& format, Value value) {
    console.moveCursor(row, column);
    console.writeField(renderField(format, value));
    console.endLine();
}

void drawRule(Console& console) {
    console.setColor(ruleColor);
    console.writeText(ruleLine);
    console.endLine();
}

// A summary row's first figure, tabbed to its column after the label.
void drawTabbedField(Console& console, int column, const FieldFormat& format, std::int32_t value) {
    console.tabTo(column);
    console.writeField(renderField(format, value));
    console.endLine();
}

// The row of a summary row's label, which moves up with the screen whenever a line end of the
// row's own figures scrolls it (a figure running past column 80 on the last rows), so that every
// figure of the row stays on its label's row.
class LabelRow {
  public:
    explicit LabelRow(const Console& console)
        : console_(console), row_(console.screen().cursorRow), scrolls_(console.scrolls()) {}

    // Takes off only the scrolls since the last call, as the count is stored anew each time: a
    // label on row 49 is on 48 after one scroll, and a second call without another scroll still
    // gives 48.
    int now() {
        row_ -= static_cast<int>(console_.scrolls() - scrolls_);
        scrolls_ = console_.scrolls();
        return row_;
    }

  private:
    const Console& console_;
    int row_;
    std::uint64_t scrolls_;
};

}  // namespace

CalendarDate drawReportHeading(Console& console) {
    // Read once and handed back, so that the caller can use the title's very date even when
    // midnight passes.
    const CalendarDate today = console.today();
    console.tabTo(titleColumn);
    console.writeText("VQR Statistics for: ");
    console.writeText(dateText(today));
    console.endLine();
    console.setColor(headerColor);
    console.writeText(headerLine);
    console.endLine();
    drawRule(console);
    return today;
}

void drawPlanetRow(Console& console, int i, const PlanetRow& row, std::int32_t& tableRow) {
    // The colour follows the planet's number, not its screen row: as 41 is odd, planet 41 opens
    // its page in 7 and planet 82 in 15.
    console.setColor(i % 2 == 0 ? evenRowColor : oddRowColor);
    if (i % planetsPerPage == 0) {
        console.waitForKey();
        const std::string blankRow(ScreenModel::columns, ' ');
        for (int r = firstTableRow; r <= lastBlankedRow; ++r) {
            console.moveCursor(r, 1);
            console.writeText(blankRow);
        }
        // Resets the caller's own counter, so its next advance goes on from row 4.
        tableRow = firstTableRow;
    }
    console.moveCursor(tableRow, 1);
    console.writeText(row.id);
    console.writeText(row.shownMarker);
    console.writeText(row.shownName);
    // Later fields cover the ends of earlier ones where they overlap.
    drawField(console, tableRow, 28, tableFigure, row.netWorth);
    drawField(console, tableRow, 45, tableFigure, row.regions);
    // Regions take columns 45 to 56 and this field 41 to 45, so its decimal digit lands on column
    // 45. Drawn the other way round, a leading blank of the regions would erase it.
    drawField(console, tableRow, 41, percentFigure, row.netWorthPercent);
    drawField(console, tableRow, 64, tableFigure, row.score);
    drawField(console, tableRow, 58, percentFigure, row.regionsPercent);
    drawField(console, tableRow, 79, realmsFigure, row.realms);
}

void drawSummaryBlock(Console& console, const LeagueTotals& totals, const SummaryFigures& f) {
    console.setColor(summaryColor);

    // Made before the label is written, while the cursor is sure to be on the label's row; the
    // first figure needs no row, being tabbed to.
    LabelRow totalsRow(console);
    console.writeText("Total for");
    console.writeText(plainNumber(totals.planetCount));
    console.writeText("Planets");
    // Unshifted, the 17 places end in column 38, one short of the table's net worth (28 to 39); a
    // positive shift moves the field right.
    drawTabbedField(console, 22 + f.totalNetWorthShift, summaryNetWorthFigure,
                    totals.totalNetWorth);
    drawField(console, totalsRow.now(), 45 + f.totalRegionsShift, summaryRegionsFigure,
              totals.totalRegions);
    drawField(console, totalsRow.now(), 61 + f.totalScoreShift, summaryScoreFigure,
              totals.totalScore);
    // Columns 76 to 80 hold totals up to 9,999. A larger one runs past column 80 and may scroll
    // the screen, so the next LabelRow is made only after this line.
    drawField(console, totalsRow.now(), 76, summaryRealmsTotal, totals.totalRealms);

    LabelRow perPlanetRow(console);
    console.writeText("Average per Planet");
    drawTabbedField(console, 22 + f.netWorthPerPlanetShift, summaryNetWorthFigure,
                    f.netWorthPerPlanet);
    drawField(console, perPlanetRow.now(), 45 + f.regionsPerPlanetShift, summaryRegionsFigure,
              f.regionsPerPlanet);
    drawField(console, perPlanetRow.now(), 61 + f.scorePerPlanetShift, summaryScoreFigure,
              f.scorePerPlanet);
    drawField(console, perPlanetRow.now(), 79, realmsFigure, f.realmsPerPlanet);

    LabelRow perRealmRow(console);
    console.writeText("Average per Realm");
    drawTabbedField(console, 22 + f.netWorthPerRealmShift, summaryNetWorthFigure,
                    f.netWorthPerRealm);
    drawField(console, perRealmRow.now(), 45 + f.regionsPerRealmShift, summaryRegionsFigure,
              f.regionsPerRealm);
    drawField(console, perRealmRow.now(), 61 + f.scorePerRealmShift, summaryScoreFigure,
              f.scorePerRealm);

    drawRule(console);
}

}  // namespace vqr
