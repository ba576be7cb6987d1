#pragma once

#include <cstdint>

#include "intake/record_source.h"
#include "intake/standings_line.h"

namespace vqr {

// The league-wide figures of one run; all 0 when a run starts.
struct LeagueTotals {
    std::int32_t totalNetWorth = 0;  // NetWorth records 1 .. planetCount
    std::int32_t totalRegions = 0;   // Regions records 1 .. planetCount, by record number
    std::int32_t totalScore = 0;     // added planet by planet by the cross-reference
    std::int32_t totalRealms = 0;    // likewise
    std::int32_t planetCount = 0;    // complete NetWorth records before the first incomplete one
    std::int32_t lookupBound = 0;    // planetCount + 1: the last record a lookup reads
};

inline constexpr std::int32_t maxPlanets = 255;

// The totals pass: counts the planets of the NetWorth list and sums net worth and regions,
// every addition rounded to an integer at once. Failure 6 for a sum outside 32 bits.
void sumLeagueTotals(RecordSource& records, StandingsLine& recordBuffer, LeagueTotals& totals);

}  // namespace vqr
