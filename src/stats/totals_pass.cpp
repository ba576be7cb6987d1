#include "stats/totals_pass.h"

#include "intake/figure_value.h"
#include "stats/arithmetic.h"

namespace vqr {

void sumLeagueTotals(RecordSource& records, StandingsLine& recordBuffer, LeagueTotals& totals) {
    std::int32_t n = 1;
    for (; n <= maxPlanets; ++n) {
        records.readRecord(StandingsKind::NetWorth, n, recordBuffer);
        if (records.recordAtEnd(StandingsKind::NetWorth)) {
            break;
        }
        totals.totalNetWorth = roundedSum(totals.totalNetWorth, figureValue(recordBuffer));
        // A Regions list shorter than the NetWorth one reads as zero bytes here, adding 0.
        records.readRecord(StandingsKind::Regions, n, recordBuffer);
        totals.totalRegions = roundedSum(totals.totalRegions, figureValue(recordBuffer));
    }
    totals.planetCount = n - 1;
    totals.lookupBound = n;
}

}  // namespace vqr
