#pragma once

#include <cstdint>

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

}  // namespace vqr
