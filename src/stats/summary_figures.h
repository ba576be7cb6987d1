#pragma once

#include <cstdint>

#include "stats/league_totals.h"

namespace vqr {

// How many columns to the right a summary figure stands: 0 or 1.
using ColumnShift = int;

// 1 for a figure above 1000, else 0 (negative figures included).
ColumnShift columnShiftOf(std::int32_t x);

// The averages of the summary block and the column shifts of its figures, in the order they are
// worked out.
struct SummaryFigures {
    ColumnShift totalNetWorthShift = 0;
    std::int32_t netWorthPerPlanet = 0;
    ColumnShift netWorthPerPlanetShift = 0;
    std::int32_t netWorthPerRealm = 0;
    ColumnShift netWorthPerRealmShift = 0;
    ColumnShift totalRegionsShift = 0;
    std::int32_t regionsPerPlanet = 0;
    ColumnShift regionsPerPlanetShift = 0;
    std::int32_t regionsPerRealm = 0;
    ColumnShift regionsPerRealmShift = 0;
    ColumnShift totalScoreShift = 0;
    std::int32_t scorePerPlanet = 0;
    ColumnShift scorePerPlanetShift = 0;
    std::int32_t scorePerRealm = 0;
    ColumnShift scorePerRealmShift = 0;
    std::int32_t realmsPerPlanet = 0;
};

// Fills the figures one after the other in their order; the first failure stops it, leaving the
// later ones untouched. err::Overflow for 0 planets (0 over 0) or a quotient outside 32 bits,
// err::DivisionByZero for total realms of 0 under a non-zero total.
void computeSummaryFigures(const LeagueTotals& totals, SummaryFigures& figures);

}  // namespace vqr
