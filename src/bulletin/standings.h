#pragma once

#include <string>
#include <vector>

#include "common/clock.h"
#include "stats/league_totals.h"
#include "stats/planet_row.h"
#include "stats/summary_figures.h"

namespace vqr {

// The figures of one report, as its screens show them.
struct Standings {
    CalendarDate date{};             // the day the title shows
    std::string league;              // the league folder, absolute, as the system names it
    std::vector<PlanetRow> planets;  // the table's rows, in the report's order
    LeagueTotals totals;
    SummaryFigures summary;
};

// One failure of a run that ended after failures.
struct StandingsFailure {
    int number = 0;
    std::string cause;  // the words of its cause line
};

}  // namespace vqr
