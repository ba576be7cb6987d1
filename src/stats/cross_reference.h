#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/standings_kind.h"
#include "intake/record_source.h"
#include "intake/standings_line.h"
#include "stats/league_totals.h"
#include "stats/lookup_index.h"
#include "stats/planet_row.h"

namespace vqr {

// The name and id of each planet of the NetWorth list, by planet index 1 .. 255.
struct PlanetArrays {
    std::array<std::string, maxPlanets + 1> planetNames, planetIds;
};

// Looks up the 31-byte `key` among records 1 .. lookupBound of the list `kind`, the lowest
// matching record winning. True when one matched; `recordBuffer` then holds it, else it holds
// record lookupBound, exactly as a scan from record 1 would have left it.
bool findPlanetRecord(RecordSource& records, StandingsLine& recordBuffer, StandingsKind kind,
                      std::string_view key, std::int32_t lookupBound, LookupIndex& index);

// Reads planet i (1 .. planetCount) of the NetWorth list, finds it by name in the other three
// lists, records its name and id, adds its score and realms to the totals and returns its row.
// A lookup that finds no match gives the figure 0; a planet missing from the NetWorthPerRealm
// list shows its own name and the marker of its NetWorth line. err::Overflow for a figure, quotient
// or total outside 32 bits; err::DivisionByZero and err::Overflow for the shares when a league
// total is 0.
PlanetRow crossReferencePlanet(int i, RecordSource& records, StandingsLine& recordBuffer,
                               PlanetArrays& arrays, LeagueTotals& totals, LookupIndex& index);

}  // namespace vqr
