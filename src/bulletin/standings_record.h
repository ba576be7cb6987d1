#pragma once

#include <string>

#include "bulletin/standings.h"
#include "report/report_figures.h"

namespace vqr {

// Keeps the figures of the report that a run draws, for the data formats.
class StandingsRecord : public ReportFigures {
  public:
    explicit StandingsRecord(std::string league) { standings_.league = std::move(league); }

    void reportStarted(const CalendarDate& date) override;
    void planetDrawn(const PlanetRow& row) override { standings_.planets.push_back(row); }
    void summaryDrawn(const LeagueTotals& totals, const SummaryFigures& figures) override;

    // Whether the last report begun was drawn to its summary.
    bool complete() const { return complete_; }
    const Standings& standings() const { return standings_; }

  private:
    Standings standings_;
    bool complete_ = false;
};

}  // namespace vqr
