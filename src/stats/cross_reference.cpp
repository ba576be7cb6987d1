/*
 * Builds a planet's table row by joining the four standings lists on the planet's name. The reads
 * share one recordBuffer, which the next lookup overwrites, so whatever is needed from a line is
 * copied out first. Score and realms are added to the running totals on the way, so a planet must
 * be passed only once per run; the net-worth and regions totals are only read and have to be
 * complete beforehand.
 */
#include "stats/cross_reference.h"

#include "intake/figure_value.h"
#include "stats/arithmetic.h"

namespace vqr {

bool findPlanetRecord(RecordSource& records, StandingsLine& recordBuffer, StandingsKind kind,
                      std::string_view key, std::int32_t lookupBound, LookupIndex& index) {
    // An empty range reads nothing, so recordBuffer keeps its previous line.
    if (lookupBound < 1) {
        return false;
    }
    const std::int32_t found = index.firstRecordNamed(records, kind, key, lookupBound);
    // The scan's last read is the matching record, or record lookupBound when none matched.
    records.readRecord(kind, found != 0 ? found : lookupBound, recordBuffer);
    return found != 0;
}

PlanetRow crossReferencePlanet(int i, RecordSource& records, StandingsLine& recordBuffer,
                               PlanetArrays& arrays, LeagueTotals& totals, LookupIndex& index) {
    const auto slot = static_cast<std::size_t>(i);
    PlanetRow row;
    records.readRecord(StandingsKind::NetWorth, i, recordBuffer);
    arrays.planetNames[slot] = recordBuffer.name();
    arrays.planetIds[slot] = recordBuffer.id();
    row.id = arrays.planetIds[slot];
    row.name = arrays.planetNames[slot];
    const std::string ownMarker = recordBuffer.marker();
    row.netWorth = roundToInt32(figureValue(recordBuffer));

    // After a miss the buffer holds a record that did not match, so its figure is not used.
    const auto lookedUpFigure = [&](StandingsKind kind) {
        return findPlanetRecord(records, recordBuffer, kind, row.name, totals.lookupBound, index)
                   ? figureValue(recordBuffer)
                   : 0.0;
    };
    row.regions = roundToInt32(lookedUpFigure(StandingsKind::Regions));
    row.score = roundToInt32(lookedUpFigure(StandingsKind::Score));
    totals.totalScore = checkedSum(totals.totalScore, row.score);

    // Comes last because the shown marker and name are taken from the buffer it fills.
    const bool perRealmFound =
        findPlanetRecord(records, recordBuffer, StandingsKind::NetWorthPerRealm, row.name,
                         totals.lookupBound, index);
    const double d = perRealmFound ? figureValue(recordBuffer) : 0.0;
    // A missing planet and a listed figure of 0 both give 0 realms instead of a failed division.
    // Net worth 1000 over 400 is 2.5, which rounds to 2.
    row.realms = d == 0 ? 0 : roundToInt32(quotient(row.netWorth, d));
    totals.totalRealms = checkedSum(totals.totalRealms, row.realms);
    row.shownMarker = perRealmFound ? recordBuffer.marker() : ownMarker;
    row.shownName = perRealmFound ? recordBuffer.name() : row.name;

    row.netWorthPercent = percentage(row.netWorth, totals.totalNetWorth);
    row.regionsPercent = percentage(row.regions, totals.totalRegions);
    return row;
}

}  // namespace vqr
