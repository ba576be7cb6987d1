#pragma once

#include "common/clock.h"
#include "stats/league_totals.h"
#include "stats/planet_row.h"
#include "stats/summary_figures.h"

namespace vqr {

// Hears the report's figures as a run draws them, so that they can be written out as data that
// holds exactly what the screen shows.
class ReportFigures {
  public:
    virtual ~ReportFigures() = default;

    // The title is drawn, dated `date`: a report begins, and what an earlier run drew is void.
    virtual void reportStarted(const CalendarDate& date) = 0;
    // The table row of the next planet, in the report's order.
    virtual void planetDrawn(const PlanetRow& row) = 0;
    // The summary block, the last of the report's figures.
    virtual void summaryDrawn(const LeagueTotals& totals, const SummaryFigures& figures) = 0;
};

}  // namespace vqr
