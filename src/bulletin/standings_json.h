#pragma once

#include <string>
#include <vector>

#include "bulletin/standings.h"

namespace vqr {

// The name and version of the documents below, which doc/vqrinfo-standings.schema.json describes.
inline constexpr std::string_view standingsFormatName = "vqrinfo-standings";
inline constexpr int standingsFormatVersion = 1;

// The report's figures as one JSON document (RFC 8259) in UTF-8, ended by a line feed: the date,
// the league, a planet object per table row, the totals and the two averages.
std::string standingsJson(const Standings& standings);

// The document of a run that ended after `failures`, each with its number, standard text and
// cause, and no planets; dated `date` (the day of the run).
std::string failuresJson(const CalendarDate& date, const std::string& league,
                         const std::vector<StandingsFailure>& failures);

}  // namespace vqr
