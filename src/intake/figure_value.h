#pragma once

#include "intake/standings_line.h"

namespace vqr {

// The number the figure field of a line holds. Failure 6 for a value beyond the range of a double.
double figureValue(const StandingsLine& line);

}  // namespace vqr
