#pragma once

#include "report/decimal_digits.h"

namespace vqr {

// The first 17 significant digits of the exact decimal expansion of a positive finite double,
// truncated, worked out from its binary form in integer arithmetic.
DecimalDigits leadingDigitsOf(double magnitude);

}  // namespace vqr
