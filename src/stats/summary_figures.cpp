/*
 * Turns the league totals into rounded averages per planet and per realm, and sets column shifts
 * for the totals and averages. Each shift is taken from the figure as already stored, so an
 * average must be worked out before its shift.
 */
#include "stats/summary_figures.h"

#include "stats/arithmetic.h"

namespace vqr {

namespace {

std::int32_t average(std::int32_t total, std::int32_t count) {
    // A count of 0 is passed on unchecked; the failure comes out of these calls and ends
    // computeSummaryFigures midway.
    return roundToInt32(quotient(total, count));
}

}  // namespace

ColumnShift columnShiftOf(std::int32_t x) {
    // 1000 itself gives 0, 1001 gives 1.
    return x > 1000 ? 1 : 0;
}

void computeSummaryFigures(const LeagueTotals& totals, SummaryFigures& figures) {
    const std::int32_t planets = totals.planetCount;
    const std::int32_t realms = totals.totalRealms;
    figures.totalNetWorthShift = columnShiftOf(totals.totalNetWorth);
    // With 0 planets this division fails, leaving totalNetWorthShift as the only figure set.
    figures.netWorthPerPlanet = average(totals.totalNetWorth, planets);
    figures.netWorthPerPlanetShift = columnShiftOf(figures.netWorthPerPlanet);
    figures.netWorthPerRealm = average(totals.totalNetWorth, realms);
    figures.netWorthPerRealmShift = columnShiftOf(figures.netWorthPerRealm);
    figures.totalRegionsShift = columnShiftOf(totals.totalRegions);
    figures.regionsPerPlanet = average(totals.totalRegions, planets);
    figures.regionsPerPlanetShift = columnShiftOf(figures.regionsPerPlanet);
    figures.regionsPerRealm = average(totals.totalRegions, realms);
    figures.regionsPerRealmShift = columnShiftOf(figures.regionsPerRealm);
    figures.totalScoreShift = columnShiftOf(totals.totalScore);
    figures.scorePerPlanet = average(totals.totalScore, planets);
    figures.scorePerPlanetShift = columnShiftOf(figures.scorePerPlanet);
    figures.scorePerRealm = average(totals.totalScore, realms);
    figures.scorePerRealmShift = columnShiftOf(figures.scorePerRealm);
    figures.realmsPerPlanet = average(totals.totalRealms, planets);
}

}  // namespace vqr
