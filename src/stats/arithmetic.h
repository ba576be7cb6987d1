#pragma once

#include <cstdint>

#include "stats/extended.h"

namespace vqr {

// The nearest integer, an exact half going to the even neighbour. err::Overflow when the rounded
// value lies outside the signed 32-bit range.
std::int32_t roundToInt32(Extended x);

// total + addend, kept as a 32-bit figure: err::Overflow when it leaves the range.
std::int32_t roundedSum(std::int32_t total, Extended addend);
// The same for a whole-number addend (the score and realms totals): exact, nothing to round.
std::int32_t checkedSum(std::int32_t total, std::int32_t addend);

// dividend / divisor. err::DivisionByZero for a non-zero dividend over 0, err::Overflow for 0 over
// 0.
Extended quotient(Extended dividend, Extended divisor);

// part / whole * 100, rounded once to a double; fails as `quotient` for a whole of 0.
double percentage(std::int32_t part, std::int32_t whole);

}  // namespace vqr
