#pragma once

#include <string_view>

#include "intake/standings_line.h"

namespace vqr {

// The number the figure field of a line holds. err::Overflow for a value beyond the range of a
// double.
double figureValue(const StandingsLine& line);

// The same parse for a text of any length. A zero byte ends the text.
double figureTextValue(std::string_view text);

}  // namespace vqr
