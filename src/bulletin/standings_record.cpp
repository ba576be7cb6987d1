/*
 * Gathers one report's figures as it is drawn: starting a report empties the planet rows, and the
 * record counts as complete once the summary arrives.
 */
#include "bulletin/standings_record.h"

namespace vqr {

void StandingsRecord::reportStarted(const CalendarDate& date) {
    standings_.date = date;
    standings_.planets.clear();
    standings_.planets.reserve(maxPlanets);
    complete_ = false;
}

void StandingsRecord::summaryDrawn(const LeagueTotals& totals, const SummaryFigures& figures) {
    standings_.totals = totals;
    standings_.summary = figures;
    complete_ = true;
}

}  // namespace vqr
