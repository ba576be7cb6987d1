#pragma once

#include <cstdint>
#include <string>

namespace vqr {

// The figures of one planet, as its table row shows them.
struct PlanetRow {
    std::string id;              // 3 bytes, the planet's planetIds entry
    std::string name;            // 31 bytes, its planetNames entry
    std::int32_t netWorth = 0;   // its NetWorth figure, rounded
    std::int32_t regions = 0;    // its Regions figure, rounded; 0 when it is not in that list
    std::int32_t score = 0;      // likewise from the Score list
    std::int32_t realms = 0;     // netWorth over its NetWorthPerRealm figure d; 0 when d is 0
    std::string shownMarker;     // 1 byte drawn before the name
    std::string shownName;       // 31 bytes drawn as the name
    double netWorthPercent = 0;  // netWorth / totalNetWorth * 100
    double regionsPercent = 0;   // regions / totalRegions * 100
};

}  // namespace vqr
