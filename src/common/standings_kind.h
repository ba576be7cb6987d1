#pragma once

#include <array>

namespace vqr {

// The four standings lists, numbered 1 to 4 in this order everywhere: the configuration, the
// work files and the record channels.
enum class StandingsKind { NetWorth = 1, Regions = 2, Score = 3, NetWorthPerRealm = 4 };

inline constexpr std::array<StandingsKind, 4> allStandingsKinds = {
    StandingsKind::NetWorth, StandingsKind::Regions, StandingsKind::Score,
    StandingsKind::NetWorthPerRealm};

// The kind's position in every 0-based array of four.
constexpr int slotOf(StandingsKind kind) {
    return static_cast<int>(kind) - 1;
}

}  // namespace vqr
