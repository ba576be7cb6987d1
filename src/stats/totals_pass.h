#pragma once

#include "intake/record_source.h"
#include "intake/standings_line.h"
#include "stats/league_totals.h"

namespace vqr {

// The totals pass: counts the planets of the NetWorth list and sums net worth and regions,
// every addition rounded to an integer at once. err::Overflow for a sum outside 32 bits.
void sumLeagueTotals(RecordSource& records, StandingsLine& recordBuffer, LeagueTotals& totals);

}  // namespace vqr
