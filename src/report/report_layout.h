#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "stats/league_totals.h"
#include "stats/planet_row.h"
#include "stats/summary_figures.h"

namespace vqr {

// The column header of the table, 80 characters.
inline constexpr std::string_view headerLine =
    " Id Planet Name               Net Worth-Percent  Regions-Percent    Score Realms";

// The rule under the header and after the summary: 5 x 196, 15 x 205, 60 x 196 in code page 437.
inline constexpr std::string_view ruleLine =
    "\xC4\xC4\xC4\xC4\xC4"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";

// Rows 1 to 3: the title with today's date, the column header and the rule. Expects a cleared
// 80 x 50 screen, the cursor at 1, 1 and the title colour set; leaves the cursor at 4, 1.
// Returns the date the title shows.
CalendarDate drawReportHeading(Console& console);

// The table row of planet i on screen row tableRow, which the caller has already advanced.
// Before planets 41, 82, 123, ... waits for a key and starts a new page (tableRow becomes 4).
void drawPlanetRow(Console& console, int i, const PlanetRow& row, std::int32_t& tableRow);

// The three summary rows from the cursor on, then the closing rule.
void drawSummaryBlock(Console& console, const LeagueTotals& totals, const SummaryFigures& figures);

}  // namespace vqr
