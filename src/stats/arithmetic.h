#pragma once

#include <cstdint>
#include <limits>

namespace vqr {

// The statistics form their sums, quotients and products with a 64-bit significand, rounded to
// nearest, ties to even; elsewhere they would give other figures, so such a platform must not
// build the program at all.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the league statistics need long double with a 64-bit significand");

// The nearest integer, an exact half going to the even neighbour. Failure 6 when the rounded
// value lies outside the signed 32-bit range (or x is not a number).
std::int32_t roundToInt32(long double x);

// total + addend, kept as a 32-bit figure: failure 6 when it leaves the range.
std::int32_t roundedSum(std::int32_t total, long double addend);

// dividend / divisor. Failure 11 for a non-zero dividend over 0, failure 6 for 0 over 0.
long double quotient(long double dividend, long double divisor);

// part / whole * 100, rounded once to a double; fails as `quotient` for a whole of 0.
double percentage(std::int32_t part, std::int32_t whole);

}  // namespace vqr
